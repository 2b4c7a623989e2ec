// Connection side of the ADO stand-in on real SQLite files: connection strings
// and engine choice, batches and transactions, the error table, the SQL Server
// functions and collation, busy waiting and fault injection.

#include "common/locks.h"
#include "common/odbc_env.h"
#include "common/tempdb.h"
#include "platform/ado/ado.h"
#include "platform/ado/ado_transaction.h"
#include "platform/ado/connstring.h"
#include "platform/ado/engine_sqlite.h"
#include "platform/vb/vb.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace ado;

namespace {

// Both tables give their text keys the SQLSRV collation. The tests below rely on it: a UNIQUE
// CODIGO or a primary key NOMBRE rejects a value that differs from a stored one only in letter
// case or trailing blanks.
const char* kSchema = R"(
CREATE TABLE CLIENTES (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  CODIGO VARCHAR(6) COLLATE SQLSRV NOT NULL UNIQUE,
  NOMBRE VARCHAR(30) COLLATE SQLSRV,
  SALDO MONEY,
  ALTA DATETIME);
CREATE TABLE USUARIOS (NOMBRE VARCHAR(20) COLLATE SQLSRV PRIMARY KEY, CLAVE VARCHAR(10));
)";

// Each test gets its own temporary folder. In the server-folder connection strings that folder is
// the server, and every database is a file inside it.
class AdoConnection : public ::testing::Test {
protected:
    // QTemporaryDir deletes the folder and every database file in it when the fixture is
    // destroyed, so tests never see each other's files.
    QTemporaryDir dir;

    // Builds a database file with the raw SQLite API, outside the connection under test, and
    // returns its full path so a caller can also name it as a Data Source.
    QString makeDb(const QString& file, const char* schema = kSchema) {
        const QString path = dir.filePath(file);
        sqlite3* db = nullptr;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        // The schema names the SQLSRV collation, and SQLite refuses a CREATE TABLE whose collation
        // it does not know. So the registration has to come before the schema runs.
        registerSqlServerFunctions(db);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, &err), SQLITE_OK) << err;
        // sqlite3_free accepts a null pointer, so this is harmless when the schema ran without
        // error.
        sqlite3_free(err);
        sqlite3_close(db);
        return path;
    }
    // The blank before '=' in "Database =" exercises key trimming. The user and password simply
    // repeat the database name.
    QString serverString(const QString& database) const {
        return QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =%2;UId=%2;Pwd=%2;")
            .arg(dir.path(), database);
    }
    // Chooses between two routes. When testutil::viaOdbc() is set, the ODBC string names the file
    // itself, with ".db" appended. Otherwise the server-folder string names the database. Every
    // test that uses this runs unchanged on either route.
    ConnectionPtr open(const QString& database = QStringLiteral("empresa")) {
        auto c = Connection::create();
        c->Open(testutil::viaOdbc()
                    ? testutil::odbcConnectionString(dir.filePath(database + QStringLiteral(".db")))
                    : serverString(database));
        return c;
    }
    // The table argument is pasted after FROM, so callers can append a WHERE clause to it. For
    // example, "V_CONF WHERE CLAVE = 'PERIODO '" counts the matching rows. The result is read from
    // column 0 of the first row.
    long count(const ConnectionPtr& c, const QString& table) {
        auto rs = c->Execute(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
        return rs->value(0).toInt();
    }
    // Runs `f`, which must throw ado::Exception, and returns its first error.
    template <typename F> Error failure(F f) {
        try {
            f();
        } catch (const Exception& e) {
            return e.error();
        }
        // Reaching here means f returned normally. The failure is recorded without stopping the
        // test, and the default Error lets the caller's checks run on.
        ADD_FAILURE() << "no ado::Exception";
        return Error{};
    }
};

} // namespace

// ---- Connection strings and engine choice --------------------------------------------------

TEST(AdoConnectionString, KeysIgnoreCaseAndBlanksAndQuotedValuesKeepSemicolons) {
    // Exercises several rules in one string. Key lookups ignore case and surrounding blanks, and
    // the double blank inside "Data  Source" still matches the lookup "data source". The
    // double-quoted password keeps its semicolon and turns the doubled quote into one, giving
    // a;b"c.
    const auto p = parseConnectionString(
        QStringLiteral("PROVIDER=SQLOLEDB;Server=srv\\QUINDEL;Database =empresa; UId=ana ;"
                       "Pwd=\"a;b\"\"c\";Data  Source = x;NoValue;Pwd2='';server=otro"));
    EXPECT_EQ(p.value(QStringLiteral("Provider")), QStringLiteral("SQLOLEDB"));
    EXPECT_EQ(p.value(QStringLiteral("DATABASE")), QStringLiteral("empresa"));
    EXPECT_EQ(p.value(QStringLiteral("uid")), QStringLiteral("ana"));
    EXPECT_EQ(p.value(QStringLiteral("pwd")), QStringLiteral("a;b\"c"));
    EXPECT_EQ(p.value(QStringLiteral("data source")), QStringLiteral("x"));
    EXPECT_EQ(p.value(QStringLiteral("server")), QStringLiteral("otro")); // later wins
    // Pwd2='' is recorded as a key whose value is empty. NoValue has no '=', so it is not recorded
    // at all.
    EXPECT_TRUE(p.has(QStringLiteral("pwd2")));
    EXPECT_FALSE(p.has(QStringLiteral("novalue")));
}

