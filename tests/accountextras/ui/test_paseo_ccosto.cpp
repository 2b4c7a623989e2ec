// Random and fixed walks over the cost-centre window on the demo company
// (with its group and point-of-sale copies), started as the program starts
// it on its own or from the accounts window on an account, and checked after
// every action against the databases read through connections of the test's
// own:
//   I1 a database changes only through a GRABAR or BORRAR the window reports
//      as done, and stores what the window showed when the key was pressed
//      (every line, under the account shown, the flags on every general row,
//      in every copy); a save or a delete never overwrites what another
//      connection changed since the window read it;
//   I2 a command that shows a refusal or an error changes no database and
//      leaves what was typed as it was; a save's refusal holds for what the
//      window showed;
//   I3 a field's text changes only by the user's typing or choice, by the
//      load of an account or unit the user asked for, or by a reset the user
//      asked for; a load never drops typed lines without asking;
//   I4 no command reported done without its change stored; one box per
//      refusal.

#include "common/db_fixture.h"
#include "common/paseo.h"
#include "common/paseo_demo.h"
#include "common/paseo_fixture.h"
#include "common/paseo_ventana.h"

#include "accountextras/core/distribucion_ccosto.h"
#include "accountextras/ui/frmta_asigccosto.h"
#include "accountextras/ui/relacionadas.h"
#include "accounts/ui/frmma_cuentas.h"
#include "lookup/lib_clscons3.h"
#include "platform/sql/quoting.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/paxtor.h"
#include "platform/vb/msgbox.h"
#include "startup/core/cnstuffcontable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

using CNStuffContable::CuentaActual;
using walk::Change;
using walk::DbReader;
using walk::Notice;
using walk::pick;
using walk::startsWith;
using walk::Step;

namespace {

const QString kAbandon = QStringLiteral("¿Está seguro de abandonar la carga de datos?");
const QString kConfirmDelete = QStringLiteral("Confirma la baja de este registro?");

// Looks a child up by object name and returns null when there is none; callers dereference the
// result directly, so every name passed must exist in the window.
template <typename T> T* control(const QWidget& w, const char* name) {
    return w.findChild<T*>(QLatin1String(name));
}

// A NULL column reads as an empty string, so a NULL cell and a blank one compare equal everywhere
// below.
QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// A blank or NULL flag counts as set; only "0" and "false" in any case count as clear. Examples:
// NULL -> true, "0" -> false, "FALSE" -> false, "1" -> true.
bool isSet(const QVariant& v) {
    const QString t = text(v).trimmed();
    return t.isEmpty() || (t != u"0" && t.compare(u"false", Qt::CaseInsensitive) != 0);
}

// ---- The databases ----------------------------------------------------------------------

// The distributions under their account, and the chart (which the window
// only reads).
const std::vector<walk::Table> kTables = {
    {"MA_CUENTASCCOSTO", "SELECT UPPER(TRIM(CODIGO)), * FROM MA_CUENTASCCOSTO"},
    {"MA_CUENTASCCOSTO_UNEG", "SELECT UPPER(TRIM(CODIGO)), * FROM MA_CUENTASCCOSTO_UNEG"},
    {"MA_CUENTAS", "SELECT UPPER(TRIM(CODIGO)), CODIGO, DESCRIPCION, TITULO FROM MA_CUENTAS"},
};

// The demo company, with the three tables of kTables as the ones the walk watches for changes.
struct Demo : walk::DemoCompany {
    Demo() : DemoCompany(kTables) {}
};

// A share in units of 1/10^5, as the window keeps them.
std::optional<qint64> share(const QString& t) {
    // The text is parsed by the window's own ccosto::LeePorcentaje, so the test and the window
    // agree on what a typed share is worth; nullopt marks text that is not a share.
    return ccosto::LeePorcentaje(t);
}

qint64 shareOf(const QVariant& stored) {
    return qint64(std::llround(stored.toDouble() * 100000.0));
}

// One distribution as stored: centre -> share, and the flags rows.
QString asText(const std::map<QString, qint64>& lines) {
    // The map iterates in centre order, so equal distributions give equal text, e.g.
    // "0101=7000000,0102=3000000".
    QStringList l;
    for (const auto& [c, s] : lines)
        l << c + u'=' + QString::number(s);
    return l.join(u',');
}

// What storedIn reads for one account and one unit (an empty unit for the general distribution).
struct Stored {
    std::map<QString, qint64> lines;
    bool flagsRow = false; // the general row of no centre
    QStringList flags;     // "pide|variable" of every general row
    int general = 0;       // general rows, the flags row included
    int units = 0;         // the account's unit rows, every unit
    // Lines, then the flags of every general row, then " +row" when the row of no centre exists.
    QString asText() const {
        return ::asText(lines) + QStringLiteral(" flags ") + flags.join(u',') +
               (flagsRow ? QStringLiteral(" +row") : QString());
    }
};

// Reads the general rows in CCOSTO order; each one adds to general and gives its flags. Lines come
// from the general table only when no unit is asked for, and otherwise from the unit table's rows
// of that unit. Centres are upper-cased so they match the keys Shown::lines gives.
Stored storedIn(DbReader& db, const QString& account, const QString& unit) {
    Stored s;
    const QString a = sqltext::literal(account);
    for (const QVariantList& r :
         db.rows(QStringLiteral("SELECT TRIM(CCOSTO), PORCENTAJE, PideConfirmacion, "
                                "VariablePorUD FROM MA_CUENTASCCOSTO WHERE TRIM(CODIGO) = ") +
                 a + QStringLiteral(" ORDER BY CCOSTO"))) {
        // Every general row is counted and gives its flags, the row of no centre included, so a
        // delete that keeps only that row still shows its flags.
        ++s.general;
        s.flags << QStringLiteral("%1|%2").arg(int(isSet(r[2]))).arg(int(isSet(r[3])));
        // A blank centre is the flags row and never a line.
        if (text(r[0]).isEmpty())
            s.flagsRow = true;
        else if (unit.isEmpty())
            s.lines[text(r[0]).toUpper()] = shareOf(r[1]);
    }
    // Every unit row of the account is counted in units, whatever its unit, because the flags-row
    // rule in checkDone depends on whether any unit line is left.
    for (const QVariantList& r :
         db.rows(QStringLiteral("SELECT TRIM(CCOSTO), PORCENTAJE, TRIM(UNEGOCIO) FROM "
                                "MA_CUENTASCCOSTO_UNEG WHERE TRIM(CODIGO) = ") +
                 a)) {
        ++s.units;
        if (!unit.isEmpty() && text(r[2]) == unit)
            s.lines[text(r[0]).toUpper()] = shareOf(r[1]);
    }
    return s;
}

// The rows of one account in one table, whole, as text.
QStringList rowsOf(DbReader& db, const char* table, const QString& account,
                   const QString& unit = QString()) {
    // Every column of every row, NULL written as "<null>", cells joined with '|'. The list is
    // sorted, so two databases holding the same rows in another order compare equal.
    QStringList l;
    QString sql =
        QStringLiteral("SELECT * FROM %1 WHERE TRIM(CODIGO) = ").arg(QLatin1String(table)) +
        sqltext::literal(account);
    // With a unit the rows are narrowed to it; without one every row of the account is taken.
    if (!unit.isEmpty())
        sql += QStringLiteral(" AND TRIM(UNEGOCIO) = ") + sqltext::literal(unit);
    for (const QVariantList& r : db.rows(sql)) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        l << cells.join(u'|');
    }
    l.sort();
    return l;
}

// ---- What the window shows --------------------------------------------------------------

using Values = std::map<std::string, QString>;

// A snapshot of the window after one step, from which the checks compare before and after.
struct Shown {
    QString box, description, account;
    // The two check boxes as shown; values() writes them as "1" or "0".
    bool variable = false, pide = false;
    // The unit list's index; 0 is the general distribution, and unitCode stays empty for it.
    int unit = 0;
    QString unitCode;
    // Grid row -> centre, description, share (row 0 unused).
    std::vector<std::array<QString, 3>> cells;
    // The grid's current cell, used when a lookup fills a row but no box was open.
    int row = 0, col = 0; // the grid's current cell
    // The edit box over a grid cell, whether shown, the cell it lies over and its text.
    bool open = false;
    int openRow = -1, openCol = -1;
    QString openText;
    bool editing = false, isNew = false;
    // The window's counters of loads, accounts shown and resets; a step that moves one of them did
    // that thing.
    int loads = 0, shows = 0, resets = 0;
    // The name focusName gives, empty when the focus is on no watched control.
    std::string focus;
    // Whether the toolbar had GRABAR and BORRAR enabled.
    bool save = false, erase = false;

