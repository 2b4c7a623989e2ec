/*
 * Edits how one account's amounts are spread over cost centres, either the general distribution or
 * one business unit's. A code accepted in the account box (ValidarCampo through
 * ccosto::ValidaCuenta) loads the distribution with MuestraCuenta and CargarCentrosCosto, and
 * turns on the edit state. The grid's edit box then writes each checked value into Lineas, where
 * element n is grid row n. GRABAR and BORRAR pass PasaPuerta, then build a ccosto::Grabacion that
 * carries the Cargada snapshot and hand it to the core. A success clears the window and rebuilds
 * the list of accounts. EnEdicion, Grabando, HayError and FilaActual are shared by every handler,
 * and one instance exists at a time.
 */
#include "accountextras/ui/frmta_asigccosto.h"

#include "data/instances.h"
#include "lookup/def_qconsulta.h"
#include "lookup/lib_clscons3.h"
#include "platform/ui/clsformulario.h"
#include "platform/ui/clsplanilla.h"
#include "platform/ui/edicion_celda.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/modal.h"
#include "platform/ui/mouse.h"
#include "platform/ui/teclas.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/programend.h"
#include "platform/vb/vb.h"
#include "platform/win/clsutilidades.h"
#include "startup/core/cnstuffcontable.h"
#include "startup/core/mod_macuentas.h"
#include "startup/ui/cns_ventana.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>

using CNStuffContable::CuentaActual;

namespace {

// Key codes as ui::vbKeyCode gives them: Enter, Escape, Up and Down. The handlers below compare
// against these.
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kArriba = 38;
constexpr int kAbajo = 40;

const QString kAbandonar = QStringLiteral("¿Está seguro de abandonar la carga de datos?");
const QString kConfirmaBaja = QStringLiteral("Confirma la baja de este registro?");

// A function-local QPointer shared by Muestra, Instancia and the destructor. It turns null when
// the window is destroyed, so a closed window is never handed out.
QPointer<Frmta_asigccosto>& instancia() {
    static QPointer<Frmta_asigccosto> w;
    return w;
}

using pasos::Protege;
using pasos::Recuadro;

// Only the first argument is trimmed. Igual(" 1101 ", "1101") is true, but Igual("1101", " 1101")
// is false, so callers pass the stored, already trimmed value second.
bool Igual(const QString& a, const QString& b) {
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

// The focused field is cyan (&HFFFF00), the others white.
void Pinta(QWidget* campo, bool conFoco) {
    QPalette p = campo->palette();
    p.setColor(QPalette::Base, conFoco ? QColor(0, 255, 255) : QColor(255, 255, 255));
    campo->setPalette(p);
}

// Twips of the window's design, 15 to a pixel.
constexpr int Px(int twips) {
    // Integer division truncates: Px(13200) is 880 pixels and Px(6900) is 460.
    return twips / 15;
}

} // namespace

// Focus, keys and mouse of the account box, the lists and the grids.
class FiltroCCosto : public QObject {
public:
    // Parented to the window. The destructor still deletes it explicitly, before the controls it
    // reads are destroyed.
    explicit FiltroCCosto(Frmta_asigccosto* w) : QObject(w), w_(w) {}

protected:
    // Focus and key events always return false, so the controls still handle them. The
    // right-button presses on the account box and the edit box, and double-clicks on the list,
    // return true and are consumed.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        const QEvent::Type tipo = evento->type();
        // Only the first element of each control array is watched; both arrays hold exactly one
        // box.
        QLineEdit* cuenta = w_->txtCuenta[0];
        QLineEdit* caja = w_->BrwTxt[0];
        if (tipo == QEvent::FocusIn || tipo == QEvent::FocusOut) {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            // Another window taking the activation is no focus change here.
            if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
                return false;
            // Entering the account box paints it and marks it as the lookup target. Leaving it
            // only unpaints it, and judging its code is left to the accept key and PasaPuerta.
            const bool entra = tipo == QEvent::FocusIn;
            if (objeto == cuenta)
                Protege([&] {
                    if (entra)
                        w_->txtCuenta_GotFocus(0);
                    else
                        w_->txtCuenta_LostFocus(0);
                });
            else if (objeto == caja && entra)
                Protege([&] {
                    // Marks the grid's edit box as the lookup target. ConsultarCodigo tests
                    // IndiceBrw first, and IndiceCuenta only when IndiceBrw is negative.
                    w_->IndiceBrw = 0;
                    w_->IndiceCuenta = -2;
                });
            else if (objeto == w_->FGCCosto && entra)
                Protege([&] { w_->FGCCosto_GotFocus(); });
            return false;
        }
        if (tipo == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            // Converted to VB-style key code and shift state, so each handler receives the same
            // values as the window-wide key filter.
            const int codigo = ui::vbKeyCode(*k);
            const int shift = ui::vbShift(k->modifiers());
            if (objeto == cuenta)
                Protege([&] { w_->txtCuenta_KeyDown(0, codigo, shift); });
            else if (objeto == w_->CmbUnegocio)
                Protege([&] { w_->CmbUnegocio_KeyDown(codigo, shift); });
            else if (objeto == w_->MSHFlexGrid1)
                Protege([&] { w_->MSHFlexGrid1_KeyDown(codigo, shift); });
            return false;
        }
        if (tipo == QEvent::MouseButtonPress) {
            const auto* control = qobject_cast<QWidget*>(objeto);
            // ui::vbMouseButton returns 2 for the right button, the only one that opens a lookup.
            const bool derecho =
                control && ui::vbMouseButton(*control, *static_cast<QMouseEvent*>(evento)) == 2;
            if (objeto == cuenta && derecho) {
                Protege([&] { w_->txtCuenta_MouseDown(0, 2); });
                return true;
            }
            if (objeto == caja && derecho) {
                Protege([&] { w_->ConsultarCodigo(); });
                return true;
            }
            return false;
        }
        // The click runs on the release of the left button, after the press has been handled, so
        // FGCCosto_Click reads the column the press selected.
        if (tipo == QEvent::MouseButtonRelease && objeto == w_->FGCCosto->viewport() &&
            static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            Protege([&] { w_->FGCCosto_Click(); });
            return false;
        }
        // The row under the pointer becomes current before MSHFlexGrid1_DblClick reads Row(). A
        // double-click outside any row leaves the current row as it was.
        if (tipo == QEvent::MouseButtonDblClick && objeto == w_->MSHFlexGrid1->viewport()) {
            const QModelIndex i =
                w_->MSHFlexGrid1->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
            if (i.isValid())
                w_->MSHFlexGrid1->setCurrentIndex(i);
            Protege([&] { w_->MSHFlexGrid1_DblClick(); });
            return true;
        }
        return false;
    }

private:
    Frmta_asigccosto* w_;
};

