/*
 * Shows the chart of accounts as a tree beside two text boxes that hold what the account on
 * rsCuenta is debited and credited by, and writes back whatever the user edits there. Form_Load
 * builds the tree and opens the account named by CuentaActual. A tree click, or a later Muestra
 * for another code, moves to another account only after DejaTextos has written the edited texts or
 * the user has agreed to drop them. Per box, Cargados holds the text as read and Mostrados what
 * the box showed after the load; Rehusados holds the last refused set, so each refusal is reported
 * once. One instance is kept and reused.
 */
#include "accounts/ui/frmma_manualcuentas.h"

#include "accounts/core/carga.h"
#include "accounts/core/clsreglasplan.h"

#include "accounts/ui/arbol_plan.h"
#include "data/instances.h"
#include "data/pasos.h"
#include "platform/ui/clsformulario.h"
#include "platform/ui/modal.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/programend.h"
#include "platform/win/clsutilidades.h"
#include "platform/win/quindel2.h"
#include "startup/core/cnstuffcontable.h"
#include "startup/core/mod_macuentas.h"
#include "startup/ui/cns_ventana.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

using CNStuffContable::CuentaActual;

namespace {

// The label above each box, in the order of txtFields and cuentas::ColumnasManual: the first box
// is the debit side, the second the credit side.
const std::array<const char*, 2> kTitulos{{"Se debita por: ", "Se Acredita por:"}};
// Asked by DejaTextos when the edited texts could not be written.
const QString kAbandonar = QStringLiteral("¿Está seguro de abandonar la carga de datos?");

// The window's design: twips as the layout states them, 15 to a pixel.
constexpr int Px(int twips) {
    // Integer division: the window's 11700 by 7800 twips become 780 by 520 pixels, and 50 twips
    // become 3.
    return twips / 15;
}

QPointer<frmMa_ManualCuentas>& instancia() {
    // QPointer turns null once the widget is destroyed, so Muestra and Instancia never hand out a
    // deleted window.
    static QPointer<frmMa_ManualCuentas> w;
    return w;
}

using pasos::Protege;
using pasos::Recuadro;

// The focused box is cyan (&HFFFF00), the others white.
void Pinta(QWidget* caja, bool conFoco) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, conFoco ? QColor(0, 255, 255) : QColor(255, 255, 255));
    caja->setPalette(p);
}

