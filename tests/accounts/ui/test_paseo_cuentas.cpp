// Random and fixed walks over the accounts window on the demo company (with
// its group and point-of-sale copies), checked after every action against
// the databases read through connections of the test's own:
//   I1 a database changes only through a GRABAR or BORRAR the window reports
//      as done, and stores what the window showed when the key was pressed;
//      a save never overwrites what another connection changed since the
//      window loaded (or took as new) the account;
//   I2 a command that shows a refusal or an error changes no database and
//      leaves what was typed as it was;
//   I3 a control's value changes only by the user's own typing or choice in
//      it (with the side effects the window's rules give), by a load of an
//      account the user asked for (the controls then show the stored row), or
//      by a reset the user asked for; the code box and the code field agree;
//   I4 no success message without its change stored, one box per refusal;
//   I5 a related window opens only on the account the window's state is for.

#include "cuentas_fixture.h"

#include "accounts/core/mensajes.h"
#include "accounts/ui/arbol_plan.h"
#include "accounts/ui/frmma_manualcuentas.h"
#include "accounts/ui/grilla_personalizados.h"
#include "common/paseo.h"
#include "common/paseo_demo.h"
#include "common/paseo_fixture.h"
#include "common/paseo_ventana.h"
#include "platform/sql/quoting.h"
#include "platform/ui/edicion_celda.h"
#include "platform/ui/flexgrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <iterator>
#include <map>
#include <set>

using CNStuffContable::CuentaActual;
using walk::Change;
using walk::DbReader;
using walk::Notice;
using walk::pick;
using walk::startsWith;
using walk::Step;