// A window opened from the accounts window on one account and asked for another is reloaded with
// Form_Load. This happens only when both this call and the window are not the standalone Menu
// kind, and only after any edit is given up. For example, open on 1101 with CuentaActual now 1102:
// Igual is false, and if EnEdicion the user must answer yes.
Frmta_asigccosto* Frmta_asigccosto::Muestra(bool Menu) {
    // Opened on an account and asked for another: it moves there once a
    // distribution being edited is given up; kept, it stays on its own.
    Frmta_asigccosto* abierta = instancia();
    if (abierta && !Menu && !abierta->Menu && !Igual(abierta->Cuenta, CuentaActual.trimmed()) &&
        (!abierta->EnEdicion ||
         vb::MsgBox(kAbandonar, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                    QStringLiteral("Atención!!!")) == vb::vbYes))
        abierta->Form_Load();
    // ui::showSingle shows the shared instance and receives the setup that records the mode and
    // runs Form_Load.
    return ui::showSingle(instancia(), [&](Frmta_asigccosto& w) {
        w.Menu = Menu;
        w.Form_Load();
    });
}

Frmta_asigccosto* Frmta_asigccosto::Instancia() {
    return instancia();
}

// Controls are built before the events are connected, because the filters and connections need
// them. The size is the design's 13200 by 6900 twips.
Frmta_asigccosto::Frmta_asigccosto(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Actualización de Centros de Costos"));
    ArmaControles();
    ConectaEventos();
    resize(Px(13200), Px(6900));
}

Frmta_asigccosto::~Frmta_asigccosto() {
    // The filters read the controls: they go before the children do.
    delete Previa;
    delete Filtro;
    // Clears the shared pointer only when it still names this window.
    if (instancia() == this)
        instancia() = nullptr;
}

// Two columns: the left one (stretch 3) holds the account row, both flags, the unit list and the
// distribution grid. The right one (stretch 2) lists the accounts that have a general
// distribution.
void Frmta_asigccosto::ArmaControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    Paxtor1 = new Paxtor(this);
    Paxtor1->setObjectName(QStringLiteral("Paxtor1"));
    raiz->addWidget(Paxtor1);

    auto* cuerpo = new QHBoxLayout;
    raiz->addLayout(cuerpo, 1);
    auto* izquierda = new QWidget(this);
    auto* g = new QGridLayout(izquierda);
    g->setContentsMargins(0, 0, 0, 0);
    cuerpo->addWidget(izquierda, 3);

    Label1 = new QLabel(QStringLiteral("Cuenta"), izquierda);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* caja = new QLineEdit(izquierda);
    caja->setObjectName(QStringLiteral("txtCuenta"));
    // Tag names the lookup table and DataField the column. ConsultarCodigo reads the first and
    // ValidarCampo the second.
    caja->setProperty("Tag", QStringLiteral("ma_cuentas"));
    caja->setProperty("DataField", QStringLiteral("codigo"));
    caja->setMaxLength(15);
    // With the context menu off, the right button reaches the filter and opens the lookup.
    caja->setContextMenuPolicy(Qt::NoContextMenu);
    txtCuenta.push_back(caja);
    lblDescripcion = new QLabel(QStringLiteral("..."), izquierda);
    lblDescripcion->setObjectName(QStringLiteral("lblDescripcion"));
    ChkVariable =
        new QCheckBox(QStringLiteral("&Porcentaje Variable segun Unidad de Negocio:"), izquierda);
    ChkVariable->setObjectName(QStringLiteral("ChkVariable"));
    CmbUnegocio = new QComboBox(izquierda);
    CmbUnegocio->setObjectName(QStringLiteral("CmbUnegocio"));
    // The unit list stays off until ChkVariable is checked (see ChkVariable_Click).
    CmbUnegocio->setEnabled(false);
    ChkPideConf = new QCheckBox(QStringLiteral("&No pedir confirmacion de porcentajes al Usuario "
                                               "(Debe completarse el 100%)"),
                                izquierda);
    ChkPideConf->setObjectName(QStringLiteral("ChkPideConf"));

    FGCCosto = new FlexGrid(izquierda);
    FGCCosto->setObjectName(QStringLiteral("FGCCosto"));
    auto* brw = new QLineEdit(izquierda);
    brw->setObjectName(QStringLiteral("BrwTxt"));
    brw->setContextMenuPolicy(Qt::NoContextMenu);
    BrwTxt.push_back(brw);
    // EdicionCelda edits the grid's cells through brw, the single edit box whose properties
    // Brw_Propiedades switches per column.
    Edicion = new EdicionCelda(FGCCosto, brw, EdicionCelda::Esquema::PorColumnas, this);

    int fila = 0;
    g->addWidget(Label1, fila, 0);
    g->addWidget(caja, fila, 1);
    g->addWidget(lblDescripcion, fila++, 2);
    g->addWidget(ChkVariable, fila, 0, 1, 2);
    g->addWidget(CmbUnegocio, fila++, 2);
    g->addWidget(ChkPideConf, fila++, 0, 1, 3);
    g->addWidget(FGCCosto, fila, 0, 1, 3);
    g->setRowStretch(fila, 1);
    g->setColumnStretch(2, 1);

    auto* derecha = new QVBoxLayout;
    cuerpo->addLayout(derecha, 2);
    Label2 = new QLabel(QStringLiteral("Cuentas con Centros de Costos"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // With no fixed column, the code column can be selected. Row 0 stays the heading, which
    // MSHFlexGrid1_DblClick skips through FixedRows.
    MSHFlexGrid1->setFixedCols(0);
    derecha->addWidget(Label2);
    derecha->addWidget(MSHFlexGrid1, 1);
}

void Frmta_asigccosto::ConectaEventos() {
    // The filter is installed on both grids and on their viewports, since mouse clicks and
    // double-clicks arrive at the viewport.
    Filtro = new FiltroCCosto(this);
    for (QObject* o : {static_cast<QObject*>(txtCuenta[0]), static_cast<QObject*>(BrwTxt[0]),
                       static_cast<QObject*>(FGCCosto), static_cast<QObject*>(FGCCosto->viewport()),
                       static_cast<QObject*>(CmbUnegocio), static_cast<QObject*>(MSHFlexGrid1),
                       static_cast<QObject*>(MSHFlexGrid1->viewport())})
        o->installEventFilter(Filtro);
    // The command bar's function keys reach it before the focused control.
    Previa = ui::PreviaTeclas(
        this, [this](int KeyCode, int Shift) { Protege([&] { Form_KeyDown(KeyCode, Shift); }); },
        true);

    // Only an accepted account's lines are edited.
    Edicion->ColumnaEditable = [this](int c) {
        // A column's Editable flag is set by MostrarFila for the row shown last: code always,
        // percentage only on a line with a code, description never.
        return EnEdicion && c >= 0 && c < int(Columnas.size()) && Columnas[size_t(c)].Editable;
    };
    Edicion->AntesDeAbrir = [this](int c) {
        // Snapshot of the line before the box opens, so that Escape in BrwTxt_KeyDown can put it
        // back. A row past the end of Lineas takes an empty line.
        Brw_Propiedades(c);
        FilaAbierta = FGCCosto->Row();
        LineaAbierta = FilaAbierta > 0 && FilaAbierta < int(Lineas.size())
                           ? Lineas[size_t(FilaAbierta)]
                           : ccosto::LineaCCosto{};
    };
    // The key that opens the box goes in as typed; the checks judge it.
    Edicion->SemillaFiltrada = false;
    Edicion->FiltraTecla = [this](int& KeyAscii) {
        // The shared filter runs first, then character codes 1 to 255 are upper-cased as account
        // codes. A code the filter turned to 0, or outside that range, is left alone.
        ClsFormulario::FiltraTecla(BrwTxt[0], KeyAscii);
        if (KeyAscii > 0 && KeyAscii < 256)
            KeyAscii = Mod_Macuentas::MayusculaCodigo(std::int16_t(KeyAscii));
    };
    Edicion->TeclaEnCaja = [this](int KeyCode, int Shift) {
        // Keys typed in the open box take the same path as the grid's own accept keys.
        Protege([&] { BrwTxt_KeyDown(0, KeyCode, Shift); });
    };
    // Leaving a cell with the mouse checks the value without messages; so
    // does any other way the box's text reaches its cell, or the cell would
    // show what its line does not hold.
    Edicion->AlDejarCelda = [this](int Fila, int) {
        Protege([&] {
            FilaActual = Fila;
            // A silent check: the value is written into its line even when refused, and the save
            // checks every line again.
            ValidarCampo(BrwTxt[0], 0, false);
        });
    };
    // A confirmed box is judged the same silent way.
    Edicion->AlConfirmar = Edicion->AlDejarCelda;
    // After the editor's own handler, which commits a box left open.
    connect(FGCCosto->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Protege([&] { FGCCosto_EnterCell(); }); });
    // The list's tooltip follows its current row (see MSHFlexGrid1_RowColChange).
    connect(MSHFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Protege([&] { MSHFlexGrid1_RowColChange(); }); });
    connect(Paxtor1, &Paxtor::ButtonClick, this,
            [this](const QString& Key) { Protege([&] { Paxtor1_ButtonClick(Key); }); });
    connect(ChkVariable, &QCheckBox::toggled, this,
            [this] { Protege([&] { ChkVariable_Click(); }); });
    // LlenandoUnidades keeps fills and reverts of the list from reloading. CargarUnidadesNegocio
    // calls CmbUnegocio_Click once itself after filling.
    connect(CmbUnegocio, &QComboBox::currentIndexChanged, this, [this] {
        if (!LlenandoUnidades)
            Protege([&] { CmbUnegocio_Click(); });
    });
}