// The suite stores the texts with CR LF between lines; the box shows them
// with LF alone.
QString ParaMostrar(const QString& guardado) {
    // For example, "a\r\nb" becomes "a\nb".
    QString t = guardado;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString ParaGuardar(const QString& mostrado) {
    // Normalising first makes a lone LF and a CR LF both end as one CR LF: "a\nb" and "a\r\nb"
    // both give "a\r\nb".
    QString t = ParaMostrar(mostrado);
    return t.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

// Focus and keys of the two text boxes.
class FiltroManual : public QObject {
public:
    explicit FiltroManual(frmMa_ManualCuentas* w) : QObject(w), w_(w) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Only the text boxes' events are handled; the position in txtFields tells which box it
        // is.
        const auto it = std::find(w_->txtFields.begin(), w_->txtFields.end(), objeto);
        if (it == w_->txtFields.end())
            return false;
        const int indice = int(it - w_->txtFields.begin());
        switch (evento->type()) {
        case QEvent::FocusIn:
            Protege([&] { w_->txtFields_GotFocus(indice); });
            return false;
        case QEvent::FocusOut: {
            // Another window taking the activation (a box, the accounts
            // window) or a context menu does not take the focus from the box.
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
                return false;
            Protege([&] { w_->txtFields_LostFocus(indice); });
            return false;
        }
        case QEvent::KeyPress:
            // True only when the window's handler changed the character, which then replaces the
            // key.
            return tecla(indice, *static_cast<QKeyEvent*>(evento));
        default:
            return false;
        }
    }

private:
    // A typed character goes through the window's filter; what it answers is
    // typed instead.
    bool tecla(int indice, const QKeyEvent& k) {
        const QString texto = k.text();
        // Only a single printable character without Ctrl or Alt reaches the handler; Enter, Tab,
        // arrows and shortcuts carry no such text and pass through untouched.
        if (texto.size() != 1 || texto.at(0).unicode() < 32 ||
            (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QByteArray codigo = quindel2::encodeWindows1252(texto);
        // The character must map to exactly one Windows-1252 byte and back; any other character is
        // typed as it is.
        if (codigo.size() != 1 || quindel2::decodeWindows1252(codigo) != texto)
            return false;
        const int original = static_cast<unsigned char>(codigo.at(0));
        int ascii = original;
        Protege([&] { w_->txtFields_KeyPress(indice, ascii); });
        // An unchanged code leaves the original key event to the box.
        if (ascii == original)
            return false;
        // 0 drops the key; a value from 1 to 255 is inserted as its Windows-1252 character; any
        // other value also swallows the key and inserts nothing.
        if (ascii > 0 && ascii <= 255)
            w_->txtFields[size_t(indice)]->insertPlainText(
                quindel2::decodeWindows1252(QByteArray(1, char(ascii))));
        return true;
    }

    frmMa_ManualCuentas* w_;
};

frmMa_ManualCuentas* frmMa_ManualCuentas::Muestra() {
    // Asked for another account: the texts typed go to the account shown,
    // as leaving them does (or are given up, when they cannot be written),
    // and the window moves to the one asked for.
    frmMa_ManualCuentas* abierta = instancia();
    const QString pedida = CuentaActual.trimmed();
    // Codes are compared trimmed and without regard to case. When DejaTextos refuses, the window
    // stays on its account and is only shown.
    if (abierta && !pedida.isEmpty() &&
        pedida.compare(abierta->CuentaMostrada(), Qt::CaseInsensitive) != 0 &&
        abierta->DejaTextos(QStringLiteral("Muestra")))
        abierta->MostrarCuenta(abierta->TablaManual);
    return ui::showSingle(instancia(), [](frmMa_ManualCuentas& w) { w.Form_Load(); });
}

QString frmMa_ManualCuentas::CuentaMostrada() const {
    // An empty code (no open recordset, or a cursor past either end) is how the other methods tell
    // that no account is shown.
    if (!rsCuenta || rsCuenta->State() != ado::adStateOpen || rsCuenta->BOF() || rsCuenta->EOF())
        return QString();
    return ClsUtilidades::ValorCampo(rsCuenta->value(QStringLiteral("Codigo"))).trimmed();
}

frmMa_ManualCuentas* frmMa_ManualCuentas::Instancia() {
    return instancia();
}

// Builds the controls at their design size; nothing is read from the database until Form_Load.
frmMa_ManualCuentas::frmMa_ManualCuentas(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Manual de Cuentas"));
    ArmaControles();
    resize(Px(11700), Px(7800));
}

frmMa_ManualCuentas::~frmMa_ManualCuentas() {
    // The filter reads the boxes: it goes before the children do.
    delete Filtro;
    Filtro = nullptr;
}

void frmMa_ManualCuentas::ArmaControles() {
    TreeV = new ArbolPlanCuentas(this);
    TreeV->setObjectName(QStringLiteral("TreeV"));

    LblCuenta = new QLabel(QStringLiteral("..."), this);
    LblCuenta->setObjectName(QStringLiteral("LblCuenta"));

    // txtFields, LblTitulo, kTitulos and ColumnasManual are indexed together, so they must have
    // the same length.
    for (size_t i = 0; i < txtFields.size(); ++i) {
        LblTitulo[i] = new QLabel(QString::fromUtf8(kTitulos[i]), this);
        LblTitulo[i]->setObjectName(QStringLiteral("LblTitulo"));
        auto* caja = new QPlainTextEdit(this);
        caja->setObjectName(QStringLiteral("txtFields"));
        // DataField names the column the box reads and writes.
        caja->setProperty("DataField", cuentas::ColumnasManual[i]);
        caja->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab moves the focus instead of being typed, so leaving a box by Tab also writes the
        // texts.
        caja->setTabChangesFocus(true);
        txtFields[i] = caja;
    }

    ChkRama = new QCheckBox(QStringLiteral("Contraer/Expander"), this);
    ChkRama->setObjectName(QStringLiteral("ChkRama"));
    CmdActualizar = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload),
                                    QStringLiteral("Actualizar"), this);
    CmdActualizar->setObjectName(QStringLiteral("CmdActualizar"));
    cmdClose = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                               QStringLiteral("Cerrar"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    // Design positions; the tree and the texts follow the window's size.
    ChkRama->move(Px(60), Px(150));
    CmdActualizar->setGeometry(Px(2100), Px(60), Px(1500), Px(450));
    cmdClose->setGeometry(Px(3700), Px(60), Px(1500), Px(450));
    LblCuenta->move(Px(5400), Px(180));
    // Only the first box and label get a vertical place here; Form_Resize puts the second pair
    // below the first.
    txtFields[0]->move(0, Px(840));
    LblTitulo[0]->move(0, Px(600));

    Filtro = new FiltroManual(this);
    for (QPlainTextEdit* caja : txtFields)
        caja->installEventFilter(Filtro);
    connect(TreeV, &ArbolPlanCuentas::NodeClick, this,
            [this](const QString& codigo) { Protege([&] { TreeV_NodeClick(codigo); }); });
    connect(ChkRama, &QCheckBox::clicked, this, [this] { Protege([&] { ChkRama_Click(); }); });
    connect(CmdActualizar, &QPushButton::clicked, this,
            [this] { Protege([&] { CmdActualizar_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Protege([&] { cmdClose_Click(); }); });
}

void frmMa_ManualCuentas::Form_Load() {
    ClsUtilidades::PreparaFormulario(this);
    CNStuffContable::ConfiguraIconoYBarras(this);
    ArmarTreeVAutomatico(QVariant::fromValue(static_cast<QObject*>(TreeV)));
    // The boxes start empty and disabled; only MuestraFila enables them, so with no account found
    // nothing can be typed.
    for (QPlainTextEdit* caja : txtFields) {
        caja->clear();
        caja->setEnabled(false);
    }
    // Kept so that Muestra reopens the same table when it moves to another account.
    TablaManual = QStringLiteral("Ma_Cuentas");
    MostrarCuenta(TablaManual);
    // Typing starts in the account's first text, when it has one to show.
    ClsFormulario::FocoAlPrimerCampo(this);
}

void frmMa_ManualCuentas::ArmarTreeVAutomatico(const std::optional<QVariant>& Desde) {
    std::vector<FilaPlan> filas;
    pasos::RunSteps({
                        [&] {
                            // Any Desde value, here the tree itself, starts the chart at the
                            // configured first postable level; without one, LeePlanManual gets no
                            // starting level.
                            std::optional<int> desde;
                            // Where postable accounts begin: the heading level ("rubro")
                            // when it may take postings, the level below it otherwise.
                            if (Desde)
                                desde = CNStuffContable::CfgSi(QStringLiteral("Rubro_Imputable"))
                                            ? CNStuffContable::gFinNivel2
                                            : CNStuffContable::gFinNivel3;
                            filas = PlanCuentas::LeePlanManual(desde);
                            // False when the chart has no rows, leaving nothing for the next step
                            // to build.
                            return !filas.empty();
                        },
                        [&] { TreeV->Armar(filas); },
                    },
                    Recuadro(QStringLiteral("ArmarTreeVAutomatico")), pasos::Trap::AllErrors);
}

void frmMa_ManualCuentas::MostrarCuenta(const QString& Tabla) {
    pasos::RunSteps(
        {
            [&] { cuentas::AbreCuentaManual(Tabla, CuentaActual, rsCuenta); },
            [&] { return rsCuenta && rsCuenta->State() == ado::adStateOpen && !rsCuenta->EOF(); },
            [&] { rsCuenta->MoveFirst(); },
            [&] { MuestraFila(CuentaActual); },
            [&] { TreeV->SeleccionaCuenta(CuentaActual); },
        },
        Recuadro(QStringLiteral("Generar")), pasos::Trap::AllErrors);
}

void frmMa_ManualCuentas::MuestraFila(const QString& Codigo) {
    LblCuenta->setText(QStringLiteral("Cuenta: ") + Codigo + u' ' +
                       ClsUtilidades::ValorCampo(rsCuenta->value(QStringLiteral("Descripcion"))));
    for (size_t i = 0; i < txtFields.size(); ++i) {
        // Cargados keeps the stored text, line ends and all, for GrabaTextos to write back
        // untouched.
        Cargados[i] = ClsUtilidades::ValorCampo(rsCuenta->value(cuentas::ColumnasManual[i]));
        txtFields[i]->setPlainText(ParaMostrar(Cargados[i]));
        // Read back from the box, so GrabaTextos compares against exactly what the box holds.
        Mostrados[i] = txtFields[i]->toPlainText();
        txtFields[i]->setEnabled(true);
    }
    // A new account forgets the last refusal, so its own first refusal is reported.
    Rehusados.reset();
}

void frmMa_ManualCuentas::SinCuenta() {
    LblCuenta->clear();
    Rehusados.reset();
    // Nothing would keep what were typed here.
    for (QPlainTextEdit* caja : txtFields) {
        caja->clear();
        caja->setEnabled(false);
    }
}

void frmMa_ManualCuentas::TreeV_NodeClick(const QString& Codigo) {
    if (!DejaTextos(QStringLiteral("TreeV_NodeClick"))) {
        // The user kept the texts: the tree goes back to the shown account's node.
        TreeV->SeleccionaCuenta(CuentaMostrada());
        return;
    }
    for (QPlainTextEdit* caja : txtFields)
        caja->clear();
    if (rsCuenta)
        CierraSinAviso(rsCuenta);
    if (!Codigo.trimmed().isEmpty())
        cuentas::AbreCuentaManual(QStringLiteral("MA_CUENTAS"), Codigo, rsCuenta);
    if (rsCuenta && rsCuenta->State() == ado::adStateOpen && !rsCuenta->EOF())
        MuestraFila(Codigo);
    else
        SinCuenta();
}

bool frmMa_ManualCuentas::GrabaTextos(const QString& Rutina) {
    // True while a save runs, so the focus moves caused by its message box do not start a second
    // one.
    if (Grabando)
        return true;
    const QString codigo = CuentaMostrada();
    // No account shown: nothing to write, and leaving is allowed.
    if (codigo.isEmpty())
        return true;
    // A box that shows what it showed at the load keeps the text as stored,
    // line ends included: only what the user edited is written.
    cuentas::TextosManual editados;
    for (size_t i = 0; i < txtFields.size(); ++i) {
        const QString caja = txtFields[i]->toPlainText();
        // If Cargados[0] is "x\r\ny" and the box still shows "x\ny", the stored text is kept; if
        // the user made it "x\nyz", "x\r\nyz" is written.
        editados[i] = caja == Mostrados[i] ? Cargados[i] : ParaGuardar(caja);
    }
    // Nothing edited: no write and no refusal.
    if (editados == Cargados)
        return true;
    // The boxes of the refusal's message must not write again meanwhile.
    Grabando = true;
    const cuentas::Desenlace d = cuentas::GrabaManual(codigo, Cargados, editados, Rutina);
    // A refusal is shown once per set of texts; leaving again with the same texts is refused
    // silently.
    if (d.estado == cuentas::Desenlace::Estado::Rechazado && Rehusados != editados) {
        Rehusados = editados;
        vb::MsgBox(d.Mensaje, d.Estilo, d.Titulo);
    }
    Grabando = false;
    // Only a completed write moves the baseline; after a refusal the edits stay and still differ
    // from Cargados, so the next leave tries again.
    if (d.hecho()) {
        Cargados = editados;
        for (size_t i = 0; i < txtFields.size(); ++i)
            Mostrados[i] = txtFields[i]->toPlainText();
        Rehusados.reset();
    }
    return d.hecho();
}

bool frmMa_ManualCuentas::DejaTextos(const QString& Rutina) {
    // Texts another user's change keeps out would otherwise hold the window
    // on them for good.
    return GrabaTextos(Rutina) ||
           vb::MsgBox(kAbandonar, vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                      QStringLiteral("Atención!!!")) == vb::vbYes;
}

void frmMa_ManualCuentas::txtFields_GotFocus(int Index) {
    Pinta(txtFields[size_t(Index)], true);
}

void frmMa_ManualCuentas::txtFields_LostFocus(int Index) {
    // Every leave writes both boxes' texts, not only this box's.
    GrabaTextos(QStringLiteral("txtFields_LostFocus"));
    Pinta(txtFields[size_t(Index)], false);
}

void frmMa_ManualCuentas::txtFields_KeyPress(int Index, int& KeyAscii) {
    Q_UNUSED(Index);
    // Whatever MayusculaCodigo returns replaces the key; FiltroManual types it only when it
    // differs.
    KeyAscii = Mod_Macuentas::MayusculaCodigo(std::int16_t(KeyAscii));
}

void frmMa_ManualCuentas::ChkRama_Click() {
    if (ChkRama->isChecked())
        TreeV->expandAll();
    else
        TreeV->collapseAll();
}

void frmMa_ManualCuentas::CmdActualizar_Click() {
    // The model is emptied before the read, so a chart with no rows leaves the tree empty.
    TreeV->modelo()->Vaciar();
    // The whole chart, whatever the accounts window leaves out of its own.
    std::vector<FilaPlan> filas;
    ClsReglasPlan().LlenaArbolPlan([&](const QString& Codigo, const QString& Descripcion) {
        // Rows are collected in the order the callback delivers them.
        filas.push_back({Codigo, Descripcion});
    });
    TreeV->Armar(filas);
}

void frmMa_ManualCuentas::cmdClose_Click() {
    // Goes through closeEvent and Form_Unload, so the close is refused when the user keeps
    // unwritten texts.
    close();
}

void frmMa_ManualCuentas::Form_Resize() {
    const int alto = height();
    const int ancho = width();
    const QRect exterior = frameGeometry();
    // With a 900 by 600 window whose frame is 916 by 640: the tree is 300 wide at y 40 and 560
    // high; the texts start at x 303, 606 wide (916-300-10) and 254 high (320-66).
    TreeV->setGeometry(0, Px(600), ancho / 3, std::max(alto - Px(600), 0));
    const int izquierda = TreeV->width() + Px(50);
    const int altoTexto = std::max(exterior.height() / 2 - Px(1000), 0);
    const int anchoTexto = std::max(exterior.width() - TreeV->width() - Px(150), 0);
    txtFields[0]->setGeometry(izquierda, txtFields[0]->y(), anchoTexto, altoTexto);
    LblTitulo[0]->move(izquierda, LblTitulo[0]->y());
    // The second box sits 40 pixels below the first; its label is sized first so it can sit 13
    // pixels above the box.
    txtFields[1]->setGeometry(izquierda, txtFields[0]->y() + txtFields[0]->height() + Px(600),
                              anchoTexto, altoTexto);
    LblTitulo[1]->adjustSize();
    LblTitulo[1]->move(izquierda, txtFields[1]->y() - LblTitulo[1]->height() - Px(200));
    // The account label stretches to the window's right edge.
    LblCuenta->resize(std::max(ancho - LblCuenta->x(), 0), LblCuenta->sizeHint().height());
}

void frmMa_ManualCuentas::Form_Unload(int& Cancel) {
    // Cancel = 1 keeps the window open with the texts; otherwise the recordset is closed and
    // released before the window hides.
    if (!DejaTextos(QStringLiteral("Form_Unload"))) {
        Cancel = 1;
        return;
    }
    if (rsCuenta)
        CierraSinAviso(rsCuenta);
    rsCuenta.reset();
    hide();
}

bool frmMa_ManualCuentas::Cierra() {
    // False when the user kept unwritten texts and the window stayed open.
    return close();
}

void frmMa_ManualCuentas::closeEvent(QCloseEvent* e) {
    int Cancel = 0;
    Protege([&] { Form_Unload(Cancel); });
    if (Cancel)
        e->ignore();
    else
        e->accept(); // WA_DeleteOnClose releases the shown instance
}

void frmMa_ManualCuentas::resizeEvent(QResizeEvent* e) {
    // The base class runs first; the layout then follows the new size.
    QWidget::resizeEvent(e);
    // Sizes the layout cannot take are left as they were.
    try {
        Form_Resize();
    } catch (const std::exception&) {
    }
}