// Three files share one server folder: two named "name.db" and one named exactly as the database.
// Switching the default database therefore moves between separate files.
TEST_F(AdoConnection, ServerFolderOpensOneFilePerDatabaseName) {
    makeDb(QStringLiteral("empresa.db"));
    makeDb(QStringLiteral("GRUPO.db"));
    makeDb(QStringLiteral("pdv01")); // a file named exactly like the database
    auto c = open();
    EXPECT_EQ(c->State(), adStateOpen);
    EXPECT_EQ(c->DefaultDatabase(), QStringLiteral("empresa"));
    c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('E1')"));

    c->setDefaultDatabase(QStringLiteral("grupo")); // letter case ignored
    // The row inserted into empresa is not visible here, because grupo is a different file.
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 0);
    c->setDefaultDatabase(QStringLiteral("PDV01"));
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 0);
    c->setDefaultDatabase(QStringLiteral("empresa"));
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 1);

    // An unknown name fails, and leaves exactly one entry in the error collection. The connection
    // stays on the database it had before.
    Error e = failure([&] { c->setDefaultDatabase(QStringLiteral("nadie")); });
    EXPECT_EQ(e.NativeError, nativeUnknownDatabase);
    ASSERT_EQ(c->errors().Count(), 1);
    EXPECT_EQ(c->DefaultDatabase(), QStringLiteral("empresa")); // still usable
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 1);
}

// Opening a name with no file behind it must fail. Neither "nueva.db" nor "nueva" may be left
// behind, as they would be if the open were allowed to create the file.
TEST_F(AdoConnection, MissingDatabaseIsNeverCreated) {
    auto c = Connection::create();
    Error e = failure([&] { c->Open(serverString(QStringLiteral("nueva"))); });
    EXPECT_EQ(e.Number, adErrUnspecified);
    EXPECT_EQ(e.NativeError, nativeCannotOpenDatabase);
    EXPECT_EQ(c->errors().Count(), 1);
    EXPECT_EQ(c->State(), adStateClosed);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nueva.db"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nueva"))));
}

// A database name is a file of the server's folder, never a path elsewhere.
TEST_F(AdoConnection, DatabaseNamesNeverReachOutsideTheServerFolder) {
    makeDb(QStringLiteral("empresa.db"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("srv/sub")));
    // The decoy files make the refusal meaningful. "sub/empresa" would reach srv/sub/empresa.db,
    // and "../empresa" would reach the top-level empresa.db. So each failure shows the name was
    // rejected, not merely that no file was found.
    makeDb(QStringLiteral("srv/propia.db"));
    makeDb(QStringLiteral("srv/sub/empresa.db"));
    const QString server = QStringLiteral("Server=") + dir.filePath(QStringLiteral("srv"));
    auto propia = Connection::create();
    propia->Open(server + QStringLiteral(";Database=propia"));
    // The same four names are tried both at Open, which reports cannot-open, and on an open
    // connection's setDefaultDatabase, which reports unknown-database. Neither may move propia
    // away from its own file.
    for (const QString& name : {QStringLiteral("../empresa"), QStringLiteral("..\\empresa"),
                                QStringLiteral("sub/empresa"), dir.filePath("empresa.db")}) {
        auto c = Connection::create();
        EXPECT_EQ(
            failure([&] { c->Open(server + QStringLiteral(";Database=") + name); }).NativeError,
            nativeCannotOpenDatabase);
        EXPECT_EQ(failure([&] { propia->setDefaultDatabase(name); }).NativeError,
                  nativeUnknownDatabase);
        EXPECT_EQ(propia->DefaultDatabase(), QStringLiteral("propia")) << name.toStdString();
    }
}