// ---- Start, reset and states ---------------------------------------------------------

void Frmta_asigccosto::Form_Load() {
    // The order matters: grid columns first, then their types, then the cleared state, then the
    // account shown (not accepted), the bar states and both lists.
    ClsUtilidades::PreparaFormulario(this);
    CNStuffContable::ConfiguraIconoYBarras(this);
    TablaCCosto = ccosto::TablaGeneral;
    setWindowTitle(QStringLiteral("Actualización de Centros de Costos"));
    MsFlex_Inicializa();
    // The edit box takes each column's type from the table, for its key filter.
    for (ColumnaGrilla& c : Columnas) {
        if (c.Campo.isEmpty())
            continue;
        // The box is bound to each column's field in turn, with DataType cleared so
        // AjustaCamposATabla fills it from the table. The Linea column, which has no field, keeps
        // its type.
        BrwTxt[0]->setProperty("DataField", c.Campo);
        BrwTxt[0]->setProperty("DataType", QVariant());
        ClsFormulario::AjustaCamposATabla(BrwTxt, TablaCCosto, gDatos().gConnString);
        c.Tipo = BrwTxt[0]->property("DataType");
    }
    // LimpiarPantalla empties Cuenta, so the load below reads the account handed over and not a
    // previous one.
    LimpiarPantalla();
    // Shown, not accepted: the user accepts it before editing it.
    txtCuenta[0]->setText(Menu ? QString() : CuentaActual.trimmed());
    // Loads the distribution for viewing only: EnEdicion stays false until the code is accepted in
    // the box.
    MuestraCuenta(txtCuenta[0]->text());
    // Read after MuestraCuenta, which sets Cuenta to the trimmed code. With no account it yields
    // an empty description.
    lblDescripcion->setText(ClsUtilidades::ValorCampo(
        gDatos().DatosTabla(QStringLiteral("MA_CUENTAS"), Cuenta, QStringLiteral("DESCRIPCION"),
                            QStringLiteral("CODIGO"), 8, QString(), true, false)));
    Paxtor1->setEstado(Paxtor::PlanillaReporteSegundo, false);
    Paxtor1->setEstado(Paxtor::PlanillaReportePrimero, true);
    Paxtor1->setEstado(Paxtor::NuevoCerrarPrimero, false);
    Paxtor1->setEstado(Paxtor::EstadoBorrar, false);
    Paxtor1->setEstado(Paxtor::GrabarCancelarSegundo, false);
    // Refilling the units selects General and, through CmbUnegocio_Click, loads the distribution
    // again for it.
    CargarUnidadesNegocio();
    CargarCuentasAsignadas();
    // GRABAR stays off until an account is accepted: nothing shown is the
    // user's to store before that.
}

void Frmta_asigccosto::LimpiarPantalla() {
    // Counts resets. Everything runs as one PasosBarra step, so a failure is shown under this
    // title and stops the rest.
    ++Reinicios;
    PasosBarra({[&] {
                   // The mode flags and Cuenta are cleared before CargarUnidadesNegocio, whose
                   // reload then reads nothing: with no account, the default distribution makes
                   // EsNuevo true.
                   EsNuevo = false;
                   EsBaja = false;
                   EsModificacion = false;
                   Grabando = false;
                   EnEdicion = false;
                   Cuenta.clear();
                   BanderasLeidas = false;
                   ClsFormulario::LimpiaFormulario(this);
                   lblDescripcion->clear();
                   Lineas.assign(1, ccosto::LineaCCosto{});
                   MsFlex_Inicializa();
                   HabilitarControles(false);
                   txtCuenta[0]->clear();
                   txtCuenta[0]->setFocus();
                   CargarUnidadesNegocio();
               }},
               QStringLiteral("AVISO AL OPERADOR"));
}

void Frmta_asigccosto::HabilitarControles(bool Habilitar) {
    // The account box is locked while a distribution is edited, and open again otherwise.
    txtCuenta[0]->setEnabled(!Habilitar);
    Paxtor1->setEstado(Paxtor::NuevoCerrarPrimero, !Habilitar);
    Paxtor1->setEstado(Paxtor::NuevoCerrarSegundo, !Habilitar);
    Paxtor1->setEstado(Paxtor::GrabarCancelarPrimero, Habilitar);
    Paxtor1->setEstado(Paxtor::GrabarCancelarSegundo, Habilitar);
    // BORRAR only for a distribution that is stored, that is one that is not new.
    Paxtor1->setEstado(Paxtor::EstadoBorrar, Habilitar && !EsNuevo);
    if (!Habilitar)
        return;
    // Enabling puts the focus on row 1, code column, and opens the edit box there for the first
    // value.
    FGCCosto->setRow(1);
    FGCCosto->setCol(1);
    MostrarFila(1);
    FGCCosto->setFocus();
    Edicion->AbrirCaja(32);
}