    // Fields keyed by control name, and grid cells keyed "row.column" with columns 1 to 3, as the
    // grid numbers them. Empty cells are left out, so an emptied cell and a missing row compare
    // the same.
    Values values() const {
        Values v{{"txtCuenta", box},
                 {"ChkVariable", variable ? "1" : "0"},
                 {"ChkPideConf", pide ? "1" : "0"},
                 {"CmbUnegocio", QString::number(unit)}};
        // Index c maps to grid column c + 1: centre 1, description 2, share 3.
        for (size_t r = 1; r < cells.size(); ++r)
            for (int c = 0; c < 3; ++c)
                if (!cells[r][size_t(c)].isEmpty())
                    v[std::to_string(r) + '.' +
                      std::to_string(c == 0   ? 1
                                     : c == 1 ? 2
                                              : 3)] = cells[r][size_t(c)];
        // An open box shows its text over the cell.
        if (open && openRow > 0 && (openCol == 1 || openCol == 3)) {
            const std::string k = std::to_string(openRow) + '.' + std::to_string(openCol);
            if (openText.isEmpty())
                v.erase(k);
            else
                v[k] = openText;
        }
        return v;
    }
    // The values as the open box's commit leaves them: a line whose centre
    // is blank holds nothing.
    Values committed() const {
        // Removes all three keys of every row whose centre is blank. Example: row 2 showing only
        // share "20" loses 2.1, 2.2 and 2.3, because the window keeps no line without a centre.
        Values v = values();
        for (size_t r = 1; r < cells.size(); ++r) {
            const std::string row = std::to_string(r) + '.';
            if (v.count(row + '1') && !v.at(row + '1').trimmed().isEmpty())
                continue;
            for (const char c : {'1', '2', '3'})
                v.erase(row + c);
        }
        return v;
    }
    // The lines as shown, the open box's text over its cell: centre ->
    // share text, in row order; a repeated centre comes twice.
    std::vector<std::pair<QString, QString>> lines() const {
        // Centres are trimmed and upper-cased and rows with a blank centre are skipped. Repeats
        // are kept so refusalFor can find them; the share text is kept raw for LeePorcentaje.
        std::vector<std::pair<QString, QString>> l;
        for (size_t r = 1; r < cells.size(); ++r) {
            // The open box's text stands in for the cell it lies over, because a save reads it as
            // that cell's value.
            const bool here = open && openRow == int(r);
            const QString c = (here && openCol == 1 ? openText : cells[r][0]).trimmed();
            const QString p = (here && openCol == 3 ? openText : cells[r][2]).trimmed();
            if (!c.isEmpty())
                l.push_back({c.toUpper(), p});
        }
        return l;
    }
};

// The named controls are tested first, so one of them lying inside the grid is reported by its own
// name rather than as FGCCosto; any other widget inside the grid counts as the grid.
std::string focusName(const Frmta_asigccosto& w) {
    const QWidget* f = QApplication::focusWidget();
    if (!f)
        return {};
    for (const char* n :
         {"txtCuenta", "BrwTxt", "CmbUnegocio", "ChkVariable", "ChkPideConf", "MSHFlexGrid1"})
        if (f == w.findChild<QWidget*>(QLatin1String(n)))
            return n;
    const auto* grid = control<FlexGrid>(w, "FGCCosto");
    if (f == grid || grid->isAncestorOf(f))
        return "FGCCosto";
    return {};
}

// Reads every watched control and counter of the window into a Shown.
Shown shown(const Frmta_asigccosto& w) {
    Shown s;
    s.box = control<QLineEdit>(w, "txtCuenta")->text();
    s.description = control<QLabel>(w, "lblDescripcion")->text();
    s.account = w.cuenta();
    s.variable = control<QCheckBox>(w, "ChkVariable")->isChecked();
    s.pide = control<QCheckBox>(w, "ChkPideConf")->isChecked();
    const auto* units = control<QComboBox>(w, "CmbUnegocio");
    s.unit = units->currentIndex();
    // The unit code is the list item's data; index 0, the general distribution, has no code.
    s.unitCode = s.unit > 0 ? units->currentData().toString() : QString();
    const auto* grid = control<FlexGrid>(w, "FGCCosto");
    // At least one element, so row 0 exists even when the grid reports no rows.
    s.cells.resize(size_t(std::max(grid->Rows(), 1)));
    // Rows from 1 only: row 0 of the grid is not a line.
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c = 1; c <= 3; ++c)
            s.cells[size_t(r)][size_t(c - 1)] = grid->TextMatrix(r, c);
    s.row = grid->Row();
    s.col = grid->Col();
    const auto* box = control<QLineEdit>(w, "BrwTxt");
    // Only a visible box is open; its text and cell are read only then.
    s.open = box->isVisible();
    if (s.open) {
        s.openText = box->text();
        // The box lies over the cell it edits.
        const QModelIndex i =
            grid->indexAt(grid->viewport()->mapFrom(box->parentWidget(), box->geometry().center()));
        // When the centre falls on no cell, the grid's current cell is taken as the one the box
        // edits.
        s.openRow = i.isValid() ? i.row() : grid->Row();
        s.openCol = i.isValid() ? i.column() : grid->Col();
    }
    s.editing = w.enEdicion();
    s.isNew = w.esNuevo();
    s.loads = w.cargas();
    s.shows = w.cuentasMostradas();
    s.resets = w.reinicios();
    s.focus = focusName(w);
    // The toolbar's GRABAR and BORRAR states, as the window set them.
    const Paxtor* bar = control<Paxtor>(w, "Paxtor1");
    s.save = bar->estado(Paxtor::EstadoGrabar);
    s.erase = bar->estado(Paxtor::EstadoBorrar);
    return s;
}

// ---- The rules a save applies, for what the window showed -------------------------------

const std::set<QString> kCentres{"0101", "0102", "0201", "0202"};
// The demo chart's detail centres, then its title centres; a code in neither set counts as
// unknown.
const std::set<QString> kTitleCentres{"0100", "0200"};

// The refusal a save must give for the lines shown (empty: none).
QString refusalFor(const Shown& s) {
    // The lines are checked in order, and the first failing line decides: title, unknown,
    // repeated, then a share out of 0..10000000. Example: 0101=80 and 0102=30 pass each line but
    // total 11000000, giving MsgSumaPorcentajes. With the confirmation box ticked, 0101=70 alone
    // gives MsgSumaIncompleta.
    std::set<QString> seen;
    qint64 total = 0;
    bool any = false;
    for (const auto& [c, p] : s.lines()) {
        if (kTitleCentres.count(c))
            return ccosto::MsgCentroTitulo;
        if (!kCentres.count(c))
            return ccosto::MsgCentroInexistente;
        // The set's insert reports a centre already seen; lines() upper-cases, so "0101" and a
        // lower-case twin count as one centre.
        if (!seen.insert(c).second)
            return ccosto::MsgCentroRepetido;
        const std::optional<qint64> v = share(p);
        // Text LeePorcentaje cannot read, such as "AB", is a range refusal, like "-1" or "100,01".
        if (!v || *v < 0 || *v > 10000000)
            return ccosto::MsgRangoPorcentaje;
        total += *v;
        any = true;
    }
    if (total < 0 || total > 10000000)
        return ccosto::MsgSumaPorcentajes;
    // A distribution with no line passes even when completion is asked, because any stays false.
    if (s.pide && any && total != 10000000)
        return ccosto::MsgSumaIncompleta;
    return QString();
}

// A refusal the account itself, or another user's change, may give instead.
bool isAccountRefusal(const QString& t) {
    // Refusals due to the account or to another connection's change, not to the lines; a save may
    // give one of these in place of the line refusal.
    return t == ccosto::MsgCuentaInexistente || t == ccosto::MsgCuentaTitulo ||
           t == ccosto::MsgSinCuenta || t == ccosto::MsgDistribucionCambiada;
}

// A refusal is an OK-only message: the low three bits of the style select the buttons. The message
// about the point-of-sale connection is left out, so it never counts as a refusal.
bool isRefusal(const Notice& n) {
    return n.kind == Notice::Message && (n.style & 7) == vb::vbOKOnly &&
           !n.text.startsWith(u"No se pudo conectar al Punto");
}

// Bits 0x70 of the style select the icon; a critical icon marks an error.
bool isError(const Notice& n) {
    return n.kind == Notice::Message && (n.style & 0x70) == vb::vbCritical;
}

// ---- The walk over one window -----------------------------------------------------------

// What the user types: accounts with and without a distribution, titles,
// unknown and partial codes; centres, titles, unknown and partial centres;
// shares in range, out of range, with decimals, not numbers.
const char* const kAccounts[] = {"520101001", "530101001", "520101002", "530101002", "110101001",
                                 "5201",      "530101",    "999999999", "52010100",  ""};
// Detail centres, a title centre, an unknown one, a partial one and an empty one.
const char* const kCentreCodes[] = {"0101", "0102", "0201", "0202", "0100", "0999", "01", ""};
// Shares in range, "100,01" and "-1" out of range, decimals written with a comma, and "AB", which
// is not a number.
const char* const kShares[] = {"70", "30",       "100", "0",      "50", "12,5",
                               "80", "33,33333", "20",  "100,01", "-1", "AB"};
// Each name selects one branch of other().
const char* const kOtherOps[] = {"insert", "update", "delete", "flags", "unit", "account"};
// Names for walk::pressKey; the function keys stand for toolbar commands where walk::barKeyOf maps
// them.
const char* const kKeys[] = {"Tab", "Backtab", "Enter", "Escape", "Up", "Down",
                             "F2",  "F3",      "F4",    "F6",     "F9"};
// Toolbar button keys, looked up in Paxtor::Claves() to read whether each is enabled.
const char* const kBarKeys[] = {"NUEVO", "BORRAR", "GRABAR", "CONSULTAR", "CANCELAR"};

