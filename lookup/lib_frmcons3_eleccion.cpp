// Choosing in the list lookup window: the keys of the list (accept, typing
// into the search, quantities) and the accept button, which copies the
// chosen values into the public values and hides the window.

#include "lookup/lib_frmcons3.h"

#include "data/db_dll.h"
#include "lookup/lib_frmcons3_interno.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/vb.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QTreeView>
#include <memory>

using namespace frmcons3;

namespace {

// A quantity as the column shows it: written by the window in the regional
// form ("3,0") or by the query either way ("2.00"). Reading it with the
// leading-number rule alone would drop the decimals after a comma.
double Cantidad(const QString& texto) {
    QString t = texto.trimmed();
    const QChar decimal = vb::regional().decimalSeparator;
    const QChar miles = vb::regional().thousandsSeparator;
    if (decimal != u'.' && t.contains(decimal)) {
        t.remove(miles);
        t.replace(decimal, u'.');
    }
    return vb::Val(t);
}

// What a key types when the caller gave only its code.
QString TextoDeCodigo(int codigo) {
    if ((codigo >= 48 && codigo <= 57) || (codigo >= 65 && codigo <= 90) || codigo == 32)
        return QString(QChar(codigo));
    if (codigo >= 96 && codigo <= 105)
        return QString(QChar(u'0' + (codigo - 96)));
    return QString();
}

// A cell of a row of the query as the list shows it; empty without the column.
QString Celda(const std::vector<QVariant>& fila, int columna) {
    return columna > 0 && size_t(columna) <= fila.size()
               ? TextoCelda(fila[size_t(columna - 1)], columna - 1)
               : QString();
}

bool Imprimible(const QString& texto) {
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (!c.isPrint())
            return false;
    return true;
}

} // namespace

void Lib_FrmCons3::ListView1_KeyDown(int& KeyCode, int Shift, const QString& Texto) {
    if (KeyCode == 32 && CheckBoxes) {
        const int fila = FilaSeleccionada();
        if (fila >= 0)
            Modelo->setMarcada(fila, !Modelo->marcada(fila));
        KeyCode = 0;
        return;
    }
    if (KeyCode == 13) {
        CmdAceptar_Click();
        KeyCode = 0;
    } else if (UsaCantidades &&
               ((KeyCode == 45 && (Shift == 0 || Shift == 1)) || (KeyCode == 46 && Shift == 0))) {
        TeclasCantidad(KeyCode, Shift);
        KeyCode = 0;
    } else if (EscribeEnBusqueda(KeyCode, Shift, Texto)) {
        KeyCode = 0;
    }
}

void Lib_FrmCons3::TeclasCantidad(int KeyCode, int Shift) {
    int fila = -1;
    int columna = 0;
    // A step that needs the quantity cell fails again after an ignored failure.
    auto celda = [&] {
        if (fila < 0)
            vb::Raise(vb::errObjectNotSet);
        if (columna < 1)
            vb::Raise(vb::errSubscriptOutOfRange);
        return columna - 1;
    };
    pasos::RunSteps(
        {
            [&] { fila = FilaSeleccionada(); },
            [&] { columna = IndiceColumna(kColumnaCantidad); },
            [&] {
                const int c = celda();
                const QString q = Modelo->texto(fila, c);
                if (KeyCode == 45 && Shift == 1) {
                    const QString respuesta =
                        vb::InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                     QStringLiteral("Carga de Datos"), q);
                    // An answer that reads 0 leaves the quantity as it was.
                    const double valor = Cantidad(respuesta);
                    if (valor != 0)
                        Modelo->setTexto(fila, c,
                                         vb::Format(valor, QStringLiteral("########0.00")));
                } else if (KeyCode == 45) {
                    Modelo->setTexto(fila, c,
                                     vb::Format(Cantidad(q) + 1, QStringLiteral("########0.0")));
                } else {
                    Modelo->setTexto(fila, c,
                                     vb::Format(Cantidad(q) - 1, QStringLiteral("########0.0")));
                }
            },
            [&] {
                const int c = celda();
                if (KeyCode == 45) {
                    Modelo->setMarcada(fila, true);
                } else if (Cantidad(Modelo->texto(fila, c)) <= 0) {
                    Modelo->setMarcada(fila, false);
                    Modelo->setTexto(fila, c, QStringLiteral("0.00"));
                }
            },
        },
        CajaOperador(QStringLiteral("ListView1_KeyDown")), pasos::Trap::AllErrors);
}

bool Lib_FrmCons3::EscribeEnBusqueda(int KeyCode, int Shift, const QString& Texto) {
    if (IndiceCombo < 0 || size_t(IndiceCombo) >= CmbSearch.size())
        return false;
    QComboBox* combo = CmbSearch[size_t(IndiceCombo)];
    QString texto = combo->currentText();
    if (KeyCode == 8) {
        texto.chop(1);
    } else {
        // Shortcuts with Ctrl or Alt type nothing.
        if (Shift & 6)
            return false;
        const QString tecla = Texto.isNull() ? TextoDeCodigo(KeyCode) : Texto;
        if (!Imprimible(tecla))
            return false;
        texto += tecla;
    }
    combo->setEditText(texto);
    combo->setFocus(Qt::OtherFocusReason);
    return true;
}

void Lib_FrmCons3::ListView1_DblClick() {
    CmdAceptar_Click();
}