void Frmta_asigccosto::CargarUnidadesNegocio() {
    // General stays as item 0 even when the read fails. The item's data is the unit's trimmed
    // code, which UnidadNegocio returns.
    LlenandoUnidades = true;
    std::vector<ccosto::Elemento> unidades;
    pasos::RunSteps({
                        [&] {
                            CmbUnegocio->clear();
                            CmbUnegocio->addItem(QStringLiteral("General"));
                        },
                        [&] { unidades = ccosto::UnidadesNegocio(); },
                        [&] {
                            // The item keeps the unit's code: the text may
                            // hold it cut or padded.
                            for (const ccosto::Elemento& u : unidades)
                                CmbUnegocio->addItem(ClsUtilidades::CortaTexto(u.Codigo, 4) + u' ' +
                                                         u.Descripcion,
                                                     u.Codigo.trimmed());
                        },
                    },
                    Recuadro(QStringLiteral("CargarUnidadesNegocio")), pasos::Trap::AllErrors);
    // The list is left on General. The handler is run explicitly because LlenandoUnidades kept the
    // signal silent.
    CmbUnegocio->setCurrentIndex(0);
    LlenandoUnidades = false;
    CmbUnegocio_Click();
}

void Frmta_asigccosto::CargarCuentasAsignadas() {
    std::vector<ccosto::Elemento> cuentas;
    pasos::RunSteps({
                        [&] { cuentas = ccosto::CuentasAsignadas(); },
                        [&] {
                            // The list is rebuilt from scratch: a heading row and then one
                            // tab-separated row per account.
                            MSHFlexGrid1->setCols(2);
                            MSHFlexGrid1->setRows(1);
                            MSHFlexGrid1->setTextMatrix(0, 0, QStringLiteral("CODIGO"));
                            MSHFlexGrid1->setTextMatrix(0, 1, QStringLiteral("DESCRIPCION"));
                            for (const ccosto::Elemento& c : cuentas)
                                MSHFlexGrid1->AddItem(c.Codigo + u'\t' + c.Descripcion);
                        },
                    },
                    Recuadro(QStringLiteral("CargarCuentasAsignadas")), pasos::Trap::AllErrors);
    AnchosCuentasAsignadas();
}

void Frmta_asigccosto::AnchosCuentasAsignadas() {
    // The width in twips is split in two halves, the second 300 twips narrower and never below 0.
    // For example, 6000 twips gives 3000 and 2700.
    const int ancho = MSHFlexGrid1->width() * FlexGrid::kTwipsPorPixel;
    MSHFlexGrid1->setColWidth(0, ancho / 2);
    MSHFlexGrid1->setColWidth(1, std::max(ancho / 2 - 300, 0));
}

void Frmta_asigccosto::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The list's halves follow the width it was laid out with.
    AnchosCuentasAsignadas();
}

void Frmta_asigccosto::CargarCentrosCosto() {
    // Skipped while saving, so that list changes during a save never replace the lines being
    // stored.
    if (Grabando)
        return;
    // The account shown, never a code the box holds unjudged.
    const QString unidad = UnidadNegocio();
    // Remembered so that CmbUnegocio_Click can return the list to the unit shown when the user
    // keeps the lines.
    UnidadCargada = CmbUnegocio->currentIndex();
    ccosto::Distribucion d;
    pasos::RunSteps({
                        [&] {
                            // Without an accepted or shown account nothing is read, and the
                            // default Distribucion (no rows) makes the state new.
                            if (!Cuenta.isEmpty())
                                d = ccosto::LeeDistribucion(Cuenta, unidad);
                            ++Cargas;
                        },
                        [&] {
                            Edicion->Descartar();
                            Lineas.assign(1, ccosto::LineaCCosto{});
                            MsFlex_Inicializa();
                            EsBaja = false;
                            // EsNuevo and EsModificacion follow the rows of the distribution asked
                            // for: a unit without rows is new even when the general one exists.
                            EsNuevo = !d.HayFilas;
                            EsModificacion = d.HayFilas;
                            // Another unit shown while editing: BORRAR follows it.
                            if (EnEdicion)
                                Paxtor1->setEstado(Paxtor::EstadoBorrar, !EsNuevo);
                            // The flags shown are the account's (none without
                            // rows), read once: another unit, or "General"
                            // again, keeps what the boxes hold.
                            if (!BanderasLeidas) {
                                // The flags are per account. They are read only on the first load
                                // after MuestraCuenta or LimpiarPantalla, so switching units keeps
                                // what the boxes hold and keeps the first Cargada.Banderas.
                                ChkPideConf->setChecked(d.PideConfirmacion);
                                ChkVariable->setChecked(d.VariablePorUD);
                                PideLeida = d.PideConfirmacion;
                                VariableLeida = d.VariablePorUD;
                                Cargada.Banderas = d.Leida.Banderas;
                                BanderasLeidas = true;
                            }
                            // The snapshot the save compares is replaced on every load, for the
                            // unit now shown. LineasLeidas is what LineasCambiadas compares
                            // against.
                            Cargada.Lineas = d.Leida.Lineas;
                            LineasLeidas = d.Filas;
                            // With no rows the next step is skipped and the grid stays empty.
                            return d.HayFilas;
                        },
                        [&] {
                            // Lines are shown as stored, in cost-centre order, from row 1.
                            Lineas = d.Filas;
                            for (int n = 1; n < int(Lineas.size()); ++n)
                                MostrarFila(n);
                            FGCCosto->setRow(1);
                            FGCCosto->setCol(1);
                        },
                    },
                    Recuadro(QStringLiteral("Generar")), pasos::Trap::AllErrors);
}

void Frmta_asigccosto::MuestraCuenta(const QString& Codigo) {
    // Any new account clears BanderasLeidas, so its flags are read again.
    Cuenta = Codigo.trimmed();
    BanderasLeidas = false;
    ++CuentasMostradas;
    CargarCentrosCosto();
}

QString Frmta_asigccosto::UnidadNegocio() const {
    // Item 0 (General), or no selection, gives an empty unit, which the core takes as the general
    // distribution.
    if (CmbUnegocio->currentIndex() <= 0)
        return QString();
    return CmbUnegocio->currentData().toString();
}

// ---- Command bar ------------------------------------------------------------------------

bool Frmta_asigccosto::PasosBarra(const std::vector<pasos::Step>& pasos, const QString& Titulo) {
    // A step that returns false ends the sequence. Errors end it as well, with a critical message,
    // except those numbered 5, which end it silently.
    return pasos::RunSteps(
        pasos,
        [&Titulo](const ado::Error& e) {
            if (e.Number != 5)
                vb::MsgBox(e.Description, vb::vbCritical, Titulo);
            return pasos::Resume::Exit;
        },
        pasos::Trap::AllErrors);
}

