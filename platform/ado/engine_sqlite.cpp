// The SQLite engine: batches, transactions, typed row sets, write-back of
// single-table recordsets and the catalogue. The SQL Server functions and the
// collation registered on every connection are in engine_sqlite_functions.cpp
// (listed in engine_sqlite.h), the write checks and the writable views in
// engine_sqlite_checks.cpp; the error table is in ado_errors.cpp.

#include "platform/ado/engine_sqlite.h"
#include "platform/ado/engine_text.h"
#include "platform/sql/batch.h"
#include "platform/sql/quoting.h"
#include "platform/sql/sqlrewrite.h"
#include "platform/vb/vb.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <sqlite3.h>

namespace ado {

namespace {

// SQLite keeps a count of the memory it holds under a lock taken on every
// allocation. Nothing here reads it, and a driver that copies each value of
// each row it steps through (the SQLite ODBC driver) pays that lock twice a
// value. It can only be turned off before SQLite starts: here, before main.
[[maybe_unused]] const int memoryCountOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

// Where to put the hidden rowid in a SELECT that may be written back, or -1
// when its rows cannot be traced to single rows of one table.
qsizetype rowidInsertPoint(const QString& sql) {
    const QStringList w = sqltext::topLevelWords(sql);
    if (w.isEmpty() || w[0] != u"SELECT")
        return -1;
    // A row produced by DISTINCT, GROUP BY, HAVING or a compound query may stand for several
    // stored rows or none. Any of these words at the top level therefore rules out write-back.
    for (const char* bad : {"DISTINCT", "GROUP", "UNION", "EXCEPT", "INTERSECT", "HAVING"})
        if (w.contains(QLatin1String(bad)))
            return -1;
    // The insert point is just past the leading SELECT keyword, so the caller's added key column
    // becomes the first column. For example, 'SELECT a FROM t' gives 6, and inserting " rowid AS
    // qz_rowid__," there yields 'SELECT rowid AS qz_rowid__, a FROM t'. Leading blanks are allowed
    // by the pattern and counted in the offset.
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = select.match(sql);
    return m.hasMatch() ? m.capturedEnd() : -1;
}

// ---- Values -------------------------------------------------------------------------

const char* const kRowidAlias = "qz_rowid__";

// Maps SQLite's storage class to a QVariant. INTEGER becomes qlonglong, REAL becomes double, TEXT
// becomes QString and BLOB becomes QByteArray. SQL NULL falls to the default case and gives an
// invalid QVariant, which convertValue later turns into vb::Null.
QVariant rawValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        // The file stores UTF-8: Qt's decoder is cheaper than SQLite's
        // conversion, which allocates a UTF-16 copy per value.
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        // sqlite3_column_bytes is read after sqlite3_column_text, so it is the UTF-8 byte length
        // of that same text.
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(st, i)));
    }
    case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(st, i);
        // The QByteArray constructor copies the bytes, so the value outlives the next
        // sqlite3_step.
        return QVariant(QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(st, i)));
    }
    default:
        return QVariant();
    }
}

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm", "yyyy-mm-dd hh:mm:ss[.fff]" (also with "T").
std::optional<QDateTime> parseIsoDate(const QString& text) {
    // Groups 1 to 3 are the date and groups 4 and 5 are hours and minutes. Group 6 is the seconds
    // and group 7 holds at most the first three digits of a fraction; further fraction digits are
    // matched but dropped.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ "
                       "T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3})\\d*)?)?)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // An impossible day or month gives an invalid QDate, which is rejected below rather than
    // accepted.
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QString ms = m.captured(7);
    // Pads the fraction on the right so it reads as milliseconds: ".5" becomes "500" (500 ms) and
    // ".05" becomes "050" (50 ms).
    while (!ms.isEmpty() && ms.size() < 3)
        ms += u'0';
    // Absent time groups capture empty text, which toInt reads as 0, so a bare date reads as
    // midnight with no milliseconds.
    const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms.toInt());
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    return QDateTime(d, t, Qt::UTC);
}

// These are the text types. Of them, adChar and adWChar are the fixed-width ones that convertValue
// pads with blanks; the rest keep their text as read.
bool isCharType(int type) {
    return type == adChar || type == adWChar || type == adVarChar || type == adVarWChar ||
           type == adLongVarChar || type == adLongVarWChar || type == adBSTR;
}