void Lib_FrmCons3::CmdAceptar_Click() {
    // What the window shows is what it returns: a row a search still looks
    // for is not shown.
    CancelaBusqueda();
    bool leidas = true;
    pasos::RunSteps(
        {
            [&] {
                const int cantidad = UsaCantidades ? IndiceColumna(kColumnaCantidad) : 0;
                if (CheckBoxes) {
                    if (CampoDevuelto.isEmpty() && !Modelo->encabezados().isEmpty())
                        CampoDevuelto = Modelo->encabezados().front();
                    const int indice = IndiceColumna(CampoDevuelto);
                    // Rows not read yet may start checked, be turned
                    // round by "Marcar", or have been checked before a
                    // sort read the list again. A list that reads on
                    // by key reads them without keeping them.
                    const bool sinLeer = MarcasInvertidas ||
                                         (!SinMarcasIniciales && !ValoresMarcados.isEmpty()) ||
                                         MarcasFijadas.values().contains(true);
                    const bool porClaves = sinLeer && PorClaves && Modelo->filas() > 0;
                    if (sinLeer && !porClaves)
                        Modelo->traerTodo();
                    if (!porClaves || (!Modelo->quedanAnteriores() && !Modelo->quedanFilas())) {
                        for (int fila = 0; fila < Modelo->filas(); ++fila) {
                            if (!Modelo->marcada(fila))
                                continue;
                            Valores << ValorColumna(fila, indice);
                            if (cantidad > 0)
                                Cantidades << ValorColumna(fila, cantidad);
                        }
                        return;
                    }
                    // The rows held and those not held in one pass over the
                    // statement, each row judged by the value it returns:
                    // another program that moves a row meanwhile, into the
                    // rows held or out of them, has it returned once. The
                    // rows held lend their marks and quantities as they
                    // were clicked.
                    Marcas marcas = MarcasActuales();
                    QHash<QString, QString> cantidadesPorClave;
                    for (int fila = 0; fila < Modelo->filas(); ++fila) {
                        const QString clave = Modelo->texto(fila, marcas.columnaDevuelta).trimmed();
                        marcas.fijadas.insert(clave, Modelo->marcada(fila));
                        if (cantidad > 0)
                            cantidadesPorClave.insert(clave, ValorColumna(fila, cantidad));
                    }
                    if (AceptarEnFondo(marcas, indice, cantidad, cantidadesPorClave)) {
                        leidas = false; // the window hides when the rows come
                        return;
                    }
                    QStringList valores, cantidades;
                    leidas = RecorreMarcables(marcas, [&](const std::vector<QVariant>& fila) {
                        valores << Celda(fila, indice);
                        if (cantidad > 0)
                            cantidades << cantidadesPorClave.value(marcas.clave(fila),
                                                                   Celda(fila, cantidad));
                    });
                    // A list that could not be read whole returns
                    // nothing: the window stays for another try.
                    if (leidas) {
                        Valores << valores;
                        Cantidades << cantidades;
                    }
                    return;
                }
                const int fila = FilaSeleccionada();
                if (fila < 0)
                    return;
                QString ultimo;
                for (const QString& nombre : CmpsDevueltos) {
                    ultimo = ValorColumna(fila, IndiceColumna(nombre));
                    Valores << ultimo;
                }
                if (!CampoDevuelto.trimmed().isEmpty())
                    ultimo = ValorColumna(fila, IndiceColumna(CampoDevuelto));
                ValorDevuelto = ultimo;
                if (cantidad > 0)
                    Cantidades << ValorColumna(fila, cantidad);
            },
            [&] {
                if (leidas)
                    hide();
            },
        },
        CajaOperador(QStringLiteral("CmdAceptar_Click")), pasos::Trap::AllErrors);
}

bool Lib_FrmCons3::AceptarEnFondo(const Marcas& marcas, int indice, int cantidad,
                                  const QHash<QString, QString>& cantidadesPorClave) {
    BuscadorConsulta::Pedido pedido;
    if (AceptarAqui || !PedidoEnFondo(pedido))
        return false;
    std::vector<int> usadas;
    pedido.recorridos.push_back({Datos().SS_TSinonimos(SentenciaMarcables(marcas, usadas)), 0});
    struct Tomadas {
        QStringList valores, cantidades;
    };
    auto tomadas = std::make_shared<Tomadas>();
    // Read in the search's thread from a copy of the marks.
    pedido.toma = [tomadas, usadas, marcas, columnas = int(Nombres.size()), indice, cantidad,
                   cantidadesPorClave](size_t, const std::vector<QVariant>& leida) {
        const std::vector<QVariant> fila = FilaDeUsadas(usadas, columnas, leida);
        if (!marcas.de(fila))
            return;
        tomadas->valores << Celda(fila, indice);
        if (cantidad > 0)
            tomadas->cantidades << cantidadesPorClave.value(marcas.clave(fila),
                                                            Celda(fila, cantidad));
    };
    AceptarPendiente = true;
    Buscador->busca(std::move(pedido), [this, busqueda = Busquedas,
                                        tomadas](bool hecha, const std::vector<QVariant>&,
                                                 const BuscadorConsulta::Tramo& tramo) {
        if (busqueda != Busquedas)
            return;
        AceptarPendiente = false;
        if (hecha) {
            Valores << tomadas->valores;
            Cantidades << tomadas->cantidades;
            hide();
            return;
        }
        // A thread that could not connect leaves the read to the window.
        if (!tramo.fallo) {
            const QScopedValueRollback<bool> aqui(AceptarAqui, true);
            CmdAceptar_Click();
            return;
        }
        // A failure (a lock held past its time) is told as the window's own
        // read tells it; trying again reads in the thread again, and
        // anything else leaves the window for another try.
        if (Datos().TratamientoErrores(*tramo.fallo, std::nullopt,
                                       QStringLiteral("AbrirRecordset")) == vb::vbRetry)
            CmdAceptar_Click();
    });
    Buscador->espera(kEsperaOrdenMs);
    return true;
}