// SQLite treats a zero-length file as an empty database. So unlike the missing file above, this
// one opens, and a script can build its schema.
TEST_F(AdoConnection, AnEmptyFileIsAnEmptyDatabaseThatAScriptFills) {
    QFile f(dir.filePath(QStringLiteral("nueva.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto c = open(QStringLiteral("nueva"));
    // After the first statement the script has no semicolons. CREATE INDEX, CREATE VIEW and INSERT
    // are separated only by line breaks, so the batch must be split at the start of each
    // statement.
    c->Execute(QStringLiteral("CREATE TABLE TA_CONFIGURACION (\r\n"
                              "  CLAVE VARCHAR(40) COLLATE SQLSRV NOT NULL,\r\n"
                              "  VALOR VARCHAR(255) COLLATE SQLSRV);\r\n"
                              "CREATE UNIQUE INDEX IX_CLAVE ON TA_CONFIGURACION (CLAVE)\r\n"
                              "CREATE VIEW V_CONF AS\r\n"
                              "SELECT CLAVE FROM TA_CONFIGURACION\r\n"
                              "INSERT INTO TA_CONFIGURACION VALUES ('Periodo', '2024')\r\n"));
    // The view's CLAVE keeps the SQLSRV collation. So 'PERIODO ', in upper case and with a
    // trailing blank, matches the stored 'Periodo'.
    EXPECT_EQ(count(c, QStringLiteral("V_CONF WHERE CLAVE = 'PERIODO '")), 1);
}

// A server that is a local path but no folder is no server: it fails at once.
TEST_F(AdoConnection, APathThatIsNoFolderFailsAsAMissingServer) {
    auto c = Connection::create();
    Error e = failure([&] {
        c->Open(QStringLiteral("PROVIDER=SQLOLEDB;Server=%1;Database =x;UId=x;Pwd=x;")
                    .arg(dir.filePath(QStringLiteral("no-existe"))));
    });
    EXPECT_EQ(e.Number, adErrUnspecified);
    // The failure carries an SQL state as well as a native number. The connection never reaches
    // the open state.
    EXPECT_EQ(e.SQLState, QStringLiteral("08001"));
    EXPECT_EQ(e.NativeError, nativeServerNotFound);
    EXPECT_EQ(c->State(), adStateClosed);
}

TEST_F(AdoConnection, LocalFileProviderOpensTheNamedFile) {
    // The .mdb name is only a file name. makeDb fills it with a SQLite database like the others.
    const QString path = makeDb(QStringLiteral("local.mdb"));
    auto c = Connection::create();
    c->Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;User Id=a;Password=b;")
                .arg(path));
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 0);
    // Open with no arguments on a connection that is already open fails. It differs from the
    // Close-twice error and from the error for executing on a closed connection.
    Error e = failure([&] { c->Open(); });
    EXPECT_EQ(e.Number, adErrObjectOpen);
    c->Close();
    EXPECT_EQ(failure([&] { c->Close(); }).Number, adErrObjectClosed);
    EXPECT_EQ(failure([&] { c->Execute(QStringLiteral("SELECT 1")); }).Number,
              adErrInvalidConnection);

    // Jet's SQL states tell a missing file from a bad path.
    e = failure([&] {
        // Here the folder exists and only the file is missing. In the next case the folder itself
        // does not exist.
        c->Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =%1;")
                    .arg(dir.filePath(QStringLiteral("otra.mdb"))));
    });
    EXPECT_EQ(e.SQLState, QStringLiteral("3024"));
    e = failure([&] {
        c->Open(QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =/no/existe/x.mdb;"));
    });
    EXPECT_EQ(e.SQLState, QStringLiteral("3044"));
}

TEST_F(AdoConnection, AFileThatIsNoDatabaseFailsToOpen) {
    QFile f(dir.filePath(QStringLiteral("empresa.db")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no SQLite header. SQLite's open does not read the file, so Open must
    // read the database before it can report this failure.
    f.write(QByteArray(4096, 'x'));
    f.close();
    auto c = Connection::create();
    Error e = failure([&] { c->Open(serverString(QStringLiteral("empresa"))); });
    EXPECT_EQ(e.Number, adErrUnspecified);
    EXPECT_EQ(c->State(), adStateClosed);
}

// ---- Batches and transactions ---------------------------------------------------------------

TEST_F(AdoConnection, FailedBatchStopsAndRollbackLeavesNoRow) {
    makeDb(QStringLiteral("empresa.db"));
    // The batch is split at line breaks, and the extra \r after BEGIN TRANSACTION are empty
    // statements that are skipped. 'a1' collides with 'A1' under the collation, so the third
    // INSERT is reached only if the batch goes on after an error.
    auto c = open();
    const QString batch =
        QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO CLIENTES (CODIGO) VALUES ('A1')\r"
                       "INSERT INTO CLIENTES (CODIGO) VALUES ('a1')\r"
                       "INSERT INTO CLIENTES (CODIGO) VALUES ('A3')\r");
    // 77 is a sentinel: if the failing Execute wrote a count, the value would change.
    long affected = 77;
    Error e = failure([&] { c->Execute(batch, &affected); });
    EXPECT_EQ(affected, 77); // untouched on failure
    EXPECT_EQ(e.Number, adErrIntegrity);
    ASSERT_EQ(c->errors().Count(), 2); // as SQL Server: the error, then "statement terminated"
    EXPECT_EQ(c->errors().Item(0).NativeError, nativeDuplicateKey);
    EXPECT_EQ(c->errors().Item(0).Number, adErrIntegrity);
    EXPECT_EQ(c->errors().Item(0).SQLState, QStringLiteral("23000"));
    EXPECT_EQ(c->errors().Item(1).NativeError, nativeStatementTerminated);
    // The batch's own BEGIN TRANSACTION stays in effect after the failure, so its first INSERT can
    // still be rolled back.
    EXPECT_TRUE(c->inTransaction());
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 1); // the third never ran
    EXPECT_TRUE(c->errors().empty());                   // cleared by the next Execute

    // Undoes the A1 that the failed batch left inside the still-open transaction.
    c->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 0);

    // The same batch without the duplicate commits, counting every row.
    c->Execute(QStringLiteral("BEGIN TRANSACTION \r\r\rINSERT INTO CLIENTES (CODIGO) VALUES "
                              "('A1')\rINSERT INTO CLIENTES (CODIGO) VALUES ('A2')\r"),
               &affected);
    // BEGIN TRANSACTION adds nothing to the count, so only the two INSERTs are counted.
    EXPECT_EQ(affected, 2);
    c->Execute(QStringLiteral("COMMIT TRANSACTION"));
    // A second connection sees both rows, which shows that COMMIT reached the file.
    auto other = open();
    EXPECT_EQ(count(other, QStringLiteral("CLIENTES")), 2);
}

TEST_F(AdoConnection, TransactionsNestAndUnmatchedCommitFails) {
    makeDb(QStringLiteral("empresa.db"));
    auto c = open();
    // BeginTrans and the SQL BEGIN TRAN nest into one depth count. Only the outermost end writes
    // or undoes anything.
    c->BeginTrans();
    c->Execute(QStringLiteral("BEGIN TRAN"));
    c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('N1')"));
    c->Execute(QStringLiteral("COMMIT"));
    EXPECT_TRUE(c->inTransaction()); // inner commit writes nothing yet
    // Rolling back at the outer level also discards N1, which the inner COMMIT had only closed at
    // its own level.
    c->RollbackTrans();
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 0);

    // With no transaction open, a COMMIT fails and leaves exactly one error.
    Error e = failure([&] { c->Execute(QStringLiteral("COMMIT TRANSACTION")); });
    EXPECT_EQ(e.NativeError, nativeNoTransactionToCommit);
    EXPECT_EQ(c->errors().Count(), 1);

    c->BeginTrans();
    c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('N2')"));
    c->CommitTrans();
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 1);

    // Closing with a transaction open undoes it.
    c->BeginTrans();
    c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('N3')"));
    // A fresh connection counts only N2. N3 was undone when the connection closed with its
    // transaction still open.
    c->Close();
    EXPECT_EQ(count(open(), QStringLiteral("CLIENTES")), 1);
}