// Doubles are written with 15 significant digits in 'g' form, so 0.1+0.2 reads "0.3" rather than
// showing binary noise, and 12.0 reads "12".
QString numberText(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Stored value -> the value the program reads, by the column's ADO type. A
// stored value that does not fit the type comes back as stored.
QVariant convertValue(const Column& c, const QVariant& raw) {
    // A NULL reads as vb::Null whatever the column's type.
    if (!raw.isValid())
        return vb::Null();
    const bool isText = raw.typeId() == QMetaType::QString;
    const bool isNumber = raw.typeId() == QMetaType::LongLong || raw.typeId() == QMetaType::Double;
    switch (c.type) {
    case adInteger:
    case adSmallInt:
    case adTinyInt:
    case adUnsignedTinyInt:
        // Whole numbers within int range become int. Out-of-range ones such as 3000000000 stay
        // qlonglong rather than wrapping.
        if (raw.typeId() == QMetaType::LongLong) {
            const qlonglong v = raw.toLongLong();
            if (v >= INT_MIN && v <= INT_MAX)
                return QVariant(int(v));
            return raw;
        }
        // A fraction stored before the engine truncated them reads as the
        // server would have stored it.
        if (raw.typeId() == QMetaType::Double && std::abs(raw.toDouble()) < 2147483648.0)
            return QVariant(int(std::trunc(raw.toDouble())));
        // Text holding a whole number, such as " 42 ", becomes 42. Text like "4.5" or "abc" fails
        // toInt and comes back as stored text. A stored double is truncated toward zero by the
        // branch above, so -2.7 reads -2.
        if (isText) {
            bool ok = false;
            const int v = raw.toString().trimmed().toInt(&ok);
            return ok ? QVariant(v) : raw;
        }
        return raw;
    case adBigInt:
        if (isNumber)
            return QVariant(raw.toLongLong());
        return raw;
    case adBoolean:
        // Any nonzero number reads as true; 0 and 0.0 read as false.
        if (isNumber)
            return QVariant(raw.toDouble() != 0);
        // Only "1", "0", "true" and "false" (in any case, blanks trimmed) are read as booleans.
        // Text such as "yes" stays text.
        if (isText) {
            const QString t = raw.toString().trimmed();
            if (t == u"1" || t.compare(u"true", Qt::CaseInsensitive) == 0)
                return QVariant(true);
            if (t == u"0" || t.compare(u"false", Qt::CaseInsensitive) == 0)
                return QVariant(false);
        }
        return raw;
    case adCurrency:
        // Numbers pass through a double. Text first tries exactMoney, which keeps every digit,
        // then vb::Currency::parse with '.' as the decimal sign. Text that neither reads comes
        // back as stored.
        if (isNumber)
            return vb::fromCurrency(vb::Currency::fromDouble(raw.toDouble()));
        if (isText) {
            if (const std::optional<qint64> units = exactMoney(raw.toString()))
                return vb::fromCurrency(vb::Currency::fromRaw(*units));
            if (auto c = vb::Currency::parse(raw.toString().trimmed(), u'.'))
                return vb::fromCurrency(*c);
        }
        return raw;
    case adDouble:
    case adSingle:
    case adNumeric:
    case adDecimal:
        if (isNumber)
            return QVariant(raw.toDouble());
        if (isText) {
            bool ok = false;
            const double v = raw.toString().trimmed().toDouble(&ok);
            return ok ? QVariant(v) : raw;
        }
        return raw;
    case adDBTimeStamp:
    case adDate:
    case adDBDate:
        // The ISO forms written by bindValue are tried first. Text that neither parser reads stays
        // text.
        if (isText) {
            if (auto d = parseIsoDate(raw.toString()))
                return *d;
            if (auto d = vb::ParseDate(raw.toString())) // day-first text written by a literal
                return *d;
        }
        return raw;
    case adChar:
    case adWChar: {
        // SQL Server pads fixed-width texts with blanks.
        QString t = isText ? raw.toString() : numberText(raw);
        if (c.definedSize > 0 && t.size() < c.definedSize)
            t += QString(c.definedSize - t.size(), u' ');
        return t;
    }
    default:
        // A number stored in a variable-width text column reads as its text, for example 12.0
        // reads "12". Any other type with a value it does not expect returns the value unchanged.
        if (isCharType(c.type) && isNumber)
            return numberText(raw);
        return raw;
    }
}

// Type of a column without a declared type, from what it holds.
std::pair<int, long> typeOfValues(const std::vector<std::vector<QVariant>>& rows, int col) {
    // Scans the whole column, skipping NULLs. The checks below run in priority order: a blob
    // anywhere wins, then all-money text, then text, then reals, then whole numbers.
    bool anyText = false, anyReal = false, anyBig = false, anyBlob = false, allDates = true,
         allMoney = true, anyValue = false;
    for (const auto& row : rows) {
        const QVariant& v = row[size_t(col)];
        if (!v.isValid())
            continue;
        anyValue = true;
        switch (v.typeId()) {
        case QMetaType::QString:
            anyText = true;
            if (allDates && !parseIsoDate(v.toString()))
                allDates = false;
            if (allMoney && !exactMoney(v.toString()))
                allMoney = false;
            break;
        case QMetaType::Double:
            anyReal = true;
            break;
        case QMetaType::LongLong:
            if (v.toLongLong() < INT_MIN || v.toLongLong() > INT_MAX)
                anyBig = true;
            break;
        default:
            anyBlob = true;
        }
    }
    // A column holding only NULLs (or no rows at all) is typed as variable-width Unicode text with
    // no size.
    if (!anyValue)
        return {adVarWChar, 0};
    if (anyBlob)
        return {adLongVarBinary, 2147483647};
    // Every text value must read as exact money for the column to be typed adCurrency. Numbers
    // mixed in do not stop it, since allMoney is only cleared by text.
    if (anyText && allMoney) // money beyond a double's reach, as CONVERT or SUM give it
        return {adCurrency, 8};
    if (anyText) // an ISO date from GETDATE() or MAX(FECHA) reads as a date
        return allDates && !anyReal ? std::pair<int, long>{adDBTimeStamp, 16}
                                    : std::pair<int, long>{adVarWChar, 0};
    // With no text, any real makes the column double. For example, values 1 and 2.5 give adDouble.
    // Whole numbers alone give adInteger, or adBigInt once one lies outside int range, such as
    // 5000000000.
    if (anyReal)
        return {adDouble, 8};
    return anyBig ? std::pair<int, long>{adBigInt, 8} : std::pair<int, long>{adInteger, 4};
}

// Binds by the kind valueKind reports. Text and blob bindings use SQLITE_TRANSIENT because the
// QByteArray or QString holding the bytes is a local that is gone when this returns.
void bindValue(sqlite3_stmt* st, int idx, const QVariant& v) {
    switch (valueKind(v)) {
    case ValueKind::Null:
        sqlite3_bind_null(st, idx);
        return;
    case ValueKind::Money: {
        // Beyond a double's reach as its exact text, which a money column's
        // conversion takes whole and any other column reads as a number.
        const qint64 units = vb::toCurrency(v).raw();
        // The currency raw value counts ten-thousandths. When storedMoney does not give text, the
        // amount is bound as a double: raw 123450 binds as 12.345.
        const QVariant stored = storedMoney(units);
        if (stored.typeId() != QMetaType::QString) {
            sqlite3_bind_double(st, idx, double(units) / 1e4);
            return;
        }
        const QByteArray t = stored.toString().trimmed().toUtf8();
        sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case ValueKind::Integer:
        sqlite3_bind_int64(st, idx, v.toLongLong());
        return;
    case ValueKind::Real:
        sqlite3_bind_double(st, idx, v.toDouble());
        return;
    case ValueKind::Bytes: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    case ValueKind::Date: {
        // DATE columns too: literals compared with them carry the time.
        const QString t =
            inServerSteps(parameterDateTime(v)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // The byte count is twice the UTF-16 length. Dates are written without fractions in a form
        // parseIsoDate reads back.
        sqlite3_bind_text16(st, idx, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case ValueKind::Text: {
        const QString t = v.toString();
        sqlite3_bind_text16(st, idx, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// ---- Statement holder -----------------------------------------------------------------

struct SqliteEngine::Statement {
    // Owns one prepared statement and finalizes it on scope exit, including when an exception
    // leaves early. Finalizing a null handle is a no-op in SQLite. Copying is deleted so a handle
    // is finalized once.
    sqlite3_stmt* st = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(st); }
};

// ---- Public helpers -----------------------------------------------------------------

std::pair<int, long> adoTypeOfDeclared(const QString& declType) {
    // Upper-cases the declared type and splits off the name before '(' and the first argument
    // inside it. For example, "nvarchar(50)" gives NVARCHAR and "50", so {adVarWChar, 50}.
    // "decimal(18,2)" reads argument "18" but maps to adNumeric 19 regardless.
    const QString d = declType.trimmed().toUpper();
    // An expression column has no declared type; adEmpty tells callers to type it from its values
    // instead.
    if (d.isEmpty())
        return {adEmpty, 0};
    const qsizetype paren = d.indexOf(u'(');
    const QString name = (paren < 0 ? d : d.left(paren)).simplified();
    QString arg;
    if (paren >= 0) {
        const qsizetype close = d.indexOf(u')', paren);
        // A missing ')' takes the rest of the text as the argument. Only the part before the first
        // comma counts.
        arg = d.mid(paren + 1, close < 0 ? -1 : close - paren - 1).section(u',', 0, 0).trimmed();
    }
    const bool isMax = arg == u"MAX";
    bool ok = false;
    const long n = arg.toLong(&ok);
    // The size is -1 when the argument is absent or not a number, including MAX, which isMax
    // records separately.
    const long size = ok ? n : -1;

    auto is = [&](std::initializer_list<const char*> names) {
        for (const char* x : names)
            if (name == QLatin1String(x))
                return true;
        return false;
    };
    // VARCHAR(MAX), or VARCHAR without a length, maps to the long text type with the largest size.
    // A numeric length gives adVarChar with that size.
    if (is({"VARCHAR", "CHARACTER VARYING", "VARYING CHARACTER"}))
        return isMax || size < 0 ? std::pair<int, long>{adLongVarChar, 2147483647}
                                 : std::pair<int, long>{adVarChar, size};
    if (is({"NVARCHAR", "NATIONAL CHARACTER VARYING", "NATIONAL VARCHAR", "NVARCHAR2"}))
        return isMax || size < 0 ? std::pair<int, long>{adLongVarWChar, 1073741823}
                                 : std::pair<int, long>{adVarWChar, size};
    // CHAR and NCHAR without a length default to width 1, as the SQL standard does.
    if (is({"CHAR", "CHARACTER"}))
        return {adChar, size < 0 ? 1 : size};
    if (is({"NCHAR", "NATIONAL CHARACTER", "NATIONAL CHAR"}))
        return {adWChar, size < 0 ? 1 : size};
    if (is({"TEXT", "CLOB"}))
        return {adLongVarChar, 2147483647};
    if (is({"NTEXT"}))
        return {adLongVarWChar, 1073741823};
    if (is({"INT", "INTEGER", "MEDIUMINT"}))
        return {adInteger, 4};
    if (is({"SMALLINT"}))
        return {adSmallInt, 2};
    if (is({"TINYINT"}))
        return {adUnsignedTinyInt, 1};
    if (is({"BIGINT"}))
        return {adBigInt, 8};
    if (is({"BIT", "BOOLEAN", "BOOL"}))
        return {adBoolean, 2};
    if (is({"MONEY"}))
        return {adCurrency, 8};
    if (is({"SMALLMONEY"}))
        return {adCurrency, 4};
    if (is({"FLOAT", "REAL", "DOUBLE", "DOUBLE PRECISION"}))
        return {adDouble, 8};
    if (is({"DECIMAL", "NUMERIC"}))
        return {adNumeric, 19};
    // Type names that sqlrewrite treats as dates all map to adDBTimeStamp.
    if (sqlrewrite::isDateType(name))
        return {adDBTimeStamp, 16};
    if (is({"UNIQUEIDENTIFIER"}))
        return {adGUID, 16};
    if (is({"BINARY"}))
        return {adBinary, size < 0 ? 1 : size};
    if (is({"VARBINARY"}))
        return isMax || size < 0 ? std::pair<int, long>{adLongVarBinary, 2147483647}
                                 : std::pair<int, long>{adVarBinary, size};
    if (is({"IMAGE", "BLOB"}))
        return {adLongVarBinary, 2147483647};
    // An unknown type name gives adEmpty, so the column is typed from the values it holds.
    return {adEmpty, 0};
}

// Returns the absolute path of the database file inside folder, or an empty string when the name
// is refused or nothing matches.
QString SqliteEngine::databaseFile(const QString& folder, const QString& database) {
    const QString name = database.trimmed();
    // A database is a file of the server's folder, never a path to elsewhere.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u"..") ||
        name.contains(QChar(0)))
        return QString();
    // An exact name is tried first, then the name with ".db" added.
    const QDir dir(folder);
    for (const QString& candidate : {name, name + QStringLiteral(".db")}) {
        const QFileInfo fi(dir.filePath(candidate));
        if (fi.isFile())
            return fi.absoluteFilePath();
    }
    // Falls back to a case-insensitive match over the folder's files, in the same order. For
    // example, "Sales" finds a file named "sales.DB" through the candidate "Sales.db".
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& candidate : {name, name + QStringLiteral(".db")})
        for (const QString& e : entries)
            if (e.compare(candidate, Qt::CaseInsensitive) == 0)
                return dir.absoluteFilePath(e);
    return QString();
}

// ---- Lock waiting -------------------------------------------------------------------

namespace {

// A few seconds: long enough for another user's save to end, short enough
// that nobody takes a wait for a hung program.
int& lockWaitSlot() {
    // A function-local static shared by every engine in the process. It is set through
    // setLockWaitMs.
    static int ms = 5000;
    return ms;
}

LockWaitNotice& lockWaitNoticeSlot() {
    static LockWaitNotice notice;
    return notice;
}

LockWaitTick& lockWaitTickSlot() {
    static LockWaitTick tick;
    return tick;
}

// How often a waiting statement tries the lock again.
constexpr qint64 kLockPollMs = 20;
// Virtual machine steps between two looks at an interrupt asked for.
constexpr int kProgressSteps = 1000;

} // namespace

void setLockWaitMs(int ms) {
    // Negative values become 0. With 0, onBusy computes no time left at its first call and reports
    // the lock as busy at once.
    lockWaitSlot() = std::max(0, ms);
}

int lockWaitMs() {
    return lockWaitSlot();
}

void setLockWaitNotice(LockWaitNotice notice) {
    lockWaitNoticeSlot() = std::move(notice);
}

const LockWaitNotice& lockWaitNotice() {
    return lockWaitNoticeSlot();
}

void setLockWaitTick(LockWaitTick tick) {
    lockWaitTickSlot() = std::move(tick);
}

// Every public operation that may meet a lock holds one, so a told wait is
// always told over, whether the lock came or the statement failed.
class SqliteEngine::LockWaitScope {
public:
    // Holds no state of its own. Its destructor calls endLockWait, so a lock-wait notice shown
    // during the operation is withdrawn on every exit path, including exceptions.
    explicit LockWaitScope(SqliteEngine& engine) : engine_(engine) {}
    ~LockWaitScope() { engine_.endLockWait(); }
    LockWaitScope(const LockWaitScope&) = delete;
    LockWaitScope& operator=(const LockWaitScope&) = delete;

private:
    SqliteEngine& engine_;
};

int SqliteEngine::onProgress(void* engine) {
    // SQLite calls this every kProgressSteps virtual-machine steps. A nonzero return stops the
    // running statement with SQLITE_INTERRUPT.
    return static_cast<SqliteEngine*>(engine)->interrupted_.load() ? 1 : 0;
}

// SQLite calls this when a lock is held elsewhere, with count 0 at the first try. Returning 1
// makes SQLite try again; returning 0 gives up with SQLITE_BUSY.
int SqliteEngine::onBusy(void* engine, int count) {
    auto* self = static_cast<SqliteEngine*>(engine);
    // An interrupted statement waits for no lock.
    if (self->interrupted_)
        return 0;
    if (count == 0) {
        // The clock starts at the first try of each wait, so the time limit below covers one
        // statement's whole wait.
        self->waitClock_.start();
        // The notice draws on the screen: a wait of a statement run in
        // another thread (a lookup's search) goes untold.
        const QCoreApplication* app = QCoreApplication::instance();
        // The notice is given once per wait (waiting_ guards it), and only on the application's
        // main thread or when there is no application object.
        if (!self->waiting_ && (!app || QThread::currentThread() == app->thread())) {
            self->waiting_ = true;
            // Nothing may be thrown through SQLite.
            try {
                if (const LockWaitNotice& notice = lockWaitNotice())
                    notice(true);
            } catch (...) {
            }
        }
    }
    // The limit is the smaller of the shared lock wait and this connection's command timeout. With
    // 5000 ms and 30000 ms the limit is 5000; at 4990 ms elapsed, 10 ms are left and are slept,
    // and the next call finds none left.
    const qint64 left =
        std::min<qint64>(lockWaitMs(), self->timeoutMs_) - self->waitClock_.elapsed();
    if (left <= 0)
        return 0; // SQLITE_BUSY: the server's lock time-out
    // Sleeps at most kLockPollMs (20 ms) per try, so a lock freed early is taken soon after.
    sqlite3_sleep(int(std::min(left, kLockPollMs)));
    // A told wait keeps its notice on the screen between tries.
    if (self->waiting_) {
        try {
            // The tick runs after every try while a wait is being told.
            if (const LockWaitTick& tick = lockWaitTickSlot())
                tick();
        } catch (...) {
        }
    }
    return 1;
}

// Clears waiting_ before calling the notice with false, so a wait is withdrawn once even if the
// notice throws.
void SqliteEngine::endLockWait() {
    if (!waiting_)
        return;
    waiting_ = false;
    try {
        if (const LockWaitNotice& notice = lockWaitNotice())
            notice(false);
    } catch (...) {
    }
}

// ---- Engine -----------------------------------------------------------------------

namespace {

// The file named, and why it did not open in the server's words.
Exception cannotOpen(const QString& path, int code, const QString& message) {
    // Keeps every error sqliteException builds for the code and only prefixes the first one's
    // description with the file path.
    std::vector<Error> all = sqliteException(code, message).all();
    all.front().Description = QStringLiteral("No se puede abrir la base de datos '%1': %2")
                                  .arg(path, all.front().Description);
    return Exception(all);
}

quint64 nextFileNumber() {
    // A process-wide atomic counter, so each connection opened, in any thread, gets a number no
    // other connection has been given. dataVersion includes it, so versions of different
    // connections differ.
    static std::atomic<quint64> n{0};
    return ++n;
}

} // namespace

sqlite3* SqliteEngine::openFile(const QString& path) {
    sqlite3* db = nullptr;
    // A connection is used by one thread only: no per-call locking.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // db can be null when SQLite could not allocate a handle; otherwise the handle must still
        // be closed, and it carries the extended code and message.
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_close_v2(db);
        throw cannotOpen(path, code, msg);
    }
    sqlite3_extended_result_codes(db, 1);
    // Both handlers receive this engine as their argument. The destructor closes the connection,
    // so the engine outlives the connection's callbacks.
    sqlite3_busy_handler(db, &SqliteEngine::onBusy, this);
    sqlite3_progress_handler(db, kProgressSteps, &SqliteEngine::onProgress, this);
    registerSqlServerFunctions(db);
    // Reading the catalogue proves the file is a database; foreign keys are
    // enforced as on SQL Server.
    char* err = nullptr;
    // Opening is lazy in SQLite: a file that is not a database only fails when something is read,
    // which this catalogue count forces.
    const int rc2 = sqlite3_exec(db, "PRAGMA foreign_keys = ON; SELECT count(*) FROM sqlite_master",
                                 nullptr, nullptr, &err);
    if (rc2 != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        // sqlite3_free accepts null, so err is freed whether or not sqlite3_exec set it.
        sqlite3_free(err);
        sqlite3_close_v2(db);
        throw cannotOpen(path, code, msg);
    }
    return db;
}

SqliteEngine::SqliteEngine(const QString& path, const QString& database, const QString& folder,
                           const FaultInjector* fault)
    : path_(path), database_(database), folder_(folder), fault_(fault) {
    // Opening and the first schema read may meet a lock, so they run under a LockWaitScope like
    // the public operations.
    const LockWaitScope scope(*this);
    db_ = openFile(path);
    file_ = nextFileNumber();
    // Installs the write checks and records the schema versions before any statement runs.
    syncSchema();
}

SqliteEngine::~SqliteEngine() {
    // Cursors are detached first so none finalizes a statement after the connection is gone. The
    // cached statements and the version query are finalized before the connection is closed.
    detachCursors();
    dropPrepared();
    sqlite3_finalize(versions_);
    sqlite3_close_v2(db_);
} // rolls back an open transaction

// Prepares only the first statement of sql into s; any remaining text is ignored. A failure throws
// through fail.
void SqliteEngine::prepare(const QString& sql, Statement& s) const {
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &s.st, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

// When a fault injector is set and returns an error for this text, that error is thrown before
// anything runs.
void SqliteEngine::checkFault(const QString& text) const {
    if (fault_ && *fault_)
        if (auto e = (*fault_)(text))
            throw Exception(*e);
}

// With SQLITE_OK as rc, the extended code is read from the connection, for failures reported
// without a code.
void SqliteEngine::fail(int rc) const {
    const int code = rc == SQLITE_OK ? sqlite3_extended_errcode(db_) : rc;
    throw sqliteException(code, QString::fromUtf8(sqlite3_errmsg(db_)));
}

void SqliteEngine::setCommandTimeout(int seconds) {
    // ADO's 0 means no limit.
    const int ms = seconds <= 0 ? INT_MAX : (seconds > INT_MAX / 1000 ? INT_MAX : seconds * 1000);
    timeoutMs_ = ms;
}

void SqliteEngine::useDatabase(const QString& name) {
    const QString wanted = name.trimmed();
    // Naming the current database again, in any case, does nothing, not even the fault check.
    if (wanted.compare(database_, Qt::CaseInsensitive) == 0)
        return;
    checkFault(QStringLiteral("USE ") + wanted);
    if (inTransaction())
        throw Exception(connectionError(
            0, QStringLiteral("25000"),
            QStringLiteral("No se puede cambiar de base de datos con una transacción abierta.")));
    const QString file = databaseFile(folder_, wanted);
    if (file.isEmpty())
        throw Exception(connectionError(
            nativeUnknownDatabase, QStringLiteral("42000"),
            QStringLiteral("No se encontró la base de datos '%1'. Compruebe que el nombre es "
                           "correcto.")
                .arg(wanted)));
    const LockWaitScope scope(*this);
    // The new file is opened before the old connection is touched, so a failure to open leaves the
    // engine on its current database.
    sqlite3* other = openFile(file);
    // Everything tied to the old connection goes next: cursors, cached statements and the version
    // query. The caches and counters are reset so syncSchema rebuilds them for the new file.
    detachCursors();
    dropPrepared();
    sqlite3_finalize(versions_);
    versions_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = other;
    file_ = nextFileNumber();
    path_ = file;
    database_ = wanted;
    trancount_ = 0;
    declared_.clear();
    declaredVersion_ = -1;
    checksVersion_ = checksTempVersion_ = -1;
    syncSchema();
}

// Reads the schema versions of main and temp with one persistent statement. Schema-dependent
// caches are dropped when main changes, and the write checks are reinstalled when either version
// changes.
void SqliteEngine::syncSchema() {
    int mainVersion = -1, tempVersion = -1;
    if (!versions_)
        sqlite3_prepare_v3(db_,
                           "SELECT (SELECT schema_version FROM main.pragma_schema_version), "
                           "(SELECT schema_version FROM temp.pragma_schema_version)",
                           -1, SQLITE_PREPARE_PERSISTENT, &versions_, nullptr);
    // If the step fails, for example on a locked catalogue, both versions stay -1. The reset
    // happens in every case so the statement can run again.
    auto read = [&] {
        if (versions_ && sqlite3_step(versions_) == SQLITE_ROW) {
            mainVersion = sqlite3_column_int(versions_, 0);
            tempVersion = sqlite3_column_int(versions_, 1);
        }
        sqlite3_reset(versions_);
    };
    read();
    // A change in main's schema invalidates the cached column declarations and the prepared
    // statements built from the old tables.
    if (mainVersion < 0 || mainVersion != declaredVersion_) {
        declared_.clear();
        dropPrepared();
    }
    declaredVersion_ = mainVersion;
    if (mainVersion < 0) // a locked catalogue: the next statement asks again
        return;
    if (mainVersion == checksVersion_ && tempVersion == checksTempVersion_)
        return;
    bool complete = false;
    views_ = installWriteChecks(db_, database_, &complete);
    // Installing checks can itself change the schema versions. They are read again after
    // installing so the next call does not take the engine's own changes as new and reinstall.
    read();
    // An incomplete install records -1, so the next call tries again.
    checksVersion_ = complete ? mainVersion : -1;
    checksTempVersion_ = tempVersion;
}

// Views are keyed upper-case. The returned pointer points into views_ and stays valid only until
// syncSchema assigns views_ again.
const UpdatableView* SqliteEngine::viewNamed(const QString& table) {
    syncSchema();
    const auto it = views_.constFind(table.toUpper());
    return it == views_.constEnd() ? nullptr : &*it;
}

bool SqliteEngine::inTransaction() const {
    // Both must agree. SQLite may end a transaction on its own after some failures, which turns
    // autocommit back on while trancount_ is still positive.
    return trancount_ > 0 && !sqlite3_get_autocommit(db_);
}

// The flag makes the progress handler stop later statements and the busy handler give up waiting.
// sqlite3_interrupt stops the statement running now. The flag stays set until resume.
void SqliteEngine::interrupt() {
    interrupted_ = true;
    sqlite3_interrupt(db_);
}

void SqliteEngine::resume() {
    interrupted_ = false;
}

std::optional<DataVersion> SqliteEngine::dataVersion() {
    const LockWaitScope scope(*this);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::optional<DataVersion> v;
    if (sqlite3_step(st) == SQLITE_ROW)
        v = DataVersion{file_, sqlite3_column_int64(st, 0), sqlite3_total_changes64(db_)};
    sqlite3_finalize(st);
    return v;
}

void SqliteEngine::beginTrans() {
    const LockWaitScope scope(*this);
    // Cursor statements are released before the transaction state changes. Each cursor re-runs its
    // query and skips the rows it has already given at its next fetch.
    parkCursors();
    // A count left from a transaction SQLite already rolled back is dropped, so a real BEGIN is
    // issued.
    if (trancount_ > 0 && sqlite3_get_autocommit(db_))
        trancount_ = 0; // SQLite ended it after a failure
    if (trancount_ == 0) {
        // IMMEDIATE takes the write lock now, so two writers wait for each
        // other instead of failing at their first write.
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
    }
    ++trancount_;
}

void SqliteEngine::commitTrans() {
    const LockWaitScope scope(*this);
    parkCursors();
    // A commit without a live transaction clears any stale count before reporting the error.
    if (!inTransaction()) {
        trancount_ = 0;
        throw noTransaction(TransactionCommand::Commit);
    }
    // Only the outermost commit reaches SQLite. The count drops only after a successful COMMIT,
    // because fail throws first.
    if (trancount_ == 1) {
        const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
    }
    --trancount_;
}

void SqliteEngine::rollbackTrans() {
    const LockWaitScope scope(*this);
    parkCursors();
    if (trancount_ == 0)
        throw noTransaction(TransactionCommand::Rollback);
    // A rollback at any depth ends the whole transaction. The count is zeroed before ROLLBACK
    // runs, so it stays zero even when ROLLBACK fails.
    trancount_ = 0;
    if (sqlite3_get_autocommit(db_))
        return; // SQLite already rolled back after a failure
    const int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqliteEngine::dropPrepared() {
    for (sqlite3_stmt* st : std::as_const(prepared_))
        sqlite3_finalize(st);
    prepared_.clear();
}

// The cache is keyed by the caller's text, and its entries are prepared from the rewritten SQLite
// text. A hit skips both the rewrite and the prepare.
sqlite3_stmt* SqliteEngine::preparedStatement(const QString& text) {
    if (const auto it = prepared_.constFind(text); it != prepared_.constEnd())
        return *it;
    const QString sql = sqltext::nulsSpelled(sqlrewrite::toSqlite(
        text, [this](const QString& table) { return declaredColumns(table); }));
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &st, &tail);
    if (rc != SQLITE_OK)
        fail(rc);
    // A null statement (empty or comment-only text) or text left over after the first statement is
    // refused, since the cached statement runs exactly one statement.
    if (!st || !QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(st);
        throw Exception(
            providerError(QStringLiteral("Se esperaba una sola instrucción: %1").arg(text)));
    }
    // A handful of texts is what a save repeats; more means texts that vary.
    if (prepared_.size() >= 16)
        dropPrepared();
    prepared_.insert(text, st);
    return st;
}

// Runs one statement once per row of values and returns the total rows written. syncSchema may
// clear the cache, so the statement is looked up inside the loop for every row.
long SqliteEngine::executePrepared(const QString& text, const std::vector<QVariantList>& rows) {
    const LockWaitScope scope(*this);
    parkCursors();
    syncSchema();
    long written = 0;
    for (const QVariantList& values : rows) {
        checkFault(text);
        sqlite3_stmt* st = preparedStatement(text);
        // The number of values must equal the statement's "?" count exactly. For example, a
        // statement with three marks and a row of two values is refused before binding.
        if (sqlite3_bind_parameter_count(st) != values.size())
            throw Exception(
                providerError(QStringLiteral("La instrucción espera %1 valores y recibió %2.")
                                  .arg(sqlite3_bind_parameter_count(st))
                                  .arg(values.size())));
        for (int i = 0; i < values.size(); ++i)
            bindValue(st, i + 1, values[i]);
        const sqlite3_int64 before = sqlite3_total_changes64(db_);
        const int rc = sqlite3_step(st);
        // The cached statement is reset and its bindings cleared before throwing, so the next use
        // starts clean.
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            const Exception e = sqliteException(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            throw e;
        }
        // SQLite does not count the rows a view's triggers write.
        sqlite3_int64 direct = sqlite3_changes64(db_);
        if (direct == 0)
            direct = sqlite3_total_changes64(db_) - before;
        written += long(direct);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    return written;
}

// Runs each statement of the batch in order. Writable rows are asked for only when the batch is a
// single statement.
BatchResult SqliteEngine::execute(const QString& text, bool forUpdate) {
    const LockWaitScope scope(*this);
    parkCursors();
    BatchResult out;
    const QStringList statements = sqltext::splitBatch(text);
    for (const QString& s : statements)
        runStatement(s, forUpdate && statements.size() == 1, out);
    return out;
}

namespace {

// Reads every row of a stepped statement; `skip` leading columns are the
// hidden key: the rowid, or with `keyList` the values of a view's key columns.
RowSet collectRows(sqlite3_stmt* st, int skip, int& rc, bool keyList = false) {
    RowSet rs;
    const int n = sqlite3_column_count(st);
    for (int i = skip; i < n; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        c.declType = QString::fromUtf8(sqlite3_column_decltype(st, i));
        c.baseTable = QString::fromUtf8(sqlite3_column_table_name(st, i));
        c.baseColumn = QString::fromUtf8(sqlite3_column_origin_name(st, i));
        rs.columns.push_back(c);
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(size_t(n - skip));
        for (int i = skip; i < n; ++i)
            row.push_back(rawValue(st, i));
        if (keyList) {
            QVariantList key;
            for (int i = 0; i < skip; ++i)
                key << rawValue(st, i);
            rs.keys.push_back(key);
        } else if (skip) {
            // Without keyList, the one hidden column is the rowid, stored as the row's key.
            rs.keys.push_back(QVariant(qlonglong(sqlite3_column_int64(st, 0))));
        }
        rs.rows.push_back(std::move(row));
    }
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    // Types: declared first, else from the values held.
    for (size_t i = 0; i < rs.columns.size(); ++i) {
        Column& c = rs.columns[i];
        auto [type, size] = adoTypeOfDeclared(c.declType);
        if (type == adEmpty)
            std::tie(type, size) = typeOfValues(rs.rows, int(i));
        c.type = type;
        c.definedSize = size;
        // A variable-width text column keeps the texts as read.
        const bool textoQueda = isCharType(type) && type != adChar && type != adWChar;
        for (auto& row : rs.rows)
            if (!textoQueda || row[i].typeId() != QMetaType::QString)
                row[i] = convertValue(c, row[i]);
    }
    return rs;
}

} // namespace

// ---- Cursors --------------------------------------------------------------------------

// A query read a batch at a time from its statement. Let go of, it keeps
// the count of rows given; reading on runs the query again and passes over
// that many. A column without a declared type takes the type of the values
// of the first batch; later values that would lose by it keep their own.
class SqliteEngine::StreamCursor final : public Cursor {
public:
    // Takes ownership of st. Columns come from the statement's metadata; those without a declared
    // type are marked in byValues_ to be typed from the first batch. The cursor registers with the
    // engine so the engine can release or detach it.
    StreamCursor(SqliteEngine& engine, QString sql, sqlite3_stmt* st)
        : engine_(&engine), sql_(std::move(sql)), st_(st) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            Column c;
            c.name = QString::fromUtf8(sqlite3_column_name(st, i));
            c.declType = QString::fromUtf8(sqlite3_column_decltype(st, i));
            c.baseTable = QString::fromUtf8(sqlite3_column_table_name(st, i));
            c.baseColumn = QString::fromUtf8(sqlite3_column_origin_name(st, i));
            std::tie(c.type, c.definedSize) = adoTypeOfDeclared(c.declType);
            byValues_.push_back(c.type == adEmpty);
            columns_.push_back(c);
        }
        engine_->cursors_.push_back(this);
    }
    // Unregisters only while still attached; a detached cursor's engine may be gone.
    ~StreamCursor() override {
        finalize();
        if (engine_)
            std::erase(engine_->cursors_, this);
    }
    StreamCursor(const StreamCursor&) = delete;
    StreamCursor& operator=(const StreamCursor&) = delete;

    const std::vector<Column>& columns() const override { return columns_; }

    // Appends up to n rows after what rows already holds. It returns false once the last row has
    // been read, even when this call added rows, so the caller takes the appended rows either way.
    bool fetch(std::vector<std::vector<QVariant>>& rows, int n) override {
        // After detach, the engine's connection is gone and any read is refused.
        if (!engine_)
            throwAdo(adErrInvalidConnection);
        if (done_)
            return false;
        const LockWaitScope scope(*engine_);
        // A released statement is rebuilt by re-running the query. The call returns false when no
        // rows remain past those already given.
        if (!st_ && !resume())
            return false;
        const int width = int(columns_.size());
        const size_t first = rows.size();
        int rc = SQLITE_ROW;
        for (int k = 0; k < n && (rc = sqlite3_step(st_)) == SQLITE_ROW; ++k) {
            std::vector<QVariant> row;
            row.reserve(size_t(width));
            for (int i = 0; i < width; ++i)
                row.push_back(rawValue(st_, i));
            rows.push_back(std::move(row));
            ++given_;
        }
        // On a failed step, this batch's rows are removed and given_ is reduced by their number.
        // failStep then finalizes, so the next fetch re-runs the query and reads the same rows
        // again.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            // None of this batch is given: reading again reads it again.
            given_ -= qint64(rows.size() - first);
            rows.resize(first);
            failStep(rc);
        }
        // Types for untyped columns come from the first batch only and are kept for every later
        // batch and after rewind. An empty first batch gives variable-width text.
        if (!typed_) {
            std::vector<std::vector<QVariant>> batch(rows.begin() + qsizetype(first), rows.end());
            for (int i = 0; i < width; ++i)
                if (byValues_[size_t(i)])
                    std::tie(columns_[size_t(i)].type, columns_[size_t(i)].definedSize) =
                        typeOfValues(batch, i);
            typed_ = true;
        }
        for (size_t r = first; r < rows.size(); ++r)
            for (int i = 0; i < width; ++i) {
                QVariant& v = rows[r][size_t(i)];
                const Column& c = columns_[size_t(i)];
                // A real among the whole numbers the first values showed.
                if (byValues_[size_t(i)] && v.typeId() == QMetaType::Double &&
                    (c.type == adInteger || c.type == adBigInt))
                    continue;
                v = convertValue(c, v);
            }
        // The statement is finalized as soon as the last row is read, so a finished cursor holds
        // no lock.
        if (rc == SQLITE_DONE) {
            done_ = true;
            finalize(); // the last row is read: nothing stays held
        }
        return !done_;
    }

    // Frees the statement but keeps given_, so the next fetch resumes where reading stopped.
    void release() override { finalize(); }
    // Reading starts over from the first row. The column types found earlier are kept.
    void rewind() override {
        finalize();
        given_ = 0;
        done_ = false;
    }
    // Called when the connection closes or changes; the statement is finalized while its
    // connection still exists.
    void detach() {
        finalize();
        engine_ = nullptr;
    }

private:
    void finalize() {
        sqlite3_finalize(st_);
        st_ = nullptr;
    }
    [[noreturn]] void failStep(int rc) {
        const Exception e = sqliteException(rc, QString::fromUtf8(sqlite3_errmsg(engine_->db_)));
        finalize(); // the next read runs the query again from where it stopped
        throw e;
    }
    // Runs the query again and passes over the rows given; false when it has
    // no more rows now.
    bool resume() {
        const QByteArray utf8 = sql_.toUtf8();
        const int rc =
            sqlite3_prepare_v2(engine_->db_, utf8.constData(), int(utf8.size()), &st_, nullptr);
        if (rc != SQLITE_OK) {
            finalize();
            // st_ is finalized before fail throws, because fail reads the error from the
            // connection and does not free the statement.
            engine_->fail(rc);
        }
        for (qint64 i = 0; i < given_; ++i) {
            const int step = sqlite3_step(st_);
            if (step == SQLITE_DONE) {
                done_ = true;
                finalize();
                return false;
            }
            if (step != SQLITE_ROW)
                failStep(step);
        }
        return true;
    }

    SqliteEngine* engine_;
    QString sql_; // as SQLite runs it
    sqlite3_stmt* st_;
    std::vector<Column> columns_;
    std::vector<bool> byValues_;
    bool typed_ = false;
    bool done_ = false;
    qint64 given_ = 0;
};

// Each cursor finalizes its statement, so statements that change data or transactions find no
// reader left active. The cursors stay registered and resume on their next fetch.
void SqliteEngine::parkCursors() {
    for (StreamCursor* c : cursors_)
        c->release();
}

// Called before the connection closes. Each cursor refuses reads afterwards, and the list is
// emptied because detached cursors no longer unregister.
void SqliteEngine::detachCursors() {
    for (StreamCursor* c : cursors_)
        c->detach();
    cursors_.clear();
}

// Only one plain statement that reads and gives columns is streamed. Batches, transaction
// commands, NOCOUNT, conditionals and anything that fails to prepare go to Engine::openCursor,
// which runs them the usual way and reports their errors.
std::unique_ptr<Cursor> SqliteEngine::openCursor(const QString& text) {
    const QStringList statements = sqltext::splitBatch(text);
    if (statements.size() != 1 ||
        transactionCommand(statements.front()) != TransactionCommand::None ||
        isNoCount(statements.front()) || sqlrewrite::conditional(statements.front()))
        return Engine::openCursor(text);
    const QString& original = statements.front();
    const LockWaitScope scope(*this);
    parkCursors();
    syncSchema();
    const QString sql = sqltext::nulsSpelled(sqlrewrite::toSqlite(
        original, [this](const QString& table) { return declaredColumns(table); }));
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // Only a query that reads is held open; anything else runs as execute
    // runs it, its failures included.
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &st, &tail) != SQLITE_OK ||
        !st || !QByteArray(tail).trimmed().isEmpty() || sqlite3_column_count(st) == 0 ||
        !sqlite3_stmt_readonly(st)) {
        sqlite3_finalize(st);
        return Engine::openCursor(text);
    }
    // The statement is not owned by a cursor yet, so it must be finalized here if the fault check
    // throws.
    try {
        checkFault(original);
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    return std::make_unique<StreamCursor>(*this, sql, st);
}

// Returns true when the statement left rows in out. Transaction commands and NOCOUNT give none. A
// conditional runs its test first.
bool SqliteEngine::runStatement(const QString& original, bool forUpdate, BatchResult& out) {
    checkFault(original);
    if (runTransactionCommand(original) || isNoCount(original))
        return false;
    if (const std::optional<sqlrewrite::Conditional> c = sqlrewrite::conditional(original))
        return runConditional(*c, forUpdate, out);
    syncSchema();
    // The checks are removed before an ALTER or DROP runs, since the objects they name may go.
    dropChecksBeforeReshaping(original);
    const QString sql = rewritten(original);
    // A statement that rewrites to nothing, or that runAddColumn carries out itself, gives no
    // rows.
    if (sql.trimmed().isEmpty() || runAddColumn(db_, sql))
        return false;
    // A writable read that cannot be traced to one table returns false here, and the statement
    // then runs plainly through runEach.
    if (forUpdate && readWritable(sql, out))
        return true;
    return runEach(sql, out);
}

bool SqliteEngine::runTransactionCommand(const QString& original) {
    switch (transactionCommand(original)) {
    case TransactionCommand::Begin:
        beginTrans();
        return true;
    case TransactionCommand::Commit:
        commitTrans();
        return true;
    case TransactionCommand::Rollback:
        rollbackTrans();
        return true;
    case TransactionCommand::None:
        break;
    }
    return false;
}

// The test's own rows go to a separate result and are discarded. The statement runs only when the
// test's first column of its first row is 1; a 0, a NULL or no rows skip it, and false is
// returned.
bool SqliteEngine::runConditional(const sqlrewrite::Conditional& c, bool forUpdate,
                                  BatchResult& out) {
    BatchResult test;
    runStatement(c.test, false, test);
    const bool holds = test.rows && !test.rows->rows.empty() && !test.rows->rows.front().empty() &&
                       test.rows->rows.front().front().toInt() == 1;
    return holds && runStatement(c.statement, forUpdate, out);
}

void SqliteEngine::dropChecksBeforeReshaping(const QString& original) {
    static const QRegularExpression reshapes(QStringLiteral("^\\s*(ALTER|DROP)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Matches statements that begin with ALTER or DROP, in any case, after leading blanks.
    if (reshapes.match(original).hasMatch()) {
        // The checks name columns and views that the change may take away;
        // the next statement makes them again.
        removeWriteChecks(db_);
        checksVersion_ = -1;
    }
}

QString SqliteEngine::rewritten(const QString& original) {
    return sqltext::nulsSpelled(sqlrewrite::toSqlite(
        original, [this](const QString& table) { return declaredColumns(table); }));
}

// Writable: the same SELECT with the rowid in front, when every column it
// gives comes from one table; on a writable view, with its key.
bool SqliteEngine::readWritable(const QString& sql, BatchResult& out) {
    // A writable view is tried first with its key columns; otherwise the rowid of the single table
    // is used.
    const qsizetype at = rowidInsertPoint(sql);
    if (at < 0)
        return false;
    if (const UpdatableView* view = viewRead(sql, views_))
        if (readThroughView(sql, at, *view, out))
            return true;
    return readWithRowid(sql, at, out);
}

// Returns false, with no error, when the text with the rowid does not prepare or when the columns
// do not come from one table. The caller then runs the plain statement, which reports any real
// error.
bool SqliteEngine::readWithRowid(const QString& sql, qsizetype at, BatchResult& out) {
    QString withKey = sql;
    withKey.insert(at, QStringLiteral(" rowid AS %1,").arg(QLatin1String(kRowidAlias)));
    Statement s;
    const char* tail = nullptr;
    const QByteArray utf8 = withKey.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &s.st, &tail) != SQLITE_OK ||
        !s.st || !QByteArray(tail).trimmed().isEmpty())
        return false;
    // Column 0 is the added rowid. It has no table name when the rowid is not one stored table's,
    // for example over a subquery.
    const char* keyTable = sqlite3_column_table_name(s.st, 0);
    if (!keyTable)
        return false;
    // Every column with a table must come from the rowid's table in the main database. Computed
    // columns, which have no table, are allowed: "SELECT x, x+1 FROM t" passes, and the computed
    // column has no base column.
    for (int i = 1; i < sqlite3_column_count(s.st); ++i) {
        const char* t = sqlite3_column_table_name(s.st, i);
        const char* dbName = sqlite3_column_database_name(s.st, i);
        if (t && (qstricmp(t, keyTable) != 0 || qstrcmp(dbName, "main") != 0))
            return false;
    }
    int rc = SQLITE_OK;
    RowSet rs = collectRows(s.st, 1, rc);
    if (rc != SQLITE_OK)
        fail(rc);
    rs.baseTable = QString::fromUtf8(keyTable);
    out.rows = std::move(rs);
    return true;
}

// Each statement of the rewritten text in turn: the last one that gives rows
// is the result, the others add up their changed rows.
bool SqliteEngine::runEach(const QString& sql, BatchResult& out) {
    const QByteArray utf8 = sql.toUtf8();
    const char* pos = utf8.constData();
    const char* end = pos + utf8.size();
    bool gaveRows = false;
    while (pos < end) {
        Statement s;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db_, pos, int(end - pos), &s.st, &tail);
        if (rc != SQLITE_OK)
            fail(rc);
        pos = tail;
        // A null statement means only blanks or comments remain.
        if (!s.st) // only blanks or comments left
            break;
        if (sqlite3_column_count(s.st) > 0) {
            RowSet rs = collectRows(s.st, 0, rc);
            if (rc != SQLITE_OK)
                fail(rc);
            out.rows = std::move(rs);
            gaveRows = true;
            continue;
        }
        runChange(s.st, out);
    }
    return gaveRows;
}

// Steps the statement once. A statement returning SQLITE_ROW counts as run: its first row is not
// read and the rest are not stepped.
void SqliteEngine::runChange(sqlite3_stmt* st, BatchResult& out) {
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(rc);
    // Only data-changing statements add to recordsAffected. Definitions and other statements leave
    // it as it was.
    if (!isDml(QString::fromUtf8(sqlite3_sql(st))))
        return;
    // SQLite does not count the rows a view's triggers write.
    sqlite3_int64 direct = sqlite3_changes64(db_);
    if (direct == 0)
        direct = sqlite3_total_changes64(db_) - before;
    const long changes = long(direct);
    // A negative count stands for "none yet". For example, -1 followed by 3 changed rows gives 3,
    // and another 2 gives 5.
    out.recordsAffected = out.recordsAffected < 0 ? changes : out.recordsAffected + changes;
}

// Puts each view key in front as qz_key0__, qz_key1__ and so on, in the view's key order. Every
// remaining column with a table must come from the view's base table, or the caller falls back to
// the rowid.
bool SqliteEngine::readThroughView(const QString& sql, qsizetype at, const UpdatableView& view,
                                   BatchResult& out) {
    QStringList keys;
    for (qsizetype i = 0; i < view.keys.size(); ++i)
        keys << QStringLiteral(" %1 AS qz_key%2__,").arg(sqltext::identifier(view.keys[i])).arg(i);
    QString withKeys = sql;
    withKeys.insert(at, keys.join(QString()));
    Statement s;
    const QByteArray utf8 = withKeys.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &s.st, &tail) != SQLITE_OK ||
        !s.st || !QByteArray(tail).trimmed().isEmpty())
        return false;
    const int skip = int(view.keys.size());
    for (int i = skip; i < sqlite3_column_count(s.st); ++i) {
        const char* t = sqlite3_column_table_name(s.st, i);
        if (t && view.base.compare(QString::fromUtf8(t), Qt::CaseInsensitive) != 0)
            return false;
    }
    int rc = SQLITE_OK;
    // With keyList set, each row's key is the list of its key values, which bindKey binds in the
    // same order.
    RowSet rs = collectRows(s.st, skip, rc, true);
    if (rc != SQLITE_OK)
        fail(rc);
    // The row set names the view, so write-back goes through the view and its triggers rather than
    // through the base table.
    rs.baseTable = view.name;
    out.rows = std::move(rs);
    return true;
}