namespace {

using Values = std::map<std::string, QString>;

const QString kAbandon = QStringLiteral("¿Está seguro de abandonar la carga de datos?");
const QString kReuse = QStringLiteral(
    "La cuenta Solicitada se encuentra Actualmente dada de Baja ¿Desea reutilizarla?");
const QString kDigits =
    QStringLiteral("La cuenta Ingresada no es correcta verifique la cantidad de Digitos");
const QString kDropped =
    QStringLiteral("La cuenta tiene movimientos o datos asociados, fue dada de baja");

// A code as stored: no "-", no blanks around it, in capitals.
QString asStored(const QString& code) {
    return QString(code).remove(u'-').trimmed().toUpper();
}

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

QString asText(const QVariantMap& m) {
    QStringList l;
    for (auto i = m.begin(); i != m.end(); ++i)
        l << i.key() + u'=' + (i.value().isNull() ? QStringLiteral("<null>") : text(i.value()));
    return l.join(u'|');
}

bool isSet(const QVariant& v) {
    const QString t = text(v).trimmed();
    return !t.isEmpty() && t != u"0" && t.compare(u"false", Qt::CaseInsensitive) != 0;
}

QString flag(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// The demo company's custom number columns, whatever form the engine keeps
// their values in.
bool isCustomNumber(const std::string& column) {
    return QString::fromStdString(column).compare(u"P_LIMITE", Qt::CaseInsensitive) == 0 ||
           QString::fromStdString(column).compare(u"P_PLAZO_DIAS", Qt::CaseInsensitive) == 0;
}

// A custom value as the grid shows it against the stored one: numbers with
// a decimal comma, to the ten-thousandth; dates day first, texts as stored.
bool sameCustom(const std::string& column, const QString& shown, const QVariant& stored) {
    const QString s = shown.trimmed();
    if (stored.isNull())
        return s.isEmpty();
    if (isCustomNumber(column) || stored.typeId() == QMetaType::Double ||
        stored.typeId() == QMetaType::LongLong)
        return walk::sameAmount(s, stored);
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
    const QString t = stored.toString().trimmed();
    if (const auto date = iso.match(t); date.hasMatch())
        return s == date.captured(3) + u'/' + date.captured(2) + u'/' + date.captured(1);
    return s == t;
}

// ---- The databases ----------------------------------------------------------------------

QVariantMap accountIn(DbReader& db, const QString& code) {
    return db.row(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE UPPER(TRIM(CODIGO)) = ") +
                  sqltext::literal(code));
}

QString configIn(DbReader& db, const QString& key) {
    return text(db.rows(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = ") +
                        sqltext::literal(key))
                    .value(0)
                    .value(0))
        .trimmed();
}

// The account's row and its satellites, each row under its account; the
// audit rows under none.
const std::vector<walk::Table> kTables = {
    {"MA_CUENTAS", "SELECT UPPER(TRIM(CODIGO)), * FROM MA_CUENTAS"},
    {"MA_CUENTASCCOSTO", "SELECT UPPER(TRIM(CODIGO)), * FROM MA_CUENTASCCOSTO"},
    {"MA_CUENTAS_USUARIOS", "SELECT UPPER(TRIM(CUENTA)), * FROM MA_CUENTAS_USUARIOS"},
    {"MA_CUENTASADIC", "SELECT UPPER(TRIM(CODIGO)), * FROM MA_CUENTASADIC"},
    {"V_MV_CPTEACCIONES", "SELECT '', * FROM V_MV_CPTEACCIONES"},
};

// The demo company with the tables above watched in its three databases.
struct Demo : walk::DemoCompany {
    Demo() : DemoCompany(kTables) {}
};

// ---- The window's controls and what they show ------------------------------------------

const char* const kFields[] = {"DESCRIPCION", "Codigo", "CodigoOpcional", "CuentaPrincipal",
                               "CodTarjeta_ConcAuto"};
const char* const kBoxes[] = {"CHKAjustable", "ChkBloqueo", "ChkVto",    "ChkBdu",
                              "ChkCyB",       "chkTarjeta", "chkCCostos"};
const char* const kLists[] = {"CmbIndices", "CmbMP", "CmbMoneda", "Combo1"};
const char* const kBarKeys[] = {"NUEVO", "BORRAR", "GRABAR", "CONSULTAR", "CANCELAR"};

struct Controls {
    FrmMA_CUENTAS* w = nullptr;
    std::map<std::string, QWidget*> byName; // fields, options, boxes, lists, tree
    FlexGrid* grid = nullptr;
    GrillaPersonalizados* custom = nullptr;
    ArbolPlanCuentas* tree = nullptr;
    QToolBar* tbar = nullptr;

    explicit Controls(FrmMA_CUENTAS& v) : w(&v) {
        byName["TxtCodigo"] = control<QLineEdit>(v, "TxtCodigo");
        for (const char* c : kFields)
            byName[c] = campo(v, c);
        const auto kinds = v.findChildren<QRadioButton*>(QStringLiteral("OptTipoCuenta"));
        for (int i = 0; i < kinds.size(); ++i)
            byName["OptTipoCuenta" + std::to_string(i)] = kinds[i];
        for (const char* c : kBoxes)
            byName[c] = control<QCheckBox>(v, c);
        for (const char* c : kLists)
            byName[c] = control<QComboBox>(v, c);
        byName["TreeV"] = tree = control<ArbolPlanCuentas>(v, "TreeV");
        grid = control<FlexGrid>(v, "MSFlexGrid1");
        custom = v.findChild<GrillaPersonalizados*>();
        tbar = control<QToolBar>(v, "Tbar");
    }
    QWidget* get(const std::string& name) const {
        const auto i = byName.find(name);
        return i == byName.end() ? nullptr : i->second;
    }
    template <typename T> T* as(const std::string& name) const {
        return qobject_cast<T*>(get(name));
    }
    // The name of the focused control; "" for another one.
    std::string focus() const {
        const QWidget* f = QApplication::focusWidget();
        for (const auto& [name, c] : byName)
            if (c == f || (f && name == "TreeV" && c->isAncestorOf(f)))
                return name;
        return {};
    }
    static bool usable(const QWidget* c) { return c && c->isEnabled() && c->isVisible(); }
};

// What the window shows and the state it tells.
struct Shown {
    Values values;
    std::string focus;
    bool isNew = false, existing = false;
    QString key; // claveAceptada
    int loads = 0;
    int resets = 0;
    int currencies = 0;    // items of CmbMoneda
    bool barEdits = false; // the command bar offers GRABAR
    std::string cellOpen;  // the custom column whose cell the edit box is over
    bool editing() const { return isNew || existing; }
    QString code() const { return asStored(values.at("Codigo")); }
    QString box() const { return asStored(values.at("TxtCodigo")); }
};

Shown shown(const Controls& c) {
    Shown s;
    s.values["TxtCodigo"] = c.as<QLineEdit>("TxtCodigo")->text();
    for (const char* n : kFields)
        s.values[n] = c.as<QLineEdit>(n)->text();
    s.values["OptTipoCuenta"] = c.as<QRadioButton>("OptTipoCuenta1")->isChecked()   ? "1"
                                : c.as<QRadioButton>("OptTipoCuenta0")->isChecked() ? "0"
                                                                                    : "";
    for (const char* n : kBoxes)
        s.values[n] = flag(c.as<QCheckBox>(n)->isChecked());
    for (const char* n : kLists)
        s.values[n] = QString::number(c.as<QComboBox>(n)->currentIndex());
    for (int r = 1; r < c.grid->Rows(); ++r)
        s.values[c.grid->TextMatrix(r, 0).toStdString()] = c.grid->TextMatrix(r, 1);
    // The open edit box lies over its cell: the user sees its text there.
    if (const int r = c.custom->Edicion->FilaEditada(); r > 0) {
        s.cellOpen = c.grid->TextMatrix(r, 0).toStdString();
        s.values[s.cellOpen] = c.custom->TxtEdit->text();
    }
    s.focus = c.focus();
    s.isNew = c.w->esNuevo();
    s.existing = c.w->esModificacion();
    s.key = asStored(c.w->claveAceptada());
    s.loads = c.w->cargas();
    s.resets = c.w->reinicios();
    s.currencies = c.as<QComboBox>("CmbMoneda")->count();
    s.barEdits = paxtor(*c.w)->estado(Paxtor::EstadoGrabar);
    return s;
}

// Stored means of payment by position of the window's list.
const char* const kPaymentCodes[] = {nullptr, "EF", "CH", "TJ", "DB", "DC",
                                     "RI",    "RB", "RG", "RO", "RO", "TJ"};

// The list position of a stored means of payment; the configuration keys
// tell the credit request and SUSS from the codes they share.
int paymentPosition(const QString& payment, const QString& code, DbReader& db) {
    int p = 1;
    while (p < 10 &&
           payment.trimmed().compare(QLatin1String(kPaymentCodes[p]), Qt::CaseInsensitive) != 0)
        ++p;
    if (p == 10)
        return 0;
    if (p == 3 && asStored(configIn(db, QStringLiteral("CtaSolicitudCredito"))) == code)
        return 11;
    if (p == 9 &&
        configIn(db, QStringLiteral("CTA_RET_OTRA_") + code).compare(u"SU", Qt::CaseInsensitive) ==
            0)
        return 10;
    return p;
}

// What a loaded account must show, control by control, for those the row
// decides.
Values shownOfRow(const Shown& s, const QVariantMap& r, DbReader& db) {
    const QString code = asStored(text(r.value("codigo")));
    const bool title = isSet(r.value("titulo"));
    const bool adjusts = isSet(r.value("ajuste"));
    const int payment = paymentPosition(text(r.value("mediodepago")), code, db);
    Values e{
        {"DESCRIPCION", text(r.value("descripcion"))},
        {"CodigoOpcional", text(r.value("codigoopcional"))},
        {"CuentaPrincipal", text(r.value("cuentaprincipal"))},
        {"CodTarjeta_ConcAuto", text(r.value("codtarjeta_concauto"))},
        {"OptTipoCuenta", flag(title)},
        {"CHKAjustable", flag(adjusts)},
        {"CmbIndices", QString::number(adjusts ? r.value("indice").toInt() - 1 : 0)},
        {"ChkBloqueo", flag(isSet(r.value("bloqueo")))},
        {"ChkVto", flag(isSet(r.value("pidevencimiento")))},
        {"ChkBdu", flag(isSet(r.value("bienes")))},
        {"ChkCyB", flag(isSet(r.value("cajaybanco")))},
        {"CmbMP", QString::number(payment)},
    };
    if (payment == 3 || payment == 11)
        e["chkTarjeta"] = flag(isSet(r.value("nopidedatostarjeta")));
    if (!title)
        e["chkCCostos"] = flag(isSet(r.value("usaccostos")));
    if (s.currencies > 0 && !text(r.value("moneda")).trimmed().isEmpty())
        e["CmbMoneda"] = QString::number(text(r.value("moneda")).toInt() - 1);
    return e;
}

// The mismatches with what the row decides, but the `own` controls the step
// set itself.
QStringList differsFromRow(const Shown& s, const QVariantMap& r, DbReader& db,
                           const std::set<std::string>& own) {
    const QString code = asStored(text(r.value("codigo")));
    const Values e = shownOfRow(s, r, db);
    QStringList d;
    const auto differs = [&](const std::string& k, const QString& stored) {
        d << QString::fromStdString(k) + QStringLiteral(" shows '") + s.values.at(k) +
                 QStringLiteral("', stored '") + stored + u'\'';
    };
    for (const auto& [k, v] : e)
        if (s.values.at(k) != v && !own.count(k))
            differs(k, v);
    if (!own.count("Codigo") && (s.code() != code || s.box() != code))
        differs("Codigo", code);
    for (const auto& [k, v] : s.values) {
        const QString column = QString::fromStdString(k).toLower();
        if (walk::isCustom(column) && !own.count(k) && !sameCustom(k, v, r.value(column)))
            differs(k, text(r.value(column)));
    }
    return d;
}

// What a save must store for the controls as shown (s) when the key was
// pressed, column by column, through the chart's own rules: the mismatches
// with the stored row r; `before` is the row the save overwrote (empty for a
// new account).
QStringList differsFromShown(const Shown& s, const QVariantMap& r, const QVariantMap& before) {
    const auto v = [&](const char* k) { return s.values.at(k); };
    const bool title = v("OptTipoCuenta") == u"1";
    const bool adjusts = !title && v("CHKAjustable") == u"1";
    const int payment = v("CmbMP").toInt();
    // Compared as text; the codes, main accounts and names trimmed (the
    // server compares without trailing blanks, and a long name is stored so).
    std::map<QString, QVariant> e{
        {"codigo", s.code()},
        {"descripcion", v("DESCRIPCION").trimmed()},
        {"codigoopcional", asStored(v("CodigoOpcional"))},
        {"cuentaprincipal", v("CuentaPrincipal").trimmed()},
        {"codtarjeta_concauto", v("CodTarjeta_ConcAuto").trimmed()},
        {"titulo", flag(title)},
        {"ajuste", flag(adjusts)},
        {"indice", QString::number(adjusts ? v("CmbIndices").toInt() + 1 : 0)},
        {"bloqueo", v("ChkBloqueo")},
        {"bienes", v("ChkBdu")},
        {"pidevencimiento", v("ChkVto")},
        {"dada_de_baja", flag(false)},
        {"cajaybanco", v("ChkCyB")},
        {"usaccostos", v("chkCCostos")},
        {"mediodepago", payment > 0 && payment < 12
                            ? QVariant(QString::fromLatin1(kPaymentCodes[payment]))
                            : QVariant()},
    };
    if (payment == 3)
        e["nopidedatostarjeta"] = v("chkTarjeta");
    if (title)
        e["tipovista"] = QVariant();
    else if (payment == 4)
        e["tipovista"] = QStringLiteral("BC");
    // The currency list's position plus one; with nothing in the list, the
    // currency the account had.
    if (const int currency = v("CmbMoneda").toInt(); s.currencies > 0 && currency >= 0)
        e["moneda"] = QString::number(currency + 1).rightJustified(4, u'0');
    else if (!before.isEmpty())
        e["moneda"] = before.value("moneda");
    const std::set<QString> trimmed{"codigoopcional", "cuentaprincipal", "codtarjeta_concauto"};
    const std::set<QString> flags{"titulo",     "ajuste",          "bloqueo",
                                  "bienes",     "pidevencimiento", "dada_de_baja",
                                  "cajaybanco", "usaccostos",      "nopidedatostarjeta"};
    QStringList d;
    const auto differs = [&](const QString& k, const QVariant& stored, const QString& shown) {
        d << k + QStringLiteral(" stored '") + (stored.isNull() ? "NULL" : text(stored)) +
                 QStringLiteral("', shown '") + shown + u'\'';
    };
    for (const auto& [k, shown] : e) {
        const QVariant g = r.value(k);
        const bool same = flags.count(k) ? flag(isSet(g)) == text(shown)
                          : trimmed.count(k)
                              ? text(g).trimmed() == text(shown)
                              : text(g) == text(shown) && g.isNull() == shown.isNull();
        if (!same)
            differs(k, g, shown.isNull() ? QStringLiteral("NULL") : text(shown));
    }
    for (const auto& [k, shown] : s.values) {
        const QString column = QString::fromStdString(k).toLower();
        if (walk::isCustom(column) && !shown.trimmed().isEmpty() &&
            !sameCustom(k, shown, r.value(column)))
            differs(column, r.value(column), shown);
    }
    return d;
}

// The value a reset leaves in a control.
// The value a reset, or a new code taken over a stored account, leaves in a
// control; none for the lists whose item it does not choose.
std::optional<QString> resetValue(const std::string& k) {
    if (k == "CmbMoneda" || k == "Combo1")
        return std::nullopt;
    const bool chosen = k == "CmbIndices" || k == "CmbMP" || k == "OptTipoCuenta" ||
                        std::find(std::begin(kBoxes), std::end(kBoxes), k) != std::end(kBoxes);
    return chosen ? QStringLiteral("0") : QString();
}

bool isReset(const std::string& k, const QString& value) {
    const std::optional<QString> v = resetValue(k);
    return !v || value == *v;
}

bool isRefusal(const Notice& n) {
    // Not refusals: the warning on long optional codes, the drop's report and
    // the point of sale the copy could not reach.
    return n.kind == Notice::Message && (n.style & 7) == vb::vbOKOnly &&
           (n.style & (vb::vbCritical | vb::vbInformation)) && n.text != kDropped &&
           !n.text.startsWith(u"Recuerde") && !n.text.startsWith(u"No se pudo conectar al Punto");
}

bool isError(const Notice& n) {
    return n.text.startsWith(u"Ha ocurrido el Siguiente Error");
}

// ---- The walk over one window -------------------------------------------------------------

// What the user types: stored postable codes, titles, a dropped code, new
// codes under titles, wrong lengths, letters, blanks; names with quotes and
// accents; optional codes and amounts.
const char* const kCodes[] = {"110401002", "110401001",  "110101003", "110101001", "110102001001",
                              "110402001", "120101002",  "110401",    "1104",      "110102003",
                              "110402009", "110102004",  "110401009", "110499999", "1-1-04-01-002",
                              "11040200",  "1104020091", "11040A009", "",          "999"};
const char* const kNames[] = {"NUEVA",
                              "MIA",
                              "O'HARA & CIA",
                              "ÑANDÚ CRÉDITO",
                              "  ",
                              "",
                              "CUENTA DE PRUEBA CON UN NOMBRE BASTANTE LARGO"};
const char* const kOthers[] = {"X1", "Q7", "N1", "OP12345", "1.234,56", "-5", "999", "110101001"};
const char* const kNodes[] = {"",          "1",         "1101",         "110101",
                              "110101001", "110101003", "110102001001", "110401",
                              "110401001", "110401002", "110402001",    "120101002"};
// What another connection does to the account shown or the code typed: its
// row, an account below it, a posting to it, its distribution.
const char* const kOtherOps[] = {"insert", "name",  "block",   "payment",     "drop",
                                 "delete", "child", "posting", "distribution"};
// Custom values, some the column cannot hold as typed (a fraction or an
// overflow in the small integer, a fifth decimal in money, a day February
// lacks, a text past the column's length): the cell refuses those.
const std::map<std::string, std::vector<const char*>> kCustom = {
    {"P_PLAZO_DIAS", {"30", "2", "2,5", "-7", "40000", "abc", ""}},
    {"P_LIMITE",
     {"1.234,56", "0,12345", "2500000", "", "922337203685477,5807", "922337203685477,5808",
      "90071992547409,9999"}},
    {"P_FECHA_ALTA", {"15/03/2024", "30/02/2024", "01/01/2023", "", "31/12/1752"}},
    {"P_CBU", {"0110599520000012345678", "01105995200000123456789", "CBU"}},
    {"P_EMAIL",
     {"pagos@banco.com.ar", "una.direccion.de.correo.bastante.larga.para.el.campo@banco.com.ar"}},
};

class AccountsWalk {
public:
    AccountsWalk(FrmMA_CUENTAS& w, const Demo& demo)
        : c_(w), demo_(demo), dbs_(demo.databases(), demo.snapshots, kTables) {
        w.AbreDatosAdicionales = [this] { opened_.push_back({"adic", asStored(CuentaActual)}); };
        w.AbreCentrosCosto = [this] { opened_.push_back({"ccosto", asStored(CuentaActual)}); };
        last_ = shown(c_);
        base_ = last_.values;
        walk_ = std::make_unique<walk::Walk>(actions());
        walk_->before = [this](const Step& s) {
            // The row a command may overwrite, as it stood.
            if (command(s))
                rowBefore_ = accountIn(dbs_[0], last_.code());
            commandRow_.reset();
            centresAfterCommand_ = 0;
            versionAtStep_ = dbs_[0].version();
            manualBefore_.reset();
            if (const frmMa_ManualCuentas* m = frmMa_ManualCuentas::Instancia();
                m && s.action == "manual") {
                const QString code =
                    m->findChild<QLabel*>(QStringLiteral("LblCuenta"))->text().section(u' ', 1, 1);
                manualBefore_ = {code, accountIn(dbs_[0], code)};
            }
        };
        walk_->after = [this](const Step& s) { check(s); };
    }

    walk::Walk& walk() { return *walk_; }
    const Shown& now() const { return last_; }
    DbReader& db(int i) { return dbs_[size_t(i)]; }
    const std::vector<std::pair<std::string, QString>>& opened() const { return opened_; }
    const std::vector<std::vector<Notice>>& noticesByStep() const { return noticesByStep_; }

private:
    // ---- Actions ----
    std::vector<walk::Action> actions() {
        return {
            {"type", [this] { return !typingTargets().empty(); },
             [this](std::mt19937& g) { return chooseTyping(g); },
             [this](const std::string& p) { type(p); }, 30},
            {"key",
             {},
             [](std::mt19937& g) {
                 static const char* const keys[] = {"Tab", "Backtab", "Enter", "Escape", "F2",
                                                    "F3",  "F4",      "F6",    "F9"};
                 return std::string(pick(keys, g));
             },
             [this](const std::string& p) { key(p); },
             25},
            {"click",
             {},
             [this](std::mt19937& g) { return chooseClick(g); },
             [this](const std::string& p) { click(p); },
             30},
            {"right", [this] { return !withLookup().empty(); },
             [this](std::mt19937& g) {
                 const std::vector<std::string> d = withLookup();
                 return d[g() % d.size()];
             },
             [this](const std::string& p) { QTest::mouseClick(usable(p), Qt::RightButton); }, 4},
            {"other", [this] { return !otherConnectionCode().isEmpty(); },
             [this](std::mt19937& g) {
                 // Now and then while the next box waits for its answer.
                 const std::string when = g() % 4 == 0 ? "box:" : "";
                 return when + pick(kOtherOps, g) + ':' + otherConnectionCode().toStdString();
             },
             [this](const std::string& p) { other(p); }, 10},
            {"cell", [this] { return c_.grid->isEnabled() && c_.grid->Rows() > 1; },
             [](std::mt19937& g) {
                 auto i = kCustom.begin();
                 std::advance(i, g() % kCustom.size());
                 return i->first + '=' + i->second[g() % i->second.size()];
             },
             [this](const std::string& p) { cell(p); }, 8},
            // The chart manual, opened from the side bar: fixed walks only.
            {"manual",
             [] { return frmMa_ManualCuentas::Instancia() != nullptr; },
             {},
             [this](const std::string& p) { manual(p); },
             0},
        };
    }

    // On the chart manual: "type:text" over the debit text, then the credit
    // text's box takes the focus; "node:code" a tree node; "close" Cerrar.
    void manual(const std::string& p) {
        frmMa_ManualCuentas* m = frmMa_ManualCuentas::Instancia();
        if (!m || !m->isVisible())
            throw std::runtime_error("the manual is not open");
        QApplication::setActiveWindow(m);
        (void)QTest::qWaitForWindowActive(m);
        const auto [op, argument] = walk::opAndArgument(p);
        const auto cajas = m->findChildren<QPlainTextEdit*>(QStringLiteral("txtFields"));
        if (op == u"type") {
            manualTyped_ = argument;
            cajas.at(0)->setFocus();
            cajas.at(0)->selectAll();
            QTest::keyClick(cajas.at(0), Qt::Key_Delete);
            QTest::keyClicks(cajas.at(0), argument);
            cajas.at(1)->setFocus();
        } else if (op == u"node") {
            auto* arbol = m->findChild<ArbolPlanCuentas*>(QStringLiteral("TreeV"));
            const QModelIndex nodo = arbol->modelo()->Nodo(QStringLiteral("A") + argument);
            arbol->scrollTo(nodo);
            // Near its start: a long text runs past the tree's right edge.
            const QRect r = arbol->visualRect(nodo);
            QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                              QPoint(r.left() + 4, r.center().y()));
        } else {
            QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("cmdClose")),
                              Qt::LeftButton);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // "column=value" typed into the custom column's cell and accepted with
    // Enter. A cell left open with a value it refused keeps the user there.
    void cell(const std::string& p) {
        const QString column = QString::fromStdString(p.substr(0, p.find('=')));
        const QString value = QString::fromStdString(p.substr(p.find('=') + 1));
        FlexGrid* g = c_.grid;
        // The grid's tab first, as the user reaches it.
        auto* tabs = c_.w->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(g) && tabs->currentIndex() != i)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(i).center());
        int row = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0).compare(column, Qt::CaseInsensitive) == 0)
                row = r;
        if (row < 0)
            throw std::runtime_error("no custom row " + column.toStdString());
        QTest::mouseClick(usable("grid", g->viewport()), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, 1)).center());
        QLineEdit* box = c_.custom->TxtEdit;
        if (box->isVisible())
            return;
        QTest::keyClick(g, Qt::Key_Space);
        if (!box->isVisible())
            return;
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        if (value.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, value);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // The code another connection works on: the account shown, or the code typed.
    QString otherConnectionCode() const {
        const Shown s = shown(c_);
        const QString code = !s.key.isEmpty() ? s.key : s.box();
        static const QRegularExpression digits(QStringLiteral("^\\d{1,15}$"));
        return digits.match(code).hasMatch() ? code : QString();
    }

    // The fields whose right button opens a lookup.
    std::vector<std::string> withLookup() const {
        std::vector<std::string> d;
        for (const char* n : {"TxtCodigo", "DESCRIPCION", "Codigo", "CuentaPrincipal"})
            if (Controls::usable(c_.get(n)))
                d.push_back(n);
        return d;
    }

    std::vector<std::string> typingTargets() const {
        std::vector<std::string> d;
        for (const char* n : {"TxtCodigo", "DESCRIPCION", "Codigo", "CodigoOpcional",
                              "CuentaPrincipal", "CodTarjeta_ConcAuto"})
            if (Controls::usable(c_.get(n)))
                d.push_back(n);
        const QWidget* f = QApplication::focusWidget();
        if (f && (qobject_cast<const QLineEdit*>(f) || qobject_cast<const QComboBox*>(f) ||
                  c_.focus() == "TreeV"))
            d.push_back(""); // whatever has the focus
        return d;
    }

    std::string chooseTyping(std::mt19937& g) const {
        const std::vector<std::string> d = typingTargets();
        const std::string& n = d[g() % d.size()];
        const bool code = n == "TxtCodigo" || n == "Codigo" || n == "CuentaPrincipal";
        // Mostly what the field takes, now and then anything.
        const int mix = int(g() % 10);
        const char* value = mix < 7 && code                 ? pick(kCodes, g)
                            : mix < 7 && n == "DESCRIPCION" ? pick(kNames, g)
                            : mix < 7 && !n.empty()         ? pick(kOthers, g)
                            : mix % 3 == 0                  ? pick(kCodes, g)
                            : mix % 3 == 1                  ? pick(kNames, g)
                                                            : pick(kOthers, g);
        return n + '=' + value;
    }

    // A control the user can reach; a step on another one cannot be done.
    QWidget* usable(const std::string& name, QWidget* c = nullptr) const {
        c = c ? c : c_.get(name);
        if (!Controls::usable(c))
            throw std::runtime_error(name + " is not there to use");
        return c;
    }

    // "field=value": the field clicked (none: the focused one), its text
    // selected and the value typed over it.
    void type(const std::string& p) {
        const std::string n = p.substr(0, p.find('='));
        const QString value = QString::fromStdString(p.substr(p.find('=') + 1));
        if (!n.empty())
            QTest::mouseClick(usable(n), Qt::LeftButton);
        QWidget* f = QApplication::focusWidget();
        typedInto_ = c_.focus();
        if (!f)
            return;
        if (qobject_cast<QLineEdit*>(f)) {
            // Selected from its start to its end (Ctrl+A's release would
            // reformat a code and drop the selection).
            QTest::keyClick(f, Qt::Key_Home);
            QTest::keyClick(f, Qt::Key_End, Qt::ShiftModifier);
            if (value.isEmpty())
                QTest::keyClick(f, Qt::Key_Backspace);
        }
        // Each character goes where the focus is then (a key on the tree
        // sends the user to the name).
        for (const QChar ch : value)
            if (QWidget* where = QApplication::focusWidget())
                QTest::keyClicks(where, QString(ch));
    }

    void key(const std::string& p) { walk::pressKey(c_.w, p); }

    std::string chooseClick(std::mt19937& g) const {
        std::vector<std::string> d;
        for (const auto& [n, w] : c_.byName)
            if (Controls::usable(w) && n != "TreeV")
                d.push_back(n);
        if (c_.tree->isVisible())
            d.insert(d.end(), 4, "TreeV");
        // The chart manual opens a window of its own; the cash-flow key is hidden.
        for (int b : {1, 2, 4, 5, 6})
            if (Controls::usable(c_.tbar->widgetForAction(c_.w->BotonTbar(b))))
                d.push_back("Tbar:" + std::to_string(b));
        for (const char* k : kBarKeys)
            if (paxtor(*c_.w)->estado(Paxtor::Estado(Paxtor::Claves().indexOf(k) + 1)))
                d.push_back(std::string("Paxtor:") + k);
        const std::string n = d[g() % d.size()];
        if (n == "TreeV") {
            std::string node = pick(kNodes, g);
            // A deleted account's node is gone: the root instead.
            if (!c_.tree->modelo()->Nodo("A" + QString::fromStdString(node)).isValid())
                node.clear();
            return n + ':' + node;
        }
        if (const auto* l = c_.as<QComboBox>(n); l && l->count() > 0)
            return n + ':' + std::to_string(g() % unsigned(l->count()));
        return n;
    }

    // A control clicked: a field focused, a box ticked, an option chosen, a
    // list's item chosen ("List:position", or "List=text or code"), a tree
    // row ("TreeV:code", "" the root), a bar's button ("Tbar:n", "Paxtor:KEY").
    void click(const std::string& p) {
        const size_t sep = p.find_first_of(":=");
        const std::string n = p.substr(0, sep);
        const QString arg =
            sep == std::string::npos ? QString() : QString::fromStdString(p.substr(sep + 1));
        if (n == "TreeV")
            return clickTree(arg);
        if (n == "Tbar" || n == "Paxtor") {
            QWidget* b = n == "Tbar" ? c_.tbar->widgetForAction(c_.w->BotonTbar(arg.toInt()))
                                     : paxtor(*c_.w)->boton(arg);
            return QTest::mouseClick(usable(p, b), Qt::LeftButton);
        }
        QWidget* w = usable(n);
        if (auto* l = qobject_cast<QComboBox*>(w))
            return chooseInList(l, sep != std::string::npos && p[sep] == '=' ? itemOf(l, arg)
                                                                             : arg.toInt());
        if (qobject_cast<QAbstractButton*>(w))
            // On the box or the circle, as the user points at it.
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        else
            QTest::mouseClick(w, Qt::LeftButton);
    }

    static int itemOf(const QComboBox* l, const QString& t) {
        for (int i = 0; i < l->count(); ++i)
            if (l->itemText(i).trimmed() == t || l->itemText(i).right(50).trimmed() == t)
                return i;
        return -1;
    }

    // The list opened with the mouse, the item pointed at and taken with
    // Enter (a click so soon after the list opens is not taken). A box that
    // leaving the field before showed would have closed the list.
    void chooseInList(QComboBox* l, int i) {
        const size_t notices = walk_->notices().size();
        QTest::mouseClick(l, Qt::LeftButton);
        QAbstractItemView* v = l->view();
        if (i >= 0 && i < l->count() && v->isVisible() && walk_->notices().size() == notices) {
            const QModelIndex item = v->model()->index(i, l->modelColumn());
            v->scrollTo(item);
            v->setCurrentIndex(item);
            QTest::keyClick(v, Qt::Key_Return);
        }
        if (v->isVisible())
            QTest::keyClick(v, Qt::Key_Escape);
    }

    void clickTree(const QString& code) {
        usable("TreeV");
        const QModelIndex node = c_.tree->modelo()->Nodo(u'A' + code);
        if (!node.isValid())
            throw std::runtime_error("the tree has no node for " + code.toStdString());
        c_.tree->scrollTo(node);
        QTest::mouseClick(c_.tree->viewport(), Qt::LeftButton, {},
                          c_.tree->visualRect(node).center());
    }

    // "op:code" by another connection to the company's database; "box:op:code"
    // when the next box shows, before it is answered.
    void other(const std::string& p) {
        if (startsWith(p, "box:"))
            return walk_->atNextBox([this, q = p.substr(4)] { otherWhileABoxWaits(q); });
        const QString op = QString::fromStdString(p.substr(0, p.find(':')));
        const QString stored = QString::fromStdString(p.substr(p.find(':') + 1));
        const QString code = sqltext::literal(stored);
        const QString where = QStringLiteral(" WHERE CODIGO = ") + code;
        const QString update = QStringLiteral("UPDATE MA_CUENTAS SET ");
        const QString sql =
            op == u"insert"
                ? QStringLiteral("INSERT OR IGNORE INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, "
                                 "AJUSTE, INDICE, BLOQUEO, dv, BIENES, DADA_DE_BAJA, MedioDePago) "
                                 "VALUES (%1, 'AJENA BANCO', 0, 1, 3, 1, 0, 0, 0, 'CH')")
                      .arg(code)
            : op == u"name"  ? update + QStringLiteral("DESCRIPCION = 'CAMBIADA POR OTRO'") + where
            : op == u"block" ? update + QStringLiteral("BLOQUEO = 1 - BLOQUEO") + where
            : op == u"payment"
                ? update +
                      QStringLiteral(
                          "MedioDePago = CASE MedioDePago WHEN 'EF' THEN 'CH' ELSE 'EF' END") +
                      where
            : op == u"drop"   ? update + QStringLiteral("DADA_DE_BAJA = 1") + where
            : op == u"manual" ? update + QStringLiteral("Manual_Haber = 'AJENO'") + where
            : op == u"child"
                ? QStringLiteral("INSERT OR IGNORE INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, "
                                 "AJUSTE, INDICE, BLOQUEO, dv, BIENES, DADA_DE_BAJA) VALUES (%1, "
                                 "'AJENA HIJA', 0, 0, 0, 0, 0, 0, 0)")
                      .arg(sqltext::literal(stored + QStringLiteral("001")))
            : op == u"posting"
                ? QStringLiteral("INSERT INTO MV_ASIENTOS (PERIODO, CUENTA, IMPORTE, "
                                 "ES_SALDO_APERTURA) SELECT CAST(VALOR AS INT), %1, 1, 0 FROM "
                                 "TA_CONFIGURACION WHERE CLAVE = 'PERIODO'")
                      .arg(code)
            // All of it on the last centre: the save's default is the first.
            : op == u"distribution"
                ? QStringLiteral("INSERT OR IGNORE INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, "
                                 "PORCENTAJE) SELECT %1, MAX(CODIGO), 100 FROM TA_CCOSTO")
                      .arg(code)
                : QStringLiteral("DELETE FROM MA_CUENTAS") + where;
        // Refused (rows elsewhere name the account): nothing changed.
        demo_.company.tryExec(sql);
    }

    // What it changes is the other user's, whatever step the box is in.
    void otherWhileABoxWaits(const std::string& p) {
        const walk::Snapshot before = walk::snapshot(dbs_[0], kTables);
        // A command running that already wrote its account (the row changed,
        // or it committed, as a save that stores the row as it was does): the
        // other user comes after it.
        const QString target = QString::fromStdString(p.substr(p.find(':') + 1));
        rowBeforeOther_ = {target, accountIn(dbs_[0], target)};
        const QVariantMap row = accountIn(dbs_[0], last_.code());
        const bool running = command(walk_->steps().back()).has_value();
        if (running && (asText(row) != asText(rowBefore_) || dbs_[0].version() != versionAtStep_))
            commandRow_ = row;
        other(p);
        for (Change& x : walk::changes(before, walk::snapshot(dbs_[0], kTables))) {
            if (commandRow_ && x.table == u"MA_CUENTASCCOSTO" && x.added)
                ++centresAfterCommand_;
            whileABoxWaited_.push_back({std::move(x), p});
        }
        // Otherwise the row it may overwrite is as the other user left it.
        if (!commandRow_)
            rowBefore_ = accountIn(dbs_[0], last_.code());
    }

    // ---- Checks ----
    static std::optional<QString> command(const Step& s) {
        if (s.action == "key")
            return walk::barKeyOf(s.param);
        if (s.action == "click" && startsWith(s.param, "Paxtor:"))
            return QString::fromStdString(s.param.substr(7));
        if (s.action == "click" && startsWith(s.param, "Tbar:"))
            return QString::fromStdString(s.param);
        return std::nullopt;
    }

    bool answered(const QString& t, int answer) const {
        const auto& n = walk_->notices();
        return std::any_of(n.begin(), n.end(),
                           [&](const Notice& x) { return x.text == t && x.answer == answer; });
    }

    // The controls the step itself set: the one typed into or chosen, with
    // what the window's rules change with it.
    std::set<std::string> ownChanges(const Step& s, const Shown& was, const Shown& now,
                                     bool lookup) const {
        std::set<std::string> r;
        // A lookup fills the code or the main account.
        if (lookup)
            r = {"Codigo", "TxtCodigo", "CuentaPrincipal"};
        // What the user typed in a cell's edit box, and Escape dropping it.
        for (const Shown* x : {&was, &now})
            if (!x->cellOpen.empty())
                r.insert(x->cellOpen);
        std::string n;
        if (s.action == "type") {
            // Where the typing went: a refused field may have taken the
            // focus back from the one clicked, a field hidden under the
            // typing passes it on.
            n = typedInto_ == "TreeV" ? "DESCRIPCION" : typedInto_;
            if (c_.as<QLineEdit>(now.focus))
                r.insert(now.focus);
        } else if (s.action == "cell") {
            n = s.param.substr(0, s.param.find('='));
        } else if (startsWith(s.param, "TreeV:")) {
            // A node loads its account or shows none: no typing of its own.
            return r;
        } else if (s.action == "click") {
            n = s.param.substr(0, s.param.find_first_of(":="));
            // A click on a field only gives it the focus.
            if (c_.as<QLineEdit>(n))
                n.clear();
        }
        if (n.empty())
            return r;
        r.insert(n);
        if (n == "TxtCodigo" || n == "Codigo")
            r.insert({"TxtCodigo", "Codigo"});
        if (startsWith(n, "OptTipoCuenta")) {
            r.insert("OptTipoCuenta");
            // A title cannot be adjusted nor spread over cost centres.
            if (now.values.at("OptTipoCuenta") == u"1")
                r.insert({"CHKAjustable", "chkCCostos", "CmbIndices"});
        }
        return r;
    }

    void check(const Step& s) {
        // A lookup or a box takes the activation with it: the user comes back.
        if (QApplication::activeWindow() != c_.w) {
            c_.w->activateWindow();
            QApplication::setActiveWindow(c_.w);
            (void)QTest::qWaitForWindowActive(c_.w);
        }
        const Shown now = shown(c_);
        const Shown was = last_;
        const int step = walk_->stepIndex();
        const std::vector<Notice>& notices = walk_->notices();
        noticesByStep_.push_back(notices);
        const auto fail = [&](const char* i, const QString& m) { walk_->fail(i, m); };
        const auto any = [&](const auto& p) {
            return std::any_of(notices.begin(), notices.end(), p);
        };

        std::array<std::vector<Change>, 3> changed = dbs_.changed();

        // I1 for the manual: its account's debit text changes only to the one
        // typed in it, and nothing else of any row. The write is its own: the
        // accounts window's checks below do not take it for theirs.
        if (manualBefore_) {
            const auto& [code, before] = *manualBefore_;
            QVariantMap expected = before;
            const QVariantMap row = accountIn(dbs_[0], code);
            if (row.value("manual") != before.value("manual"))
                expected[QStringLiteral("manual")] = manualTyped_;
            if (asText(row) != asText(expected))
                fail("I1", QStringLiteral("the manual wrote other than the debit text typed: ") +
                               asText(row));
            std::erase_if(changed[0], [&](const Change& x) {
                return x.table == u"MA_CUENTAS" && x.key == code;
            });
        }

        // Changed by another user while a box waited: not the step's doing.
        std::set<QString> byOther;
        for (const auto& [x, how] : whileABoxWaited_) {
            byOther.insert(x.key);
            std::vector<Change>& company = changed[0];
            const auto same = std::find_if(company.begin(), company.end(), [&](const Change& y) {
                return y.table == x.table && y.key == x.key && y.added == x.added && y.row == x.row;
            });
            if (same != company.end())
                company.erase(same);
            changedByOther_[x.key] = {step, QString::fromStdString(how)};
        }
        whileABoxWaited_.clear();

        const std::optional<QString> cmd = command(s);
        const int refusals = int(std::count_if(notices.begin(), notices.end(), isRefusal));
        const bool error = any(isError);
        const bool save = cmd == u"GRABAR", erase = cmd == u"BORRAR";
        // Done: the window went back to browsing without a refusal (a dropped
        // code not reused also resets it, and stores nothing).
        const bool done = (save || erase) && was.editing() && !now.editing() && now.key.isEmpty() &&
                          !refusals && !error && !answered(kReuse, vb::vbNo);
        const QString C = was.code();
        const char* kept = cmd && (refusals || error) ? "I2" : "I3";

        // I1, I2: the databases.
        if (s.action == "other") {
            for (size_t i = 1; i < 3; ++i)
                if (!changed[i].empty())
                    fail("I1", QStringLiteral("a copy changed with the company's database: ") +
                                   walk::describe(changed[i]));
            for (const Change& x : changed[0])
                changedByOther_[x.key] = {step, QString::fromStdString(s.param)};
        } else if (!done) {
            for (const auto& x : changed)
                if (!x.empty())
                    fail(cmd && (refusals || error) ? "I2" : "I1",
                         QStringLiteral("a database changed though no command was reported "
                                        "done: ") +
                             walk::describe(x));
        } else {
            for (const auto& x : changed)
                for (const Change& y : x)
                    if (y.key.isEmpty() ? !y.added : y.key != C)
                        fail("I1", QStringLiteral("the command on ") + C +
                                       QStringLiteral(" changed other rows: ") +
                                       walk::describe({y}));
            const QVariantMap row = commandRow_ ? *commandRow_ : accountIn(dbs_[0], C);
            const bool written = std::any_of(changed[0].begin(), changed[0].end(),
                                             [&](const Change& x) { return x.key == C; });
            // (The copies take the row as the replication found it, which
            // another user changed meanwhile.)
            for (size_t i = 1; i < 3 && written && !byOther.count(C); ++i)
                if (asText(accountIn(dbs_[i], C)) != asText(row))
                    fail("I1",
                         QStringLiteral("copy %1 does not hold the company's row of ").arg(i) + C);
            if (save) {
                // Another connection's change first: the content then follows.
                // A drop is overwritten only when the user reuses the account,
                // and only when nothing else changed.
                const auto undropped = [](QVariantMap m) {
                    m.remove(QStringLiteral("dada_de_baja"));
                    return asText(m);
                };
                const bool reused = answered(kReuse, vb::vbYes) && rowAtTake_.count(C) &&
                                    undropped(rowBefore_) == undropped(rowAtTake_[C]);
                // (A change the other connection undid again overwrites nothing.)
                // (Nor does a save under a code free just before it.)
                if (was.key == C && !rowBefore_.isEmpty() && !commandRow_ &&
                    changedByOther_.count(C) && takenAt_.count(C) &&
                    changedByOther_[C].first >= takenAt_[C] &&
                    asText(rowBefore_) != asText(rowAtTake_[C]) && !reused)
                    fail("I1", QStringLiteral("the save of %1 overwrote what another connection "
                                              "did at step %2 (%3) after the window took it at "
                                              "step %4")
                                   .arg(C)
                                   .arg(changedByOther_[C].first)
                                   .arg(changedByOther_[C].second)
                                   .arg(takenAt_[C]));
                else if (was.key != C && !rowBefore_.isEmpty())
                    fail("I1", QStringLiteral("the save overwrote the stored account ") + C +
                                   QStringLiteral(", which the window never loaded (it was on ") +
                                   was.key + u')');
                // The default centre goes only to an account without a
                // distribution, as the save found it at its commit (what the
                // other user stored after it, while a box waited, aside).
                const bool withDefault =
                    std::any_of(changed[0].begin(), changed[0].end(), [&](const Change& x) {
                        return x.table == u"MA_CUENTASCCOSTO" && x.key == C && x.added;
                    });
                if (withDefault &&
                    dbs_[0].rows(QStringLiteral("SELECT 1 FROM MA_CUENTASCCOSTO WHERE "
                                                "UPPER(TRIM(CODIGO)) = ") +
                                 sqltext::literal(C))
                                .size() -
                            centresAfterCommand_ >
                        1)
                    fail("I1", QStringLiteral("the save of %1 added its default cost centre to "
                                              "a distribution already stored")
                                   .arg(C));
                if (row.isEmpty())
                    fail("I4", QStringLiteral("GRABAR reported done but ") + C +
                                   QStringLiteral(" is not stored"));
                else if (const QStringList m = differsFromShown(was, row, rowBefore_); !m.isEmpty())
                    fail("I1", QStringLiteral("stored ") + C +
                                   QStringLiteral(" differs from what was shown: ") +
                                   m.join(QStringLiteral("; ")));
            } else if (was.existing && !row.isEmpty() && !isSet(row.value("dada_de_baja"))) {
                // (BORRAR on a new entry drops it unstored: a row under its
                // code is another connection's.)
                fail("I4", QStringLiteral("BORRAR reported done but ") + C +
                               QStringLiteral(" is neither deleted nor dropped"));
            }
        }

        // I4: success texts and one box per refusal.
        if (any([](const Notice& x) { return x.text == kDropped; }) &&
            !isSet((commandRow_ ? *commandRow_ : accountIn(dbs_[0], C)).value("dada_de_baja")))
            fail("I4", QStringLiteral("told dropped, but ") + C +
                           QStringLiteral(" is not stored dropped"));
        // Two causes may give two boxes; one refusal never shows twice.
        std::set<QString> told;
        for (const Notice& x : notices)
            if (isRefusal(x) && !told.insert(x.text).second)
                fail("I4", QStringLiteral("the refusal '") + x.text +
                               QStringLiteral("' shown twice in one action"));

        // I5: related windows on the account the state is for.
        for (size_t i = openedSeen_; i < opened_.size(); ++i) {
            const auto& [window, account] = opened_[i];
            // After a save the additional data opens on the account saved.
            const bool saved = done && save && window == "adic" && account == C;
            if (!saved && (account.isEmpty() || account != now.key || !now.editing() ||
                           (window == "adic" && !now.existing) || now.box() != account))
                fail("I5", QString::fromStdString(window) + QStringLiteral(" opened on '") +
                               account + QStringLiteral("' while the window is on '") + now.key +
                               QStringLiteral("' showing '") + now.values.at("TxtCodigo") + u'\'');
        }
        openedSeen_ = opened_.size();

        // I3: who changed each control.
        const bool loaded = now.loads != was.loads;
        const bool lookup = any([](const Notice& x) { return x.kind == Notice::Lookup; });
        const bool chosen =
            any([](const Notice& x) { return x.kind == Notice::Lookup && x.answer >= 0; });
        const bool node = s.action == "click" && startsWith(s.param, "TreeV:");
        const bool root = s.param == "TreeV:";
        const bool edited = was.box() != was.key || was.code() != was.key;
        const bool leftCode =
            (was.focus == "TxtCodigo" || was.focus == "Codigo") && now.focus != was.focus;
        const bool leftTitles = was.focus == "Combo1" && now.focus != "Combo1";
        // The user asked for the account: a node, a lookup, a code edited and
        // left, a command on an edited code with nothing typed to lose, or
        // the question whether to abandon what was typed answered Yes.
        // Browsing, nothing typed belongs to an account: a load may replace it.
        // The code and the title list pick an account; the rest is its data.
        // Typed and still differing from what the last load or reset showed:
        // a value typed back as it was is nothing to lose.
        // A custom value left blank is no value: the save leaves it out.
        const auto sameTyped = [&](const std::string& k, const QString& typed) {
            if (const auto stored = baseStored_.find(k); stored != baseStored_.end())
                return sameCustom(k, typed, stored->second);
            return walk::isCustom(QString::fromStdString(k))
                       ? base_.at(k).trimmed() == typed.trimmed()
                       : base_.at(k) == typed;
        };
        const bool typedData = std::any_of(typed_.begin(), typed_.end(), [&](const std::string& k) {
            return k != "TxtCodigo" && k != "Codigo" && k != "Combo1" &&
                   (!base_.count(k) || !was.values.count(k) || !sameTyped(k, was.values.at(k)));
        });
        // Any Yes to abandoning: a step may ask twice (the gate, then the command).
        const bool gaveUp = answered(kAbandon, vb::vbYes) || !typedData || !was.editing();
        const bool asked = node || chosen || (edited && leftCode) || (cmd && edited && gaveUp) ||
                           answered(kAbandon, vb::vbYes);
        const bool digits = any([](const Notice& x) { return x.text == kDigits; });
        // The tree's root, or a node whose account is gone, shows no account.
        const bool toNone = node && !now.editing() && now.key.isEmpty();
        // A reset the user asked for: a command done, NUEVO, CANCELAR, or
        // the tree's way to no account; the window tells that it reset.
        const bool reset = now.resets != was.resets &&
                           (done || cmd == u"NUEVO" || cmd == u"CANCELAR" || (toNone && gaveUp));
        // A code taken as new (also one another connection deleted meanwhile).
        const bool taken =
            now.isNew && !now.key.isEmpty() && (now.key != was.key || !was.isNew) && !loaded;
        // A new code taken over a stored account starts from nothing.
        const bool fresh = taken && was.existing && gaveUp;
        const std::set<std::string> own = ownChanges(s, was, now, lookup);
        const auto context = [&] {
            const auto state = [](const Shown& x) {
                return QLatin1String(x.existing ? "existing" : x.isNew ? "new" : "browse");
            };
            return QStringLiteral(" (loaded: %1, asked for: %2, code edited: %3, code left: %4, "
                                  "state %5 '%6' -> %7 '%8', focus %9 -> %10)")
                .arg(loaded)
                .arg(asked)
                .arg(edited)
                .arg(leftCode)
                .arg(state(was), was.key, state(now), now.key, QString::fromStdString(was.focus),
                     QString::fromStdString(now.focus));
        };
        // Leaving the code as the window set it checks nothing: no question.
        if (leftCode && !edited && !cmd && !node && !lookup &&
            any([](const Notice& x) { return x.text == kAbandon || x.text == kReuse; }))
            fail("I3", QStringLiteral("leaving the code unchanged asked a question") + context());
        std::set<std::string> set;
        for (const auto& [k, before] : was.values) {
            const QString after = now.values.count(k) ? now.values.at(k) : QString();
            if (after == before)
                continue;
            if (k == "TxtCodigo" || k == "Codigo") {
                const QString n = asStored(after);
                if (n == asStored(before))
                    continue;
                // The box and the field follow each other.
                const char* other = k == "TxtCodigo" ? "Codigo" : "TxtCodigo";
                const bool fine = n == asStored(now.values.at(other)) ||
                                  n == asStored(was.values.at(other)) || own.count(k) || node ||
                                  chosen || leftTitles || startsWith(s.param, "Combo1") ||
                                  (!now.key.isEmpty() && n == now.key) ||
                                  (n.isEmpty() && (reset || root || now.key.isEmpty())) ||
                                  (done && save && C.startsWith(n));
                if (!fine)
                    fail(kept, QString::fromStdString(k) + QStringLiteral(" changed from '") +
                                   before + QStringLiteral("' to '") + after + u'\'' + context());
                continue;
            }
            // Keys in a list (or its open popup) choose its items.
            const bool inList =
                c_.as<QComboBox>(k) && (was.focus == k || (s.action == "key" && now.focus == k));
            if (own.count(k) || inList) {
                set.insert(k);
                continue;
            }
            if ((loaded && (asked || !typed_.count(k))) ||
                (isReset(k, after) && (reset || fresh || (taken && !typed_.count(k)))) ||
                (k == "Combo1" && (taken || leftTitles)))
                continue;
            fail(kept, QString::fromStdString(k) + QStringLiteral(" changed from '") + before +
                           QStringLiteral("' to '") + after + u'\'' +
                           (typed_.count(k) ? QStringLiteral(", typed by the user") : QString()) +
                           context());
        }
        // A load shows the stored row: as it was read, when another user
        // changed it while a box of the step waited.
        QVariantMap loadedRow;
        if (loaded && now.existing && !now.key.isEmpty()) {
            loadedRow = accountIn(dbs_[0], now.key);
            if (byOther.count(now.key) && rowBeforeOther_.first == now.key &&
                differsFromRow(now, rowBeforeOther_.second, dbs_[0], own).isEmpty())
                loadedRow = rowBeforeOther_.second;
        }
        if (loaded && now.existing && !now.key.isEmpty() && !digits)
            if (const QStringList m = differsFromRow(now, loadedRow, dbs_[0], own); !m.isEmpty())
                fail("I3", QStringLiteral("loaded ") + now.key +
                               QStringLiteral(" does not show its row: ") +
                               m.join(QStringLiteral("; ")));
        // One code on an account being edited: the box and the field (the
        // field's own typing reaches the box when it is left).
        if (now.editing() && now.barEdits && now.box() != now.code() && now.focus != "Codigo" &&
            now.values.at("TxtCodigo").trimmed().size() <= c_.as<QLineEdit>("Codigo")->maxLength())
            fail("I3", QStringLiteral("the code box shows '") + now.values.at("TxtCodigo") +
                           QStringLiteral("' and the code field '") + now.values.at("Codigo") +
                           u'\'' + context());

        if (loaded || reset || fresh) {
            typed_.clear();
            base_ = now.values;
            baseStored_.clear();
            // What the step set after its load or start stood as the row has
            // it (a custom value as stored: the grid writes it its own way),
            // or as a start leaves it.
            const bool ofRow = loaded && now.existing && !now.key.isEmpty();
            const Values row = ofRow ? shownOfRow(now, loadedRow, dbs_[0]) : Values{};
            for (const std::string& k : set)
                if (row.count(k))
                    base_[k] = row.at(k);
                else if (ofRow && walk::isCustom(QString::fromStdString(k)))
                    baseStored_[k] = loadedRow.value(QString::fromStdString(k).toLower());
                else if (const std::optional<QString> v = resetValue(k); !ofRow && v)
                    base_[k] = *v;
        }
        typed_.insert(set.begin(), set.end());
        if (!now.key.isEmpty() && (now.key != was.key || loaded)) {
            takenAt_[now.key] = step;
            rowAtTake_[now.key] = loadedRow.isEmpty() ? accountIn(dbs_[0], now.key) : loadedRow;
        }
        last_ = now;
    }

    Controls c_;
    const Demo& demo_;
    walk::Databases dbs_; // company, group, point of sale
    Shown last_;
    std::unique_ptr<walk::Walk> walk_;
    std::set<std::string> typed_; // controls the user set since the last load or reset
    Values base_;                 // the controls as that load or reset left them
    std::map<std::string, QVariant> baseStored_; // custom values of base_ as stored
    // account -> the step another connection changed it, and how
    std::map<QString, std::pair<int, QString>> changedByOther_;
    // another connection's changes made while a box waited, and how
    std::vector<std::pair<Change, std::string>> whileABoxWaited_;
    std::map<QString, int> takenAt_;           // account -> step the window's state was set for it
    std::map<QString, QVariantMap> rowAtTake_; // account -> its stored row at that step
    std::vector<std::pair<std::string, QString>> opened_;
    size_t openedSeen_ = 0;
    std::vector<std::vector<Notice>> noticesByStep_;
    QVariantMap rowBefore_;
    // a manual's step: its account as it stood; the last debit text typed in it
    std::optional<std::pair<QString, QVariantMap>> manualBefore_;
    QString manualTyped_;
    // the command's account as it left it, when another user changed it after
    std::optional<QVariantMap> commandRow_;
    int centresAfterCommand_ = 0; // centres the other user stored after it
    qint64 versionAtStep_ = 0;    // the company's database as the step began
    // the account another user changed while a box waited, as it stood before
    std::pair<QString, QVariantMap> rowBeforeOther_;
    std::string typedInto_;
};