// Drives one cost-centre window through a walk::Walk. Each step's effect is snapshotted into Shown
// and checked against the databases read through dbs_. typed_, base_ and the loaded maps carry
// what the user typed and what the window read from one step to the next.
class CostCentreWalk {
public:
    // last_ is set before actions() because the conditions it builds read last_. The before hook
    // captures the stored distribution just ahead of each toolbar command, so checkDone can tell
    // another connection's change from the command's own.
    CostCentreWalk(Frmta_asigccosto& w, FrmMA_CUENTAS* accounts, const Demo& demo)
        : w_(&w), accounts_(accounts), demo_(demo),
          dbs_(demo.databases(), demo.snapshots, kTables) {
        last_ = shown(*w_);
        base_ = last_.values();
        // The window's first load counts as a read with flags, so a later save can be checked
        // against what it read.
        noteLoad(last_, true);
        walk_ = std::make_unique<walk::Walk>(actions());
        walk_->before = [this](const Step& s) {
            if (command(s) && !last_.account.isEmpty())
                storedBefore_ = storedIn(dbs_[0], last_.account, last_.unitCode);
        };
        walk_->after = [this](const Step& s) { check(s); };
    }

    walk::Walk& walk() { return *walk_; }
    const Shown& now() const { return last_; }
    DbReader& db(int i) { return dbs_[size_t(i)]; }
    const std::vector<std::vector<Notice>>& noticesByStep() const { return noticesByStep_; }

private:
    FlexGrid* grid() const { return control<FlexGrid>(*w_, "FGCCosto"); }
    QLineEdit* accountBox() const { return control<QLineEdit>(*w_, "txtCuenta"); }
    // A control counts as usable only when it exists, is enabled and is visible; the named
    // overload throws naming the control instead of acting on it.
    static bool usable(const QWidget* c) { return c && c->isEnabled() && c->isVisible(); }
    QWidget* usable(const std::string& name, QWidget* c) const {
        if (!usable(c))
            throw std::runtime_error(name + " is not there to use");
        return c;
    }

    // ---- Actions ----
    std::vector<walk::Action> actions() {
        // Each action pairs a condition under which it may be chosen (empty where it may always
        // be), a chooser of its parameter and the code that performs it. Cell typing needs the
        // window editing, as last_ saw it after the previous step.
        std::vector<walk::Action> a{
            {"account", [this] { return usable(accountBox()); },
             [](std::mt19937& g) { return std::string(pick(kAccounts, g)); },
             [this](const std::string& p) { typeAccount(p); }, 8},
            {"cell", [this] { return last_.editing; },
             [](std::mt19937& g) { return chooseCell(g); },
             [this](const std::string& p) { typeInCell(p, false); }, 14},
            {"cellEnter", [this] { return last_.editing; },
             [](std::mt19937& g) { return chooseCell(g); },
             [this](const std::string& p) { typeInCell(p, true); }, 22},
            {"type", [this] { return QApplication::focusWidget() != nullptr; },
             [](std::mt19937& g) {
                 // Half the time a share, half the time a centre code, typed wherever the focus
                 // is.
                 return std::string(g() % 2 ? pick(kShares, g) : pick(kCentreCodes, g));
             },
             // Each character goes where the focus is then.
             [](const std::string& p) {
                 // Focus is read again before each character, so a character that moves the focus
                 // sends the next ones elsewhere.
                 for (const QChar ch : QString::fromStdString(p))
                     if (QWidget* f = QApplication::focusWidget())
                         QTest::keyClicks(f, QString(ch));
             },
             4},
            {"key",
             {},
             [](std::mt19937& g) { return std::string(pick(kKeys, g)); },
             [this](const std::string& p) { key(p); },
             22},
            {"click",
             {},
             [this](std::mt19937& g) { return chooseClick(g); },
             [this](const std::string& p) { click(p); },
             20},
            {"right",
             [this] { return usable(accountBox()) || usable(control<QLineEdit>(*w_, "BrwTxt")); },
             [this](std::mt19937&) {
                 // The open edit box is preferred; otherwise the account box is clicked.
                 return std::string(usable(control<QLineEdit>(*w_, "BrwTxt")) ? "BrwTxt"
                                                                              : "txtCuenta");
             },
             [this](const std::string& p) {
                 QTest::mouseClick(usable(p, w_->findChild<QWidget*>(QString::fromStdString(p))),
                                   Qt::RightButton);
             },
             3},
            {"other", [this] { return !otherAccount().isEmpty(); },
             [](std::mt19937& g) { return std::string(pick(kOtherOps, g)); },
             [this](const std::string& p) { other(p); }, 6},
        };
        // Reopening goes through the accounts window, so it exists only in walks started from
        // there.
        if (accounts_)
            a.push_back({"reopen",
                         {},
                         [](std::mt19937& g) { return std::string(pick(kAccounts, g)); },
                         [this](const std::string& p) { reopen(p); },
                         2});
        // The action list the Walk draws from, reopen included only when an accounts window
        // exists.
        return a;
    }

    // "row.column=value": rows 1 to 4, the centre or the share column.
    static std::string chooseCell(std::mt19937& g) {
        // Example results: "3.1=0201" or "2.3=12,5". Rows 1 to 4 may go past the grid's rows;
        // clickCell then throws.
        const int row = 1 + int(g() % 4);
        const bool centre = g() % 2;
        return std::to_string(row) + (centre ? ".1=" : ".3=") +
               (centre ? pick(kCentreCodes, g) : pick(kShares, g));
    }