void Frmta_asigccosto::Paxtor1_ButtonClick(const QString& Key) {
    // Keys are compared upper-cased. CERRAR and CANCELAR skip the gate, while PLANILLA and REPORTE
    // do not need it.
    const QString clave = Key.toUpper();
    if (clave == u"NUEVO") {
        PasosBarra({
            [&] { return PasaPuerta(); },
            [&] { LimpiarPantalla(); },
            [&] {
                // Set after LimpiarPantalla, which clears all three mode flags.
                EsNuevo = true;
                EsBaja = false;
                EsModificacion = false;
                txtCuenta[0]->selectAll();
                txtCuenta[0]->setFocus();
            },
        });
    } else if (clave == u"BORRAR") {
        PasosBarra({[&] { return PasaPuerta(); }, [&] { Borrar(); }});
    } else if (clave == u"GRABAR") {
        PasosBarra({[&] { return PasaPuerta(); }, [&] { Grabar(); }});
        // Reset whatever path Grabar took: a refused or failed save returns with Grabando still
        // true.
        Grabando = false;
    } else if (clave == u"PLANILLA") {
        PasosBarra({[&] {
            ClsPlanilla::MuestraPlanilla(
                ccosto::SentenciaPlanilla(), gDatos().gConnString,
                QStringLiteral("Plan General de Cuentas, Centros de Costos"));
        }});
    } else if (clave == u"CONSULTAR") {
        PasosBarra({[&] { return PasaPuerta(); }, [&] { ConsultarCodigo(); }});
    } else if (clave == u"REPORTE") {
        PasosBarra({[&] { CNStuffContable::ImprimeReporte(QStringLiteral("Rp_PlanCtas")); }});
    } else if (clave == u"CERRAR") {
        int cancelar = 0;
        // Closes at once: no gate and no question about typed values.
        Form_Unload(cancelar);
    } else if (clave == u"CANCELAR") {
        // No gate: whatever the boxes hold is given up, never judged first.
        PasosBarra({
            [&] { return EnEdicion; },
            [&] {
                return vb::MsgBox(kAbandonar,
                                  vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                                  QStringLiteral("Atención!!!")) == vb::vbYes;
            },
            [&] { EnEdicion = false; },
            [&] { LimpiarPantalla(); },
        });
    }
}

bool Frmta_asigccosto::PasaPuerta() {
    // The box bound to the column "codigo"; txtCuenta holds only one.
    const int indice = ClsFormulario::IndiceControl(QStringLiteral("codigo"), txtCuenta);
    QLineEdit* caja = txtCuenta[size_t(indice)];
    const QString texto = caja->text().trimmed();
    // For example, with Cuenta "1101", a box holding " 1101 " passes. "1102" is judged with
    // messages, and if accepted it loads 1102 and the command stops there.
    if (Igual(texto, Cuenta))
        return true;
    // Emptied while browsing: there is nothing to judge and nothing to store.
    if (texto.isEmpty() && !EnEdicion)
        return true;
    // Refused, the command stops with the message; accepted, the account's
    // distribution is shown and the command ends there.
    ValidarCampo(caja, indice, true);
    return false;
}

bool Frmta_asigccosto::LineasCambiadas() const {
    const auto usadas = [](const ccosto::Lineas& l) {
        // Used lines become "code|percentage" texts in row order, so blank rows between lines do
        // not count. A changed order, or "50" against "50,0", does count as a change.
        QStringList t;
        for (size_t n = 1; n < l.size(); ++n)
            if (ccosto::LineaUsada(l[n]))
                t << l[n].CCosto.trimmed() + u'|' + l[n].Porcentaje.trimmed();
        return t;
    };
    return usadas(Lineas) != usadas(LineasLeidas);
}

bool Frmta_asigccosto::HayCambios() const {
    // Also covers the two flags against what was read for the account.
    return LineasCambiadas() || ChkPideConf->isChecked() != PideLeida ||
           ChkVariable->isChecked() != VariableLeida;
}

ccosto::Grabacion Frmta_asigccosto::Distribucion() const {
    ccosto::Grabacion g;
    g.Cuenta = Cuenta;
    g.Unidad = UnidadNegocio();
    g.Filas = Lineas;
    g.Ahora = vb::Now();
    // The snapshot taken at load (lines of the unit shown, flags as first read). The core refuses
    // the save with MsgDistribucionCambiada when the stored rows no longer match it.
    g.Cargada = Cargada;
    // A delete keeps the flags as stored; a save stores those shown.
    g.PideConfirmacion = EsBaja ? PideLeida : ChkPideConf->isChecked();
    g.VariablePorUD = EsBaja ? VariableLeida : ChkVariable->isChecked();
    return g;
}

void Frmta_asigccosto::Grabar() {
    // Only an accepted account's distribution is stored.
    if (!EnEdicion || Cuenta.isEmpty())
        return;
    // With Grabando set, a checked value also has its total checked against 100 when ChkPideConf
    // is on, and list changes do not reload the grid.
    Grabando = true;
    HayError = false;
    // The box's value reaches its line without messages. Any refusal is cleared when ValidarCampos
    // resets HayError, because VerificaLineas in the core judges every line again.
    ConfirmaCaja();
    if (!ValidarCampos())
        return;
    Actualizar_Datos();
    // A refused or failed save keeps the edit state and what was typed.
    if (HayError)
        return;
    // Only a stored save leaves the edit state. The list is rebuilt because the account may have
    // gained its general distribution.
    EnEdicion = false;
    Grabando = false;
    LimpiarPantalla();
    CargarCuentasAsignadas();
}

void Frmta_asigccosto::Borrar() {
    // Compares what the account box holds with the accepted account, so a changed, unjudged code
    // deletes nothing.
    const QLineEdit* caja =
        txtCuenta[size_t(ClsFormulario::IndiceControl(QStringLiteral("codigo"), txtCuenta))];
    const QString cuenta = caja->text().trimmed();
    HayError = false;
    // Only the accepted account's distribution is deleted.
    if (!EnEdicion || cuenta.isEmpty() || !Igual(cuenta, Cuenta))
        return;
    bool abandonada = false;
    const bool conMovimientos = TieneMov(cuenta, abandonada);
    // A check the operator gave up on deletes nothing.
    if (abandonada)
        return;
    // An account with movements is not deleted. The window is cleared, which drops the edit
    // without saving.
    if (conMovimientos) {
        vb::MsgBox(QStringLiteral("La cuenta ") + cuenta + QStringLiteral(" tiene movimientos"),
                   vb::vbOKOnly);
        LimpiarPantalla();
        return;
    }
    if (vb::MsgBox(kConfirmaBaja, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                   QStringLiteral("Atención!")) != vb::vbYes)
        return;
    // EsBaja holds only for this call: Distribucion() uses it to keep the loaded flags, and later
    // saves must not see it.
    EsBaja = true;
    Actualizar_Datos();
    EsBaja = false;
    if (HayError)
        return;
    EnEdicion = false;
    LimpiarPantalla();
    CargarCuentasAsignadas();
}

bool Frmta_asigccosto::TieneMov(const QString& Cuenta, bool& Abandonada) {
    bool hay = false;
    // Abandonada is true when the steps did not complete, and then hay stays false.
    Abandonada = !pasos::RunSteps({[&] { hay = ccosto::TieneMov(Cuenta); }},
                                  Recuadro(QStringLiteral("TieneMov")), pasos::Trap::AllErrors);
    return hay;
}