// Caches each table's declared columns under its upper-cased name until syncSchema clears the
// cache on a schema change. An unknown table reads no rows, so an empty list is cached for it.
QList<sqlrewrite::DeclaredColumn> SqliteEngine::declaredColumns(const QString& table) {
    const QString key = table.toUpper();
    if (const auto it = declared_.constFind(key); it != declared_.constEnd())
        return *it;
    QList<sqlrewrite::DeclaredColumn> cols;
    Statement s;
    int rc =
        sqlite3_prepare_v2(db_, "SELECT name, type FROM pragma_table_info(?)", -1, &s.st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text16(s.st, 1, table.utf16(), int(table.size() * 2), SQLITE_TRANSIENT);
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW)
            cols.push_back(
                {QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0))),
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 1)))});
    }
    // A failed read (a locked catalogue) is not kept: the next statement asks again.
    if (rc == SQLITE_DONE)
        declared_.insert(key, cols);
    return cols;
}

namespace {

// The column of the written table or view that a recordset column stands for.
QString writtenName(const Column& c, const UpdatableView* view) {
    // Maps the column's upper-cased base name through the view's columnOf, keeping the name as it
    // stands when there is no entry. Without a view, the base column is used directly.
    return view ? view->columnOf.value(c.baseColumn.toUpper(), c.baseColumn) : c.baseColumn;
}

// The condition that picks out the row with `key`: its rowid, or on a view
// its key columns (one "?" each).
QString keyCondition(const UpdatableView* view) {
    // Table rows are found by rowid. View rows are found by "key IS ?" joined with AND, so a NULL
    // key value matches a NULL key, which "=" would not.
    if (!view)
        return QStringLiteral("rowid=?");
    QStringList parts;
    for (const QString& k : view->keys)
        parts << sqltext::identifier(k) + QStringLiteral(" IS ?");
    return parts.join(QStringLiteral(" AND "));
}

// A value written into a column: money into a money column in its stored
// form (a text of digits would reach the column as the nearest double).
void bindColumnValue(sqlite3_stmt* st, int idx, const Column& c, const QVariant& v) {
    // The money text is bound untrimmed here, unlike in bindValue. Every other value, including
    // money into other columns, goes through bindValue.
    if (c.type == adCurrency && valueKind(v) == ValueKind::Money) {
        const QVariant stored = storedMoney(vb::toCurrency(v).raw());
        if (stored.typeId() == QMetaType::QString) {
            const QByteArray t = stored.toString().toUtf8();
            sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            return;
        }
    }
    bindValue(st, idx, v);
}

// A table key is bound as an int64 rowid. A view key is a list bound in the order of view->keys,
// and a list with too few elements binds default QVariants for the rest.
void bindKey(sqlite3_stmt* st, int first, const QVariant& key, const UpdatableView* view) {
    if (!view) {
        sqlite3_bind_int64(st, first, key.toLongLong());
        return;
    }
    const QVariantList values = key.toList();
    for (qsizetype i = 0; i < view->keys.size(); ++i)
        bindValue(st, first + int(i), values.value(i));
}

} // namespace

