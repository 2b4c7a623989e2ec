// The list lookup window: controls, loading (columns and rows), the layout of
// the search strip and unloading.

#include "lookup/lib_frmcons3.h"

#include "data/instances.h"
#include "data/pasos.h"
#include "lookup/lib_frmcons3_interno.h"
#include "lookup/sentencia_consulta.h"
#include "platform/vb/msgbox.h"
#include "platform/win/clsutilidades.h"
#include "startup/core/cnstuffcontable.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace frmcons3 {

pasos::OnError CajaOperador(const QString& rutina) {
    return [rutina](const ado::Error& e) {
        return pasos::ResumeFor(
            int(CNStuffContable::AvisaErrorOperador(e, std::nullopt, QVariant(rutina))));
    };
}

void Ignorando(const std::vector<pasos::Step>& lista) {
    pasos::RunSteps(
        lista, [](const ado::Error&) { return pasos::Resume::Next; }, pasos::Trap::AllErrors);
}

bool Igual(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString TextoCelda(const QVariant& valor, int columna) {
    const QString texto = ClsUtilidades::ValorCampo(valor);
    return columna == 0 ? texto.trimmed() : ClsUtilidades::RellenaCeros(texto);
}

QColor ColorVB(const QVariant& valor) {
    const QString texto = vb::CStr(valor).trimmed();
    if (texto.isEmpty())
        return QColor();
    const auto n = std::uint32_t(std::int64_t(vb::Val(texto)));
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

} // namespace frmcons3

using namespace frmcons3;

namespace {

bool EsModificador(int tecla) {
    return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt ||
           tecla == Qt::Key_Meta || tecla == Qt::Key_AltGr;
}

} // namespace

// Keys and focus of the list and the search combos reach the window's
// handlers; a key a handler acted on goes no further.
class FiltroTeclasConsulta : public QObject {
public:
    explicit FiltroTeclasConsulta(Lib_FrmCons3& ventana) : QObject(&ventana), w_(ventana) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const auto* combo = qobject_cast<QComboBox*>(objeto);
        if (combo && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
            // Switching windows or opening the combo's list is no change of
            // the field in use.
            const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) {
                const int i = combo->property("Index").toInt();
                if (evento->type() == QEvent::FocusIn)
                    w_.CmbSearch_GotFocus(i);
                else
                    w_.CmbSearch_LostFocus(i);
            }
            return false;
        }
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // A key that comes while End or Home waits for its rows, or while
        // Aceptar waits for the rows not shown, wins.
        if ((w_.ExtremoPendiente || w_.AceptarPendiente) && !EsModificador(tecla->key()))
            w_.CancelaBusqueda();
        int codigo = CodigoTecla(*tecla);
        const int shift = ui::vbShift(tecla->modifiers());
        w_.Form_KeyDown(codigo, shift);
        if (codigo == 0)
            return true;
        if (combo) {
            w_.CmbSearch_KeyDown(combo->property("Index").toInt(), codigo, shift);
            return codigo == 0;
        }
        w_.ListView1_KeyDown(codigo, shift, tecla->text());
        if (codigo == 0)
            return true;
        // The list's own Home and End reach its ends, read or not.
        if (tecla->key() == Qt::Key_End || tecla->key() == Qt::Key_Home) {
            if (tecla->key() == Qt::Key_End)
                w_.IrAlFinal();
            else
                w_.IrAlPrincipio();
            return true;
        }
        return false;
    }

private:
    Lib_FrmCons3& w_;
};

Lib_FrmCons3::Lib_FrmCons3(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Consulta..."));
    ArmaControles();
    resize(640, 480);
}

Lib_FrmCons3::~Lib_FrmCons3() {
    if (!Descargada) {
        int cancelar = 0;
        Form_Unload(cancelar);
    }
    // Hiding the controls on the way out must not reach this half-gone window.
    delete Filtro;
    ListView1->header()->disconnect(this);
    ListView1->horizontalScrollBar()->disconnect(this);
    ListView1->verticalScrollBar()->disconnect(this);
    ListView1->disconnect(this);
}

void Lib_FrmCons3::ArmaControles() {
    Filtro = new FiltroTeclasConsulta(*this);
    auto* raiz = new QVBoxLayout(this);

    auto* cabecera = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titulo = Label1->font();
    titulo.setBold(true);
    Label1->setFont(titulo);
    lblFieldName = new QLabel(this);
    lblFieldName->setObjectName(QStringLiteral("lblFieldName"));
    CmdNuevo = new QPushButton(QStringLiteral("N&uevo"), this);
    CmdNuevo->setObjectName(QStringLiteral("CmdNuevo"));
    cabecera->addWidget(Label1);
    cabecera->addWidget(lblFieldName, 1);
    cabecera->addWidget(CmdNuevo);
    raiz->addLayout(cabecera);

    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    raiz->addWidget(picFields);
    NuevoCombo(0);
    picFields->setFixedHeight(CmbSearch[0]->sizeHint().height());

    Modelo = new ModeloConsulta(this);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(Modelo);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true); // keeps a long list cheap to lay out
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView* encabezado = ListView1->header();
    encabezado->setStretchLastSection(false);
    encabezado->setSectionsMovable(false);
    encabezado->setSectionsClickable(true);
    encabezado->setSortIndicatorShown(false);
    ListView1->installEventFilter(Filtro);
    raiz->addWidget(ListView1, 1);

    connect(encabezado, &QHeaderView::sectionClicked, this,
            [this](int seccion) { ListView1_ColumnClick(seccion + 1); });
    connect(encabezado, &QHeaderView::sectionResized, this, [this] { ColocaCombos(); });
    connect(encabezado, &QHeaderView::geometriesChanged, this, [this] { ColocaCombos(); });
    connect(ListView1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ColocaCombos(); });
    // A list that starts at a row found reads the rows before it as the user
    // scrolls up to its top.
    connect(ListView1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        if (valor == ListView1->verticalScrollBar()->minimum() && Modelo->quedanAnteriores())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Rows put before meanwhile moved it off the top: none are wanted yet.
                    QScrollBar* barra = ListView1->verticalScrollBar();
                    if (barra->value() == barra->minimum())
                        TraeAnteriores();
                },
                Qt::QueuedConnection);
    });
    connect(ListView1, &QAbstractItemView::doubleClicked, this, [this] { ListView1_DblClick(); });
    // A check mark turned while Aceptar waits for the rows not shown: what
    // it would return is no longer what the window shows.
    connect(Modelo, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (AceptarPendiente && roles.contains(Qt::CheckStateRole))
                    CancelaBusqueda();
            });

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* botones = new QHBoxLayout(Frame1);
    botones->setContentsMargins(0, 0, 0, 0);
    auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, Frame1);
        b->setObjectName(QLatin1String(nombre));
        // Enter belongs to the list: no button takes it for the window.
        b->setAutoDefault(false);
        return b;
    };
    CmdAceptar = boton("CmdAceptar", QStringLiteral("&Aceptar"));
    CmdTodos = boton("CmdTodos", QStringLiteral("&Marcar"));
    CmdCancelar = boton("CmdCancelar", QStringLiteral("&Cancelar"));
    CmdNueva = boton("CmdNueva", QStringLiteral("&Nueva Busqueda"));
    CmdNuevo->setAutoDefault(false);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdTodos);
    botones->addStretch();
    botones->addWidget(CmdCancelar);
    botones->addStretch();
    botones->addWidget(CmdNueva);
    CmdTodos->setVisible(false);
    raiz->addWidget(Frame1);

    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdNueva, &QPushButton::clicked, this, [this] { CmdNueva_Click(); });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] { CmdNuevo_Click(); });
    connect(CmdTodos, &QPushButton::clicked, this, [this] { CmdTodos_Click(); });
}

