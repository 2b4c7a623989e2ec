// What the server refuses on a write, the embedded engine refuses too, by
// statements and recordsets alike, on files built from the company schema the
// way every test database is built; and the restricted views take writes
// inside their filter only.

#include "common/tempdb.h"
#include "platform/ado/ado.h"

#include <gtest/gtest.h>

using namespace ado;
using testutil::TempDatabase;

namespace {

// Each test gets a fresh TempDatabase and a connection opened in SetUp, after SetUp's own rows are
// in place.
class WriteChecks : public ::testing::Test {
protected:
    TempDatabase db;
    ConnectionPtr cnn;

    // Account 5101 is listed for GERENCIA, so the rebuilt view hides it, while 1101 stays visible.
    // Code 5102 is listed too, so a row moved to it leaves the view.
    void SetUp() override {
        // A restricted view as the server's: accounts that other groups keep
        // to themselves are hidden.
        db.exec(QStringLiteral(
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('1101', 'Caja'), "
            "('5101', 'Sueldos');"
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODO', '2024');"
            "INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('GERENCIA', '5101'), "
            "('GERENCIA', '5102');"
            "DROP VIEW SS_MA_CUENTAS;"
            "CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS WHERE CODIGO NOT IN "
            "(SELECT CUENTA FROM MA_CUENTAS_USUARIOS WHERE GRUPOUSER <> 'CONTADORES');"));
        // Opened last, so the connection sees the view as it was just redefined.
        cnn = open();
    }
    // Opens a further connection on the same file. Tests use it to change the schema from outside
    // cnn.
    ConnectionPtr open() const {
        auto c = Connection::create();
        c->Open(db.connectionString());
        return c;
    }
    // affected starts at -2 so that a count left unset by Execute does not pass as 0 or 1.
    long execute(const QString& sql) const {
        long affected = -2;
        cnn->Execute(sql, &affected);
        return affected;
    }
    // The first error of a statement that must fail.
    Error refusal(const ConnectionPtr& c, const QString& sql) const {
        // Returns the first error of the refusal and also requires the connection's Errors
        // collection to hold at least one entry. A statement that succeeds records a failure and
        // returns a default Error.
        try {
            c->Execute(sql);
        } catch (const Exception& e) {
            EXPECT_GE(c->errors().Count(), 1) << sql.toStdString();
            return e.error();
        }
        ADD_FAILURE() << "accepted: " << sql.toStdString();
        return Error{};
    }
    // Everything the refused statements could have touched.
    QString contents() const {
        // Folds the accounts, configuration keys and two row counts into one string. Equal strings
        // before and after show that refused statements changed none of them. ifnull keeps a NULL
        // description from blanking the whole entry.
        return db
            .scalar(QStringLiteral(
                "SELECT (SELECT group_concat(CODIGO || '|' || ifnull(DESCRIPCION, '') || '|' || "
                "INDICE, ';') FROM MA_CUENTAS) || (SELECT group_concat(CLAVE, ';') FROM "
                "TA_CONFIGURACION) || (SELECT COUNT(*) FROM MV_ASIENTOS) || (SELECT COUNT(*) "
                "FROM MA_INDAJUSTE)"))
            .toString();
    }
    // table and where are pasted into the SQL as given. Callers pass only literal text.
    long count(const QString& table, const QString& where) const {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where))
            .toInt();
    }
};

// An updatable recordset with a dynamic cursor and optimistic locking, used for edits through
// views and tables.
RecordsetPtr editable(const QString& sql, const ConnectionPtr& cnn) {
    auto rs = Recordset::create();
    rs->Open(sql, cnn, adOpenDynamic, adLockOptimistic);
    return rs;
}

} // namespace