    // Click, Home and Shift+End select the whole text so typing replaces it; for an empty code,
    // Backspace clears the selection and nothing is typed.
    void typeAccount(const std::string& p) {
        QLineEdit* box = static_cast<QLineEdit*>(usable("txtCuenta", accountBox()));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        if (p.empty())
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromStdString(p));
    }

    // The cell is scrolled into view before its centre is clicked, because visualRect of a hidden
    // cell lies outside the viewport.
    void clickCell(int row, int column) {
        FlexGrid* g = static_cast<FlexGrid*>(usable("FGCCosto", grid()));
        if (row >= g->Rows())
            throw std::runtime_error("the grid has no row " + std::to_string(row));
        const QModelIndex i = g->model()->index(row, column);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }

    // The cell clicked, the value typed over it (the first key opens the
    // box; none: Backspace opens it empty), and Enter when asked.
    void typeInCell(const std::string& p, bool enter) {
        // Parses "row.column=value": "2.3=20" gives row 2, column 3 and "20"; only one digit of
        // column is read.
        const int row = std::stoi(p.substr(0, p.find('.')));
        const int column = std::stoi(p.substr(p.find('.') + 1, 1));
        const QString value = QString::fromStdString(p.substr(p.find('=') + 1));
        // Notices are counted before the click: a new one means the cell left behind refused or
        // asked, and typing over that box would answer it.
        const size_t before = walk_->notices().size();
        clickCell(row, column);
        // A box the click gave (the cell left refused nothing) ends the typing.
        if (walk_->notices().size() != before)
            return;
        QLineEdit* box = control<QLineEdit>(*w_, "BrwTxt");
        // A box that opened with the focus has all its text selected, so the value replaces it; an
        // empty value is a Backspace over the selection.
        if (box->isVisible() && QApplication::focusWidget() == box) {
            box->selectAll();
            if (value.isEmpty())
                QTest::keyClick(box, Qt::Key_Backspace);
        } else if (QWidget* f = QApplication::focusWidget()) {
            if (value.isEmpty())
                QTest::keyClick(f, Qt::Key_Backspace);
        }
        // One character at a time to whatever has the focus, so the first key can open the box and
        // the rest land in it.
        for (const QChar ch : value)
            if (QWidget* f = QApplication::focusWidget())
                QTest::keyClicks(f, QString(ch));
        // Enter commits the box, which the cellEnter action uses.
        if (enter)
            if (QWidget* f = QApplication::focusWidget())
                QTest::keyClick(f, Qt::Key_Return);
    }

    void key(const std::string& p) { walk::pressKey(w_, p); }

    // Candidates come only from controls usable now. The unit list gets two random indices and the
    // grid three random cells in rows 1 to 4, columns 1 to 3. The side list gets a row from 1,
    // skipping row 0.
    std::string chooseClick(std::mt19937& g) const {
        std::vector<std::string> d;
        for (const char* n : {"txtCuenta", "ChkVariable", "ChkPideConf"})
            if (usable(w_->findChild<QWidget*>(QLatin1String(n))))
                d.push_back(n);
        if (const auto* l = control<QComboBox>(*w_, "CmbUnegocio"); usable(l))
            for (int i = 0; i < 2; ++i)
                d.push_back("CmbUnegocio:" + std::to_string(g() % unsigned(l->count())));
        if (usable(grid()))
            for (int i = 0; i < 3; ++i)
                d.push_back("FGCCosto:" + std::to_string(1 + g() % 4) + '.' +
                            std::to_string(1 + g() % 3));
        if (const auto* list = control<FlexGrid>(*w_, "MSHFlexGrid1");
            usable(list) && list->Rows() > 1)
            d.push_back("MSHFlexGrid1:" + std::to_string(1 + g() % unsigned(list->Rows() - 1)));
        const Paxtor* bar = control<Paxtor>(*w_, "Paxtor1");
        for (const char* k : kBarKeys)
            if (bar->estado(Paxtor::Estado(Paxtor::Claves().indexOf(k) + 1)))
                d.push_back(std::string("Paxtor:") + k);
        return d[g() % d.size()];
    }

    // The parameter is "control" or "control:argument"; the part before ':' selects how the click
    // is made.
    void click(const std::string& p) {
        const size_t sep = p.find(':');
        const std::string n = p.substr(0, sep);
        const std::string arg = sep == std::string::npos ? std::string() : p.substr(sep + 1);
        if (n == "Paxtor")
            return QTest::mouseClick(
                usable(p, control<Paxtor>(*w_, "Paxtor1")->boton(QString::fromStdString(arg))),
                Qt::LeftButton);
        if (n == "FGCCosto")
            return clickCell(std::stoi(arg.substr(0, arg.find('.'))),
                             std::stoi(arg.substr(arg.find('.') + 1)));
        // A side-list row is taken with a double click, after the row is checked to exist and
        // scrolled into view.
        if (n == "MSHFlexGrid1") {
            auto* list = static_cast<FlexGrid*>(usable(n, control<FlexGrid>(*w_, n.c_str())));
            const int row = std::stoi(arg);
            if (row >= list->Rows())
                throw std::runtime_error("the list has no row " + arg);
            const QModelIndex i = list->model()->index(row, 0);
            list->scrollTo(i);
            return QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualRect(i).center());
        }
        if (n == "CmbUnegocio")
            return chooseInList(
                static_cast<QComboBox*>(usable(n, control<QComboBox>(*w_, "CmbUnegocio"))),
                std::stoi(arg));
        QWidget* c = usable(n, w_->findChild<QWidget*>(QString::fromStdString(n)));
        // A check box is clicked 8 pixels from its left edge at mid-height, where its indicator is
        // drawn, rather than at its centre.
        if (qobject_cast<QCheckBox*>(c))
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(8, c->height() / 2));
        else
            QTest::mouseClick(c, Qt::LeftButton);
    }

    // The click opens the popup. An item is chosen only when the index is valid, the popup is
    // shown and the click gave no notice, since a notice means the window refused or asked first.
    void chooseInList(QComboBox* l, int i) {
        const size_t notices = walk_->notices().size();
        QTest::mouseClick(l, Qt::LeftButton);
        QAbstractItemView* v = l->view();
        if (i >= 0 && i < l->count() && v->isVisible() && walk_->notices().size() == notices) {
            const QModelIndex item = v->model()->index(i, l->modelColumn());
            v->scrollTo(item);
            // Setting the current item and pressing Return selects it through the popup, as a
            // user's choice would.
            v->setCurrentIndex(item);
            QTest::keyClick(v, Qt::Key_Return);
        }
        // A popup still open, whether nothing was chosen or the choice was refused, is closed with
        // Escape.
        if (v->isVisible())
            QTest::keyClick(v, Qt::Key_Escape);
    }

    // The accounts window on another code, and its side toolbar's cost
    // centres.
    void reopen(const std::string& code) {
        // The accounts window is made active first, so the keys reach its code box rather than the
        // cost-centre window.
        QApplication::setActiveWindow(accounts_);
        (void)QTest::qWaitForWindowActive(accounts_);
        auto* box = accounts_->findChild<QLineEdit*>(QStringLiteral("TxtCodigo"));
        // A code box not usable means that window is editing; CANCELAR is tried once, and if the
        // box is still not usable nothing is reopened.
        if (!usable(box)) {
            // Editing there: the user gives it up first.
            accounts_->Paxtor1_ButtonClick(QStringLiteral("CANCELAR"));
            if (!usable(box))
                return;
        }
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
        // The old code is selected and erased before the new one is typed, so the codes never
        // join.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromStdString(code));
        const size_t notices = walk_->notices().size();
        QTest::keyClick(box, Qt::Key_Tab);
        // A code the accounts window refused there opens nothing.
        if (walk_->notices().size() != notices)
            return;
        // Toolbar button 4 is the one start() also uses to open the cost-centre window on the
        // account.
        auto* tbar = accounts_->findChild<QToolBar*>(QStringLiteral("Tbar"));
        if (QWidget* b = tbar->widgetForAction(accounts_->BotonTbar(4)); usable(b))
            QTest::mouseClick(b, Qt::LeftButton);
        // The account the accounts window now holds.
        reopened_ = CuentaActual.trimmed();
    }

    // The account another connection works on: the one shown or typed.
    QString otherAccount() const {
        // The account shown, else the one typed. Only 9-character codes count, the length of the
        // full account codes used here, so partial codes such as "5201" disable the action.
        const QString a = !last_.account.isEmpty() ? last_.account : last_.box.trimmed();
        return a.size() == 9 ? a : QString();
    }

    // Another connection's change to the distribution shown, its flags or
    // its account.
    void other(const std::string& op) {
        // Writes straight to the company database through the demo's own connection, as another
        // user would; the window's connection does not see it until it reads again.
        const QString a = sqltext::literal(otherAccount());
        const QString unit = last_.unitCode;
        const QString table = unit.isEmpty() ? QStringLiteral("MA_CUENTASCCOSTO")
                                             : QStringLiteral("MA_CUENTASCCOSTO_UNEG");
        // General rows with a centre of one space are left out, so the flags row keeps its flags;
        // with a unit selected, only that unit's rows are touched.
        const QString where =
            QStringLiteral(" WHERE CODIGO = ") + a +
            (unit.isEmpty() ? QStringLiteral(" AND CCOSTO <> ' '")
                            : QStringLiteral(" AND UNEGOCIO = ") + sqltext::literal(unit));
        QString sql;
        if (op == "insert") {
            // A centre the distribution does not have yet.
            QString free;
            // The first detail centre in set order (0101, 0102, 0201, 0202) that has no row gets a
            // 5% line; with all four taken, nothing is done.
            for (const QString& c : kCentres)
                if (demo_.company
                        .rows(QStringLiteral("SELECT 1 FROM ") + table + where +
                              QStringLiteral(" AND CCOSTO = ") + sqltext::literal(c))
                        .isEmpty()) {
                    free = c;
                    break;
                }
            if (free.isEmpty())
                return;
            sql = unit.isEmpty()
                      ? QStringLiteral("INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, "
                                       "FECHAHORA_MODIFICACION, PideConfirmacion, VariablePorUD) "
                                       "VALUES (%1, %2, 5, '2024-03-15 10:00:00', 0, 0)")
                            .arg(a, sqltext::literal(free))
                      : QStringLiteral("INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, UNEGOCIO, "
                                       "CCOSTO, PORCENTAJE) VALUES (%1, %2, %3, 5)")
                            .arg(a, sqltext::literal(unit), sqltext::literal(free));
        } else if (op == "update") {
            // Halves every share: 0101=70 and 0102=30 become 35 and 15, as
            // AnotherUsersSaveBeforeF4 expects.
            sql = QStringLiteral("UPDATE ") + table +
                  QStringLiteral(" SET PORCENTAJE = PORCENTAJE / 2") + where;
        } else if (op == "delete") {
            // Removes the line with the lowest centre.
            sql = QStringLiteral("DELETE FROM ") + table + where +
                  QStringLiteral(" AND CCOSTO = (SELECT MIN(CCOSTO) FROM ") + table + where + u')';
        } else if (op == "flags") {
            // On every general row of the account, flags row included: the confirmation flag
            // toggles, with NULL counting as 1 and so becoming 0, and the per-unit flag is set.
            sql = QStringLiteral("UPDATE MA_CUENTASCCOSTO SET PideConfirmacion = 1 - "
                                 "IFNULL(PideConfirmacion, 1), VariablePorUD = 1 WHERE CODIGO = ") +
                  a;
        } else if (op == "unit") {
            // Adds unit 0002's 0202 line at 40%, or leaves things as they are when that row
            // exists.
            sql = QStringLiteral("INSERT OR IGNORE INTO MA_CUENTASCCOSTO_UNEG (CODIGO, UNEGOCIO, "
                                 "CCOSTO, PORCENTAJE) VALUES (%1, '0002', '0202', 40)")
                      .arg(a);
        } else {
            // Removes the account from the chart; the window's later save meets an account that is
            // gone.
            sql = QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = ") + a;
        }
        demo_.company.tryExec(sql);
    }

    // ---- Checks ----
    static std::optional<QString> command(const Step& s) {
        // Only toolbar commands, given by a function key or a toolbar click, are commands; the
        // click's name follows the 7 characters of "Paxtor:".
        if (s.action == "key")
            return walk::barKeyOf(s.param);
        if (s.action == "click" && startsWith(s.param, "Paxtor:"))
            return QString::fromStdString(s.param.substr(7));
        return std::nullopt;
    }

    // True when any notice of the current step showed text t and was answered with answer.
    bool answered(const QString& t, int answer) const {
        const auto& n = walk_->notices();
        return std::any_of(n.begin(), n.end(),
                           [&](const Notice& x) { return x.text == t && x.answer == answer; });
    }

    // What the window read of the databases when it loaded: the
    // distribution (account and unit) and, when it showed the account, its
    // flags. The step a load ran in saw no other connection act.
    void noteLoad(const Shown& s, bool flags) {
        if (s.account.isEmpty())
            return;
        const Stored st = storedIn(dbs_[0], s.account, s.unitCode);
        loadedLines_[s.account + u'|' + s.unitCode] = st.lines;
        if (flags)
            loadedFlags_[s.account] = st.flags;
    }

    void check(const Step& s) {
        // A lookup or a box takes the activation with it: the user comes back.
        if (QApplication::activeWindow() != w_) {
            w_->activateWindow();
            QApplication::setActiveWindow(w_);
            (void)QTest::qWaitForWindowActive(w_);
        }
        const Shown now = shown(*w_);
        const Shown was = last_;
        const std::vector<Notice>& notices = walk_->notices();
        // Each step's notices are kept for showed(), which the fixed walks use after the walk.
        noticesByStep_.push_back(notices);
        const auto fail = [&](const char* i, const QString& m) { walk_->fail(i, m); };
        const auto any = [&](const auto& p) {
            return std::any_of(notices.begin(), notices.end(), p);
        };

        // Changes in the company, group and point-of-sale databases since the previous step, in
        // that order.
        const std::array<std::vector<Change>, 3> changed = dbs_.changed();

        const std::optional<QString> cmd = command(s);
        const int refusals = int(std::count_if(notices.begin(), notices.end(), isRefusal));
        const bool error = any(isError);
        const bool save = cmd == u"GRABAR", erase = cmd == u"BORRAR";
        const bool reset = now.resets != was.resets;
        // Done only when GRABAR or BORRAR left editing and reset the window with no refusal or
        // error box; a delete must also have had its confirmation answered Yes.
        const bool done = (save || erase) && was.editing && !now.editing && reset && !refusals &&
                          !error && (!erase || answered(kConfirmDelete, vb::vbYes));
        const QString A = was.account;
        // After a refused or failed command an unexpected change breaks I2; otherwise it breaks
        // I3.
        const char* kept = cmd && (refusals || error) ? "I2" : "I3";
        const auto context = [&] {
            return QStringLiteral(" (account '%1' -> '%2', box '%3' -> '%4', editing %5 -> %6, "
                                  "unit %7 -> %8)")
                .arg(was.account, now.account, was.box, now.box)
                .arg(was.editing)
                .arg(now.editing)
                .arg(was.unit)
                .arg(now.unit);
        };

        // I1, I2: the databases.
        if (s.action == "other") {
            // Another connection wrote only the company database, so copies 1 and 2 must not
            // change in that step.
            for (size_t i = 1; i < 3; ++i)
                if (!changed[i].empty())
                    fail("I1", QStringLiteral("a copy changed with the company's database: ") +
                                   walk::describe(changed[i]));
        } else if (!done) {
            // Without a command reported done, any change breaks I1, or I2 when the command showed
            // a refusal or an error.
            for (const auto& x : changed)
                if (!x.empty())
                    fail(cmd && (refusals || error) ? "I2" : "I1",
                         QStringLiteral("a database changed though no command was reported "
                                        "done: ") +
                             walk::describe(x) + context());
        } else {
            checkDone(was, save, changed);
        }

        // I2: a save's refusal holds for what was shown.
        if (save && was.editing && was.box.trimmed() == was.account) {
            const QString expected = refusalFor(was);
            const bool byAccount = any([](const Notice& x) { return isAccountRefusal(x.text); });
            // A done save of lines the rules refuse, an unwarranted refusal, or the wrong refusal.
            // An account refusal excuses the last two, since it may take the line refusal's place.
            if (done && !expected.isEmpty())
                fail("I1", QStringLiteral("stored a distribution the save must refuse with '") +
                               expected + QStringLiteral("': ") + linesText(was));
            else if (!done && expected.isEmpty() && !byAccount && !error && refusals)
                fail("I2", QStringLiteral("the save was refused though what was shown passes: ") +
                               linesText(was));
            else if (!done && !expected.isEmpty() && !byAccount &&
                     !any([&](const Notice& x) { return x.text == expected; }))
                fail("I2", QStringLiteral("the save refused otherwise than '") + expected +
                               QStringLiteral("' for ") + linesText(was));
        }

        // I4: one box per refusal.
        std::set<QString> told;
        // The same refusal text twice in one step breaks I4; different refusals in one step are
        // allowed.
        for (const Notice& x : notices)
            if (isRefusal(x) && !told.insert(x.text).second)
                fail("I4", QStringLiteral("the refusal '") + x.text +
                               QStringLiteral("' shown twice in one action"));

        // I3: who changed each field.
        const bool lookup = any([](const Notice& x) { return x.kind == Notice::Lookup; });
        const bool chosen =
            any([](const Notice& x) { return x.kind == Notice::Lookup && x.answer >= 0; });
        // A moved counter proves the window loaded, or showed an account, during the step.
        const bool loaded = now.loads != was.loads;
        const bool showedAccount = now.shows != was.shows;
        // The box no longer holds the account shown, so a command acts on what was typed in it.
        const bool edited = was.box.trimmed() != was.account;
        const bool enterInBox = s.action == "key" && s.param == "Enter" && was.focus == "txtCuenta";
        // The side list's account, clicked or taken with Enter.
        const bool list = startsWith(s.param, "MSHFlexGrid1:") ||
                          (s.action == "key" && s.param == "Enter" && was.focus == "MSHFlexGrid1");
        const bool reopened = s.action == "reopen";
        const bool gaveUp = answered(kAbandon, vb::vbYes);
        // The user asked for an account: Enter in its box, a command on an
        // edited box, a lookup's choice, the side list, the accounts window.
        const bool askedAccount =
            enterInBox || (cmd && edited) || chosen || list || reopened || lookup;
        // A reset is asked for by a done command, NUEVO, CANCELAR with the abandon question
        // answered Yes, or reopening.
        const bool askedReset =
            reset && (done || cmd == u"NUEVO" || (cmd == u"CANCELAR" && gaveUp) || reopened);
        // Typed and still differing from what the last load or reset showed:
        // an account's load drops lines and flags, a unit's its lines only.
        const bool unitLoaded = loaded && !showedAccount && now.unit != was.unit;
        QStringList typedData;
        // Typed fields other than the account box and unit list that still differ from base_.
        // After a unit load only grid cells count, since a unit's load keeps the flags.
        // committed() drops lines without a centre, so a centre typed and emptied again is no
        // typed line.
        for (const std::string& k : typed_)
            if (k != "txtCuenta" && k != "CmbUnegocio" &&
                (!unitLoaded || std::isdigit(static_cast<unsigned char>(k[0])))) {
                const Values v = was.committed();
                const QString before = base_.count(k) ? base_.at(k) : QString();
                const QString after = v.count(k) ? v.at(k) : QString();
                if (before != after)
                    typedData << QString::fromStdString(k) + u'=' + after;
            }
        // Loading an account or unit while editing must not drop data that differs from the last
        // load unless the user gave up, a command was done, or a reset was asked for.
        if ((showedAccount || unitLoaded) && was.editing && !typedData.isEmpty() && !gaveUp &&
            !done && !askedReset)
            fail("I3",
                 QStringLiteral("what was typed for ") + was.account +
                     QStringLiteral(" (%1) was dropped without asking").arg(typedData.join(u',')) +
                     context());
        // A refused BORRAR may reset the window, so it is excepted.
        if (reset && !askedReset && !(cmd == u"BORRAR" && refusals))
            fail(kept, QStringLiteral("the window was cleared though nobody asked") + context());

        // Fields this step set itself; any other change must be due to a load or a reset the user
        // asked for.
        const std::set<std::string> own = ownChanges(s, was, now);
        const bool unitChosen = now.unit != was.unit && own.count("CmbUnegocio");
        const Values before = was.values(), after = now.values();
        std::set<std::string> keys;
        for (const auto& [k, v] : before)
            keys.insert(k);
        for (const auto& [k, v] : after)
            keys.insert(k);
        std::set<std::string> set;
        for (const std::string& k : keys) {
            const QString b = before.count(k) ? before.at(k) : QString();
            const QString a = after.count(k) ? after.at(k) : QString();
            if (a == b)
                continue;
            const bool cell = std::isdigit(static_cast<unsigned char>(k[0])) != 0;
            // A change is fine when the step made it, or a reset was asked for, or, by field: the
            // account box takes a lookup's or a list's account, or the account now shown; flags
            // change when an asked-for account is shown; cells change on a load asked for by
            // account, unit or giving up.
            bool fine = own.count(k) || askedReset;
            if (k == "txtCuenta")
                fine = fine || chosen || list || reopened ||
                       (a.trimmed() == now.account && (showedAccount || was.editing));
            else if (k == "ChkVariable" || k == "ChkPideConf")
                fine = fine || (showedAccount && (askedAccount || gaveUp));
            else if (cell)
                fine = fine || (loaded && (askedAccount || unitChosen || gaveUp));
            if (fine) {
                // Only the step's own changes join typed_; a load's values do not.
                if (own.count(k))
                    set.insert(k);
                continue;
            }
            fail(kept, QString::fromStdString(k) + QStringLiteral(" changed from '") + b +
                           QStringLiteral("' to '") + a + u'\'' +
                           (typed_.count(k) ? QStringLiteral(", typed by the user") : QString()) +
                           context());
        }

        // What the window just read is recorded for checkDone; flags only when a whole account was
        // shown or the window reset.
        if (loaded)
            noteLoad(now, showedAccount || reset);
        // A new account or a reset starts a new baseline, with nothing typed over it yet.
        if (showedAccount || reset) {
            typed_.clear();
            base_ = now.values();
        } else if (loaded) {
            // Another unit: its lines are what the user types over now.
            for (auto i = typed_.begin(); i != typed_.end();)
                i = std::isdigit(static_cast<unsigned char>((*i)[0])) ? typed_.erase(i) : ++i;
            const Values v = now.values();
            for (auto i = base_.begin(); i != base_.end();)
                i = std::isdigit(static_cast<unsigned char>(i->first[0])) ? base_.erase(i) : ++i;
            for (const auto& [k, x] : v)
                if (std::isdigit(static_cast<unsigned char>(k[0])))
                    base_[k] = x;
        }
        // Added after the baseline is replaced, so a step's own typing counts even in the step
        // that loaded.
        typed_.insert(set.begin(), set.end());
        last_ = now;
    }

    // The fields the step itself set: the cells of the row it edited (a
    // centre brings its description, an emptied centre empties the line),
    // the account box typed into, the box or list clicked.
    std::set<std::string> ownChanges(const Step& s, const Shown& was, const Shown& now) const {
        // Adds all three keys of row n, since a centre also brings its description, and emptying
        // the centre empties the line.
        std::set<std::string> r;
        const auto row = [&](int n) {
            for (const char* c : {".1", ".2", ".3"})
                r.insert(std::to_string(n) + c);
        };
        // An open box commits into its row when the step moves or saves.
        if (was.open && was.openRow > 0)
            row(was.openRow);
        // Keys and typing may open, move or close the box; rows the box covered before or after
        // the step are the step's own.
        if (s.action == "cell" || s.action == "cellEnter" || s.action == "type" ||
            s.action == "key" || s.action == "right")
            for (int n = 1; n < int(now.cells.size()); ++n)
                if ((now.open && now.openRow == n) || (was.open && was.openRow == n))
                    row(n);
        // The row named in the parameter is the one the cell action clicked and typed.
        if (s.action == "cell" || s.action == "cellEnter")
            row(std::stoi(s.param.substr(0, s.param.find('.'))));
        // A lookup fills its field with the choice, or empties it when
        // cancelled: the account box, or the centre of the current line.
        if (std::any_of(walk_->notices().begin(), walk_->notices().end(),
                        [](const Notice& x) { return x.kind == Notice::Lookup; })) {
            r.insert("txtCuenta");
            row(was.open ? was.openRow : was.row);
        }
        // Typing while the account box has the focus changes it, as the account action does.
        if (s.action == "account" || (s.action == "type" && was.focus == "txtCuenta"))
            r.insert("txtCuenta");
        if (s.action == "click" && (s.param == "ChkVariable" || s.param == "ChkPideConf"))
            r.insert(s.param);
        // A chosen list item, or keys and typing while the list has the focus.
        if (startsWith(s.param, "CmbUnegocio:") ||
            ((s.action == "key" || s.action == "type") && was.focus == "CmbUnegocio"))
            r.insert("CmbUnegocio");
        return r;
    }

    // E.g. "0101=70,0102=20 pide 0", the lines as shown plus the confirmation flag.
    static QString linesText(const Shown& s) {
        QStringList l;
        for (const auto& [c, p] : s.lines())
            l << c + u'=' + p;
        return l.join(u',') + QStringLiteral(" pide ") + QString::number(s.pide);
    }

    // A save or delete reported done on the distribution shown.
    void checkDone(const Shown& was, bool save, const std::array<std::vector<Change>, 3>& changed) {
        const auto fail = [&](const char* i, const QString& m) { walk_->fail(i, m); };
        const QString A = was.account, U = was.unitCode;
        // Every change must be on the account shown, and none on the chart, which the window only
        // reads.
        for (const auto& x : changed)
            for (const Change& y : x)
                if (y.key != A || y.table == u"MA_CUENTAS")
                    fail("I1", QStringLiteral("the command on ") + A +
                                   QStringLiteral(" changed other rows: ") + walk::describe({y}));
        const Stored after = storedIn(dbs_[0], A, U);
        const Stored& before = storedBefore_;
        // Never over another connection's change since the window read it.
        const auto lines = loadedLines_.find(A + u'|' + U);
        const auto flags = loadedFlags_.find(A);
        if (lines != loadedLines_.end() && lines->second != before.lines)
            fail("I1", QStringLiteral("the command on %1 overwrote lines another connection "
                                      "changed after the window read them: read %2, found %3")
                           .arg(A, asText(lines->second), before.asText()));
        if (flags != loadedFlags_.end() && flags->second != before.flags)
            fail("I1", QStringLiteral("the command on %1 overwrote flags another connection "
                                      "changed after the window read them: read %2, found %3")
                           .arg(A, flags->second.join(u','), before.flags.join(u',')));
        // Expected lines come from what was shown; a share that cannot be parsed maps to -1 and so
        // never matches a stored value.
        if (save) {
            std::map<QString, qint64> expected;
            for (const auto& [c, p] : was.lines())
                expected[c] = share(p).value_or(-1);
            if (after.lines != expected)
                fail("I1", QStringLiteral("stored %1 differs from what was shown: %2")
                               .arg(asText(after.lines), linesText(was)));
            // Every general row, the flags row included, must carry the shown flags in
            // "pide|variable" form, e.g. "1|0".
            const QString f = QStringLiteral("%1|%2").arg(int(was.pide)).arg(int(was.variable));
            for (const QString& x : after.flags)
                if (x != f)
                    fail("I1", QStringLiteral("a general row of %1 keeps the flags %2, shown %3")
                                   .arg(A, x, f));
        } else {
            // A done delete leaves no line in the distribution shown, general or of its unit.
            if (!after.lines.empty())
                fail("I4", QStringLiteral("BORRAR reported done but %1 keeps %2")
                               .arg(A, asText(after.lines)));
            // The flags stay as stored.
            if (!before.flags.isEmpty())
                for (const QString& x : after.flags)
                    if (x != before.flags.front())
                        fail("I1", QStringLiteral("the delete changed the flags of %1 from %2 "
                                                  "to %3")
                                       .arg(A, before.flags.front(), x));
        }
        // The account's flags stay while it has unit lines, on a row of no
        // centre when it has no general line; that row goes with the last
        // unit line.
        const bool unitLines = after.units > 0;
        const bool generalLines = after.general > (after.flagsRow ? 1 : 0);
        const bool rule = after.flagsRow == (unitLines && !generalLines);
        const bool ruleBefore =
            before.flagsRow == (before.units > 0 && before.general <= (before.flagsRow ? 1 : 0));
        if (!rule && ruleBefore)
            fail("I1", QStringLiteral("after the command %1 has %2 unit rows, %3 general rows and "
                                      "%4 flags row")
                           .arg(A)
                           .arg(after.units)
                           .arg(after.general)
                           .arg(after.flagsRow ? "a" : "no"));
        // Unit rows with no general row at all would leave the account's flags stored nowhere.
        if (unitLines && after.general == 0 && before.general > 0)
            fail("I1", QStringLiteral("the flags of ") + A +
                           QStringLiteral(" were lost while it keeps unit rows"));
        // The group's copy holds what the company stores of what was written;
        // no point of sale takes these tables.
        if (!changed[2].empty())
            fail("I1", QStringLiteral("the point of sale changed: ") + walk::describe(changed[2]));
        // Only copy 1, the group's, is compared: its rows of the account, and of the unit when one
        // was shown, must equal the company's.
        for (size_t i = 1; i < 2; ++i) {
            const auto same = [&](const char* table, const QString& unit) {
                if (rowsOf(dbs_[0], table, A, unit) != rowsOf(dbs_[i], table, A, unit))
                    fail("I1", QStringLiteral("copy %1 does not hold the company's %2 of %3")
                                   .arg(i)
                                   .arg(QLatin1String(table), A));
            };
            same("MA_CUENTASCCOSTO", QString());
            if (!U.isEmpty())
                same("MA_CUENTASCCOSTO_UNEG", U);
        }
    }

    // The window walked; not owned, the fixture deletes it.
    Frmta_asigccosto* w_;
    // Null when the walk started standalone; reopen is then never offered.
    FrmMA_CUENTAS* accounts_;
    const Demo& demo_;
    // Connections of the test's own to the company and its copies, indexed as in changed.
    walk::Databases dbs_;
    Shown last_;
    std::unique_ptr<walk::Walk> walk_;
    // Keys of fields the user set since the last baseline.
    std::set<std::string> typed_;
    // Field values as the last load or reset showed them, the baseline for typed data.
    Values base_;
    std::map<QString, std::map<QString, qint64>> loadedLines_; // account|unit -> lines read
    std::map<QString, QStringList> loadedFlags_;               // account -> flags read
    // Set by the before hook on each command, read by checkDone.
    Stored storedBefore_;
    QString reopened_;
    // The notices of every step, in order.
    std::vector<std::vector<Notice>> noticesByStep_;
};