QComboBox* Lib_FrmCons3::NuevoCombo(int Index) {
    auto* c = new QComboBox(picFields);
    c->setObjectName(QStringLiteral("CmbSearch"));
    c->setProperty("Index", Index);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    c->installEventFilter(Filtro);
    if (!CmbSearch.empty())
        setTabOrder(CmbSearch.back(), c);
    connect(c, &QComboBox::editTextChanged, this, [this, Index] { CmbSearch_Change(Index); });
    connect(c, &QComboBox::activated, this, [this, Index] { CmbSearch_Click(Index); });
    CmbSearch.push_back(c);
    return c;
}

DB_Dll& Lib_FrmCons3::Datos() const {
    return UsarUDBC ? gDatosAux() : gDatos();
}

bool Lib_FrmCons3::recordsetAbierto() const {
    return RsConsulta && RsConsulta->State() == ado::adStateOpen;
}

void Lib_FrmCons3::AbreConsulta(sentenciaconsulta::Desde desde,
                                const std::vector<QVariant>& valores, int saltadas) {
    using namespace sentenciaconsulta;
    Reabrir = false;
    MoverPrimero = false;
    CargaDePrevias = false;
    auto abre = [this](const QString& sentencia) {
        TopAbierto = 0;
        FilasAbiertas = 0;
        if (CargaLeida && CargaLeida->sentencia == sentencia) {
            // Read already, in the search's thread: the list starts with
            // those rows and reads on by key after the last one.
            BuscadorConsulta::Tramo& tramo = CargaLeida->tramo;
            Previas.assign(std::make_move_iterator(tramo.desde.begin()),
                           std::make_move_iterator(tramo.desde.end()));
            PreviasAlFinal = int(tramo.desde.size()) < CargaLeida->filas;
            CamposLeidos = std::move(tramo.campos);
            CargaLeida.reset();
            CargaDePrevias = true;
            return;
        }
        RsConsulta = ado::Recordset::create();
        RsConsulta->setStreaming(true);
        Datos().AbrirRecordset(sentencia, RsConsulta, nullptr, ado::adOpenForwardOnly,
                               ado::adLockReadOnly, -1, true);
    };
    if (NombresDe != SQL && MismaLista) {
        // A filter added to the statement, or taken away, leaves its select
        // list as it was: the names known serve, and the statement is opened
        // once.
        NombresDe = SQL;
        const auto propias = OrdenDeSentencia(SQL, Nombres, Ordenables);
        PorClaves = propias.has_value();
        ClavesPropias = propias.value_or(std::vector<Clave>{});
        if (!PorClaves && !Modelo->ordenado()) {
            abre(SQL);
            return;
        }
    }
    if (NombresDe != SQL) {
        // The names of the select list come from the statement as it is.
        abre(SQL);
        if (!recordsetAbierto())
            return;
        Nombres.clear();
        ColumnaTexto.clear();
        ColumnaFecha.clear();
        std::vector<bool>& ordenables = Ordenables;
        ordenables.clear();
        for (int k = 0; k < RsConsulta->fieldCount(); ++k) {
            const ado::Field campo = RsConsulta->Fields(k);
            Nombres << campo.Name();
            const int t = campo.Type();
            ColumnaTexto.push_back(t == ado::adChar || t == ado::adWChar || t == ado::adVarChar ||
                                   t == ado::adVarWChar || t == ado::adLongVarChar ||
                                   t == ado::adLongVarWChar);
            ColumnaFecha.push_back(t == ado::adDate || t == ado::adDBDate ||
                                   t == ado::adDBTimeStamp);
            ordenables.push_back(t != ado::adLongVarChar && t != ado::adLongVarWChar &&
                                 t != ado::adLongVarBinary);
        }
        NombresDe = SQL;
        const auto propias = OrdenDeSentencia(SQL, Nombres, ordenables);
        PorClaves = propias.has_value();
        ClavesPropias = propias.value_or(std::vector<Clave>{});
        if (!PorClaves && !Modelo->ordenado())
            return;
        CierraConsulta();
    }
    if (!PorClaves) {
        // The lookup is opened again for each sort: the data object puts the
        // restricted views in on a copy, once, never on a text it already did.
        abre(
            OrdenServidor(SQL, Modelo->columnaOrden() + 1, Modelo->orden() == Qt::DescendingOrder));
        return;
    }
    Claves = ClavesDe(Modelo->ordenado(), Modelo->columnaOrden(), Modelo->orden());
    abre(SentenciaPorClaves(SQL, Nombres, Claves, desde, valores, ClsUtilidades::motorSQL(),
                            QString(), kTramo + saltadas));
    TopAbierto = kTramo + saltadas;
}

std::vector<sentenciaconsulta::Clave> Lib_FrmCons3::ClavesDe(bool ordenada, int columna,
                                                             Qt::SortOrder orden) const {
    using namespace sentenciaconsulta;
    std::vector<Clave> claves =
        ordenada ? OrdenPorColumna(ClavesPropias, columna, orden == Qt::DescendingOrder)
                 : ClavesPropias;
    for (Clave& k : claves)
        k.fecha = size_t(k.columna) < ColumnaFecha.size() && ColumnaFecha[size_t(k.columna)];
    return claves;
}

void Lib_FrmCons3::CierraConsulta() {
    Previas.clear();
    PreviasAntes.clear();
    AntesLeidas = false;
    if (!RsConsulta)
        return;
    (ConsultaEnAux ? gDatosAux() : gDatos()).CierraRecordset(RsConsulta);
    RsConsulta.reset();
}

void Lib_FrmCons3::SueltaConsulta() {
    if (!PorClaves || !recordsetAbierto())
        return;
    CierraConsulta();
    Reabrir = true;
    MoverPrimero = false;
}

