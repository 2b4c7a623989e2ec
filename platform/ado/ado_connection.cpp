// ADO Connection: opening through the engine choice (engine.cpp), the Errors
// collection, Execute, transactions and schema queries.
//
// Errors follows ADO: it is cleared when Open, Execute, OpenSchema or a
// recordset's Open starts, and a provider failure replaces its contents with
// the failure's errors. ADO's own errors (3704, 3709, 3021 ...) are thrown
// without touching it.

#include "platform/ado/ado.h"
#include "platform/ado/engine.h"

namespace ado {

// Wraps a lazily opened Engine behind an ADO-style Connection whose open state is simply whether
// `engine_` is set. Open builds the engine from the connection string, the database chosen while
// closed and the fault hook; Close drops it. Execute, ExecutePrepared, OpenSchema and the
// transaction calls all need an open engine and send its exceptions through raise, which refills
// Errors before rethrowing. Row results come back as Recordsets holding this connection through
// shared_from_this, which works only on an object owned by a shared_ptr, as create makes it.
std::shared_ptr<Connection> Connection::create() {
    return std::shared_ptr<Connection>(new Connection());
}

Connection::~Connection() = default;

Engine& Connection::requireEngine() {
    if (!engine_)
        throwAdo(adErrInvalidConnection);
    return *engine_;
}

// Used for a single error; Errors ends up holding exactly that one entry.
void Connection::raise(const Error& e) {
    errors_.Clear();
    errors_.Add(e);
    throw Exception(e);
}

// Copies every error of a multi-error exception, such as a failure followed by its
// statement-terminated note, so Errors matches what is thrown.
void Connection::raise(const Exception& e) {
    errors_.Clear();
    for (const Error& err : e.all())
        errors_.Add(err);
    throw e;
}

void Connection::Open(const QString& connectionString, const QString& user, const QString& password,
                      long options) {
    // SQLite files carry no logins: user and password are not checked.
    Q_UNUSED(user);
    Q_UNUSED(password);
    Q_UNUSED(options);
    // Checked before Errors is cleared, so opening twice leaves earlier errors in place.
    if (engine_)
        throwAdo(adErrObjectOpen);
    errors_.Clear();
    // An empty argument reuses the ConnectionString property set beforehand.
    if (!connectionString.isEmpty())
        ConnectionString = connectionString;
    try {
        // The hook sees the connection string first; an error it returns fails Open like a
        // provider error and lands in Errors.
        if (fault_)
            if (auto e = fault_(ConnectionString))
                throw Exception(*e);
        // The hook's address goes to the engine, so a hook set or changed later is what the engine
        // sees.
        engine_ = ado::openEngine(ConnectionString, pendingDatabase_, &fault_);
        engine_->setCommandTimeout(CommandTimeout);
    } catch (const Exception& e) {
        // Dropped before raising so that a failure in setCommandTimeout still leaves State
        // reporting closed.
        engine_.reset();
        raise(e);
    }
}

void Connection::Close() {
    if (!engine_)
        throwAdo(adErrObjectClosed);
    engine_.reset(); // an open transaction is rolled back
}

int Connection::State() const {
    return engine_ ? adStateOpen : adStateClosed;
}

void Connection::setDefaultDatabase(const QString& db) {
    // While closed the name is only kept; the next Open hands it to openEngine, and
    // DefaultDatabase reports it.
    if (!engine_) {
        pendingDatabase_ = db;
        return;
    }
    try {
        engine_->useDatabase(db);
    } catch (const Exception& e) {
        raise(e);
    }
}

// Both interrupt and resume do nothing on a closed connection.
void Connection::interrupt() {
    if (engine_)
        engine_->interrupt();
}

void Connection::resume() {
    if (engine_)
        engine_->resume();
}

QString Connection::DefaultDatabase() const {
    return engine_ ? engine_->database() : pendingDatabase_;
}

RecordsetPtr Connection::Execute(const QString& commandText, long* recordsAffected, long options) {
    Engine& engine = requireEngine();
    errors_.Clear();
    // Applied on every call because CommandTimeout may change after Open.
    engine.setCommandTimeout(CommandTimeout);
    BatchResult result;
    try {
        result = engine.execute(commandText, false);
    } catch (const Exception& e) {
        raise(e);
    }
    if (recordsAffected)
        *recordsAffected = result.recordsAffected;
    RecordsetPtr rs = Recordset::create();
    // An options value of -1 has every bit set, adExecuteNoRecords included, so it is treated as
    // no options rather than as a request to drop rows.
    const bool noRecords = options != -1 && (options & adExecuteNoRecords);
    // Without rows, or when rows are refused, the caller still gets a Recordset, just never
    // opened.
    if (result.rows && !noRecords)
        rs->openFrom(shared_from_this(), commandText, std::move(*result.rows),
                     CursorLocation == adUseClient ? adOpenStatic : adOpenForwardOnly,
                     adLockReadOnly);
    return rs;
}

void Connection::ExecutePrepared(const QString& commandText, const std::vector<QVariantList>& rows,
                                 long* recordsAffected) {
    Engine& engine = requireEngine();
    errors_.Clear();
    engine.setCommandTimeout(CommandTimeout);
    long written = 0;
    try {
        written = engine.executePrepared(commandText, rows);
    } catch (const Exception& e) {
        raise(e);
    }
    if (recordsAffected)
        *recordsAffected = written;
}

// Errors is not cleared first; only a failure, from the hook (given the SQL text) or the engine,
// replaces it.
void Connection::transactionCommand(const QString& text, void (Engine::*command)()) {
    Engine& engine = requireEngine();
    try {
        if (fault_)
            if (auto e = fault_(text))
                throw Exception(*e);
        (engine.*command)();
    } catch (const Exception& e) {
        raise(e);
    }
}

void Connection::BeginTrans() {
    transactionCommand(QStringLiteral("BEGIN TRANSACTION"), &Engine::beginTrans);
}

void Connection::CommitTrans() {
    transactionCommand(QStringLiteral("COMMIT TRANSACTION"), &Engine::commitTrans);
}

void Connection::RollbackTrans() {
    transactionCommand(QStringLiteral("ROLLBACK TRANSACTION"), &Engine::rollbackTrans);
}

// A closed connection reports Sqlite.
ServerKind Connection::serverKind() const {
    return engine_ ? engine_->kind() : ServerKind::Sqlite;
}

std::optional<DataVersion> Connection::dataVersion() const {
    return engine_ ? engine_->dataVersion() : std::nullopt;
}

bool Connection::inTransaction() const {
    return engine_ && engine_->inTransaction();
}

namespace {

// A missing index, an invalid variant or a null gives an empty string; criteria {null, null,
// "Clientes"} give table "Clientes" and an empty fourth criterion.
QString criterion(const QVariantList& criteria, int i) {
    if (i >= criteria.size())
        return QString();
    const QVariant& v = criteria.at(i);
    if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::Nullptr)
        return QString();
    return v.toString();
}

} // namespace

RecordsetPtr Connection::OpenSchema(int schema, const QVariantList& criteria) {
    Engine& engine = requireEngine();
    errors_.Clear();
    // Thrown after Errors was cleared, so a refused schema leaves Errors empty.
    if (schema != adSchemaTables && schema != adSchemaColumns)
        throwAdo(adErrFeatureNotAvailable);
    // Criteria: catalogue, schema, table, then type or column. There is one
    // catalogue per connection (its database) and one schema ("dbo"), so the
    // first two narrow nothing.
    RowSet rows;
    try {
        if (schema == adSchemaTables)
            rows = engine.schemaTables(criterion(criteria, 2), criterion(criteria, 3));
        else
            rows = engine.schemaColumns(criterion(criteria, 2), criterion(criteria, 3));
    } catch (const Exception& e) {
        raise(e);
    }
    RecordsetPtr rs = Recordset::create();
    rs->openFrom(shared_from_this(), QStringLiteral("OpenSchema %1").arg(schema), std::move(rows),
                 adOpenStatic, adLockReadOnly);
    return rs;
}

} // namespace ado