class AccountsWalkTest : public WalkFixture<Demo> {
protected:
    // A walk's window on fresh copies of the demo files, started as the
    // program starts it, on screen at 1280x800 and active.
    AccountsWalk& start() {
        restoreDemo();
        CNStuffContable::IniciaSistema();
        w_ = std::make_unique<FrmMA_CUENTAS>();
        w_->Form_Load();
        w_->resize(1280, 800);
        w_->show();
        QApplication::setActiveWindow(w_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w_.get()));
        walk_ = std::make_unique<AccountsWalk>(*w_, demo());
        return *walk_;
    }

    void stop() override {
        delete frmMa_ManualCuentas::Instancia();
        walk_.reset();
        w_.reset();
        resetConsulta();
        resetInstances();
    }

    std::unique_ptr<FrmMA_CUENTAS> w_;
    std::unique_ptr<AccountsWalk> walk_;
};

// ---- Random walks --------------------------------------------------------------------------

// CI's walks, in shards that run side by side.
constexpr int kShards = 8;
constexpr int kWalksPerShard = 36;
constexpr int kSteps = 20;

class RandomWalks : public AccountsWalkTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomWalks, EveryStepKeepsTheInvariants) {
    EXPECT_EQ(walk::runSeeds(walk::seeds(1 + unsigned(GetParam() * kWalksPerShard), kWalksPerShard),
                             walk::requestedSteps(kSteps),
                             [&]() -> walk::Walk& { return start().walk(); }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalks, ::testing::Range(0, kShards));

// More walks when asked for (QUARZELO_PASEOS, paseo.h).
TEST_F(AccountsWalkTest, RequestedWalks) {
    const std::vector<unsigned> seeds = walk::requestedSeeds(1 + kShards * kWalksPerShard);
    if (seeds.empty())
        GTEST_SKIP() << "QUARZELO_PASEOS is not set";
    EXPECT_EQ(walk::runSeeds(seeds, walk::requestedSteps(kSteps),
                             [&]() -> walk::Walk& { return start().walk(); }),
              0);
}

// A random walk's steps, replayed as a fixed walk on a fresh window, take
// the same course: the same answers to the same boxes, the same failures.
TEST_F(AccountsWalkTest, AReplayTakesTheSameCourse) {
    for (const unsigned seed : {3u, 5u, 40u, 57u}) {
        SCOPED_TRACE(seed);
        walk::Walk& first = start().walk();
        first.run(seed, kSteps);
        const std::vector<Step> steps = first.steps();
        const std::vector<std::string> failures = first.failures();
        walk::Walk& again = start().walk();
        again.replay(steps);
        ASSERT_EQ(again.steps().size(), steps.size());
        for (size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(again.steps()[i].answers, steps[i].answers) << i;
        EXPECT_EQ(again.failures(), failures);
    }
}

// ---- Fixed walks -----------------------------------------------------------------------------

struct Road {
    const char* name; // the test's
    std::vector<Step> steps;
    // Checked after the walk on the company's database and the window.
    std::function<void(AccountsWalk&)> end = {};
};

QString stored(AccountsWalk& w, const char* code, const char* columns) {
    const auto r = w.db(0).rows(QStringLiteral("SELECT %1 FROM MA_CUENTAS WHERE CODIGO = '%2'")
                                    .arg(QLatin1String(columns), QLatin1String(code)));
    if (r.isEmpty())
        return QStringLiteral("<none>");
    QStringList l;
    for (const QVariant& v : r[0])
        l << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    return l.join(u'|');
}

bool showed(AccountsWalk& w, const QString& t) {
    for (const auto& step : w.noticesByStep())
        for (const Notice& n : step)
            if (n.text.startsWith(t))
                return true;
    return false;
}

bool lastRefused(AccountsWalk& w) {
    const auto& n = w.noticesByStep().back();
    return std::any_of(n.begin(), n.end(), isRefusal);
}

QString values(AccountsWalk& w, std::initializer_list<const char*> names) {
    QStringList l;
    for (const char* n : names)
        l << w.now().values.at(n);
    return l.join(u'|');
}

std::vector<Road> roads() {
    const Step load[] = {{"type", "TxtCodigo=110401002"}, {"key", "Tab"}};
    std::vector<Road> r{
        {"RefusedSaveOfANewAccountThenTheNameTyped",
         {{"key", "F2"},
          {"type", "TxtCodigo=110402009"},
          {"key", "Tab"},
          {"type", "CodigoOpcional=X1"},
          {"click", "CmbMP=Cheque"},
          {"key", "F4"},
          {"type", "DESCRIPCION=NUEVA"},
          {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_TRUE(showed(w, QStringLiteral("Debe ingresar el nombre de la cuenta")));
             EXPECT_EQ(stored(w, "110402009", "DESCRIPCION, CodigoOpcional, MedioDePago"),
                       "NUEVA|X1|CH");
         }},
        {"RefusedSaveOfALoadedAccountThenTheMainAccountCleared",
         {load[0],
          load[1],
          {"type", "DESCRIPCION=RETENCIONES EDITADAS"},
          {"click", "CmbMP=Cheque"},
          {"click", "ChkVto"},
          {"type", "CuentaPrincipal=999"},
          {"key", "F4"},
          {"click", "CuentaPrincipal"},
          {"type", "="},
          {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_TRUE(showed(w, QStringLiteral("La cuenta ingresada no existe!")));
             EXPECT_EQ(stored(w, "110401002",
                              "DESCRIPCION, MedioDePago, PideVencimiento, "
                              "IFNULL(CuentaPrincipal, '')"),
                       "RETENCIONES EDITADAS|CH|1|");
         }},
        {"RefusedDeleteThenAnotherFieldAndTheSave",
         {{"type", "TxtCodigo=110401"},
          {"key", "Tab"},
          {"type", "DESCRIPCION=CREDITOS FISCALES EDITADOS"},
          {"key", "F3"},
          {"click", "CodigoOpcional"},
          {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_TRUE(showed(w, QStringLiteral("No se puede eliminar esta cuenta")));
             EXPECT_EQ(stored(w, "110401", "DESCRIPCION"), "CREDITOS FISCALES EDITADOS");
         }},
        {"CodeBoxEnteredAndLeftOnANewAccount",
         {{"key", "F2"},
          {"type", "TxtCodigo=110402009"},
          {"key", "Tab"},
          {"type", "DESCRIPCION=NUEVA"},
          {"type", "CodigoOpcional=N1"},
          {"click", "CmbMP=Cheque"},
          {"click", "TxtCodigo"},
          {"click", "DESCRIPCION"}},
         [](AccountsWalk& w) {
             EXPECT_EQ(values(w, {"DESCRIPCION", "CodigoOpcional", "CmbMP"}), "NUEVA|N1|2");
         }},
        {"CodeBoxEnteredAndLeftOnALoadedAccount",
         {load[0],
          load[1],
          {"type", "DESCRIPCION=RETENCIONES EDITADAS"},
          {"click", "TxtCodigo"},
          {"click", "DESCRIPCION"}},
         [](AccountsWalk& w) { EXPECT_EQ(values(w, {"DESCRIPCION"}), "RETENCIONES EDITADAS"); }},
        {"NewCodeProposedUnderATitleAfterTheNameTyped",
         {{"key", "F2"},
          {"type", "TxtCodigo=110402009"},
          {"key", "Tab"},
          {"type", "DESCRIPCION=NUEVA"},
          {"type", "CodigoOpcional=Q7"},
          {"click", "Combo1=110401"},
          {"key", "Tab"}},
         [](AccountsWalk& w) {
             EXPECT_TRUE(w.now().code().startsWith(u"110401")) << w.now().code().toStdString();
             EXPECT_EQ(values(w, {"DESCRIPCION", "CodigoOpcional"}), "NUEVA|Q7");
         }},
        {"SaveWithNothingChangedKeepsTheCurrency",
         {{"type", "TxtCodigo=110101003"}, {"key", "Tab"}, {"key", "F4"}},
         [](AccountsWalk& w) {
             for (int i = 0; i < 3; ++i)
                 EXPECT_EQ(accountIn(w.db(i), "110101003").value("moneda"), "0002") << i;
         }},
        {"AnotherUsersInsertOfTheNewCodeBeforeTheSave",
         {{"key", "F2"},
          {"type", "TxtCodigo=110102004"},
          {"key", "Tab"},
          {"type", "DESCRIPCION=MIA"},
          {"other", "insert:110102004"},
          {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_EQ(stored(w, "110102004", "DESCRIPCION, BLOQUEO, AJUSTE, INDICE, MedioDePago"),
                       "AJENA BANCO|1|1|3|CH");
             EXPECT_TRUE(lastRefused(w));
         }},
        // The second save stores the row as it was; the other user changes
        // it while the copy's failure is told, after the save.
        {"AnotherUsersChangeAfterASaveOfNothingChanged",
         {{"key", "F2"},
          {"type", "TxtCodigo=110401009"},
          {"key", "Tab"},
          {"type", "DESCRIPCION=NUEVA"},
          {"key", "F4"},
          {"type", "TxtCodigo=110401009"},
          {"key", "Tab"},
          {"other", "box:payment:110401009"},
          {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_FALSE(lastRefused(w));
             EXPECT_EQ(stored(w, "110401009", "MedioDePago"), "EF");
         }},
        {"AnotherUsersChangeOfTheLoadedAccountBeforeTheSave",
         {{"type", "TxtCodigo=110101001"},
          {"key", "Tab"},
          {"other", "name:110101001"},
          {"other", "block:110101001"},
          {"type", "DESCRIPCION=MIA"},
          {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_EQ(stored(w, "110101001", "DESCRIPCION, BLOQUEO"), "CAMBIADA POR OTRO|1");
             EXPECT_TRUE(lastRefused(w));
         }},
        {"AnotherUsersDropOfTheLoadedAccountBeforeTheSaveNotReused",
         {{"type", "TxtCodigo=110101001"},
          {"key", "Tab"},
          {"other", "drop:110101001"},
          {"type", "DESCRIPCION=MIA"},
          {"key", "F4", {vb::vbNo}}},
         [](AccountsWalk& w) {
             EXPECT_EQ(stored(w, "110101001", "DESCRIPCION, DADA_DE_BAJA"),
                       "Caja Moneda Nacional|1");
         }},
        {"AnotherUsersDropOfTheLoadedAccountBeforeTheSaveReused",
         {{"type", "TxtCodigo=110101001"},
          {"key", "Tab"},
          {"other", "drop:110101001"},
          {"type", "DESCRIPCION=MIA"},
          {"key", "F4", {vb::vbYes}}},
         [](AccountsWalk& w) {
             EXPECT_EQ(stored(w, "110101001", "DESCRIPCION, DADA_DE_BAJA"), "MIA|0");
         }},
        {"AnotherUsersPostingBeforeAChangeToATitle",
         {{"type", "TxtCodigo=110401003"},
          {"key", "Tab"},
          {"click", "OptTipoCuenta1"},
          {"other", "posting:110401003"},
          {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_TRUE(lastRefused(w));
             EXPECT_TRUE(showed(w, QStringLiteral("La cuenta no puede cambiarse a Título")));
             EXPECT_EQ(stored(w, "110401003", "TITULO"), "0");
         }},
        {"AnotherUsersLowerLevelBeforeASave",
         {{"type", "TxtCodigo=110401003"},
          {"key", "Tab"},
          {"other", "child:110401003"},
          {"type", "DESCRIPCION=MIA"},
          {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_TRUE(lastRefused(w));
             EXPECT_TRUE(showed(w, QStringLiteral("No puede cambiar el tipo de cuenta")));
             EXPECT_EQ(stored(w, "110401003", "DESCRIPCION"),
                       "Anticipos de Impuesto a las Ganancias");
         }},
        // The title is stored by the window, loaded, and gains an account
        // below it while its delete is asked.
        {"AnotherUsersLowerLevelWhileTheDeleteIsAsked",
         {{"key", "F2"},
          {"type", "TxtCodigo=110403"},
          {"key", "Tab"},
          {"type", "DESCRIPCION=NUEVA"},
          {"click", "OptTipoCuenta1"},
          {"key", "F4"},
          {"type", "TxtCodigo=110403"},
          {"key", "Tab"},
          {"other", "box:child:110403"},
          {"key", "F3", {vb::vbYes}}},
         [](AccountsWalk& w) {
             EXPECT_TRUE(lastRefused(w));
             EXPECT_TRUE(showed(w, QStringLiteral("No se puede eliminar esta cuenta porque posee "
                                                  "un nivel inferior")));
             EXPECT_EQ(stored(w, "110403", "DESCRIPCION, TITULO"), "NUEVA|1");
             EXPECT_EQ(stored(w, "110403001", "DESCRIPCION"), "AJENA HIJA");
         }},
        // Money to its type's end reads back as typed; a date before the
        // server's datetime is refused in its cell, and the save stops there.
        {"AnAmountAtTheMoneyTypesEndIsStoredAsTyped",
         {load[0], load[1], {"cell", "P_LIMITE=922337203685477,5807"}, {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_FALSE(lastRefused(w));
             EXPECT_TRUE(walk::sameAmount(
                 QStringLiteral("922337203685477,5807"),
                 accountIn(w.db(0), QStringLiteral("110401002")).value("p_limite")));
         }},
        {"ADateBeforeTheServersRangeIsRefusedInItsCell",
         {load[0], load[1], {"cell", "P_FECHA_ALTA=31/12/1752"}, {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_TRUE(showed(w, cuentas::MsgValorRango(QStringLiteral("01/01/1753"),
                                                          QStringLiteral("31/12/9999"))));
             EXPECT_FALSE(showed(w, QStringLiteral("Ha ocurrido")));
             EXPECT_EQ(stored(w, "110401002", "IFNULL(P_FECHA_ALTA, '')"), "");
         }},
        // The manual's write another user's change refuses: Cerrar asks
        // whether to give the text up, and the manual closes once it is;
        // its own node, read again, shows the other user's text.
        {"TheManualsCloseAfterAnotherUsersChange",
         {{"type", "TxtCodigo=110101001"},
          {"key", "Tab"},
          {"click", "Tbar:3"},
          {"other", "manual:110101001"},
          {"manual", "type:MIO"},
          {"manual", "close", {vb::vbNo}},
          {"manual", "node:110101001", {vb::vbYes}},
          {"manual", "type:OTRO"},
          {"manual", "close"}},
         [](AccountsWalk& w) {
             EXPECT_TRUE(showed(w, cuentas::MsgCambiadaPorOtro));
             EXPECT_TRUE(showed(w, kAbandon));
             EXPECT_EQ(stored(w, "110101001", "Manual, Manual_Haber"), "OTRO|AJENO");
             EXPECT_EQ(frmMa_ManualCuentas::Instancia(), nullptr);
         }},
        // The other user's distribution comes while the replication's box
        // waits, after the save committed its default centre: both stand.
        {"AnotherUsersDistributionAfterTheSavesCommit",
         {{"key", "F9"},
          {"type", "TxtCodigo=110401009"},
          {"key", "F3"},
          {"key", "Enter"},
          {"click", "ChkCyB"},
          {"key", "Tab"},
          {"click", "Paxtor:BORRAR", {6}},
          {"click", "TreeV:110101001"},
          {"key", "Escape"},
          {"cell", "P_EMAIL=pagos@banco.com.ar"},
          {"click", "Paxtor:GRABAR"},
          {"click", "Tbar:6"},
          {"key", "Backtab"},
          {"click", "chkCCostos"},
          {"click", "Combo1:53"},
          {"click", "TxtCodigo"},
          {"type", "DESCRIPCION=NUEVA"},
          {"other", "box:distribution:5102"},
          {"key", "F4"}},
         [](AccountsWalk& w) {
             EXPECT_EQ(
                 w.db(0)
                     .rows(QStringLiteral("SELECT 1 FROM MA_CUENTASCCOSTO WHERE CODIGO = '5102'"))
                     .size(),
                 2);
         }},
        {"TreeRootClickedWithAnAccountLoaded",
         {load[0], load[1], {"click", "TreeV:"}},
         [](AccountsWalk& w) { EXPECT_FALSE(w.now().existing && w.now().box() == "110401002"); }},
        // The cell's refused value is typed in the step that loads the
        // account; blanks over it are no value, so the root asks nothing.
        {"TreeRootClickedAfterBlanksOverACellTypedAsItsAccountLoaded",
         {load[0],
          load[1],
          {"type", "Codigo=110402001"},
          {"cell", "P_PLAZO_DIAS=40000", {vb::vbYes}},
          {"type", "=  "},
          {"click", "TreeV:"}},
         [](AccountsWalk& w) {
             EXPECT_FALSE(w.now().editing());
             EXPECT_TRUE(w.noticesByStep().back().empty());
         }},
        // The same with a new code taken over a stored account: the cell's
        // value dropped with Escape is the new account's empty one.
        {"TreeRootClickedAfterACellDroppedThatWasTypedAsANewCodeWasTaken",
         {load[0],
          load[1],
          {"type", "TxtCodigo=110401009"},
          {"cell", "P_EMAIL=una.direccion.de.correo.bastante.larga.para.el.campo@banco.com.ar"},
          {"key", "Escape"},
          {"click", "TreeV:"}},
         [](AccountsWalk& w) {
             EXPECT_FALSE(w.now().editing());
             EXPECT_TRUE(w.noticesByStep().back().empty());
         }},
    };
    for (const int answer : {vb::vbNo, vb::vbYes})
        r.push_back({answer == vb::vbNo ? "SaveWithAnotherCodeTypedAnsweredNo"
                                        : "SaveWithAnotherCodeTypedAnsweredYes",
                     {load[0],
                      load[1],
                      {"type", "DESCRIPCION=RETENCIONES EDITADAS"},
                      {"type", "TxtCodigo=110401001"},
                      {"key", "F4", {answer}}},
                     [answer](AccountsWalk& w) {
                         EXPECT_TRUE(showed(w, kAbandon));
                         EXPECT_EQ(w.now().box(), answer == vb::vbNo ? "110401002" : "110401001");
                         EXPECT_EQ(stored(w, "110401002", "DESCRIPCION"),
                                   "Retenciones y Percepciones de I.V.A.");
                     }});
    // CANCELAR gives up a code the window would refuse without judging it.
    for (const int answer : {vb::vbNo, vb::vbYes})
        r.push_back({answer == vb::vbNo ? "CancelWithAWrongCodeTypedAnsweredNo"
                                        : "CancelWithAWrongCodeTypedAnsweredYes",
                     {load[0],
                      load[1],
                      {"type", "DESCRIPCION=RETENCIONES EDITADAS"},
                      {"type", "TxtCodigo=1104031104"},
                      {"key", "F9", {answer}}},
                     [answer](AccountsWalk& w) {
                         EXPECT_FALSE(showed(w, kDigits));
                         EXPECT_TRUE(showed(w, kAbandon));
                         EXPECT_EQ(values(w, {"TxtCodigo", "DESCRIPCION"}),
                                   answer == vb::vbNo ? "1104031104|RETENCIONES EDITADAS" : "|");
                         EXPECT_EQ(w.now().existing, answer == vb::vbNo);
                     }});
    for (const char* button : {"Tbar:2", "Tbar:4"})
        r.push_back({button[5] == '2' ? "AdditionalDataOnACodeTypedAndNotLeft"
                                      : "CostCentresOnACodeTypedAndNotLeft",
                     {load[0], load[1], {"type", "TxtCodigo=110499999"}, {"click", button}},
                     [](AccountsWalk& w) {
                         for (const auto& [window, account] : w.opened())
                             EXPECT_NE(account, "110499999") << window;
                     }});
    return r;
}

class FixedWalks : public AccountsWalkTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(FixedWalks, KeepTheInvariants) {
    const Road road = roads()[GetParam()];
    AccountsWalk& w = start();
    EXPECT_TRUE(w.walk().replay(road.steps)) << w.walk().report();
    if (road.end)
        road.end(w);
}

INSTANTIATE_TEST_SUITE_P(Roads, FixedWalks, ::testing::Range<size_t>(0, roads().size()),
                         [](const auto& i) { return std::string(roads()[i.param].name); });

} // namespace