QVariant SqliteEngine::insertRow(const QString& table, const ColumnValues& values) {
    const LockWaitScope scope(*this);
    parkCursors();
    const UpdatableView* view = viewNamed(table);
    QString sql;
    QStringList names;
    // With no values given, the table's defaults fill every column.
    if (values.empty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(sqltext::identifier(table));
    } else {
        QStringList marks;
        for (const auto& [col, v] : values) {
            names << writtenName(*col, view);
            marks << QStringLiteral("?");
        }
        QStringList quoted;
        for (const QString& n : names)
            quoted << sqltext::identifier(n);
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(sqltext::identifier(table), quoted.join(u','), marks.join(u','));
    }
    checkFault(sql);
    Statement s;
    prepare(sql, s);
    int i = 1;
    // Values are bound in the same order their names were listed, so each "?" gets its own
    // column's value.
    for (const auto& [col, v] : values)
        bindColumnValue(s.st, i++, *col, v);
    const int rc = sqlite3_step(s.st);
    if (rc != SQLITE_DONE)
        fail(rc);
    // For a table, the key is the rowid SQLite just assigned.
    if (!view)
        return QVariant(qlonglong(sqlite3_last_insert_rowid(db_)));
    // A view's row is known by its key columns: as written, else their default.
    QVariantList key;
    for (qsizetype k = 0; k < view->keys.size(); ++k) {
        QVariant v = view->keyDefaults.value(k);
        // names and values share one order, so index n finds the value written to that key column.
        // For example, keys [ID] with only NAME written give the key [keyDefaults[0]].
        for (qsizetype n = 0; n < names.size(); ++n)
            if (names[n].compare(view->keys[k], Qt::CaseInsensitive) == 0)
                v = values[size_t(n)].second;
        key << v;
    }
    return key;
}