TEST_F(AdoConnection, ScopedTransactionRollsBackUnlessCommitted) {
    makeDb(QStringLiteral("empresa.db"));
    auto c = open();
    // Builds an injector that refuses any statement whose text starts with the given word, and
    // lets everything else through.
    const auto refuse = [](const char* command) -> FaultInjector {
        return [command](const QString& s) -> std::optional<Error> {
            if (s.startsWith(QLatin1String(command)))
                return Error{long(adErrUnspecified), QStringLiteral("rechazado"), {}, 0, {}};
            return std::nullopt;
        };
    };
    // Four ways a ScopedTransaction can end. Commit keeps the row. Leave drops out of scope
    // without committing. Throw unwinds on a non-ADO exception. RefusedCommit has its COMMIT
    // refused by the injector. Only Commit leaves a row.
    enum class End { Commit, Leave, Throw, RefusedCommit };
    const struct {
        End end;
        long kept;
    } cases[] = {{End::Commit, 1}, {End::Leave, 0}, {End::Throw, 0}, {End::RefusedCommit, 0}};
    for (const auto& k : cases) {
        // The case's number labels any failed expectation, so the case that failed can be
        // identified.
        const int n = int(k.end);
        // Each case starts from an empty table, so kept counts only that case's row.
        c->Execute(QStringLiteral("DELETE FROM CLIENTES"));
        // Only the RefusedCommit case installs a refusal. The others clear any injector left by an
        // earlier case.
        c->setFaultInjector(k.end == End::RefusedCommit ? refuse("COMMIT") : FaultInjector{});
        bool reported = false;
        try {
            ScopedTransaction t(c);
            t.Begin();
            c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('T1')"));
            if (k.end == End::Throw)
                throw std::logic_error("fuera");
            if (k.end != End::Leave)
                t.Commit();
        } catch (const Exception&) {
            // Only an ado::Exception marks the case as reported. The std::logic_error thrown by
            // the Throw case is caught and ignored below.
            reported = true;
        } catch (const std::logic_error&) {
        }
        // The injector is cleared before the checks, so the count query runs unhindered.
        c->setFaultInjector({});
        EXPECT_EQ(reported, k.end == End::RefusedCommit) << n;
        // Even when the COMMIT is refused, no transaction is left open afterwards, and the row is
        // gone.
        EXPECT_FALSE(c->inTransaction()) << n;
        EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), k.kept) << n;
    }

    // A refused begin leaves alone the transaction the connection already has.
    c->BeginTrans();
    c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('T2')"));
    c->setFaultInjector(refuse("BEGIN"));
    {
        // The connection already has a transaction from BeginTrans. The scoped Begin sends a
        // statement starting with BEGIN, which the injector refuses. When t is destroyed at the
        // closing brace, it must not roll back the transaction that t never began.
        ScopedTransaction t(c);
        EXPECT_THROW(t.Begin(), Exception);
    }
    c->setFaultInjector({});
    EXPECT_TRUE(c->inTransaction());
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 1);
    c->RollbackTrans();
}

TEST_F(AdoConnection, ExecuteReturnsRowsOfTheLastQueryAndCountsChanges) {
    makeDb(QStringLiteral("empresa.db"));
    auto c = open();
    long affected = 0;
    // Two INSERTs joined by ';' return no rows. The returned recordset is closed, and the
    // changed-row count sums both statements.
    auto none = c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('1');"
                                          "INSERT INTO CLIENTES (CODIGO) VALUES ('2')"),
                           &affected);
    EXPECT_EQ(none->State(), adStateClosed);
    EXPECT_EQ(affected, 2);
    // SET NOCOUNT ON does not stop the count: affected still reports the UPDATE's 2 rows. The
    // recordset holds the rows of the final SELECT.
    auto rs = c->Execute(QStringLiteral("SET NOCOUNT ON\r\nUPDATE CLIENTES SET NOMBRE = 'x'\r\n"
                                        "SELECT CODIGO FROM CLIENTES ORDER BY CODIGO DESC"),
                         &affected);
    EXPECT_EQ(affected, 2);
    ASSERT_EQ(rs->State(), adStateOpen);
    // The field is found by its name in lower case, and the descending order puts '2' first.
    EXPECT_EQ(rs->value(QStringLiteral("codigo")).toString(), QStringLiteral("2"));
    // A statement that changes nothing reports -1 rather than 0.
    c->Execute(QStringLiteral("SELECT 1"), &affected);
    EXPECT_EQ(affected, -1);
}