void Frmta_asigccosto::Actualizar_Datos() {
    // The wait cursor covers only the core call, which runs its own transaction and replication.
    ClsUtilidades::CursorEspera(true);
    // Values the grid refused stay in their lines as typed: the save checks
    // every line and the exact total again.
    const ccosto::Grabacion g = Distribucion();
    const ccosto::Resultado r =
        EsBaja ? ccosto::BorraDistribucion(g) : ccosto::GrabaDistribucion(g);
    ClsUtilidades::CursorEspera(false);
    // HayError follows the result, so Grabar and Borrar keep the edit state on anything not done.
    HayError = !r.hecho();
    TablaCCosto = ccosto::TablaGeneral;
    // Only a refusal is shown here. Failures reach the operator from the core's save.
    if (!r.rechazado())
        return;
    vb::MsgBox(r.Mensaje, r.Botones, r.Titulo);
    // The refusal names a column (CCOSTO or PORCENTAJE), matched to a grid column ignoring letter
    // case: CCOSTO to 1 and PORCENTAJE to 3. A refusal with no matching column only shows its
    // message.
    const auto columna =
        std::find_if(Columnas.begin(), Columnas.end(),
                     [&](const ColumnaGrilla& c) { return Igual(c.Campo, r.Campo); });
    if (columna != Columnas.end())
        VaACelda(r.Fila, int(columna - Columnas.begin()));
}

void Frmta_asigccosto::Form_KeyDown(int KeyCode, int Shift) {
    Q_UNUSED(Shift);
    // Every key is offered to the bar, which acts on its own function keys.
    Paxtor1->ProcesaTecla(KeyCode);
}

void Frmta_asigccosto::Form_Unload(int& Cancel) {
    Q_UNUSED(Cancel);
    // Guards against the close at the end running Form_Unload again through closeEvent.
    Descargando = true;
    // An open box is dropped, not confirmed, so nothing typed is judged on the way out.
    Edicion->Descartar();
    hide();
    // Started on its own, the program ends with the window.
    if (Menu)
        vb::End(0);
    close(); // releases the shared instance
    Descargando = false;
}

void Frmta_asigccosto::closeEvent(QCloseEvent* e) {
    // Always accepted: the close box never stops the window from closing.
    e->accept();
    if (Descargando)
        return;
    int cancelar = 0;
    Protege([&] { Form_Unload(cancelar); });
}

// ---- Fields and lists --------------------------------------------------------------------

void Frmta_asigccosto::txtCuenta_GotFocus(int Index) {
    // The account box becomes the lookup target. CONSULTAR is offered because its Tag names a
    // table.
    IndiceBrw = -2;
    IndiceCuenta = Index;
    QLineEdit* caja = txtCuenta[size_t(Index)];
    Paxtor1->setEstado(Paxtor::EstadoConsultar,
                       !caja->property("Tag").toString().trimmed().isEmpty());
    Pinta(caja, true);
}

void Frmta_asigccosto::txtCuenta_LostFocus(int Index) {
    Pinta(txtCuenta[size_t(Index)], false);
}

void Frmta_asigccosto::txtCuenta_KeyDown(int Index, int KeyCode, int Shift) {
    Q_UNUSED(Shift);
    // The accept key judges the code with messages: the code is accepted and loaded, or refused.
    if (ClsFormulario::EsTeclaAceptar(KeyCode))
        ValidarCampo(txtCuenta[size_t(Index)], Index, true);
}

void Frmta_asigccosto::txtCuenta_MouseDown(int Index, int Button) {
    // Only the right button opens the lookup, for this box specifically.
    if (Button != 2)
        return;
    IndiceCuenta = Index;
    IndiceBrw = -2;
    ConsultarCodigo();
}

void Frmta_asigccosto::ChkVariable_Click() {
    // Unchecking only locks the list. The unit selected stays, and so do its lines.
    CmbUnegocio->setEnabled(ChkVariable->isChecked());
}

void Frmta_asigccosto::CmbUnegocio_Click() {
    // Another unit drops the lines typed for the one shown only when the user
    // gives them up (a value still in the edit box is typed too); kept, the
    // list goes back to the unit shown.
    if (EnEdicion && CmbUnegocio->currentIndex() != UnidadCargada) {
        // The box's value is committed first so that LineasCambiadas sees it. Its silent refusal
        // is then cleared, as it does not block leaving the unit.
        ConfirmaCaja();
        HayError = false;
        // Only lines count here, since the flags stay across units.
        if (LineasCambiadas() &&
            vb::MsgBox(kAbandonar, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                       QStringLiteral("Atención!!!")) != vb::vbYes) {
            // The revert is made with LlenandoUnidades set, so it does not run this handler again.
            LlenandoUnidades = true;
            CmbUnegocio->setCurrentIndex(UnidadCargada);
            LlenandoUnidades = false;
            return;
        }
    }
    CargarCentrosCosto();
}

void Frmta_asigccosto::CmbUnegocio_KeyDown(int KeyCode, int Shift) {
    Q_UNUSED(Shift);
    // Enter moves to the grid's first code cell.
    if (KeyCode != kEnter)
        return;
    FGCCosto->setRow(1);
    FGCCosto->setCol(1);
    FGCCosto->setFocus();
}

void Frmta_asigccosto::MSHFlexGrid1_DblClick() {
    const int fila = MSHFlexGrid1->Row();
    // The heading row holds no account.
    if (fila < MSHFlexGrid1->FixedRows())
        return;
    // The code goes into the box and is judged as if typed and accepted. While editing, a refused
    // code gives the box back its account.
    txtCuenta[0]->setText(MSHFlexGrid1->TextMatrix(fila, 0));
    txtCuenta_KeyDown(0, kEnter, 0);
}

void Frmta_asigccosto::MSHFlexGrid1_KeyDown(int KeyCode, int Shift) {
    Q_UNUSED(Shift);
    if (KeyCode == kEnter)
        MSHFlexGrid1_DblClick();
}

void Frmta_asigccosto::MSHFlexGrid1_RowColChange() {
    // Shows the description of the current row.
    MSHFlexGrid1->setToolTip(MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), 1));
}

void Frmta_asigccosto::ConsultarCodigo() {
    try {
        // The target depends on the focus handlers: the grid's box when IndiceBrw is 0, the
        // account box when IndiceCuenta is 0 or above.
        QLineEdit* caja = BrwTxt[0];
        // The box's Tag comes from Brw_Propiedades, and only the code column carries TA_CCOSTO.
        if (IndiceBrw >= 0 &&
            Igual(caja->property("Tag").toString(), QStringLiteral("ta_ccosto"))) {
            // F6 and CONSULTAR answer as the right button: not on a locked
            // grid, nor before an account is accepted.
            if (!EnEdicion || !ui::AceptaConsulta(*FGCCosto))
                return;
            // A closed box is opened first; if it cannot open, for example on a column that is not
            // editable, the lookup stops.
            if (!Edicion->Abierta())
                Edicion->AbrirCaja(32);
            if (!Edicion->Abierta())
                return;
            Lib_ClsCons3& consulta = gConsulta();
            consulta.CampoDevuelto = QStringLiteral("CODIGO");
            QStringList columnas;
            QString busqueda, donde;
            consulta.ConsultaSearch(ccosto::ConsultaCentros(), columnas, QString(), busqueda, donde,
                                    QString(), true, QString());
            // The chosen code passes through the same Enter path as a typed one: it is checked,
            // written into the line and moves the cell.
            caja->setText(consulta.ValorDevuelto.toString().trimmed());
            BrwTxt_KeyDown(0, kEnter, 0);
        } else if (IndiceCuenta >= 0 && !txtCuenta[size_t(IndiceCuenta)]
                                             ->property("Tag")
                                             .toString()
                                             .trimmed()
                                             .isEmpty()) {
            if (!ui::AceptaConsulta(*txtCuenta[size_t(IndiceCuenta)]))
                return;
            QString tabla = QStringLiteral("ma_cuentas");
            QString descripcion, codigo, extra;
            Def_QConsulta::QConsulta(tabla, descripcion, codigo, extra, true, QString());
            txtCuenta[0]->setText(codigo.trimmed());
            const QString nombre =
                ClsUtilidades::ValorCampo(gDatos().DatosTabla(QStringLiteral("ma_cuentas"),
                                                              txtCuenta[0]->text().trimmed(),
                                                              QStringLiteral("descripcion"),
                                                              QStringLiteral("codigo"), 8,
                                                              QString(), true, false))
                    .trimmed();
            lblDescripcion->setText(nombre);
            // Only a code that has a description is judged. An empty answer leaves the box as it
            // was.
            if (!nombre.isEmpty())
                txtCuenta_KeyDown(0, kEnter, 0);
        }
    } catch (const vb::ProgramEnded&) {
        // Program end still passes through. Every other exception is caught below.
        throw;
    } catch (const std::exception&) {
        // A failed lookup leaves the field as it was.
    }
}