// How a walk starts: the program's own cost-centre window, or the accounts
// window's, on an account.
struct Start {
    // Even seeds start from the accounts window on account, odd seeds open the window on its own.
    bool fromAccounts = false;
    QString account;
};

const char* const kStartAccounts[] = {"520101001", "530101001", "520101002", "110101001", "5201"};

// Example: seed 7 is odd, so standalone, and (7 / 2) % 5 = 3 picks "110101001"; seed 4 opens from
// the accounts window on "520101002".
Start startOf(unsigned seed) {
    return {seed % 2 == 0, QString::fromLatin1(kStartAccounts[(seed / 2) % 5])};
}

class CostCentreWalkTest : public WalkFixture<Demo> {
protected:
    // Restores the demo databases, starts the system, opens the window one of the two ways and
    // activates it before building the walk, so the walk's first snapshot reads a window that is
    // shown and focused.
    CostCentreWalk& start(const Start& how) {
        // Standalone starts pass a menu option to restoreDemo; starts from the accounts window
        // pass none.
        restoreDemo(how.fromAccounts ? QString() : QStringLiteral(" @Menu=CN_CCOSTOS;"));
        CNStuffContable::IniciaSistema();
        Frmta_asigccosto* w = nullptr;
        if (how.fromAccounts) {
            accounts_ = std::make_unique<FrmMA_CUENTAS>();
            accounts_->Form_Load();
            // Links the accounts window to the windows it opens, so toolbar button 4 can bring up
            // the cost-centre window.
            ConectaVentanasRelacionadas(*accounts_);
            accounts_->resize(1280, 800);
            accounts_->show();
            QApplication::setActiveWindow(accounts_.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(accounts_.get()));
            auto* code = accounts_->findChild<QLineEdit*>(QStringLiteral("TxtCodigo"));
            QTest::mouseClick(code, Qt::LeftButton);
            // Typing the code and pressing Tab loads the account before the toolbar button opens
            // the window on it.
            QTest::keyClicks(code, how.account);
            QTest::keyClick(code, Qt::Key_Tab);
            accounts_->Tbar_ButtonClick(accounts_->BotonTbar(4));
            // The window the toolbar opened is taken from the window's single instance.
            w = Frmta_asigccosto::Instancia();
        } else {
            w = Frmta_asigccosto::Muestra(true);
        }
        EXPECT_NE(w, nullptr);
        w->resize(1280, 800);
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        walk_ = std::make_unique<CostCentreWalk>(*w, accounts_.get(), demo());
        return *walk_;
    }