// One text run once per row: each row's values go in as given, through the
// server's refusals, and a schema change in between prepares the text again.
TEST_F(AdoConnection, PreparedStatementRunsOncePerRowWithItsValues) {
    makeDb(QStringLiteral("empresa.db"));
    auto c = open();
    // Counts every call to the injector. With two rows this ends at 2, so each row is seen as its
    // own run.
    int preguntas = 0;
    c->setFaultInjector([&](const QString&) -> std::optional<Error> {
        ++preguntas;
        return std::nullopt;
    });
    // Written in the server's dialect: the brackets are rewritten once.
    const QString alta =
        QStringLiteral("INSERT INTO CLIENTES ([CODIGO], NOMBRE, SALDO, ALTA) VALUES (?, ?, ?, ?)");
    long escritas = 0;
    // Two rows, each with four values matching the four placeholders. The first row binds a
    // currency, a date and text. The second binds a null name, a double and a UTC date-time.
    c->ExecutePrepared(
        alta,
        {{QStringLiteral("A1"), QStringLiteral("Ana"),
          vb::fromCurrency(*vb::Currency::parse(QStringLiteral("10.5"), u'.')), QDate(2023, 3, 15)},
         {QStringLiteral("B2"), QVariant(), 0.25,
          QDateTime(QDate(2023, 4, 1), QTime(17, 45), Qt::UTC)}},
        &escritas);
    EXPECT_EQ(escritas, 2);
    EXPECT_EQ(preguntas, 2);
    auto rs = c->Execute(QStringLiteral("SELECT CODIGO, NOMBRE, SALDO FROM CLIENTES ORDER BY "
                                        "CODIGO"));
    EXPECT_EQ(rs->value(1).toString(), QStringLiteral("Ana"));
    // 10.5 was parsed with '.' as the decimal separator. It reads back as the string "10,5".
    EXPECT_EQ(vb::toCurrency(rs->value(2)).toString(), QStringLiteral("10,5"));
    rs->MoveNext();
    EXPECT_TRUE(vb::IsNull(rs->value(1)));
    // Dates are stored as the engine stores them, ISO text.
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES WHERE ALTA || '' IN ('2023-03-15 00:00:00', "
                                      "'2023-04-01 17:45:00')")),
              2);

    // A refused row stops the run; the transaction undoes the rows before it.
    c->Execute(QStringLiteral("ALTER TABLE CLIENTES ADD NOTA VARCHAR(3)"));
    c->BeginTrans();
    const Error e = failure([&] {
        // 'DEMASIADO' has 9 characters for a VARCHAR(6) column, so the second row fails. C3 was
        // written before it, and E5 never runs.
        c->ExecutePrepared(alta, {{QStringLiteral("C3"), QStringLiteral("x"), 1, QVariant()},
                                  {QStringLiteral("DEMASIADO"), QStringLiteral("y"), 2, QVariant()},
                                  {QStringLiteral("E5"), QStringLiteral("z"), 3, QVariant()}});
    });
    EXPECT_EQ(e.NativeError, nativeTruncation);
    ASSERT_GE(c->errors().Count(), 1);
    EXPECT_EQ(c->errors().Item(0).NativeError, nativeTruncation);
    // The count is 3: A1, B2 and C3. The rollback then takes C3 away, leaving 2.
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 3);
    c->RollbackTrans();
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 2);

    // A row with too few values never runs.
    EXPECT_NE(failure([&] { c->ExecutePrepared(alta, {{QStringLiteral("F6")}}); }).Description,
              QString());
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 2);
}

// ---- The error table ------------------------------------------------------------------------

// SQLite's failures reach the program as the server's: its numbers, its
// words (never SQLite's) and its provider as the source.
TEST(AdoErrorTable, SqliteFailuresReadAsTheServersErrors) {
    // Each case gives a SQLite result code and message, followed by the expected ADO number,
    // native number, SQL state, number of errors in the exception, and description.
    struct Case {
        int code;
        const char* message;
        long number, native;
        const char* state;
        size_t errors;
        const char* description; // nullptr: the message as it came
    };
    // The cases show how a SQLite message is picked apart. The table T and column C are split from
    // "T.C". The schema prefix of "main.X" and the alias of "c.DESC" are dropped. The constraint
    // name is built from the table, such as PK_T or UQ_T. A message that matches no rule gets a
    // generic description with native 0.
    const Case cases[] = {
        {SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: T.ID", adErrIntegrity, 2627,
         "23000", 2,
         "Infracción de la restricción PRIMARY KEY 'PK_T'. No se puede insertar una clave "
         "duplicada en el objeto 'dbo.T'."},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: T.C, T.D", adErrIntegrity, 2627,
         "23000", 2,
         "Infracción de la restricción UNIQUE KEY 'UQ_T'. No se puede insertar una clave "
         "duplicada en el objeto 'dbo.T'."},
        {SQLITE_CONSTRAINT_NOTNULL, "NOT NULL constraint failed: T.C", adErrIntegrity, 515, "23000",
         2,
         "No se puede insertar el valor NULL en la columna 'C', tabla 'T'; la columna no admite "
         "valores NULL."},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", adErrIntegrity, 547,
         "23000", 2, "Instrucción en conflicto con una restricción FOREIGN KEY."},
        {SQLITE_CONSTRAINT_TRIGGER, "La cuenta tiene movimientos", adErrCommand, 50000, "42000", 1,
         nullptr},
        {SQLITE_ERROR, "no such table: main.X", adErrNoSuchTable, 208, "42S02", 1,
         "El nombre de objeto 'X' no es válido."},
        {SQLITE_ERROR, "no such column: valoraux", adErrCommand, 207, "42S22", 1,
         "El nombre de columna 'valoraux' no es válido."},
        {SQLITE_ERROR, "no such column: c.DESC", adErrCommand, 207, "42S22", 1,
         "El nombre de columna 'DESC' no es válido."},
        {SQLITE_ERROR, "table MA_CUENTAS has no column named P_X", adErrCommand, 207, "42S22", 1,
         "El nombre de columna 'P_X' no es válido."},
        {SQLITE_ERROR, "ambiguous column name: CODIGO", adErrCommand, 209, "42000", 1,
         "El nombre de columna 'CODIGO' es ambiguo."},
        {SQLITE_ERROR, "no such function: ISDATE", adErrCommand, 195, "42000", 1,
         "'ISDATE' no es un nombre de función integrada reconocido."},
        {SQLITE_ERROR, "near \"FORM\": syntax error", adErrCommand, 102, "42000", 1,
         "Sintaxis incorrecta cerca de 'FORM'."},
        {SQLITE_ERROR, "unrecognized token: \"'abc\"", adErrCommand, 105, "42000", 1,
         "Falta la comilla de cierre después de la cadena de caracteres 'abc'."},
        {SQLITE_ERROR, "table T already exists", adErrCommand, 2714, "42S01", 1,
         "Ya hay un objeto con el nombre 'T' en la base de datos."},
        {SQLITE_ERROR, "something SQLite says", adErrCommand, 0, "42000", 1,
         "No se pudo ejecutar la instrucción."},
        {SQLITE_ERROR,
         "Error de conversión al convertir el valor varchar 'x' al tipo de datos int.",
         adErrCommand, 245, "22018", 2, nullptr},
        {SQLITE_BUSY, "database is locked", adErrUnspecified, 1222, "HYT00", 1,
         "Se superó el tiempo de espera de la solicitud de bloqueo."},
        {SQLITE_LOCKED_SHAREDCACHE, "database table is locked", adErrUnspecified, 1222, "HYT00", 1,
         "Se superó el tiempo de espera de la solicitud de bloqueo."},
        {SQLITE_IOERR_READ, "disk I/O error", adErrUnspecified, 0, "HY000", 1,
         "Error de E/S al leer o escribir la base de datos."},
        {SQLITE_NOTADB, "file is not a database", adErrUnspecified, 0, "HY000", 1,
         "El archivo no es una base de datos."},
        {SQLITE_INTERNAL, "something else", adErrUnspecified, 0, "HY000", 1,
         "Error no especificado"},
    };
    for (const auto& c : cases) {
        // The mapping is tested alone, without a connection, by building the exception straight
        // from a result code and a message.
        const Exception e = sqliteException(c.code, QString::fromUtf8(c.message));
        EXPECT_EQ(e.error().Number, c.number) << c.message;
        EXPECT_EQ(e.error().NativeError, c.native) << c.message;
        EXPECT_EQ(e.error().SQLState, QString::fromLatin1(c.state)) << c.message;
        // Compared as std::string so that a null description can fall back to the original
        // message, as with the trigger's own text and a message already in the server's words.
        EXPECT_EQ(e.error().Description.toStdString(), c.description ? c.description : c.message);
        EXPECT_EQ(e.error().Source, QStringLiteral("Microsoft OLE DB Provider for SQL Server"))
            << c.message;
        // The constraint failures and the conversion failure carry two errors. Every other case
        // carries one.
        EXPECT_EQ(e.all().size(), c.errors) << c.message;
    }
}