QVariant SqliteEngine::updateRow(const QString& table, const QVariant& key,
                                 const ColumnValues& values) {
    const LockWaitScope scope(*this);
    parkCursors();
    // Nothing to write: the key is returned unchanged without touching the database.
    if (values.empty())
        return key;
    const UpdatableView* view = viewNamed(table);
    QStringList sets;
    for (const auto& [col, v] : values)
        sets << sqltext::identifier(writtenName(*col, view)) + QStringLiteral("=?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(sqltext::identifier(table), sets.join(u','), keyCondition(view));
    checkFault(sql);
    Statement s;
    prepare(sql, s);
    int i = 1;
    for (const auto& [col, v] : values)
        bindColumnValue(s.st, i++, *col, v);
    bindKey(s.st, i, key, view);
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    const int rc = sqlite3_step(s.st);
    if (rc != SQLITE_DONE)
        fail(rc);
    // Total changes include rows written by a view's triggers. No change at all means the key no
    // longer finds a row.
    if (sqlite3_total_changes64(db_) == before)
        throw Exception(adoError(adErrRowNotFound));
    if (!view)
        return key;
    // Key columns the update changed are replaced in the returned key. For example, key [5] with
    // ID set to 7 gives [7], so later reads find the row where it now is.
    QVariantList moved = key.toList();
    for (qsizetype k = 0; k < view->keys.size(); ++k)
        for (const auto& [col, v] : values)
            if (writtenName(*col, view).compare(view->keys[k], Qt::CaseInsensitive) == 0)
                moved[k] = v;
    return moved;
}

void SqliteEngine::deleteRow(const QString& table, const QVariant& key) {
    const LockWaitScope scope(*this);
    parkCursors();
    const UpdatableView* view = viewNamed(table);
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                            .arg(sqltext::identifier(table), keyCondition(view));
    checkFault(sql);
    Statement s;
    prepare(sql, s);
    bindKey(s.st, 1, key, view);
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    const int rc = sqlite3_step(s.st);
    if (rc != SQLITE_DONE)
        fail(rc);
    // No change at all means the key found no row, and adErrRowNotFound is raised instead of a
    // silent success.
    if (sqlite3_total_changes64(db_) == before)
        throw Exception(adoError(adErrRowNotFound));
}

std::vector<QVariant> SqliteEngine::readRow(const QString& table,
                                            const std::vector<Column>& columns,
                                            const QVariant& key) {
    const LockWaitScope scope(*this);
    parkCursors();
    const UpdatableView* view = viewNamed(table);
    QStringList names;
    for (const Column& c : columns)
        names << (c.baseColumn.isEmpty() ? QStringLiteral("NULL")
                                         : sqltext::identifier(writtenName(c, view)));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                            .arg(names.join(u','), sqltext::identifier(table), keyCondition(view));
    Statement s;
    prepare(sql, s);
    bindKey(s.st, 1, key, view);
    const int rc = sqlite3_step(s.st);
    // A key that finds no row reports adErrRowNotFound. Values found are converted by each
    // column's type, as when they were first read.
    if (rc == SQLITE_DONE)
        throw Exception(adoError(adErrRowNotFound));
    if (rc != SQLITE_ROW)
        fail(rc);
    std::vector<QVariant> row;
    for (size_t i = 0; i < columns.size(); ++i)
        row.push_back(columns[i].baseColumn.isEmpty()
                          ? QVariant()
                          : convertValue(columns[i], rawValue(s.st, int(i))));
    return row;
}

// ---- Catalogue ----------------------------------------------------------------------

RowSet SqliteEngine::schemaTables(const QString& table, const QString& type) {
    const LockWaitScope scope(*this);
    parkCursors();
    // The fault injector sees the text "OpenSchema" followed by the schema number, not SQL.
    checkFault(QStringLiteral("OpenSchema %1").arg(int(adSchemaTables)));
    return listTables(table, type);
}

// Returns tables and views in name order, skipping SQLite's own sqlite_ objects. Each row holds
// the database name, "dbo", the object name and TABLE or VIEW. Empty filters match everything, and
// the other filters compare ignoring case.
RowSet SqliteEngine::listTables(const QString& table, const QString& type) {
    RowSet rs;
    rs.columns = schemaTablesLayout();
    Statement s;
    int rc = sqlite3_prepare_v2(db_,
                                "SELECT name, type FROM sqlite_master WHERE type IN "
                                "('table','view') ORDER BY name",
                                -1, &s.st, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0)));
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        const QString kind =
            qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 1)), "view") == 0
                ? QStringLiteral("VIEW")
                : QStringLiteral("TABLE");
        if (!table.isEmpty() && name.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        if (!type.isEmpty() && kind.compare(type, Qt::CaseInsensitive) != 0)
            continue;
        rs.rows.push_back({database_, QStringLiteral("dbo"), name, kind});
    }
    if (rc != SQLITE_DONE)
        fail(rc);
    return rs;
}