    // The walk goes first, since it points into the window; then the window, the accounts window
    // and the shared lookup and instance state, so the next walk starts from nothing.
    void stop() override {
        walk_.reset();
        delete Frmta_asigccosto::Instancia();
        accounts_.reset();
        resetConsulta();
        resetInstances();
    }

    std::unique_ptr<FrmMA_CUENTAS> accounts_;
    std::unique_ptr<CostCentreWalk> walk_;
};

// ---- Random walks --------------------------------------------------------------------------

constexpr int kShards = 8;
// Thirty walks per shard of 20 steps each, unless walk::requestedSteps asks for another count.
constexpr int kWalksPerShard = 30;
constexpr int kSteps = 20;

class CostCentreRandomWalks : public CostCentreWalkTest,
                              public ::testing::WithParamInterface<int> {};

// Shard p runs the seeds that begin at 1 + p * 30, thirty of them, each on a freshly started
// window; zero is expected from runSeeds.
TEST_P(CostCentreRandomWalks, EveryStepKeepsTheInvariants) {
    EXPECT_EQ(
        walk::runSeeds(walk::seeds(1 + unsigned(GetParam() * kWalksPerShard), kWalksPerShard),
                       walk::requestedSteps(kSteps),
                       [&](unsigned seed) -> walk::Walk& { return start(startOf(seed)).walk(); }),
        0);
}