TEST_F(AdoConnection, StatementFailuresReachErrorsMapped) {
    makeDb(QStringLiteral("empresa.db"));
    auto c = open();
    EXPECT_EQ(failure([&] { c->Execute(QStringLiteral("SELECT * FROM NO_HAY")); }).NativeError,
              nativeUnknownTable);
    EXPECT_EQ(c->errors().Item(0).Number, adErrNoSuchTable);
    EXPECT_EQ(failure([&] { c->Execute(QStringLiteral("SELECT NO_HAY FROM CLIENTES")); }).Number,
              adErrCommand);
    // CODIGO is NOT NULL with no default, so an INSERT that names only NOMBRE fails on it.
    EXPECT_EQ(failure([&] {
                  c->Execute(QStringLiteral("INSERT INTO CLIENTES (NOMBRE) VALUES "
                                            "('x')"));
              }).NativeError,
              nativeNotNull);
}

// ---- Text comparison and functions ------------------------------------------------------------

TEST_F(AdoConnection, TextComparesIgnoringCaseAndTrailingBlanks) {
    makeDb(QStringLiteral("empresa.db"));
    auto c = open();
    // The stored 'ana ' has a trailing blank. 'Ñandú' checks that letters outside ASCII also fold
    // case.
    c->Execute(QStringLiteral("INSERT INTO USUARIOS (NOMBRE) VALUES ('ana ')"));
    c->Execute(QStringLiteral("INSERT INTO USUARIOS (NOMBRE) VALUES ('Ñandú')"));
    EXPECT_EQ(count(c, QStringLiteral("USUARIOS WHERE NOMBRE = 'ANA'")), 1);
    EXPECT_EQ(count(c, QStringLiteral("USUARIOS WHERE NOMBRE = 'ñANDÚ  '")), 1);
    EXPECT_EQ(count(c, QStringLiteral("USUARIOS WHERE NOMBRE = 'nandu'")), 0); // accents count
    // 'ANA' equals the stored 'ana ' under the collation, so the primary key rejects it. The same
    // applies to 'B  ' against 'b' on CLIENTES' unique CODIGO.
    EXPECT_EQ(failure([&] {
                  c->Execute(QStringLiteral("INSERT INTO USUARIOS (NOMBRE) VALUES ('ANA')"));
              }).NativeError,
              nativeDuplicateKey);
    c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('b')"));
    EXPECT_EQ(failure([&] {
                  c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('B  ')"));
              }).NativeError,
              nativeDuplicateKey);

    // LIKE ignores case, accented letters included, and knows SQL Server's sets.
    EXPECT_EQ(count(c, QStringLiteral("USUARIOS WHERE NOMBRE LIKE '%ANDÚ'")), 1);
    // '[a-c]n_' has three characters yet matches the four-character 'ana ', because trailing
    // blanks are ignored. '[^a]%' keeps only 'Ñandú', since the case-folded 'a' is excluded.
    EXPECT_EQ(count(c, QStringLiteral("USUARIOS WHERE NOMBRE LIKE '[a-c]n_'")), 1);
    EXPECT_EQ(count(c, QStringLiteral("USUARIOS WHERE NOMBRE LIKE '[^a]%'")), 1);
    // Without wildcards LIKE needs a whole match, so 'an' matches neither row. 'a!%' with '!' as
    // the escape looks for a literal 'a%'.
    EXPECT_EQ(count(c, QStringLiteral("USUARIOS WHERE NOMBRE LIKE 'an'")), 0);
    EXPECT_EQ(count(c, QStringLiteral("USUARIOS WHERE NOMBRE LIKE 'a!%' ESCAPE '!'")), 0);
}