// ---- The grid --------------------------------------------------------------------------

void Frmta_asigccosto::MsFlex_Inicializa() {
    Edicion->Descartar();
    BrwTxt[0]->clear();
    IndiceBrw = 0;
    // The descriptors are rebuilt with every column locked, but each Tipo that Form_Load found is
    // carried over, which needs Columnas to hold four columns already.
    const std::array<ColumnaGrilla, 4> columnas{{
        {QStringLiteral("Linea"), QString(), QString(), 5, false, Columnas[0].Tipo},
        {QStringLiteral("C. Costo"), QStringLiteral("TA_CCOSTO"), QStringLiteral("CCOSTO"), 4,
         false, Columnas[1].Tipo},
        {QStringLiteral("Descripción"), QString(), QStringLiteral("DESCRIPCION"), 52, false,
         Columnas[2].Tipo},
        {QStringLiteral("Porcentaje"), QString(), QStringLiteral("PORCENTAJE"), 10, false,
         Columnas[3].Tipo},
    }};
    Columnas = columnas;
    FGCCosto->Clear();
    FGCCosto->setCols(int(Columnas.size()));
    // The heading row and 19 lines to start with. MostrarFila adds more rows as lines need them.
    FGCCosto->setRows(20);
    FGCCosto->setCol(0);
    FGCCosto->setRow(0);
    for (int c = 0; c < int(Columnas.size()); ++c) {
        const ColumnaGrilla& col = Columnas[size_t(c)];
        // The design's width, or as much as the heading needs in this font.
        const int titulo =
            (FGCCosto->fontMetrics().horizontalAdvance(col.Titulo) + 12) * FlexGrid::kTwipsPorPixel;
        // Design width (Largo + 1) × 80 twips, or the heading's width if wider. Largo 10 gives 880
        // twips, and Largo 52 gives 4240.
        FGCCosto->setColWidth(c, std::max((col.Largo + 1) * 80, titulo));
        FGCCosto->setColAlignment(c, Igual(col.Campo, QStringLiteral("porcentaje"))
                                         ? Qt::AlignRight | Qt::AlignBottom
                                         : Qt::AlignLeft | Qt::AlignVCenter);
        FGCCosto->setTextMatrix(0, c, col.Titulo);
    }
    for (int i = 1; i < FGCCosto->Rows(); ++i)
        FGCCosto->setTextMatrix(i, 0, QString::number(i));
    FilaActual = 0;
}

void Frmta_asigccosto::MostrarFila(int fila) {
    // The editable flags are set even for a row it does not draw. They follow the row drawn last.
    Columnas[1].Editable = true;
    if (fila <= 0 || fila >= int(Lineas.size()))
        return;
    if (fila >= FGCCosto->Rows())
        FGCCosto->setRows(fila + 1);
    FGCCosto->setTextMatrix(fila, 0, QString::number(fila));
    ccosto::LineaCCosto& l = Lineas[size_t(fila)];
    // Trimmed in place, so the line holds exactly what the cell shows and what LineasCambiadas
    // compares.
    l.CCosto = l.CCosto.trimmed();
    l.Descripcion = l.Descripcion.trimmed();
    l.Porcentaje = l.Porcentaje.trimmed();
    FGCCosto->setTextMatrix(fila, 1, l.CCosto);
    FGCCosto->setTextMatrix(fila, 2, l.Descripcion);
    FGCCosto->setTextMatrix(fila, 3, l.Porcentaje);
    // A percentage is typed only on a line that has a cost centre.
    Columnas[3].Editable = !l.CCosto.isEmpty();
    Columnas[2].Editable = false;
}

void Frmta_asigccosto::Brw_Propiedades(int Columna) {
    if (Columna < 0 || Columna >= int(Columnas.size()))
        return;
    const ColumnaGrilla& c = Columnas[size_t(Columna)];
    QLineEdit* caja = BrwTxt[0];
    // ValidarCampo chooses its check from DataField, and ConsultarCodigo its lookup from Tag.
    caja->setProperty("DataField", c.Campo);
    caja->setProperty("DataType", c.Tipo);
    caja->setEnabled(c.Editable);
    caja->setMaxLength(c.Largo);
    caja->setProperty("Tag", c.Tabla);
}

void Frmta_asigccosto::FGCCosto_GotFocus() {
    IndiceCuenta = -2;
    IndiceBrw = 0;
    const int c = FGCCosto->Col();
    Paxtor1->setEstado(Paxtor::EstadoConsultar, c >= 0 && c < int(Columnas.size()) &&
                                                    !Columnas[size_t(c)].Tabla.trimmed().isEmpty());
}

void Frmta_asigccosto::FGCCosto_Click() {
    IndiceCuenta = -2;
    IndiceBrw = 0;
    // The lookup is offered only where the box can take its answer.
    const int c = FGCCosto->Col();
    // Unlike focus and cell entry, a click offers the lookup only on an editable column.
    Paxtor1->setEstado(Paxtor::EstadoConsultar, c >= 0 && c < int(Columnas.size()) &&
                                                    Columnas[size_t(c)].Editable &&
                                                    !Columnas[size_t(c)].Tabla.trimmed().isEmpty());
}

void Frmta_asigccosto::FGCCosto_EnterCell() {
    IndiceCuenta = -2;
    IndiceBrw = 0;
    const int fila = FGCCosto->Row();
    const int c = FGCCosto->Col();
    Paxtor1->setEstado(Paxtor::EstadoConsultar, c >= 0 && c < int(Columnas.size()) &&
                                                    !Columnas[size_t(c)].Tabla.trimmed().isEmpty());
    // The row left is drawn again from its line, dropping text that never reached it.
    if (fila != FilaActual)
        MostrarFila(FilaActual);
    FilaActual = fila;
    // Entering a row beyond the lines grows Lineas, so a check can write into it.
    if (FilaActual >= int(Lineas.size()))
        Lineas.resize(size_t(FilaActual) + 1);
    Brw_Propiedades(c);
    MostrarFila(FilaActual);
}