// One test per shard, 0 to 7.
INSTANTIATE_TEST_SUITE_P(Seeds, CostCentreRandomWalks, ::testing::Range(0, kShards));

// More walks when asked for (QUARZELO_PASEOS, paseo.h).
TEST_F(CostCentreWalkTest, RequestedWalks) {
    // Requested seeds begin past the 240 the shards use, at 241; none requested skips the test.
    const std::vector<unsigned> seeds = walk::requestedSeeds(1 + kShards * kWalksPerShard);
    if (seeds.empty())
        GTEST_SKIP() << "QUARZELO_PASEOS is not set";
    EXPECT_EQ(
        walk::runSeeds(seeds, walk::requestedSteps(kSteps),
                       [&](unsigned seed) -> walk::Walk& { return start(startOf(seed)).walk(); }),
        0);
}

// ---- Fixed walks -----------------------------------------------------------------------------

struct Road {
    // A fixed walk: its name, how it starts, the steps replayed, and a check of the databases
    // afterwards.
    const char* name;
    Start how;
    std::vector<Step> steps;
    // Run only when set, after the replay.
    std::function<void(CostCentreWalk&)> end = {};
};

// Each general row as "centre=share/pideVariable", e.g. "0101=70/00"; the flags row prints as "
// =0/01". Shares print through QString::number, so 70.0 shows as "70".
QString general(CostCentreWalk& w, const char* account) {
    QStringList l;
    for (const QVariantList& r :
         w.db(0).rows(QStringLiteral("SELECT CCOSTO, PORCENTAJE, PideConfirmacion, VariablePorUD "
                                     "FROM MA_CUENTASCCOSTO WHERE CODIGO = '%1' ORDER BY CCOSTO")
                          .arg(QLatin1String(account))))
        l << QStringLiteral("%1=%2/%3%4")
                 .arg(r[0].toString(), QString::number(r[1].toDouble()), r[2].toString(),
                      r[3].toString());
    return l.join(u',');
}

// Each unit row as "unit:centre=share", ordered by unit then centre, e.g. "0002:0201=100".
QString units(CostCentreWalk& w, const char* account) {
    QStringList l;
    for (const QVariantList& r : w.db(0).rows(
             QStringLiteral("SELECT UNEGOCIO, CCOSTO, PORCENTAJE FROM MA_CUENTASCCOSTO_UNEG "
                            "WHERE CODIGO = '%1' ORDER BY 1, 2")
                 .arg(QLatin1String(account))))
        l << QStringLiteral("%1:%2=%3")
                 .arg(r[0].toString(), r[1].toString(), QString::number(r[2].toDouble()));
    return l.join(u',');
}

// Whether any step of the walk showed text t.
bool showed(CostCentreWalk& w, const QString& t) {
    for (const auto& step : w.noticesByStep())
        for (const Notice& n : step)
            if (n.text == t)
                return true;
    return false;
}

// The demo's stored general distributions as general() prints them; a road that must store nothing
// expects them unchanged.
const char* const k5301 = "0101=35/01,0102=20/01,0201=25/01,0202=20/01";
const char* const k5201 = "0101=70/00,0102=30/00";