// A scan compares the pattern's first letter before reading a value whole:
// the rows it keeps are those the whole comparison keeps.
TEST_F(AdoConnection, LikeOverManyRowsKeepsWhatTheWholeComparisonKeeps) {
    makeDb(QStringLiteral("empresa.db"));
    auto c = open();
    // Six rows cover a leading accented capital, a leading literal '%', a digit and the empty
    // string.
    c->Execute(QStringLiteral("INSERT INTO USUARIOS (NOMBRE) VALUES ('ana '), ('Ñandú'), "
                              "('ANTONIO'), ('%pct'), ('9x'), ('')"));
    // Worked counts. '_n%' keeps 'ana ' and 'ANTONIO', but not 'Ñandú', whose second letter is
    // 'a'. 'ñ%' keeps only 'Ñandú', while 'n%' keeps nothing. '%' keeps all six, the empty string
    // included.
    const std::pair<const char*, int> casos[] = {
        {"'A%'", 2}, {"'ñ%'", 1},  {"'n%'", 0},   {"'!%%' ESCAPE '!'", 1},
        {"'9%'", 1}, {"'_n%'", 2}, {"'[a]%'", 2}, {"'%'", 6},
    };
    for (const auto& [patron, filas] : casos)
        EXPECT_EQ(
            count(c, QStringLiteral("USUARIOS WHERE NOMBRE LIKE ") + QString::fromUtf8(patron)),
            filas)
            << patron;
}

TEST_F(AdoConnection, SqlServerFunctionsAreRegistered) {
    makeDb(QStringLiteral("empresa.db"));
    auto c = open();
    // GETDATE reads this fixed clock, so its value can be compared. The clock is reset below.
    vb::setClock([] { return vb::MakeDate(2024, 3, 5, 14, 30, 15); });
    auto rs = c->Execute(QStringLiteral(
        "SELECT LEN('ab  ') AS L, CHARINDEX('B', 'abcb') AS C1, CHARINDEX('b', 'abcb', 3) AS C2, "
        "MONTH('2024-03-05 10:00:00') AS M, YEAR('2024-03-05') AS Y, DAY('2024-03-05') AS D, "
        "REPLICATE('0', 3) AS R, LEFT_STR('abcd', 2) AS LS, RIGHT_STR('abcd', 3) AS RS, "
        "CONVERT_INT(' 7 ') AS I, CONVERT_INT('') AS I0, CONVERT_INT(7.9) AS I7, "
        "CONVERT_TEXT('2024-03-05 00:00:00', 103) AS T, CONVERT_DATETIME('31/12/2020', 103) AS DT, "
        "CONVERT_MONEY('1.23456') AS MO, GETDATE() AS HOY"));
    // LEN ignores the trailing blanks of 'ab  ', giving 2. CHARINDEX is 1-based and ignores case,
    // so 'B' is found at 2; starting at 3 it finds the later 'b' at 4.
    EXPECT_EQ(rs->value(QStringLiteral("L")).toInt(), 2);
    EXPECT_EQ(rs->value(QStringLiteral("C1")).toInt(), 2);
    EXPECT_EQ(rs->value(QStringLiteral("C2")).toInt(), 4);
    EXPECT_EQ(rs->value(QStringLiteral("M")).toInt(), 3);
    EXPECT_EQ(rs->value(QStringLiteral("Y")).toInt(), 2024);
    EXPECT_EQ(rs->value(QStringLiteral("D")).toInt(), 5);
    EXPECT_EQ(rs->value(QStringLiteral("R")).toString(), QStringLiteral("000"));
    EXPECT_EQ(rs->value(QStringLiteral("LS")).toString(), QStringLiteral("ab"));
    EXPECT_EQ(rs->value(QStringLiteral("RS")).toString(), QStringLiteral("bcd"));
    // CONVERT_INT trims ' 7 ' to 7, returns 0 for the empty string, and cuts 7.9 down to 7.
    EXPECT_EQ(rs->value(QStringLiteral("I")).toInt(), 7);
    EXPECT_EQ(rs->value(QStringLiteral("I0")).toInt(), 0);
    EXPECT_EQ(rs->value(QStringLiteral("I7")).toInt(), 7);
    // Style 103 writes and reads day/month/year. CONVERT_MONEY rounds 1.23456 to four decimals,
    // giving 1.2346.
    EXPECT_EQ(rs->value(QStringLiteral("T")).toString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(rs->value(QStringLiteral("DT")).toDateTime(), vb::MakeDate(2020, 12, 31));
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("MO")).toDouble(), 1.2346);
    // GETDATE() reads as a date although SQLite hands back text.
    EXPECT_EQ(rs->Fields(QStringLiteral("HOY")).Type(), adDBTimeStamp);
    EXPECT_EQ(rs->value(QStringLiteral("HOY")).toDateTime(), vb::MakeDate(2024, 3, 5, 14, 30, 15));
    vb::setClock({});

    // '7x' is not a whole number, and 31 February is not a date. Each fails with its own native
    // number.
    EXPECT_EQ(failure([&] { c->Execute(QStringLiteral("SELECT CONVERT_INT('7x')")); }).NativeError,
              nativeConversion);
    EXPECT_EQ(
        failure([&] { c->Execute(QStringLiteral("SELECT MONTH('31/02/2020')")); }).NativeError,
        nativeDateOutOfRange);
}