TEST_F(WriteChecks, StatementsAreRefusedWithTheServersErrors) {
    // Each case is a statement that must fail, together with the ADO number, native code and
    // Spanish server text expected.
    const struct {
        const char* sql;
        long number;
        long native;
        const char* description; // nullptr: SQLite's own words
    } cases[] = {
        {"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('1234567890123456', 'x')",
         adErrDataOverflow, nativeTruncation, "Los datos de cadena o binarios se truncarían."},
        {"UPDATE MA_CUENTAS SET DESCRIPCION = REPLICATE('x', 151) WHERE CODIGO = '1101'",
         adErrDataOverflow, nativeTruncation, "Los datos de cadena o binarios se truncarían."},
        {"INSERT INTO MV_ASIENTOS (LETRA) VALUES ('AB')", adErrDataOverflow, nativeTruncation,
         "Los datos de cadena o binarios se truncarían."},
        {"INSERT INTO MV_ASIENTOS (PERIODO) VALUES ('dos mil')", adErrCommand, nativeConversion,
         "Error de conversión al convertir el valor varchar 'dos mil' al tipo de datos int."},
        {"UPDATE MA_CUENTAS SET INDICE = 'x' WHERE CODIGO = '1101'", adErrCommand, nativeConversion,
         "Error de conversión al convertir el valor varchar 'x' al tipo de datos tinyint."},
        {"INSERT INTO MV_ASIENTOS (ESAJUSTE) VALUES ('quizas')", adErrCommand, nativeConversion,
         "Error de conversión al convertir el valor varchar 'quizas' al tipo de datos bit."},
        {"INSERT INTO MA_INDAJUSTE (ANIO, MES, INDICE1) VALUES (2024, 1, 'uno')", adErrCommand,
         nativeNumberConversion, "Error al convertir el tipo de datos varchar a float."},
        {"INSERT INTO MV_ASIENTOS (IMPORTE) VALUES ('diez')", adErrCommand, nativeMoneyConversion,
         "No se puede convertir un valor char a money. El valor char tiene una sintaxis "
         "incorrecta."},
        {"INSERT INTO MA_CUENTAS (DESCRIPCION) VALUES ('sin codigo')", adErrIntegrity,
         nativeNotNull,
         "No se puede insertar el valor NULL en la columna 'CODIGO', tabla "
         "'EMPRESA.dbo.MA_CUENTAS'; la columna no admite valores NULL. Error de INSERT."},
        {"UPDATE TA_CONFIGURACION SET CLAVE = NULL", adErrIntegrity, nativeNotNull,
         "No se puede insertar el valor NULL en la columna 'CLAVE', tabla "
         "'EMPRESA.dbo.TA_CONFIGURACION'; la columna no admite valores NULL. Error de UPDATE."},
        {"INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('periodo ', 'x')", adErrIntegrity,
         nativeDuplicateKey, nullptr},
    };
    const QString before = contents();
    for (const auto& c : cases) {
        const Error e = refusal(cnn, QString::fromUtf8(c.sql));
        EXPECT_EQ(e.Number, c.number) << c.sql;
        EXPECT_EQ(e.NativeError, c.native) << c.sql;
        if (c.description) {
            EXPECT_EQ(e.Description, QString::fromUtf8(c.description)) << c.sql;
        }
    }
    // No refused statement may leave any change behind.
    EXPECT_EQ(contents(), before);
}

// The accepted counterparts of the refusals above.
TEST_F(WriteChecks, WhatTheServerTakesIsTaken) {
    // A row written before the checks existed does not stop changes to its
    // other columns.
    db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('1199', '%1')")
                .arg(QString(200, u'x')));
    // Blanks around ' 12.5 ', an empty MES_OPERATIVO, 'true' and 'FALSE' in bit columns, and 15
    // multibyte characters in CODIGO are all taken.
    for (const char* sql : {
             "INSERT INTO MV_ASIENTOS (LETRA, TC) VALUES ('A   ', 'FA')", // blanks beyond size
             "INSERT INTO MV_ASIENTOS (PERIODO, IMPORTE, MES_OPERATIVO) VALUES ('2024', ' 12.5 ', "
             "'')",
             "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ', 'quince')",
             "INSERT INTO MV_ASIENTOS (ESAJUSTE, ESRESUMEN) VALUES ('true', 'FALSE')",
             "UPDATE MA_CUENTAS SET TITULO = 1 WHERE CODIGO = '1199'",
         }) {
        EXPECT_NO_THROW(cnn->Execute(QString::fromUtf8(sql))) << sql;
    }
    // Three of the five statements insert one row each into MV_ASIENTOS.
    EXPECT_EQ(count(QStringLiteral("MV_ASIENTOS"), QStringLiteral("1 = 1")), 3);
    // The TITULO update succeeds on row 1199 despite its over-long description.
    EXPECT_EQ(count(QStringLiteral("MA_CUENTAS"), QStringLiteral("TITULO = 1")), 1);
}