std::vector<Road> roads() {
    // Type 520101001 and press Enter to load it.
    const Step accept5201[] = {{"account", "520101001"}, {"key", "Enter"}};
    // Tick the variable box, then choose the unit list's item 2.
    const Step unit2[] = {{"click", "ChkVariable"}, {"click", "CmbUnegocio:2"}};
    std::vector<Road> r;
    // The box edited browsing and F4: nothing is stored under the code typed.
    for (const bool fromAccounts : {false, true}) {
        // From the accounts window the account is already loaded; the standalone road first loads
        // 520101001 and presses F4 before typing the other code.
        std::vector<Step> steps{{"account", "530101001"}, {"key", "F4"}, {"key", "F4"}};
        if (!fromAccounts)
            steps.insert(steps.begin(), {accept5201[0], accept5201[1], {"key", "F4"}});
        r.push_back({fromAccounts ? "F4AfterTheBoxEditedFromTheAccountsWindow"
                                  : "F4AfterTheBoxEditedStandalone",
                     {fromAccounts, "520101001"},
                     steps,
                     [](CostCentreWalk& w) {
                         EXPECT_EQ(general(w, "530101001"), k5301);
                         EXPECT_EQ(general(w, "520101001"), k5201);
                     }});
    }
    // Lines typed under a code that was only typed, never loaded, must not be stored under it by
    // F4.
    r.push_back({"F4AfterTheBoxEditedAndTheGridTyped",
                 {false, ""},
                 {{"account", "530101001"},
                  {"cellEnter", "1.1=0101"},
                  {"cellEnter", "1.3=100"},
                  {"key", "F4"}},
                 [](CostCentreWalk& w) { EXPECT_EQ(general(w, "530101001"), k5301); }});
    // After a unit line is saved, the general lines are deleted with F3 answered Yes; the general
    // table keeps only the flags row, with the variable flag set, and the unit line stays.
    r.push_back({"GeneralDeletedKeepsTheFlagsOfTheUnitRows",
                 {false, ""},
                 {accept5201[0],
                  accept5201[1],
                  unit2[0],
                  unit2[1],
                  {"cellEnter", "1.1=0201"},
                  {"cellEnter", "1.3=100"},
                  {"key", "F4"},
                  accept5201[0],
                  accept5201[1],
                  {"key", "F3", {vb::vbYes}}},
                 [](CostCentreWalk& w) {
                     EXPECT_EQ(general(w, "520101001"), " =0/01");
                     EXPECT_EQ(units(w, "520101001"), "0002:0201=100");
                 }});
    // Emptying the last unit line and saving removes it, and with it the flags row, leaving no row
    // in either table.
    r.push_back({"LastUnitLineEmptiedTakesTheFlagsRow",
                 {false, ""},
                 {{"account", "520101002"},
                  {"key", "Enter"},
                  unit2[0],
                  unit2[1],
                  {"cellEnter", "1.1=0201"},
                  {"cellEnter", "1.3=100"},
                  {"key", "F4"},
                  {"account", "520101002"},
                  {"key", "Enter"},
                  unit2[1],
                  {"cellEnter", "1.1="},
                  {"key", "F4"}},
                 [](CostCentreWalk& w) {
                     EXPECT_EQ(general(w, "520101002"), "");
                     EXPECT_EQ(units(w, "520101002"), "");
                 }});
    // 80 with 0102's 30 totals 110 and is refused; Escape gives up the box, and 20 on row 2 saves
    // 70 + 20.
    r.push_back({"EscapeAfterARefusedShare",
                 {false, ""},
                 {accept5201[0],
                  accept5201[1],
                  {"cellEnter", "1.3=80"},
                  {"key", "Escape"},
                  {"cellEnter", "2.3=20"},
                  {"key", "F4"}},
                 [](CostCentreWalk& w) {
                     EXPECT_TRUE(showed(w, ccosto::MsgSumaPorcentajes));
                     EXPECT_EQ(general(w, "520101001"), "0101=70/00,0102=20/00");
                 }});
    // 0102 typed on row 1 repeats row 2's centre; Escape undoes it, so F4 stores the demo's lines.
    r.push_back({"EscapeAfterARepeatedCentre",
                 {false, ""},
                 {accept5201[0],
                  accept5201[1],
                  {"cellEnter", "1.1=0102"},
                  {"key", "Escape"},
                  {"key", "F4"}},
                 [](CostCentreWalk& w) {
                     EXPECT_TRUE(showed(w, ccosto::MsgCentroRepetido));
                     EXPECT_EQ(general(w, "520101001"), k5201);
                 }});
    // The confirmation flag set with no general line has nothing to complete, so the general save
    // goes through and the window leaves editing.
    r.push_back({"UnitOnlyAccountSavedWithTheWholeShareAsked",
                 {false, ""},
                 {{"account", "520101002"},
                  {"key", "Enter"},
                  unit2[0],
                  unit2[1],
                  {"click", "ChkPideConf"},
                  {"cellEnter", "1.1=0201"},
                  {"cellEnter", "1.3=100"},
                  {"key", "F4"},
                  // General, which has no line: nothing to complete.
                  {"account", "520101002"},
                  {"key", "Enter"},
                  {"key", "F4"}},
                 [](CostCentreWalk& w) {
                     EXPECT_EQ(general(w, "520101002"), " =0/11");
                     EXPECT_EQ(units(w, "520101002"), "0002:0201=100");
                     EXPECT_FALSE(w.now().editing);
                 }});
    // A box left with Shift+Tab gives the grid the focus back: its text goes
    // into the line through the same check as a cell left with the mouse.
    r.push_back(
        {"BoxLeftWithBacktabThenF4",
         {false, ""},
         {accept5201[0], accept5201[1], {"cell", "2.3=20"}, {"key", "Backtab"}, {"key", "F4"}},
         [](CostCentreWalk& w) { EXPECT_EQ(general(w, "520101001"), "0101=70/00,0102=20/00"); }});
    // Only the invariants are checked: a refused partial centre, typing, then Shift+Tab and
    // another cell.
    r.push_back({"RefusedCentreLeftWithBacktab",
                 {false, ""},
                 {{"account", "530101001"},
                  {"key", "Enter"},
                  {"cellEnter", "2.1=01"},
                  {"type", "-1"},
                  {"key", "Backtab"},
                  {"cellEnter", "3.1=0101"}}});
    // Another account taken from the side list with a share still in the
    // open box: the box's text is typed, so the window asks first.
    for (const int answer : {vb::vbNo, vb::vbYes})
        r.push_back(
            {answer == vb::vbNo ? "SideListWithTheBoxOpenKept" : "SideListWithTheBoxOpenGivenUp",
             {false, ""},
             {accept5201[0],
              accept5201[1],
              {"cell", "2.3=20"},
              {"click", "MSHFlexGrid1:2", {answer}}},
             [answer](CostCentreWalk& w) {
                 // Keeping the typed share stays on 520101001; giving it up loads the side list's
                 // row 2 account.
                 EXPECT_TRUE(showed(w, kAbandon));
                 EXPECT_EQ(w.now().account, answer == vb::vbNo ? "520101001" : "530101001");
             }});
    // Another unit with a share typed: the window asks first, and kept, the
    // unit and its lines stay.
    for (const int answer : {vb::vbNo, vb::vbYes})
        r.push_back({answer == vb::vbNo ? "UnitSwitchedWithALineTypedKept"
                                        : "UnitSwitchedWithALineTypedGivenUp",
                     {false, ""},
                     {accept5201[0],
                      accept5201[1],
                      unit2[0],
                      {"cellEnter", "2.3=20"},
                      {"click", "CmbUnegocio:2", {answer}},
                      {"key", "F4"}},
                     [answer](CostCentreWalk& w) {
                         // Kept, the general lines save with the typed 20; given up, the general
                         // lines keep 30. The variable flag set in both cases shows as 01.
                         EXPECT_TRUE(showed(w, kAbandon));
                         EXPECT_EQ(general(w, "520101001"), answer == vb::vbNo
                                                                ? "0101=70/01,0102=20/01"
                                                                : "0101=70/01,0102=30/01");
                     }});
    // A centre typed on a new line and emptied again leaves no typed line:
    // the side list loads its account without asking.
    r.push_back({"ACentreTypedAndEmptiedIsNoTypedLine",
                 {true, "530101001"},
                 {{"key", "Tab"},
                  {"key", "Backtab"},
                  {"key", "F4"},
                  {"other", "update"},
                  {"key", "F9"},
                  {"account", "520101002"},
                  {"key", "F9"},
                  {"account", "110101001"},
                  {"right", "txtCuenta", {6}},
                  {"cellEnter", "3.1=0101"},
                  {"key", "F3"},
                  {"other", "delete"},
                  {"cell", "3.1="},
                  {"click", "MSHFlexGrid1:1"}},
                 [](CostCentreWalk& w) {
                     // Row 3's centre was emptied, so no line counts as typed and the side list
                     // loads 520101001 without the abandon question.
                     EXPECT_FALSE(showed(w, kAbandon));
                     EXPECT_EQ(w.now().account, "520101001");
                 }});
    // A centre still in the box when a save's total refuses it (the account
    // gone refuses the save): its line is shown as checked, description
    // included, not only when redrawn later.
    r.push_back({"CentreInTheBoxWhenTheTotalIsRefused",
                 {false, ""},
                 {accept5201[0],
                  accept5201[1],
                  {"cellEnter", "2.3=20"},
                  {"click", "ChkPideConf"},
                  {"cell", "3.1=0201"},
                  {"other", "account"},
                  {"key", "F4"},
                  {"click", "FGCCosto:1.1"}},
                 [](CostCentreWalk& w) {
                     // The chart row removed by the other connection makes the save refuse for the
                     // account, so the distribution stays as the demo stored it.
                     EXPECT_TRUE(showed(w, ccosto::MsgCuentaInexistente));
                     EXPECT_EQ(general(w, "520101001"), k5201);
                 }});
    r.push_back({"AnotherUsersSaveBeforeF4",
                 {true, "520101001"},
                 {accept5201[0],
                  accept5201[1],
                  {"other", "update"},
                  {"cellEnter", "2.3=20"},
                  {"key", "F4"}},
                 [](CostCentreWalk& w) {
                     // The other connection halved the shares to 35 and 15; the window's save is
                     // refused as changed, and the halved values remain.
                     EXPECT_TRUE(showed(w, ccosto::MsgDistribucionCambiada));
                     EXPECT_EQ(general(w, "520101001"), "0101=35/00,0102=15/00");
                 }});
    return r;
}

class CostCentreFixedWalks : public CostCentreWalkTest,
                             public ::testing::WithParamInterface<size_t> {};

TEST_P(CostCentreFixedWalks, KeepTheInvariants) {
    // Each parameter picks one road by index; the walk report is printed when the replay fails.
    const Road road = roads()[GetParam()];
    CostCentreWalk& w = start(road.how);
    EXPECT_TRUE(w.walk().replay(road.steps)) << w.walk().report();
    if (road.end)
        road.end(w);
}

// One test per road, named after the road.
INSTANTIATE_TEST_SUITE_P(Roads, CostCentreFixedWalks, ::testing::Range<size_t>(0, roads().size()),
                         [](const auto& i) { return std::string(roads()[i.param].name); });

} // namespace
