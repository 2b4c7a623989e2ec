// Every error number the stand-in reports, in one place: the ADO errors with
// their descriptions, and the table that turns SQLite's result codes into the
// numbers the program tests (ADO number, SQL Server native error, SQL state).

#include "platform/ado/engine.h"
#include "platform/ado/engine_odbc.h"
#include "platform/ado/engine_sqlite.h"
#include "platform/ado/server_texts.h"
#include <QRegularExpression>
#include <sqlite3.h>

namespace ado {

namespace {

const QString kSource = QStringLiteral("ADODB");
// What SQL Server's provider gives as the source of its errors; the
// embedded engine stands in for the server, so its errors say the same.
const QString kProvider = QStringLiteral("Microsoft OLE DB Provider for SQL Server");

struct AdoText {
    long number;
    const char* description;
};

// Descriptions as the Spanish edition of ADO gives them.
const AdoText kAdoTexts[] = {
    {adErrNoCurrentRecord, "BOF o EOF es True, o el actual registro se eliminó; la operación "
                           "solicitada requiere un registro actual."},
    {adErrIllegalOperation, "La operación solicitada no está permitida en este contexto."},
    {adErrItemNotFound, "No se encontró el elemento en la colección que corresponde con el "
                        "nombre o el ordinal pedido."},
    {adErrFeatureNotAvailable, "El Recordset actual no admite actualizaciones. Puede que sea una "
                               "limitación del proveedor o del tipo de bloqueo seleccionado."},
    {adErrObjectClosed, "No se permite la operación cuando el objeto está cerrado."},
    {adErrObjectOpen, "No se permite la operación cuando el objeto está abierto."},
    {adErrInvalidConnection, "No se puede usar la conexión para realizar esta operación. Está "
                             "cerrada o no es válida en este contexto."},
    {adErrDataConversion, "La aplicación usa un valor de tipo incorrecto para la operación "
                          "actual."},
    {adErrNoBackwardFetch, "El conjunto de filas no admite recuperaciones hacia atrás."},
    {adErrRowNotFound, "No se encuentra la fila para actualizarla. Algunos valores pueden haber "
                       "cambiado desde la última lectura."},
};

// SQLite result code -> the provider error SQL Server would have given, in
// the server's words: no box may show SQLite's own text. Rules are tried in
// order: an extended code matches exactly, a primary code matches every
// extended code of its family; `pattern` (when given) must match SQLite's
// message whole. `words` is the server's description, %1, %2 ... taken from
// the pattern's captures; without it the message stands (a trigger's RAISE
// speaks the schema's words). `terminates`: SQL Server follows the error
// with "statement terminated" (native 3621). What the write checks and the
// functions raise is in the server's words already (kOwnRules).
//
// Native 11 (lost link) never comes from SQLite: a local file has no link to
// lose, and an I/O failure is reported as what it is (native 0). Tests
// simulate lost links with the fault injector (lostLinkError()).
struct SqliteRule {
    int code;
    const char* pattern;
    long number;
    long native;
    const char* sqlState;
    bool terminates;
    const char* words;
};

using namespace servertext;

struct OwnRule {
    const char* text; // a servertext message
    long number;
    long native;
    const char* sqlState;
    bool terminates;
};

// What the engine raises in the server's place.
const OwnRule kOwnRules[] = {
    {kTruncated, adErrDataOverflow, nativeTruncation, "22001", true},
    {kNullRefused, adErrIntegrity, nativeNotNull, "23000", true},
    {kNotAnInteger, adErrCommand, nativeConversion, "22018", true},
    {kNotANumber, adErrCommand, nativeNumberConversion, "42000", true},
    {kNotMoney, adErrCommand, nativeMoneyConversion, "22018", true},
    {kValueOverflow, adErrDataOverflow, nativeValueOverflow, "22003", true},
    {kOverflow, adErrDataOverflow, nativeArithmeticOverflow, "22003", true},
    {kNotADate, adErrCommand, nativeDateConversion, "22007", true},
    {kDateOutOfRange, adErrCommand, nativeDateOutOfRange, "22007", true},
    {kSmallIntegerText, adErrDataOverflow, nativeSmallIntegerText, "22003", true},
    {kIntegerText, adErrDataOverflow, nativeIntegerText, "22003", true},
    {kUnknownDatePart, adErrCommand, nativeUnknownDatePart, "42000", false},
    {kDateAddOverflow, adErrDataOverflow, nativeDateOverflow, "22008", true},
    {kDateDiffOverflow, adErrDataOverflow, nativeDateDiffOverflow, "22003", true},
    {kInvalidLength, adErrCommand, nativeInvalidLength, "42000", true},
    {kInvalidEscape, adErrCommand, nativeInvalidEscape, "22025", true},
    {kOutsideView, adErrIntegrity, nativeOutsideView, "44000", true},
    {kNotNullColumn, adErrCommand, nativeNotNullColumnAdded, "42000", false},
};

const SqliteRule kSqliteRules[] = {
    {SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: ([^.]+)\\..*", adErrIntegrity,
     nativeDuplicateKey, "23000", true,
     "Infracción de la restricción PRIMARY KEY 'PK_%1'. No se puede insertar una clave duplicada "
     "en el objeto 'dbo.%1'."},
    {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: ([^.]+)\\..*", adErrIntegrity,
     nativeDuplicateKey, "23000", true,
     "Infracción de la restricción UNIQUE KEY 'UQ_%1'. No se puede insertar una clave duplicada "
     "en el objeto 'dbo.%1'."},
    {SQLITE_CONSTRAINT_PRIMARYKEY, nullptr, adErrIntegrity, nativeDuplicateKey, "23000", true,
     "No se puede insertar una clave duplicada."},
    {SQLITE_CONSTRAINT_UNIQUE, nullptr, adErrIntegrity, nativeDuplicateKey, "23000", true,
     "No se puede insertar una clave duplicada."},
    {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: ([^.]+)\\.(.+)", adErrIntegrity,
     nativeNotNull, "23000", true,
     "No se puede insertar el valor NULL en la columna '%2', tabla '%1'; la columna no admite "
     "valores NULL."},
    {SQLITE_CONSTRAINT_NOTNULL, nullptr, adErrIntegrity, nativeNotNull, "23000", true,
     "No se puede insertar el valor NULL en una columna que no admite valores NULL."},
    {SQLITE_CONSTRAINT_FOREIGNKEY, nullptr, adErrIntegrity, nativeConstraint, "23000", true,
     "Instrucción en conflicto con una restricción FOREIGN KEY."},
    {SQLITE_CONSTRAINT_CHECK, "CHECK constraint failed: (.+)", adErrIntegrity, nativeConstraint,
     "23000", true, "Instrucción en conflicto con la restricción CHECK '%1'."},
    // A trigger's RAISE stands for the server trigger's RAISERROR, not for a
    // constraint: a refused delete must not read as rows naming the row.
    {SQLITE_CONSTRAINT_TRIGGER, nullptr, adErrCommand, nativeUserError, "42000", false, nullptr},
    {SQLITE_CONSTRAINT, nullptr, adErrIntegrity, nativeConstraint, "23000", true,
     "Instrucción en conflicto con una restricción de la base de datos."},
    {SQLITE_ERROR, "no such table: (?:[^.]+\\.)?(.+)", adErrNoSuchTable, nativeUnknownTable,
     "42S02", false, "El nombre de objeto '%1' no es válido."},
    {SQLITE_ERROR, "no such view: (?:[^.]+\\.)?(.+)", adErrNoSuchTable, nativeCannotDrop, "42S02",
     false, "No se puede quitar la vista '%1' porque no existe o no tiene permiso."},
    {SQLITE_ERROR, "no such column: (?:.*\\.)?(.+)", adErrCommand, nativeUnknownColumn, "42S22",
     false, "El nombre de columna '%1' no es válido."},
    {SQLITE_ERROR, "table \\S+ has no column named (.+)", adErrCommand, nativeUnknownColumn,
     "42S22", false, "El nombre de columna '%1' no es válido."},
    {SQLITE_ERROR, "ambiguous column name: (?:.*\\.)?(.+)", adErrCommand, nativeAmbiguousColumn,
     "42000", false, "El nombre de columna '%1' es ambiguo."},
    {SQLITE_ERROR, "no such function: (.+)", adErrCommand, nativeUnknownFunction, "42000", false,
     "'%1' no es un nombre de función integrada reconocido."},
    {SQLITE_ERROR, "wrong number of arguments to function (.+)\\(\\)", adErrCommand,
     nativeArgumentCount, "42000", false, "La función %1 no admite ese número de argumentos."},
    {SQLITE_ERROR, "near \"(.*)\": syntax error", adErrCommand, nativeSyntax, "42000", false,
     "Sintaxis incorrecta cerca de '%1'."},
    {SQLITE_ERROR, "unrecognized token: \"'(.*)\"", adErrCommand, nativeUnclosedQuote, "42000",
     false, "Falta la comilla de cierre después de la cadena de caracteres '%1'."},
    {SQLITE_ERROR, "unrecognized token: \"(.*)\"", adErrCommand, nativeSyntax, "42000", false,
     "Sintaxis incorrecta cerca de '%1'."},
    {SQLITE_ERROR, "incomplete input", adErrCommand, nativeSyntax, "42000", false,
     "Sintaxis incorrecta: la instrucción está incompleta."},
    {SQLITE_ERROR, "(?:table|index|view|trigger) (?:[^.]+\\.)?(.+) already exists", adErrCommand,
     nativeObjectExists, "42S01", false,
     "Ya hay un objeto con el nombre '%1' en la base de datos."},
    {SQLITE_ERROR, "sub-select returns \\d+ columns - expected 1", adErrCommand,
     nativeSubqueryColumns, "42000", false,
     "Solo se puede especificar una expresión en la lista de selección cuando no se usa EXISTS "
     "para introducir la subconsulta."},
    {SQLITE_ERROR,
     "SELECTs to the left and right of .* do not have the same number of result "
     "columns",
     adErrCommand, nativeUnionColumns, "42000", false,
     "Todas las consultas combinadas mediante un operador UNION, INTERSECT o EXCEPT deben tener "
     "el mismo número de expresiones en sus listas de destino."},
    {SQLITE_ERROR, "(\\d+)\\w+ ORDER BY term out of range.*", adErrCommand, nativeOrderByPosition,
     "42000", false,
     "La posición de ORDER BY número %1 está fuera del intervalo de número de elementos de la "
     "lista de selección."},
    {SQLITE_ERROR, "cannot modify (.+) because it is a view", adErrCommand, nativeViewNotUpdatable,
     "42000", true,
     "La vista '%1' no se puede actualizar porque la modificación afecta a varias tablas base o "
     "a campos calculados."},
    {SQLITE_ERROR, "ESCAPE expression must be a single character", adErrCommand,
     nativeInvalidEscape, "22025", true,
     "Se especificó un carácter de escape no válido en un predicado LIKE."},
    {SQLITE_ERROR, nullptr, adErrCommand, 0, "42000", false, "No se pudo ejecutar la instrucción."},
    {SQLITE_MISMATCH, nullptr, adErrCommand, nativeNumberConversion, "22018", true,
     "Error al convertir el tipo de datos varchar a int."},
    {SQLITE_BUSY, nullptr, adErrUnspecified, nativeLockTimeout, "HYT00", false, nullptr},
    {SQLITE_LOCKED, nullptr, adErrUnspecified, nativeLockTimeout, "HYT00", false, nullptr},
    {SQLITE_INTERRUPT, nullptr, adErrUnspecified, 0, "HY008", false, "Operación cancelada."},
    {SQLITE_READONLY, nullptr, adErrUnspecified, nativeReadOnlyDatabase, "42000", false,
     "No se puede actualizar la base de datos porque es de solo lectura."},
    {SQLITE_NOMEM, nullptr, adErrUnspecified, nativeOutOfMemory, "HY001", false,
     "No hay suficiente memoria del sistema para ejecutar esta consulta."},
    {SQLITE_IOERR, nullptr, adErrUnspecified, 0, "HY000", false,
     "Error de E/S al leer o escribir la base de datos."},
    {SQLITE_CANTOPEN, nullptr, adErrUnspecified, 0, "HY000", false,
     "No se puede abrir el archivo de la base de datos."},
    {SQLITE_NOTADB, nullptr, adErrUnspecified, 0, "HY000", false,
     "El archivo no es una base de datos."},
    {SQLITE_CORRUPT, nullptr, adErrUnspecified, 0, "HY000", false, "La base de datos está dañada."},
    {SQLITE_FULL, nullptr, adErrUnspecified, 0, "HY000", false,
     "No queda espacio en el disco para la base de datos."},
    {SQLITE_TOOBIG, nullptr, adErrDataOverflow, nativeTruncation, "22001", true, kTruncated},
};

// A servertext message as a pattern: its %1, %2 ... match anything.
QRegularExpression patternOf(const QString& text) {
    static const QRegularExpression mark(QStringLiteral("%\\d"));
    QString p;
    qsizetype from = 0;
    for (auto it = mark.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        p += QRegularExpression::escape(text.mid(from, m.capturedStart() - from)) +
             QStringLiteral(".*");
        from = m.capturedEnd();
    }
    p += QRegularExpression::escape(text.mid(from));
    return QRegularExpression(QRegularExpression::anchoredPattern(p),
                              QRegularExpression::DotMatchesEverythingOption);
}

struct CompiledRules {
    std::vector<QRegularExpression> own;
    std::vector<QRegularExpression> sqlite; // invalid where a rule has no pattern
};

const CompiledRules& compiledRules() {
    static const CompiledRules rules = [] {
        CompiledRules r;
        for (const OwnRule& o : kOwnRules)
            r.own.push_back(patternOf(QString::fromUtf8(o.text)));
        for (const SqliteRule& s : kSqliteRules)
            r.sqlite.push_back(s.pattern ? QRegularExpression(QRegularExpression::anchoredPattern(
                                               QString::fromUtf8(s.pattern)))
                                         : QRegularExpression());
        return r;
    }();
    return rules;
}

Exception providerException(const Error& e, bool terminates) {
    if (terminates)
        return Exception(std::vector<Error>{e, statementTerminated(e)});
    return Exception(e);
}

} // namespace

Error adoError(long number) {
    Error e;
    e.Number = number;
    e.Source = kSource;
    for (const auto& t : kAdoTexts)
        if (t.number == number)
            e.Description = QString::fromUtf8(t.description);
    if (e.Description.isEmpty())
        e.Description = QStringLiteral("Error no especificado");
    return e;
}

void throwAdo(long number) {
    throw Exception(adoError(number));
}

Error statementTerminated(const Error& first) {
    return Error{first.Number, QStringLiteral("Se terminó la instrucción."),
                 QStringLiteral("01000"), nativeStatementTerminated, first.Source};
}

Error connectionError(long native, const QString& sqlState, const QString& description) {
    return Error{adErrUnspecified, description, sqlState, native, kProvider};
}

Error providerError(const QString& description) {
    return Error{adErrUnspecified, description, QStringLiteral("HY000"), 0, kProvider};
}

Error lostLinkError() {
    return Error{adErrUnspecified,
                 QStringLiteral("[DBNETLIB][ConnectionWrite (send()).]Error general de red. "
                                "Compruebe la documentación de red."),
                 QStringLiteral("08S01"), nativeLostLink, kProvider};
}

Error lockTimeoutError() {
    return Error{adErrUnspecified,
                 QStringLiteral("Se superó el tiempo de espera de la solicitud de bloqueo."),
                 QStringLiteral("HYT00"), nativeLockTimeout, kProvider};
}

Error deadlockError() {
    return Error{adErrUnspecified,
                 QStringLiteral("La transacción quedó en interbloqueo en bloqueo recursos con otro "
                                "proceso y fue elegida como sujeto del interbloqueo. Ejecute de "
                                "nuevo la transacción."),
                 QStringLiteral("40001"), nativeDeadlock, kProvider};
}

Exception sqliteException(int extendedCode, const QString& message) {
    const int primary = extendedCode & 0xff;
    const CompiledRules& compiled = compiledRules();
    // The engine's own refusals come in the server's words already.
    if (primary == SQLITE_ERROR)
        for (size_t i = 0; i < std::size(kOwnRules); ++i) {
            const OwnRule& o = kOwnRules[i];
            if (compiled.own[i].match(message).hasMatch())
                return providerException(
                    Error{o.number, message, QString::fromLatin1(o.sqlState), o.native, kProvider},
                    o.terminates);
        }
    for (size_t i = 0; i < std::size(kSqliteRules); ++i) {
        const SqliteRule& r = kSqliteRules[i];
        const bool codeMatches = r.code == extendedCode || (r.code == primary && r.code <= 0xff);
        if (!codeMatches)
            continue;
        QRegularExpressionMatch m;
        if (r.pattern && !(m = compiled.sqlite[i].match(message)).hasMatch())
            continue;
        // A busy file reads as the server's lock time-out.
        if (r.native == nativeLockTimeout)
            return Exception(lockTimeoutError());
        QString words = r.words ? QString::fromUtf8(r.words) : message;
        for (int k = m.lastCapturedIndex(); k >= 1; --k)
            words.replace(QStringLiteral("%") + QString::number(k), m.captured(k));
        return providerException(
            Error{r.number, words, QString::fromLatin1(r.sqlState), r.native, kProvider},
            r.terminates);
    }
    return Exception(Error{adErrUnspecified, QStringLiteral("Error no especificado"),
                           QStringLiteral("HY000"), 0, kProvider});
}

// ---- ODBC diagnostics ------------------------------------------------------------------
//
// A server's records carry its own native numbers (2627, 515, 8152, 1222 ...)
// and the SQL states say the rest. A broken link (class 08 once connected)
// reads as native 11 whatever the driver numbers it, as the lost-link policy
// expects; a connection that could not be made, as the server not found
// (17), unless the server itself refused the login or the database. Behind a SQLite driver the
// native number is SQLite's result code, which the table above maps. Oracle's
// lost races take SQL Server's numbers, which the saves test: ORA-00060 the
// deadlock (1205), ORA-00054 and ORA-30006 (a NOWAIT or WAIT n lock not
// granted) the lock time-out (1222); the server's text stays for the logs.

namespace {

long oracleNative(long native) {
    switch (native) {
    case 60:
        return nativeDeadlock;
    case 54:
    case 30006:
        return nativeLockTimeout;
    default:
        return native;
    }
}

} // namespace

Exception odbcException(const std::vector<OdbcDiagnostic>& records, ServerKind dialect,
                        bool connecting) {
    const QString source = QStringLiteral("ODBC");
    if (records.empty())
        return Exception(Error{adErrUnspecified, QStringLiteral("Error no especificado"),
                               QStringLiteral("HY000"), 0, source});
    if (dialect == ServerKind::Sqlite && !connecting) {
        static const QRegularExpression decoration(
            QStringLiteral("^(\\[[^\\]]*\\])+|\\s*\\(\\d+\\)$"));
        QString message = records.front().message;
        message.remove(decoration);
        return sqliteException(int(records.front().native), message.trimmed());
    }
    std::vector<Error> errors;
    for (const OdbcDiagnostic& r : records) {
        const long native =
            dialect == ServerKind::Oracle && !connecting ? oracleNative(r.native) : r.native;
        Error e{adErrUnspecified, r.message, r.state, native, source};
        const QString cls = r.state.left(2);
        if (connecting) {
            // A refused login (28) or database (42) keeps the server's
            // number; anything else kept the server from being reached.
            if (cls != u"28" && cls != u"42") {
                e.NativeError = nativeServerNotFound;
                e.SQLState = QStringLiteral("08001");
            }
        } else if (cls == u"08") {
            e.NativeError = nativeLostLink;
        } else if (native == nativeLockTimeout) {
            e = lockTimeoutError();
            e.Description = r.message;
        } else if (native == nativeDeadlock) {
            e = deadlockError();
            e.Description = r.message;
        } else if (r.state == u"HYT00" || r.state == u"HYT01") {
            e.Number = adErrTimeout;
        } else if (cls == u"23") {
            e.Number = adErrIntegrity;
        } else if (r.state == u"22001") {
            e.Number = adErrDataOverflow;
            if (!e.NativeError)
                e.NativeError = nativeTruncation;
        } else if (r.state == u"42S02") {
            e.Number = adErrNoSuchTable;
            if (!e.NativeError)
                e.NativeError = nativeUnknownTable;
        } else if (cls == u"42" || cls == u"37" || cls == u"22" || cls == u"07") {
            e.Number = adErrCommand;
        } else if (cls == u"01" && !errors.empty()) {
            e.Number = errors.front().Number; // "the statement has been terminated"
        }
        errors.push_back(e);
    }
    return Exception(errors);
}

} // namespace ado