// (AddField's own cases are in the data object's and the save batch's tests.)
TEST_F(WriteChecks, ColumnsAnotherConnectionAddsAreCheckedHere) {
    // cnn was opened before this column existed. The refusal below shows that cnn checks the new
    // column's size of 2 against 'abc'.
    open()->Execute(QStringLiteral("ALTER TABLE V_TA_CAJAS ADD P_NOTA VARCHAR(2) NULL"));
    EXPECT_EQ(refusal(cnn, QStringLiteral("INSERT INTO V_TA_CAJAS (IdCajas, P_NOTA) VALUES (1, "
                                          "'abc')"))
                  .NativeError,
              nativeTruncation);
}

// (The data object's tests edit and add accounts through the view as a user
// who is not an administrator; these are the engine's own cases.)
TEST_F(WriteChecks, WritesThroughARestrictedViewStayInsideIt) {
    // 1102 is not listed for another group, so the view accepts it. execute reports one row.
    EXPECT_EQ(execute(QStringLiteral(
                  "INSERT INTO SS_MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('1102', 'Banco')")),
              1);
    // Columns left out take the table's defaults.
    EXPECT_EQ(count(QStringLiteral("MA_CUENTAS"), QStringLiteral("CODIGO = '1102' AND TITULO = 0")),
              1);
    const QString before = contents();
    // Moving the key to 5102 would take the row out of the view, so the update is refused with the
    // outside-view code.
    EXPECT_EQ(refusal(cnn, QStringLiteral(
                               "UPDATE SS_MA_CUENTAS SET CODIGO = '5102' WHERE CODIGO = '1102'"))
                  .NativeError,
              nativeOutsideView);
    EXPECT_EQ(refusal(cnn, QStringLiteral("INSERT INTO SS_MA_CUENTAS (CODIGO, DESCRIPCION) "
                                          "VALUES ('1103', REPLICATE('x', 151))"))
                  .NativeError,
              nativeTruncation);
    EXPECT_EQ(contents(), before);
    // Only 1102 is deleted. 5101 is hidden by the view, so the DELETE does not reach it.
    EXPECT_EQ(execute(QStringLiteral("DELETE FROM SS_MA_CUENTAS WHERE CODIGO IN ('1102', '5101')")),
              1);

    // A recordset's row is found again after its key changed.
    auto rs = editable(QStringLiteral("SELECT * FROM SS_MA_CUENTAS"), cnn);
    rs->Fields(QStringLiteral("CODIGO")).setValue(QStringLiteral("1105"));
    rs->Update();
    rs->Fields(QStringLiteral("DESCRIPCION")).setValue(QStringLiteral("Caja central"));
    // The second Update has to locate the row by 1105, its new key.
    rs->Update();
    EXPECT_EQ(count(QStringLiteral("MA_CUENTAS"),
                    QStringLiteral("CODIGO = '1105' AND DESCRIPCION = 'Caja central'")),
              1);
    rs->Delete();
    // Deleting 1105 leaves the hidden 5101 as the table's only row.
    EXPECT_EQ(count(QStringLiteral("MA_CUENTAS"), QStringLiteral("1 = 1")), 1);

    // A table without a key: its rows are found by every column.
    execute(QStringLiteral(
        "INSERT INTO SS_MV_ASIENTOS (PERIODO, CUENTA, IMPORTE) VALUES (2024, '1101', 10)"));
    // One row matched, located without a key, so the update affects exactly 1.
    EXPECT_EQ(execute(QStringLiteral("UPDATE SS_MV_ASIENTOS SET IMPORTE = 20")), 1);

    // A table that numbers its rows: the added row shows what was written.
    db.exec(QStringLiteral("CREATE VIEW V_CASH AS SELECT * FROM \"MA_CASH-DETALLE\""));
    auto cash = editable(QStringLiteral("SELECT * FROM V_CASH"), cnn);
    cash->AddNew();
    cash->Fields(QStringLiteral("CUENTA")).setValue(QStringLiteral("1101"));
    cash->Update();
    // After Update, the recordset holds the row as written rather than an empty one.
    EXPECT_EQ(cash->value(QStringLiteral("CUENTA")).toString(), QStringLiteral("1101"));

    // A view that joins tables stays read only.
    db.exec(QStringLiteral("CREATE VIEW V_CUENTAS_GRUPOS AS SELECT C.CODIGO, C.DESCRIPCION FROM "
                           "MA_CUENTAS C JOIN MA_CUENTAS_USUARIOS U ON U.CUENTA = C.CODIGO"));
    // AddNew must throw adErrFeatureNotAvailable before any write is tried.
    auto joined = editable(QStringLiteral("SELECT * FROM V_CUENTAS_GRUPOS"), cnn);
    try {
        joined->AddNew();
        ADD_FAILURE() << "a join took a new row";
    } catch (const Exception& e) {
        EXPECT_EQ(e.number(), adErrFeatureNotAvailable);
    }
}