void Frmta_asigccosto::BrwTxt_KeyDown(int Index, int KeyCode, int Shift) {
    // Outside the edit state, keys in the box do nothing.
    if (!EnEdicion)
        return;
    // A value put in the closed box (a lookup's answer) shows again over the
    // current cell, so that a refusal leaves it there to be corrected.
    if (IndiceBrw == 0 && !Edicion->Abierta()) {
        const QString valor = BrwTxt[0]->text();
        Edicion->AbrirCaja(32);
        if (Edicion->Abierta()) {
            BrwTxt[0]->setText(valor);
            BrwTxt[0]->setCursorPosition(int(valor.size()));
        }
    }
    if (KeyCode == kEscape) {
        // The typed value is dropped from the line too: a refused check
        // left it there.
        const int fila = Edicion->FilaEditada();
        Edicion->EditKeyCode(KeyCode, Shift);
        if (fila > 0 && fila == FilaAbierta && fila < int(Lineas.size())) {
            Lineas[size_t(fila)] = LineaAbierta;
            MostrarFila(fila);
        }
        return;
    }
    // Any key other than accept, Up and Down is left to the editor.
    if (!ClsFormulario::EsTeclaAceptar(KeyCode) && KeyCode != kArriba && KeyCode != kAbajo)
        return;
    int tecla = kEnter; // the shared filter sees the accept key too
    ClsFormulario::FiltraTecla(BrwTxt[size_t(Index)], tecla);
    // The row the box belongs to, which can differ from the current row after the grid moved.
    if (Edicion->Abierta())
        FilaActual = Edicion->FilaEditada();
    ValidarCampo(BrwTxt[size_t(Index)], Index, true);
    // Only an accepted value lets the editor move on. A refusal keeps the box open on the value.
    if (!HayError)
        Edicion->EditKeyCode(KeyCode, Shift);
}

void Frmta_asigccosto::ConfirmaCaja() {
    if (!Edicion->Abierta())
        return;
    // The value is judged silently, then written into the cell. HayError stays as the check left
    // it for the caller.
    FilaActual = Edicion->FilaEditada();
    ValidarCampo(BrwTxt[0], 0, false);
    Edicion->Confirmar();
}

void Frmta_asigccosto::VaACelda(int Fila, int Columna) {
    // Any open box is dropped, so the refused cell opens fresh on its line's value.
    Edicion->Descartar();
    FGCCosto->setRow(Fila);
    FGCCosto->setCol(Columna);
    FGCCosto->setFocus();
    Edicion->AbrirCaja(32);
}

// ---- Checks ------------------------------------------------------------------------------

void Frmta_asigccosto::Rechaza(const QString& Mensaje, bool MostrarMensaje) {
    // HayError is always set, while the message is optional, so silent checks still stop callers.
    HayError = true;
    if (MostrarMensaje)
        vb::MsgBox(Mensaje, vb::vbExclamation + vb::vbOKOnly, ccosto::TituloAviso);
}

void Frmta_asigccosto::ValidarCampo(QLineEdit* Control, int Index, bool MostrarMensaje) {
    Q_UNUSED(Index);
    HayError = false;
    const QString campo = Control->property("DataField").toString();
    const QString v = Control->text().trimmed();
    // The grid's box writes its value into the line at FilaActual before any check. A refused
    // value stays in Lineas as typed, and a save refuses it again.
    if (Igual(Control->objectName(), QStringLiteral("BrwTxt"))) {
        if (!EnEdicion || FilaActual <= 0)
            return;
        // Writing to a row beyond the lines grows Lineas.
        if (FilaActual >= int(Lineas.size()))
            Lineas.resize(size_t(FilaActual) + 1);
        ccosto::LineaCCosto& l = Lineas[size_t(FilaActual)];
        if (Igual(campo, QStringLiteral("CCosto"))) {
            l.CCosto = v;
            QString codigo, descripcion;
            const QString m = ccosto::ValidaCentro(Lineas, FilaActual, v, codigo, descripcion);
            if (!m.isEmpty())
                return Rechaza(m, MostrarMensaje);
            // On success the line takes the code as stored and its description.
            l.CCosto = codigo;
            l.Descripcion = descripcion;
            // A blank code clears the whole line, its percentage included.
            if (l.CCosto.isEmpty())
                l = ccosto::LineaCCosto{};
        } else if (Igual(campo, QStringLiteral("Porcentaje"))) {
            l.Porcentaje = v;
            // A blank percentage passes. A typed one must be between 0 and 100, and then the total
            // of every used line must be too: lines of 60 and 30 and a new 20 make 110, which is
            // refused with the 20 still in its line.
            QString m = v.isEmpty() ? QString() : ccosto::ValidaPorcentaje(v);
            if (m.isEmpty())
                ccosto::VerificarSumaPorcentajes(Lineas, m);
            if (!m.isEmpty())
                return Rechaza(m, MostrarMensaje);
        } else {
            // Other fields, such as the description, are not checked.
            return;
        }
        // The grid shows the line as checked, also when the total refuses it.
        MostrarFila(FilaActual);
        // While saving, the total must also reach 100 when ChkPideConf is on and a line exists: 50
        // + 40 is refused with MsgSumaIncompleta.
        if (Grabando)
            if (const QString m = ccosto::VerificaSumaTotal(Lineas, ChkPideConf->isChecked());
                !m.isEmpty())
                return Rechaza(m, MostrarMensaje);
        return;
    }
    // The account box: it must be given, exist and be postable.
    if (Igual(Control->objectName(), QStringLiteral("txtCuenta")) &&
        Igual(campo, QStringLiteral("CODIGO"))) {
        QString descripcion;
        const QString m = ccosto::ValidaCuenta(v, descripcion);
        if (!m.isEmpty()) {
            // Editing, the box is locked: a code put there (from the list)
            // and refused gives way to the account shown.
            if (EnEdicion && !Grabando)
                Control->setText(Cuenta);
            return Rechaza(m, MostrarMensaje);
        }
        // While saving, the account is the one accepted (every command
        // judges an edited box first); the save reads it again inside its
        // transaction.
        if (Grabando)
            return;
        // A load drops what was typed for the account shown only when the
        // user gives it up (a value still in the edit box is typed too);
        // kept, the box gets its account back.
        if (EnEdicion) {
            ConfirmaCaja();
            HayError = false;
        }
        // Unsaved lines or flags are lost only if the user agrees; otherwise the box gets back the
        // account shown.
        if (EnEdicion && HayCambios() &&
            vb::MsgBox(kAbandonar, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                       QStringLiteral("Atención!!!")) != vb::vbYes) {
            Control->setText(Cuenta);
            return;
        }
        lblDescripcion->setText(descripcion);
        // The trimmed code is put back in the box.
        Control->setText(v);
        // Loaded before EnEdicion and HabilitarControles, which reads the EsNuevo the load set to
        // decide on BORRAR.
        MuestraCuenta(v);
        EnEdicion = true;
        HabilitarControles(true);
    }
}

bool Frmta_asigccosto::ValidarCampos() {
    // Stops at the first refusal; only one box exists.
    for (int i = 0; i < int(txtCuenta.size()); ++i) {
        ValidarCampo(txtCuenta[size_t(i)], i, true);
        if (HayError)
            break;
    }
    return !HayError;
}