void Lib_FrmCons3::SueltaLeidas() {
    if (!PorClaves)
        return;
    const bool siguientes = !Previas.empty();
    SueltaConsulta();
    if (siguientes) {
        Previas.clear();
        Reabrir = true;
        MoverPrimero = false;
    }
    PreviasAntes.clear();
    AntesLeidas = false;
}

void Lib_FrmCons3::AnclaEn(const std::vector<QVariant>& valores) {
    CierraConsulta();
    Modelo->vaciar();
    AbreConsulta(sentenciaconsulta::Desde::En, valores);
    Anclada = true;
    Leer(1, 0);
    // The rows before it come once the search has answered.
    QMetaObject::invokeMethod(
        this, [this] { TraeAnteriores(); }, Qt::QueuedConnection);
}

void Lib_FrmCons3::AnclaConFilas(const BuscadorConsulta::Tramo& tramo) {
    CierraConsulta();
    Modelo->vaciar();
    Reabrir = false;
    MoverPrimero = false;
    Anclada = true;
    Previas.assign(tramo.desde.begin(), tramo.desde.end());
    PreviasAlFinal = int(tramo.desde.size()) < kTramo;
    PreviasAntes = tramo.antes;
    AntesLeidas = true;
    PoneFuente();
    QMetaObject::invokeMethod(
        this, [this] { TraeAnteriores(); }, Qt::QueuedConnection);
}

bool Lib_FrmCons3::LeePrevias(std::vector<FilaConsulta>& filas, int cuantas) {
    for (int n = 0; n < cuantas && !Previas.empty(); ++n) {
        FilaConsulta fila;
        LlenaFila(fila, std::move(Previas.front()));
        Previas.pop_front();
        UltimaLeida = fila.valores;
        filas.push_back(std::move(fila));
    }
    if (!Previas.empty())
        return true;
    // The rest by key, after the last row shown.
    Reabrir = !PreviasAlFinal;
    return Reabrir;
}

void Lib_FrmCons3::TraeAnteriores() {
    if (!Modelo->quedanAnteriores())
        return;
    QScrollBar* barra = ListView1->verticalScrollBar();
    const int antes = barra->value();
    const int n = Modelo->traeAnteriores();
    if (n <= 0)
        return;
    // The rows on screen stay where they were.
    const int paso = ListView1->verticalScrollMode() == QAbstractItemView::ScrollPerItem
                         ? 1
                         : std::max(1, ListView1->sizeHintForRow(0));
    barra->setValue(antes + n * paso);
}