// ---- Two processes on one file ------------------------------------------------------------------

// A write that meets another connection's lock waits the lock wait, not the
// command time-out, and fails with the server's lock time-out; both
// connections stay open and the holder's transaction commits whole.
TEST_F(AdoConnection, SecondWriterWaitsBrieflyThenTimesOut) {
    makeDb(QStringLiteral("empresa.db"));
    auto a = open();
    auto b = open();
    // a holds an open transaction that has written a row, so any other writer meets its lock.
    a->BeginTrans();
    a->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('A')"));
    // The command time-out is set high, so that failing after about the lock wait shows the lock
    // wait, not this value, set the limit.
    b->CommandTimeout = 360;
    testutil::LockWaits waits(300);
    QElapsedTimer t;
    t.start();
    Error e =
        failure([&] { b->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('B')")); });
    // At least 300 ms shows b waited out the lock wait rather than failing at once.
    EXPECT_GE(t.elapsed(), 300); // waited, did not fail at once
    EXPECT_EQ(e.Number, adErrUnspecified);
    EXPECT_EQ(e.NativeError, nativeLockTimeout);
    EXPECT_EQ(e.Description, lockTimeoutError().Description);
    EXPECT_EQ(waits.told, (QList<bool>{true, false}));
    EXPECT_EQ(b->State(), adStateOpen);
    a->CommitTrans();
    // Once a commits, the same insert by b succeeds, and a counts both rows.
    b->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('B')"));
    EXPECT_EQ(count(a, QStringLiteral("CLIENTES")), 2);
}

// A save reads what it relies on inside its transaction: from the BEGIN no
// other transaction may write, through ODBC as on the embedded engine, so
// what it read holds until its commit.
TEST_F(AdoConnection, ATransactionHoldsTheWriteLockFromItsBegin) {
    makeDb(QStringLiteral("empresa.db"));
    auto a = open();
    auto b = open();
    testutil::LockWaits waits(300);
    // a only reads inside its transaction, yet b cannot even begin one. The write lock is taken at
    // the BEGIN, not at the first write.
    a->BeginTrans();
    EXPECT_EQ(count(a, QStringLiteral("CLIENTES")), 0);
    const Error e = failure([&] { b->BeginTrans(); });
    EXPECT_EQ(e.NativeError, nativeLockTimeout);
    EXPECT_FALSE(b->inTransaction());
    a->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('A')"));
    a->CommitTrans();
    // After a commits, b can take the lock itself.
    b->BeginTrans();
    b->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('B')"));
    b->RollbackTrans();
    EXPECT_EQ(count(a, QStringLiteral("CLIENTES")), 1);
}

// ---- Fault injection ---------------------------------------------------------------------------

TEST_F(AdoConnection, InjectedFaultsFailTheirStatementsOnly) {
    makeDb(QStringLiteral("empresa.db"));
    auto c = open();
    QStringList seen;
    // Records every text the injector is shown. Statements containing 'X' are refused as a
    // duplicate key, and any statement on USUARIOS loses the link.
    c->setFaultInjector([&](const QString& s) -> std::optional<Error> {
        seen << s;
        if (s.contains(QLatin1String("'X'")))
            return Error{adErrIntegrity,
                         QStringLiteral("rechazado"),
                         QStringLiteral("23000"),
                         nativeDuplicateKey,
                         {}};
        if (s.contains(QLatin1String("USUARIOS")))
            return lostLinkError();
        return std::nullopt;
    });
    c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('A')\rINSERT INTO CLIENTES "
                              "(CODIGO) VALUES ('B')"));
    // The injector sees each statement of the batch on its own, without the \r that separated
    // them.
    EXPECT_EQ(seen, QStringList({QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('A')"),
                                 QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('B')")}));
    Error e = failure([&] {
        c->Execute(QStringLiteral("INSERT INTO CLIENTES (CODIGO) VALUES ('C')\rINSERT INTO "
                                  "CLIENTES (CODIGO) VALUES ('X')\rINSERT INTO CLIENTES (CODIGO) "
                                  "VALUES ('D')"));
    });
    EXPECT_EQ(e.Description, QStringLiteral("rechazado"));
    // An injected failure yields exactly that one error, without a second entry after it.
    ASSERT_EQ(c->errors().Count(), 1);
    EXPECT_EQ(c->errors().Item(0).NativeError, nativeDuplicateKey);
    EXPECT_EQ(count(c, QStringLiteral("CLIENTES")), 3); // A, B, C; D never ran

    auto rs = Recordset::create();
    // A Recordset opened on the connection also passes through the injector. The error is recorded
    // on the connection, and the recordset stays closed.
    e = failure([&] { rs->Open(QStringLiteral("SELECT * FROM USUARIOS"), c); });
    EXPECT_EQ(e.NativeError, nativeLostLink);
    EXPECT_EQ(c->errors().Item(0).NativeError, nativeLostLink);
    EXPECT_EQ(rs->State(), adStateClosed);

    // A lost link can be kept from coming back: the injector also sees Open.
    c->setFaultInjector([opened = c->ConnectionString](const QString& s) -> std::optional<Error> {
        if (s == opened)
            return lostLinkError();
        return std::nullopt;
    });
    c->Close();
    EXPECT_EQ(failure([&] { c->Open(); }).NativeError, nativeLostLink);
    c->setFaultInjector({});
    // Open with no argument reuses the stored connection string.
    c->Open();
    EXPECT_EQ(c->State(), adStateOpen);
}