RowSet SqliteEngine::schemaColumns(const QString& table, const QString& column) {
    const LockWaitScope scope(*this);
    parkCursors();
    checkFault(QStringLiteral("OpenSchema %1").arg(int(adSchemaColumns)));
    const RowSet tables = listTables(table, QString());
    RowSet rs;
    rs.columns = schemaColumnsLayout();
    for (const auto& t : tables.rows) {
        const QString name = t[2].toString();
        Statement s;
        int rc = sqlite3_prepare_v2(db_, "SELECT name, type, \"notnull\" FROM pragma_table_info(?)",
                                    -1, &s.st, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
        sqlite3_bind_text16(s.st, 1, name.utf16(), int(name.size() * 2), SQLITE_TRANSIENT);
        int ordinal = 0;
        while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
            // The ordinal counts every column, including those the column filter skips, so it
            // stays the column's position. Filtering on the third column still gives ordinal 3.
            ++ordinal;
            const QString col =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 0)));
            if (!column.isEmpty() && col.compare(column, Qt::CaseInsensitive) != 0)
                continue;
            auto [type, size] = adoTypeOfDeclared(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 1))));
            // A column without a recognized declared type is reported as variable-width Unicode
            // text.
            if (type == adEmpty)
                std::tie(type, size) = std::pair<int, long>{adVarWChar, 0};
            // The maximum length is given only for text types; other columns report Null.
            const QVariant maxLength = isCharType(type) ? QVariant(int(size)) : vb::Null();
            rs.rows.push_back({database_, QStringLiteral("dbo"), name, col, QVariant(ordinal),
                               QVariant(type), maxLength,
                               QVariant(sqlite3_column_int(s.st, 2) == 0)});
        }
        if (rc != SQLITE_DONE)
            fail(rc);
    }
    return rs;
}

} // namespace ado