bool Lib_FrmCons3::MasFilasQue(int cuantas) {
    SueltaConsulta();
    ado::RecordsetPtr rs = ado::Recordset::create();
    rs->setStreaming(true);
    Datos().AbrirRecordset(sentenciaconsulta::SentenciaSinOrden(SQL), rs, nullptr,
                           ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    // A count that failed leaves the sort to the database.
    if (!rs || rs->State() != ado::adStateOpen)
        return true;
    int n = 0;
    bool leida = pasos::RunSteps({[&] {
                                     for (; n <= cuantas && !rs->EOF(); ++n)
                                         rs->MoveNext();
                                 }},
                                 CajaOperador(QStringLiteral("FORM_LOAD")), pasos::Trap::AllErrors);
    if (rs->State() == ado::adStateOpen)
        Datos().CierraRecordset(rs);
    return !leida || n > cuantas;
}

void Lib_FrmCons3::IrAlFinal() {
    // A list that reads on by key reads its last rows, backwards, instead
    // of every row before them.
    if (PorClaves && Modelo->quedanFilas()) {
        CancelaBusqueda();
        if (ExtremoEnFondo(true))
            return;
        LeeExtremo(true, nullptr);
    }
    if (Modelo->filas() > 0)
        SeleccionaFila(Modelo->filas() - 1);
}

void Lib_FrmCons3::IrAlPrincipio() {
    if (PorClaves && Modelo->quedanAnteriores()) {
        CancelaBusqueda();
        if (ExtremoEnFondo(false))
            return;
        LeeExtremo(false, nullptr);
    }
    if (Modelo->filas() > 0)
        SeleccionaFila(0);
}

void Lib_FrmCons3::LeeExtremo(bool final, const BuscadorConsulta::Tramo* tramo) {
    const QScopedValueRollback<bool> inmediata(LecturaInmediata, true);
    GuardaMarcas();
    CierraConsulta();
    Modelo->vaciar();
    Reabrir = false;
    MoverPrimero = false;
    CargaDePrevias = false;
    Anclada = final;
    if (final) {
        if (tramo) {
            PreviasAntes = tramo->desde;
            AntesLeidas = true;
        }
        Modelo->setFuente(
            {}, [this] { SueltaLeidas(); },
            [this](std::vector<FilaConsulta>& filas, int cuantas) {
                return LeeAnteriores(filas, cuantas);
            });
        Modelo->traeAnteriores();
        return;
    }
    if (!tramo) {
        AbreConsulta();
        Leer(1, 0);
        return;
    }
    Previas.assign(tramo->desde.begin(), tramo->desde.end());
    PreviasAlFinal = int(tramo->desde.size()) < kTramo;
    if (!Previas.empty())
        PoneFuente();
}

bool Lib_FrmCons3::ExtremoEnFondo(bool final) {
    using namespace sentenciaconsulta;
    // In the statement's own order the database reaches the ends by the
    // order it was written for, sooner than another thread would answer;
    // sorted by a header it may have to sort the whole table.
    if (!Modelo->ordenado())
        return false;
    BuscadorConsulta::Pedido pedido;
    if (!PedidoEnFondo(pedido))
        return false;
    // The statements the window would open itself: the last rows backwards,
    // or the first ones.
    const int filas = final ? ModeloConsulta::kLote : kTramo;
    pedido.sentencia = Datos().SS_TSinonimos(
        SentenciaPorClaves(SQL, Nombres, Claves, final ? Desde::Final : Desde::Principio, {},
                           ClsUtilidades::motorSQL(), QString(), filas));
    pedido.filasDesde = filas;
    ExtremoPendiente = true;
    Buscador->busca(std::move(pedido), [this, busqueda = Busquedas, carga = Modelo->carga(),
                                        final](bool hecha, const std::vector<QVariant>&,
                                               const BuscadorConsulta::Tramo& tramo) {
        AplicaExtremo(busqueda, carga, final, hecha, tramo);
    });
    Buscador->espera(kEsperaBusquedaMs);
    return true;
}

void Lib_FrmCons3::AplicaExtremo(int busqueda, int carga, bool final, bool hecha,
                                 const BuscadorConsulta::Tramo& tramo) {
    HallazgoEnEspera = false;
    if (busqueda != Busquedas)
        return;
    if (Modelo->carga() != carga) {
        ExtremoPendiente = false;
        return;
    }
    if (Modelo->leyendo()) {
        HallazgoEnEspera = true;
        QTimer::singleShot(kEsperaBusquedaMs / 4, this, [=, this] {
            if (HallazgoEnEspera)
                AplicaExtremo(busqueda, carga, final, hecha, tramo);
        });
        return;
    }
    ExtremoPendiente = false;
    // Rows the thread could not read are read here, where a failure is
    // reported.
    LeeExtremo(final, hecha ? &tramo : nullptr);
    if (Modelo->filas() > 0)
        SeleccionaFila(final ? Modelo->filas() - 1 : 0);
}

Lib_FrmCons3::EnFondo Lib_FrmCons3::LeeEnFondo(bool anteriores, const std::vector<QVariant>& desde,
                                               int saltadas) {
    using sentenciaconsulta::Desde;
    const int carga = Modelo->carga();
    BuscadorConsulta::Pedido pedido;
    bool ahora = Modelo->sinDemora() || LecturaInmediata;
    if (LecturaEnFondo) {
        // Rows the thread read miss those the window's connection has since
        // written and not committed.
        const bool ajena = !PedidoEnFondo(pedido);
        ahora = ahora || ajena;
        LecturaFondo& l = *LecturaEnFondo;
        const bool esta = l.anteriores == anteriores && l.carga == carga && l.desde == desde &&
                          l.saltadas == saltadas;
        if (esta && l.respondida && !ajena) {
            LecturaFondo leida = std::move(l);
            LecturaEnFondo.reset();
            if (!leida.hecha)
                return EnFondo::No;
            auto primera =
                leida.filas.begin() + std::min<std::ptrdiff_t>(saltadas, leida.filas.size());
            if (anteriores) {
                PreviasAntes.assign(std::make_move_iterator(primera),
                                    std::make_move_iterator(leida.filas.end()));
                AntesLeidas = true;
            } else {
                Previas.assign(std::make_move_iterator(primera),
                               std::make_move_iterator(leida.filas.end()));
                PreviasAlFinal = int(leida.filas.size()) < kTramo + saltadas;
            }
            return EnFondo::Leidas;
        }
        const bool pendiente = !l.respondida && Buscador && Buscador->pendiente(l.busqueda);
        const bool vigente = (l.respondida || pendiente) && l.carga == carga;
        // This read still to come, or the other end's: once it comes the
        // list reads on.
        if (vigente && !ahora && (esta || l.anteriores != anteriores)) {
            Modelo->leeFallida();
            return EnFondo::Esperando;
        }
        // Rows wanted now, or of a list loaded since: the thread's read is
        // dropped, and the other end reads again if the list still shows it.
        if (pendiente)
            Buscador->cancela();
        LecturaEnFondo.reset();
        if (vigente)
            QTimer::singleShot(0, this, [this] { SigueLeyendo(); });
    }
    // In the statement's own order an index answers at once.
    if (ahora || !PorClaves || !Modelo->ordenDeFuente())
        return EnFondo::No;
    // A search under way is not dropped for it, and the database's sort
    // would stop the window: the list reads on once the search is done.
    if (buscando()) {
        Modelo->leeFallida();
        QTimer::singleShot(kEsperaBusquedaMs, this, [this] { SigueLeyendo(); });
        return EnFondo::Esperando;
    }
    if (pedido.conexion.isEmpty() && !PedidoEnFondo(pedido))
        return EnFondo::No;
    // The statement the window would open itself.
    const int filas = (anteriores ? ModeloConsulta::kLote : kTramo) + saltadas;
    const Desde d = !anteriores ? Desde::En : desde.empty() ? Desde::Final : Desde::AntesEn;
    pedido.sentencia = Datos().SS_TSinonimos(sentenciaconsulta::SentenciaPorClaves(
        SQL, Nombres, Claves, d, desde, ClsUtilidades::motorSQL(), QString(), filas));
    pedido.filasDesde = filas;
    LecturaFondo l;
    l.anteriores = anteriores;
    l.carga = carga;
    l.desde = desde;
    l.saltadas = saltadas;
    LecturaEnFondo = std::move(l);
    // The answer only keeps the rows: the list takes them when it reads, at
    // once when they come within the wait. The thread answers only its last
    // search, and a new read always asks a new one: the read held is this one.
    LecturaEnFondo->busqueda =
        Buscador->busca(std::move(pedido), [this](bool hecha, const std::vector<QVariant>&,
                                                  const BuscadorConsulta::Tramo& tramo) {
            if (!LecturaEnFondo || LecturaEnFondo->respondida)
                return;
            LecturaEnFondo->respondida = true;
            LecturaEnFondo->hecha = hecha;
            LecturaEnFondo->filas = tramo.desde;
            QTimer::singleShot(0, this, [this] { TraeLeidas(); });
        });
    Buscador->espera(kEsperaLecturaMs);
    if (LecturaEnFondo && LecturaEnFondo->respondida)
        return LeeEnFondo(anteriores, desde, saltadas);
    Modelo->leeFallida();
    return EnFondo::Esperando;
}

void Lib_FrmCons3::TraeLeidas() {
    if (!LecturaEnFondo || !LecturaEnFondo->respondida)
        return;
    if (LecturaEnFondo->carga != Modelo->carga()) {
        LecturaEnFondo.reset();
        return;
    }
    if (Modelo->leyendo()) {
        QTimer::singleShot(kEsperaBusquedaMs / 4, this, [this] { TraeLeidas(); });
        return;
    }
    if (LecturaEnFondo->anteriores)
        TraeAnteriores();
    else
        Modelo->fetchMore(QModelIndex());
    // The other end may have waited for these rows.
    QTimer::singleShot(0, this, [this] { SigueLeyendo(); });
}

void Lib_FrmCons3::SigueLeyendo() {
    if (!isVisible() || !PorClaves)
        return;
    if (buscando() || Modelo->leyendo()) {
        QTimer::singleShot(kEsperaBusquedaMs, this, [this] { SigueLeyendo(); });
        return;
    }
    // What the list would read were it scrolled: the rows before, at its
    // top; those after, with its last row in sight.
    const QScrollBar* barra = ListView1->verticalScrollBar();
    if (barra->value() == barra->minimum() && Modelo->quedanAnteriores())
        TraeAnteriores();
    const int filas = Modelo->filas();
    if (Modelo->canFetchMore(QModelIndex()) &&
        (filas == 0 || ListView1->visualRect(Modelo->index(filas - 1, 0))
                           .intersects(ListView1->viewport()->rect())))
        Modelo->fetchMore(QModelIndex());
}

bool Lib_FrmCons3::LeeAnteriores(std::vector<FilaConsulta>& filas, int cuantas) {
    using sentenciaconsulta::Desde;
    if (!PorClaves)
        return false;
    SueltaConsulta();
    if (AntesLeidas) {
        // Read ahead, nearest first; fewer than asked: there are no more.
        AntesLeidas = false;
        const bool quedan = PreviasAntes.size() >= size_t(ModeloConsulta::kLote);
        for (std::vector<QVariant>& valores : PreviasAntes) {
            FilaConsulta fila;
            LlenaFila(fila, std::move(valores));
            filas.push_back(std::move(fila));
        }
        PreviasAntes.clear();
        return quedan;
    }
    // From the first row held backwards, passing over the rows held that tie
    // with it: rows alike are each shown once. An empty list reads from the
    // last row.
    const bool vacia = Modelo->filas() == 0;
    int saltadas = vacia ? 0 : EmpatadasAlPrincipio();
    const EnFondo fondo =
        LeeEnFondo(true, vacia ? std::vector<QVariant>() : Modelo->valores(0), saltadas);
    if (fondo != EnFondo::No)
        return fondo == EnFondo::Esperando || LeeAnteriores(filas, cuantas);
    const int pedidas = saltadas + cuantas;
    ado::RecordsetPtr rs = ado::Recordset::create();
    bool quedan = false;
    bool leida = false;
    pasos::RunSteps({
                        [&] {
                            Datos().AbrirRecordset(
                                sentenciaconsulta::SentenciaPorClaves(
                                    SQL, Nombres, Claves, vacia ? Desde::Final : Desde::AntesEn,
                                    vacia ? std::vector<QVariant>() : Modelo->valores(0),
                                    ClsUtilidades::motorSQL(), QString(), pedidas),
                                rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
                        },
                        [&] {
                            if (rs->State() != ado::adStateOpen)
                                return;
                            for (; saltadas > 0 && !rs->EOF(); --saltadas)
                                rs->MoveNext();
                            const int campos = rs->fieldCount();
                            int n = 0;
                            for (; !rs->EOF() && n < cuantas; ++n) {
                                FilaConsulta fila;
                                LlenaFila(fila, campos, *rs);
                                filas.push_back(std::move(fila));
                                rs->MoveNext();
                            }
                            quedan = n == cuantas;
                            leida = true;
                        },
                    },
                    CajaOperador(QStringLiteral("FORM_LOAD")), pasos::Trap::AllErrors);
    if (rs && rs->State() == ado::adStateOpen)
        Datos().CierraRecordset(rs);
    // A read that failed and was passed over ends nothing: the rows before
    // are still to come, and the next scroll up tries again.
    if (!leida) {
        Modelo->leeFallida();
        return true;
    }
    return quedan;
}

void Lib_FrmCons3::GuardaMarcas() {
    if (!CheckBoxes)
        return;
    for (int f = 0; f < Modelo->filas(); ++f)
        MarcasFijadas.insert(Modelo->texto(f, ColumnaDevuelta()).trimmed(), Modelo->marcada(f));
}

void Lib_FrmCons3::Cargar() {
    if (!Cargada)
        Form_Load();
}

void Lib_FrmCons3::Form_Load() {
    // A search under way sought in the rows a load replaces: it would only
    // compete with the load for the database.
    CancelaBusqueda();
    Cargada = true;
    SinMarcasIniciales = false;
    MarcasInvertidas = false;
    pasos::RunSteps(
        {
            [this] { EsArticulo = SQL.contains(QLatin1String("articulos"), Qt::CaseInsensitive); },
            [this] {
                Valores.clear();
                Cantidades.clear();
            },
            [this] {
                CierraConsulta();
                Modelo->vaciar();
                QFont f = ListView1->font();
                f.setBold(true);
                f.setPointSize(10);
                ListView1->setFont(f);
            },
            [this] {
                if (!SQL.trimmed().isEmpty())
                    return true;
                ClsUtilidades::PreparaFormulario(this, 0);
                return false;
            },
            [this] { SQL += u' '; },
            [this] { TablaConsulta = sentenciaconsulta::TablaDeSentencia(SQL); },
            [this] {
                if (SQLInicial.isEmpty())
                    SQLInicial = SQL;
                SQLActual = SQL;
            },
            [this] {
                ValoresMarcados.clear();
                static const QRegularExpression separador(QStringLiteral("[,;|]"));
                for (QString v : ValoresDefault.split(separador)) {
                    v = v.trimmed();
                    if (v.size() >= 2 && (v.front() == u'\'' || v.front() == u'"') &&
                        v.back() == v.front())
                        v = v.mid(1, v.size() - 2).trimmed();
                    if (!v.isEmpty())
                        ValoresMarcados << v;
                }
            },
            [this] {
                ConsultaEnAux = UsarUDBC;
                MarcasFijadas.clear();
                Anclada = false;
                if (OrdenarPorLwv && !Modelo->ordenado())
                    Modelo->setOrdenDeFuente(0, Qt::AscendingOrder);
                AbreConsulta();
                MismaLista = false;
            },
            [this] {
                Modelo->setMarcable(CheckBoxes);
                CmdTodos->setVisible(CheckBoxes);
            },
            [this] {
                // A statement the server refused was reported when it was
                // opened; the list stays empty under its columns.
                if (recordsetAbierto() || CargaDePrevias)
                    Encolumnar();
            },
            [this] { Leer(1, 0); },
            [this] {
                // The database gave the rows in order; a short list sorts
                // them again as the list itself does.
                if (Modelo->ordenado()) {
                    Modelo->leeHasta(kOrdenEnLista + 1);
                    if (!Modelo->quedanFilas())
                        Modelo->ordenar(Modelo->columnaOrden(), Modelo->orden());
                }
            },
            [this] {
                if (!FiltroInicial.trimmed().isEmpty())
                    CmbSearch[0]->setEditText(FiltroInicial);
            },
            [this] { AnchosSegunValores(); },
            [this] { LeerAnchosColumnas(); },
            [this] { CalcularAncho(); },
            [this] { ClsUtilidades::PreparaFormulario(this, 0); },
        },
        CajaOperador(QStringLiteral("FORM_LOAD")), pasos::Trap::AllErrors);
}

void Lib_FrmCons3::Encolumnar() {
    QStringList titulos;
    std::vector<int> anchos;
    try {
        std::vector<BuscadorConsulta::Campo> columnas;
        if (RsConsulta) {
            for (int k = 0; k < RsConsulta->fieldCount(); ++k) {
                const ado::Field f = RsConsulta->Fields(k);
                columnas.push_back({f.Name(), f.Type(), f.DefinedSize()});
            }
        } else if (CargaDePrevias) {
            columnas = CamposLeidos;
        } else {
            vb::Raise(vb::errObjectNotSet);
        }
        const bool articulos = SQL.contains(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive) ||
                               SQL.contains(QLatin1String("STK_MA_ARTICULOS"), Qt::CaseInsensitive);
        static const QRegularExpression precio(QStringLiteral("^PRECIO([1-8])$"),
                                               QRegularExpression::CaseInsensitiveOption);
        const int campos = int(columnas.size());
        for (int k = 0; k < campos; ++k) {
            const BuscadorConsulta::Campo& campo = columnas[size_t(k)];
            long n = campo.tamano;
            if (campo.tipo == ado::adCurrency || campo.tipo == ado::adNumeric)
                n = 10;
            // An expression of unknown size would get a column no one sees.
            if (n <= 0)
                n = 10;
            QComboBox* combo = size_t(k) < CmbSearch.size() ? CmbSearch[size_t(k)] : NuevoCombo(k);
            combo->setProperty("Tag", campo.nombre);
            combo->setVisible(true);
            if (n >= 60)
                n = 60;
            QString titulo = campo.nombre;
            if (articulos) {
                const QRegularExpressionMatch m = precio.match(campo.nombre);
                if (m.hasMatch())
                    titulo = CNStuffContable::Cfg(QStringLiteral("NOM_PCLASE") + m.captured(1));
            } else if (ValoresDefault == QLatin1String("@10")) {
                n += 10;
            }
            titulos << titulo;
            anchos.push_back(fontMetrics().horizontalAdvance(QString(int(n), u'X')));
        }
        for (size_t k = size_t(campos); k < CmbSearch.size(); ++k)
            CmbSearch[k]->setVisible(k == 0);
    } catch (...) {
        vb::MsgBox(pasos::CurrentError().Description, vb::vbOKOnly);
    }
    Modelo->setEncabezados(titulos);
    for (size_t i = 0; i < anchos.size(); ++i)
        ListView1->header()->resizeSection(int(i), anchos[i]);
}

void Lib_FrmCons3::Leer(std::int32_t Cdesde, std::int16_t Cuantas) {
    Q_UNUSED(Cdesde);
    Q_UNUSED(Cuantas);
    if (CargaDePrevias && !recordsetAbierto()) {
        if (!Previas.empty())
            PoneFuente();
        return;
    }
    if (!recordsetAbierto())
        return;
    if (RsConsulta->BOF() && !Anclada) {
        CierraConsulta();
        return;
    }
    PoneFuente();
}

void Lib_FrmCons3::PoneFuente() {
    ModeloConsulta::Fuente anteriores;
    if (Anclada)
        anteriores = [this](std::vector<FilaConsulta>& filas, int cuantas) {
            return LeeAnteriores(filas, cuantas);
        };
    Modelo->setFuente(
        [this](std::vector<FilaConsulta>& filas, int cuantas) { return LeeFilas(filas, cuantas); },
        [this] { SueltaLeidas(); }, std::move(anteriores));
}

bool Lib_FrmCons3::LeeFilas(std::vector<FilaConsulta>& filas, int cuantas) {
    if (!recordsetAbierto() && !Previas.empty())
        return LeePrevias(filas, cuantas);
    if (!recordsetAbierto()) {
        if (!Reabrir)
            return false;
        // From the last row shown on, passing over the rows shown that tie
        // with it on every key: rows alike are each shown once.
        const int empatadas = EmpatadasAlFinal();
        const EnFondo fondo = LeeEnFondo(false, UltimaLeida, empatadas);
        if (fondo != EnFondo::No)
            return fondo == EnFondo::Esperando || LeePrevias(filas, cuantas);
        AbreConsulta(sentenciaconsulta::Desde::En, UltimaLeida, empatadas);
        for (int k = 0; k < empatadas && recordsetAbierto(); ++k) {
            if (!pasos::RunSteps({[&] {
                                     if (!RsConsulta->EOF()) {
                                         RsConsulta->MoveNext();
                                         ++FilasAbiertas;
                                     }
                                 }},
                                 CajaOperador(QStringLiteral("FORM_LOAD")), pasos::Trap::AllErrors))
                CierraConsulta();
        }
        // A re-open that failed (answered Ignorar) ends nothing: the rows after
        // the last one shown are still to come, and the next read tries again.
        if (!recordsetAbierto()) {
            Reabrir = true;
            Modelo->leeFallida();
            return true;
        }
    }
    const int campos = RsConsulta->fieldCount();
    auto avanza = [&] {
        MoverPrimero = true;
        RsConsulta->MoveNext();
        ++FilasAbiertas;
        MoverPrimero = false;
    };
    for (int i = 0; i < cuantas; ++i) {
        // A move passed over left the recordset on a row already shown.
        if (MoverPrimero) {
            const bool seguir = pasos::RunSteps({avanza}, CajaOperador(QStringLiteral("FORM_LOAD")),
                                                pasos::Trap::AllErrors);
            if (!seguir || !recordsetAbierto()) {
                CierraConsulta();
                return false;
            }
            if (MoverPrimero)
                return true;
        }
        if (RsConsulta->EOF())
            break;
        FilaConsulta fila;
        const bool seguir =
            pasos::RunSteps({[&] { LlenaFila(fila, campos, *RsConsulta); },
                             [&] {
                                 UltimaLeida = fila.valores;
                                 filas.push_back(std::move(fila));
                             },
                             avanza},
                            CajaOperador(QStringLiteral("FORM_LOAD")), pasos::Trap::AllErrors);
        if (!seguir || !recordsetAbierto()) {
            CierraConsulta();
            return false;
        }
        if (MoverPrimero) {
            // Passed over: by key the next read asks for the rows after the
            // last one shown.
            SueltaConsulta();
            return true;
        }
    }
    if (RsConsulta->EOF()) {
        CierraConsulta();
        // All the rows asked for came: the next read asks for the next ones.
        if (TopAbierto > 0 && FilasAbiertas >= TopAbierto) {
            Reabrir = true;
            return true;
        }
        return false;
    }
    return true;
}

namespace {

// Alike as the database compares them: texts without regard to case or
// trailing blanks.
bool MismoValor(const QVariant& a, const QVariant& b) {
    const bool nulo = vb::IsNull(a) || !a.isValid();
    if (nulo || vb::IsNull(b) || !b.isValid())
        return nulo == (vb::IsNull(b) || !b.isValid());
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        const auto sinCola = [](QString t) {
            while (!t.isEmpty() && t.back() == u' ')
                t.chop(1);
            return t;
        };
        return sinCola(a.toString()).compare(sinCola(b.toString()), Qt::CaseInsensitive) == 0;
    }
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

} // namespace

int Lib_FrmCons3::EmpatadasAlFinal() const {
    const int filas = Modelo->filas();
    if (filas == 0)
        return 0;
    const std::vector<QVariant>& fin = Modelo->valores(filas - 1);
    int n = 1;
    for (; n < filas; ++n) {
        const std::vector<QVariant>& v = Modelo->valores(filas - 1 - n);
        for (const sentenciaconsulta::Clave& k : Claves)
            if (!MismoValor(v[size_t(k.columna)], fin[size_t(k.columna)]))
                return n;
    }
    return n;
}

int Lib_FrmCons3::EmpatadasAlPrincipio() const {
    const int filas = Modelo->filas();
    if (filas == 0)
        return 0;
    const std::vector<QVariant>& inicio = Modelo->valores(0);
    int n = 1;
    for (; n < filas; ++n) {
        const std::vector<QVariant>& v = Modelo->valores(n);
        for (const sentenciaconsulta::Clave& k : Claves)
            if (!MismoValor(v[size_t(k.columna)], inicio[size_t(k.columna)]))
                return n;
    }
    return n;
}

QString Lib_FrmCons3::CondicionMarcables(MotorSQL motor, const Marcas& marcas) const {
    // Where rows can be checked only by a value, from the start, kept from
    // rows read before or on the rows held, the database passes over the
    // rows no value can check: through a driver each row read costs.
    const int devuelto = marcas.devuelto;
    QStringList marcados = marcas.iniciales;
    bool porValor =
        !marcas.invertidas && devuelto >= 0 && size_t(devuelto) < ColumnaTexto.size() &&
        ColumnaTexto[size_t(devuelto)] &&
        std::any_of(Claves.begin(), Claves.end(),
                    [&](const sentenciaconsulta::Clave& k) { return k.columna == devuelto; });
    for (auto m = marcas.fijadas.cbegin(); m != marcas.fijadas.cend(); ++m) {
        if (!m.value())
            continue;
        // A mark kept by another column's value, or by an empty one (which
        // a NULL shows too), is no value of this column.
        porValor = porValor && marcas.columnaDevuelta == devuelto && !m.key().isEmpty();
        marcados << m.key();
    }
    marcados.removeDuplicates();
    return porValor ? sentenciaconsulta::CondicionValores(Nombres[devuelto], marcados, motor)
                    : QString();
}

QString Lib_FrmCons3::SentenciaMarcables(const Marcas& marcas, std::vector<int>& usadas) const {
    // Only the columns a check mark and the value returned need: through a
    // driver each column of each row costs a call.
    usadas.clear();
    auto usa = [&](int c) {
        if (c >= 0 && c < Nombres.size() &&
            std::find(usadas.begin(), usadas.end(), c) == usadas.end())
            usadas.push_back(c);
    };
    usa(CampoDe(CampoDevuelto));
    usa(ColumnaDevuelta());
    if (UsaCantidades)
        usa(IndiceColumna(kColumnaCantidad) - 1);
    const MotorSQL motor = ClsUtilidades::motorSQL();
    QString sentencia = sentenciaconsulta::SentenciaPorClaves(
        SQL, Nombres, Claves, sentenciaconsulta::Desde::Principio, {}, motor,
        CondicionMarcables(motor, marcas));
    const qsizetype todas = sentencia.indexOf(QLatin1String("* FROM ("));
    if (todas >= 0 && !usadas.empty()) {
        QStringList lista;
        for (const int c : usadas)
            lista << sentenciaconsulta::Columna(Nombres[c], motor);
        sentencia.replace(todas, 1, lista.join(QStringLiteral(", ")));
    } else {
        usadas.clear();
    }
    return sentencia;
}

std::vector<QVariant> Lib_FrmCons3::FilaDeUsadas(const std::vector<int>& usadas, int columnas,
                                                 const std::vector<QVariant>& leida) {
    if (usadas.empty())
        return leida;
    // The row as the whole query gives it, the columns not read left empty.
    std::vector<QVariant> fila(static_cast<size_t>(columnas));
    for (size_t j = 0; j < leida.size() && j < usadas.size(); ++j)
        fila[size_t(usadas[j])] = leida[j];
    return fila;
}

bool Lib_FrmCons3::RecorreMarcables(const Marcas& marcas,
                                    const std::function<void(const std::vector<QVariant>&)>& cada) {
    SueltaConsulta();
    std::vector<int> usadas;
    const QString sentencia = SentenciaMarcables(marcas, usadas);
    ado::RecordsetPtr rs = ado::Recordset::create();
    rs->setStreaming(true);
    Datos().AbrirRecordset(sentencia, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                           true);
    if (!rs || rs->State() != ado::adStateOpen)
        return false;
    bool leida = false;
    pasos::RunSteps({[&] {
                        const int campos = rs->fieldCount();
                        for (; !rs->EOF(); rs->MoveNext()) {
                            std::vector<QVariant> valores;
                            for (int j = 0; j < campos; ++j)
                                valores.push_back(rs->value(j));
                            valores = FilaDeUsadas(usadas, int(Nombres.size()), valores);
                            if (marcas.de(valores))
                                cada(valores);
                        }
                        leida = true;
                    }},
                    CajaOperador(QStringLiteral("CmdAceptar_Click")), pasos::Trap::AllErrors);
    if (rs->State() == ado::adStateOpen)
        Datos().CierraRecordset(rs);
    return leida;
}

void Lib_FrmCons3::LlenaFila(FilaConsulta& fila, int campos, ado::Recordset& rs) {
    std::vector<QVariant> valores;
    valores.reserve(size_t(campos));
    for (int j = 0; j < campos; ++j)
        valores.push_back(rs.value(j));
    LlenaFila(fila, std::move(valores));
}

void Lib_FrmCons3::LlenaFila(FilaConsulta& fila, std::vector<QVariant> valores) {
    const int campos = int(valores.size());
    fila.valores = std::move(valores);
    const QColor color = EsArticulo ? ColorStock(fila.valores) : QColor();
    fila.celdas.reserve(campos);
    fila.celdas << ClsUtilidades::ValorCampo(fila.valores[0]).trimmed();
    for (int j = 1; j < campos; ++j)
        fila.celdas << ClsUtilidades::RellenaCeros(
            ClsUtilidades::ValorCampo(fila.valores[size_t(j)]));
    if (CheckBoxes)
        fila.marcada = MarcasActuales().de(fila.valores);
    // Colouring goes with the sub-items: a single column stays plain.
    if (campos > 1 && color.isValid() && Igual(MuestraStock, QStringLiteral("SI")))
        fila.color = color;
}

int Lib_FrmCons3::CampoDe(const QString& nombre) const {
    for (int c = 0; c < Nombres.size(); ++c)
        if (Igual(Nombres[c], nombre))
            return c;
    return -1;
}

Lib_FrmCons3::Marcas Lib_FrmCons3::MarcasActuales() const {
    Marcas m;
    m.devuelto = CampoDe(CampoDevuelto);
    m.columnaDevuelta = ColumnaDevuelta();
    m.iniciales = SinMarcasIniciales ? QStringList() : ValoresMarcados;
    m.invertidas = MarcasInvertidas;
    m.fijadas = MarcasFijadas;
    return m;
}

QString Lib_FrmCons3::Marcas::clave(const std::vector<QVariant>& valores) const {
    const int c = columnaDevuelta;
    QString devuelto;
    if (c == 0 && !valores.empty())
        devuelto = ClsUtilidades::ValorCampo(valores[0]);
    else if (size_t(c) < valores.size())
        devuelto = ClsUtilidades::RellenaCeros(ClsUtilidades::ValorCampo(valores[size_t(c)]));
    return devuelto.trimmed();
}

bool Lib_FrmCons3::Marcas::de(const std::vector<QVariant>& valores) const {
    bool marcada = false;
    if (!iniciales.isEmpty() && devuelto >= 0 && size_t(devuelto) < valores.size() &&
        !vb::IsNull(valores[size_t(devuelto)])) {
        const QString texto = ClsUtilidades::ValorCampo(valores[size_t(devuelto)]).trimmed();
        for (const QString& v : iniciales)
            if (Igual(v, texto))
                marcada = true;
    }
    if (invertidas)
        marcada = !marcada;
    if (!fijadas.isEmpty()) {
        // Kept by the value the row returns, as the list shows it.
        const auto marca = fijadas.constFind(clave(valores));
        if (marca != fijadas.constEnd())
            marcada = *marca;
    }
    return marcada;
}

QColor Lib_FrmCons3::ColorStock(const std::vector<QVariant>& valores) const {
    const int puntoPedido = CampoDe(QStringLiteral("PUNTOPEDIDO"));
    const int stock = CampoDe(QStringLiteral("Stock"));
    if (puntoPedido < 0 || stock < 0 || size_t(std::max(puntoPedido, stock)) >= valores.size())
        return QColor();
    const vb::Currency pp =
        ClsUtilidades::TextoAMoneda(ClsUtilidades::ValorCampo(valores[size_t(puntoPedido)]));
    const vb::Currency st =
        ClsUtilidades::TextoAMoneda(ClsUtilidades::ValorCampo(valores[size_t(stock)]));
    const vb::Currency cero;
    if (pp == cero && st > cero)
        return ColorVB(StkNivel1);
    if (pp > cero && st > pp)
        return ColorVB(StkNivel2);
    if (pp > cero && st < pp)
        return ColorVB(StkNivel3);
    return ColorVB(StkNivel4);
}

void Lib_FrmCons3::DesmarcarFilas() {
    SinMarcasIniciales = true;
    MarcasInvertidas = false;
    MarcasFijadas.clear();
    Modelo->marcaTodas(false);
}

int Lib_FrmCons3::AnchoValores(int columna) const {
    // The list's own measure of its cells (font, margins, check box), over
    // the rows read so far: measuring reads no further rows.
    QStyleOptionViewItem opcion;
    opcion.initFrom(ListView1);
    opcion.widget = ListView1;
    opcion.font = ListView1->font();
    opcion.fontMetrics = QFontMetrics(opcion.font);
    const QAbstractItemDelegate* delegado = ListView1->itemDelegate();
    const int filas = std::min(Modelo->rowCount(), kFilasMedidas);
    int ancho = -1;
    for (int f = 0; f < filas; ++f)
        ancho = std::max(ancho, delegado->sizeHint(opcion, Modelo->index(f, columna)).width());
    return ancho;
}

void Lib_FrmCons3::AnchosSegunValores() {
    QHeaderView* h = ListView1->header();
    // The widest a field size makes a column (60 characters).
    const int limite = fontMetrics().horizontalAdvance(QString(60, u'X'));
    for (int c = 0; c < h->count(); ++c) {
        const int ancho =
            c == kColumnaBusqueda ? AnchoBusqueda() : std::min(AnchoValores(c), limite);
        if (ancho > h->sectionSize(c))
            h->resizeSection(c, ancho);
    }
}

int Lib_FrmCons3::AnchoBusqueda() const {
    return std::max(AnchoValores(kColumnaBusqueda),
                    ListView1->header()->sectionSizeHint(kColumnaBusqueda));
}

void Lib_FrmCons3::CalcularAncho() {
    QHeaderView* h = ListView1->header();
    // A width kept in the width file may be narrower than the column's
    // values; the search column still shows them whole.
    if (h->count() > kColumnaBusqueda) {
        const int busqueda = AnchoValores(kColumnaBusqueda);
        if (busqueda > h->sectionSize(kColumnaBusqueda))
            h->resizeSection(kColumnaBusqueda, busqueda);
    }
    int total = 0;
    for (int c = 0; c < h->count(); ++c)
        total += h->sectionSize(c);
    ColocaCombos();
    const int lista = total + 360 / kTwipsPorPixel;
    const QMargins m = layout()->contentsMargins();
    const int pantalla = screen() ? screen()->availableGeometry().width() : 1024;
    const int ancho = lista + 360 / kTwipsPorPixel >= pantalla ? pantalla - 480 / kTwipsPorPixel
                                                               : lista + m.left() + m.right();
    resize(std::max(ancho, minimumSizeHint().width()), height());
}

void Lib_FrmCons3::ColocaCombos() {
    const QHeaderView* h = ListView1->header();
    const int origen = ListView1->viewport()->mapTo(this, QPoint(0, 0)).x() -
                       picFields->mapTo(this, QPoint(0, 0)).x();
    for (size_t k = 0; k < CmbSearch.size() && int(k) < h->count(); ++k) {
        const int x = origen + h->sectionViewportPosition(int(k));
        const int ancho = std::max(0, h->sectionSize(int(k)) - 50 / kTwipsPorPixel);
        CmbSearch[k]->setGeometry(x, 0, ancho, picFields->height());
    }
}

void Lib_FrmCons3::keyPressEvent(QKeyEvent* e) {
    int codigo = CodigoTecla(*e);
    Form_KeyDown(codigo, ui::vbShift(e->modifiers()));
    if (codigo == 0)
        e->accept();
    else
        QDialog::keyPressEvent(e);
}

void Lib_FrmCons3::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    ColocaCombos();
}

void Lib_FrmCons3::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ColocaCombos();
    // The first keystroke goes into the search box.
    if (!e->spontaneous() && CmbSearch[kColumnaBusqueda]->isVisibleTo(this))
        CmbSearch[kColumnaBusqueda]->setFocus(Qt::OtherFocusReason);
}

void Lib_FrmCons3::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel);
    Descargada = true;
    UsarUDBC = false;
    try {
        GrabarAnchosColumnas();
        Modelo->vaciar();
    } catch (...) {
        vb::MsgBox(pasos::CurrentError().Description, vb::vbCritical,
                   QStringLiteral("Aviso al Operador"));
    }
    CierraConsulta();
}