// A number beyond its column's type refuses the whole statement, in the
// server's words; the last value that fits is taken.
TEST_F(WriteChecks, NumbersBeyondTheirColumnsTypeAreRefused) {
    // Adds four nullable columns. Each is NULL on both accounts until a write succeeds.
    for (const char* column :
         {"P_CUOTA SMALLINT", "P_TASA DECIMAL(5, 2)", "P_TOPE BIGINT", "P_CHICO SMALLMONEY"})
        execute(QStringLiteral("ALTER TABLE MA_CUENTAS ADD %1 NULL").arg(QLatin1String(column)));
    const struct {
        const char* sql;
        long native;
        const char* description;
    } cases[] = {
        {"UPDATE MA_CUENTAS SET P_CUOTA = 99999", nativeValueOverflow,
         "Error de desbordamiento aritmético para el tipo de datos smallint, valor = 99999."},
        // One row beyond: none is written.
        {"UPDATE MA_CUENTAS SET P_CUOTA = CASE CODIGO WHEN '1101' THEN 1 ELSE -32769 END",
         nativeValueOverflow,
         "Error de desbordamiento aritmético para el tipo de datos smallint, valor = -32769."},
        {"UPDATE MA_CUENTAS SET INDICE = 256", nativeValueOverflow,
         "Error de desbordamiento aritmético para el tipo de datos tinyint, valor = 256."},
        {"UPDATE MA_CUENTAS SET INDICE = -1", nativeValueOverflow,
         "Error de desbordamiento aritmético para el tipo de datos tinyint, valor = -1."},
        {"UPDATE MA_CUENTAS SET INDICE = 3000000000", nativeArithmeticOverflow,
         "Error de desbordamiento aritmético al convertir expression al tipo de datos tinyint."},
        {"INSERT INTO MV_ASIENTOS (MES_OPERATIVO) VALUES (1), (40000)", nativeValueOverflow,
         "Error de desbordamiento aritmético para el tipo de datos smallint, valor = 40000."},
        {"INSERT INTO MV_ASIENTOS (PERIODO) VALUES (2147483648)", nativeArithmeticOverflow,
         "Error de desbordamiento aritmético al convertir expression al tipo de datos int."},
        {"UPDATE MA_CUENTAS SET P_TOPE = 1e19", nativeArithmeticOverflow,
         "Error de desbordamiento aritmético al convertir expression al tipo de datos bigint."},
        {"UPDATE MA_CUENTAS SET P_TASA = 1000", nativeArithmeticOverflow,
         "Error de desbordamiento aritmético al convertir int al tipo de datos numeric."},
        // Rounded to the scale first: 999.995 is 1000.00.
        {"UPDATE MA_CUENTAS SET P_TASA = 999.995", nativeArithmeticOverflow,
         "Error de desbordamiento aritmético al convertir numeric al tipo de datos numeric."},
        {"INSERT INTO MV_ASIENTOS (IMPORTE) VALUES (1000000000000000)", nativeArithmeticOverflow,
         "Error de desbordamiento aritmético al convertir expression al tipo de datos money."},
        {"UPDATE MA_CUENTAS SET P_CHICO = 214748.3649", nativeArithmeticOverflow,
         "Error de desbordamiento aritmético al convertir expression al tipo de datos smallmoney."},
    };
    const QString before = contents();
    for (const auto& c : cases) {
        const Error e = refusal(cnn, QString::fromUtf8(c.sql));
        // Every overflow carries adErrDataOverflow. The native code and text separate the cases.
        EXPECT_EQ(e.Number, adErrDataOverflow) << c.sql;
        EXPECT_EQ(e.NativeError, c.native) << c.sql;
        EXPECT_EQ(e.Description, QString::fromUtf8(c.description)) << c.sql;
    }
    // Both contents() and the untouched count below prove that none of these statements wrote
    // anything, including multi-row ones with a single value out of range.
    EXPECT_EQ(contents(), before);
    const QString untouched =
        QStringLiteral("P_CUOTA IS NULL AND P_TASA IS NULL AND P_TOPE IS NULL AND P_CHICO IS NULL");
    EXPECT_EQ(count(QStringLiteral("MA_CUENTAS"), untouched), 2);

    // A recordset's row is refused alike (its fields refuse integers themselves).
    auto rs = editable(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE CODIGO = '1101'"), cnn);
    // The integer 1000 does not fit DECIMAL(5,2), so the refusal must come from Update, as it does
    // for statements.
    rs->Fields(QStringLiteral("P_TASA")).setValue(1000);
    try {
        rs->Update();
        ADD_FAILURE() << "a recordset stored 1000 as decimal(5, 2)";
    } catch (const Exception& e) {
        EXPECT_EQ(e.error().NativeError, nativeArithmeticOverflow);
    }
    // CancelUpdate drops the refused value. The untouched count then shows that nothing reached
    // the file.
    rs->CancelUpdate();
    EXPECT_EQ(count(QStringLiteral("MA_CUENTAS"), untouched), 2);

    // Every boundary value that fits is accepted in a single statement, which touches one row.
    EXPECT_EQ(execute(QStringLiteral("UPDATE MA_CUENTAS SET INDICE = 255, P_CUOTA = -32768, P_TASA "
                                     "= 999.994, P_TOPE = 9223372036854775807, P_CHICO = "
                                     "-214748.3648 WHERE CODIGO = '1101'")),
              1);
    EXPECT_EQ(execute(QStringLiteral("INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, IMPORTE) "
                                     "VALUES (-2147483648, 32767, 100000000000000)")),
              1);
}

// Whatever road a date takes into a date column, it is stored in the one form
// whose text order is date order.
TEST_F(WriteChecks, DatesAreStoredInOneForm) {
    // Dates arrive through INSERT...SELECT, a concatenated expression, an UPDATE with a subquery,
    // and a view.
    execute(QStringLiteral("INSERT INTO MV_ASIENTOS (SECUENCIA, FECHA) SELECT 1, '2023-02-01'"));
    execute(QStringLiteral("INSERT INTO MV_ASIENTOS (SECUENCIA, FECHA) VALUES (2, '2023-02-0' || "
                           "'1')"));
    execute(QStringLiteral("INSERT INTO MV_ASIENTOS (SECUENCIA) VALUES (3)"));
    // '01/02/2023 10:30' is read day first, giving 2023-02-01 10:30:00 in the expected rows.
    execute(QStringLiteral("UPDATE MV_ASIENTOS SET FECHA = (SELECT '01/02/2023 10:30') WHERE "
                           "SECUENCIA = 3"));
    // Through a restricted view, and as a number of days.
    execute(QStringLiteral("INSERT INTO SS_MV_ASIENTOS (SECUENCIA, FECHA) SELECT 4, '2023-02-01'"));
    // The day number 44956 is stored as 2023-02-01 00:00:00, as the expected rows show.
    execute(QStringLiteral("INSERT INTO SS_MV_ASIENTOS (SECUENCIA, FECHA) SELECT 5, 44956"));
    // SECUENCIA orders the rows as they were written. Every form must come out as "YYYY-MM-DD
    // hh:mm:ss".
    EXPECT_EQ(db.rows(QStringLiteral("SELECT FECHA FROM MV_ASIENTOS ORDER BY SECUENCIA")),
              (QList<QVariantList>{{"2023-02-01 00:00:00"},
                                   {"2023-02-01 00:00:00"},
                                   {"2023-02-01 10:30:00"},
                                   {"2023-02-01 00:00:00"},
                                   {"2023-02-01 00:00:00"}}));
}
