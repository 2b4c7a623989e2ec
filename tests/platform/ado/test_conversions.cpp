// The embedded engine converts a written or converted value as the server
// converts it: what it stores is what the server would store, and what the
// server refuses fails with the server's number and words.

#include "common/tempdb.h"
#include "platform/ado/ado.h"
#include "platform/vb/vb.h"

#include <gtest/gtest.h>

using namespace ado;
using testutil::TempDatabase;

namespace {

// Fixture shared by the tests below: gtest builds a new one per test, so each test starts from a
// fresh TempDatabase whose T_CONV holds only row 1, with every column but ID NULL, and a
// connection opened on it.
class Conversions : public ::testing::Test {
protected:
    // Handle on the database outside the connection under test, used to set up the table and to
    // read back exactly what a statement left stored.
    TempDatabase db;
    // The engine's connection; every statement whose conversion is being checked goes through it,
    // never through db.
    ConnectionPtr cnn;

    void SetUp() override {
        // Row 1 is the target of every UPDATE case, so INSERT cases must use other IDs to avoid
        // the primary key. DE has two decimal places so that rounding at the third place shows in
        // what is stored.
        db.exec(QStringLiteral("CREATE TABLE T_CONV (ID INTEGER PRIMARY KEY, I INT, S SMALLINT, "
                               "TI TINYINT, B BIGINT, BT BIT, M MONEY, SM SMALLMONEY, D DATETIME, "
                               "DE DECIMAL(5, 2), F FLOAT);"
                               "INSERT INTO T_CONV (ID) VALUES (1);"));
        // The connection is opened only after the table exists.
        cnn = Connection::create();
        cnn->Open(db.connectionString());
    }

    // The error of a statement that must fail, or a failure of the test.
    Error refusal(const QString& sql) const {
        // Gives the refused statement's Error. If the statement runs, a non-fatal failure is
        // recorded and a default Error is returned, so the caller's checks on NativeError and
        // Description fail as well instead of passing.
        try {
            cnn->Execute(sql);
        } catch (const Exception& e) {
            return e.error();
        }
        ADD_FAILURE() << "accepted: " << sql.toStdString();
        return Error{};
    }
    QVariant select(const QString& expression) const {
        // The expression may carry its own FROM clause (callers pass "SUM(M) FROM T_CONV"); only
        // column 0 of the current row is read.
        auto rs = cnn->Execute(QStringLiteral("SELECT ") + expression);
        return rs->Fields(0).Value();
    }
    // The amount a query gives, as the program reads it.
    QString money(const QString& expression) const {
        // Reads the value as a vb currency and prints it with '.' as the separator, which is the
        // form every expected amount in these tests is written in.
        return vb::toCurrency(select(expression)).toString(u'.');
    }
};

// A case's outcome: the value stored (read back as the file holds it), or
// the server's refusal.
struct Outcome {
    const char* stored; // SQLite's quote() of the stored value; nullptr when refused
    // Expected NativeError of the refusal; left 0 when the value is stored.
    long native = 0;
    // Expected Description of the refusal, compared word for word.
    const char* description = nullptr;
    const char* money = nullptr; // when set, the stored money as a recordset reads it
};

} // namespace

// Each case names a column, the SQL text of a value and its outcome. It runs through four
// statement forms; an accepted one must leave the expected stored value, and a refused one must
// give the expected number and words and leave the table unchanged.
TEST_F(Conversions, WrittenValuesAreStoredAsTheServerStoresThem) {
    // Words shared by every case refused as text that is not a date.
    const char* const notADate =
        "Error de conversión al convertir la fecha y/u hora a partir de una cadena de caracteres.";
    const char* const outOfRange =
        "La conversión del tipo de datos varchar en datetime produjo un valor fuera de intervalo.";
    // The cases show the rules held: integer columns truncate toward zero (12.7 gives 12, -12.7
    // gives -12, -0.5 into TI gives 0); text to an integer is taken only as a whole number, spaces
    // trimmed ('12.7' is refused); money rounds at the fourth place away from zero (-1.23455 gives
    // -1.2346); DECIMAL(5, 2) rounds 1.235 to 1.24.
    const struct {
        const char* column;
        const char* value;
        Outcome outcome;
    } cases[] = {
        {"I", "12.7", {"12"}},
        {"I", "-12.7", {"-12"}},
        {"I", "2147483647.9", {"2147483647"}},
        {"I", "5 / 2.0", {"2"}},
        {"I", "' 12 '", {"12"}},
        {"I", "'-3'", {"-3"}},
        {"I",
         "2147483648.5",
         {nullptr, nativeArithmeticOverflow,
          "Error de desbordamiento aritmético al convertir expression al tipo de datos int."}},
        {"I",
         "'12.7'",
         {nullptr, nativeConversion,
          "Error de conversión al convertir el valor varchar '12.7' al tipo de datos int."}},
        {"I",
         "'3000000000'",
         {nullptr, nativeIntegerText,
          "La conversión del valor varchar '3000000000' ha desbordado una columna int."}},
        {"S", "2.5", {"2"}},
        {"S", "-32768.9", {"-32768"}},
        {"S",
         "32768.1",
         {nullptr, nativeArithmeticOverflow,
          "Error de desbordamiento aritmético al convertir expression al tipo de datos smallint."}},
        {"S",
         "'2.5'",
         {nullptr, nativeConversion,
          "Error de conversión al convertir el valor varchar '2.5' al tipo de datos smallint."}},
        {"TI", "255.99", {"255"}},
        {"TI", "-0.5", {"0"}},
        {"TI",
         "256.5",
         {nullptr, nativeArithmeticOverflow,
          "Error de desbordamiento aritmético al convertir expression al tipo de datos tinyint."}},
        {"TI",
         "'300'",
         {nullptr, nativeSmallIntegerText,
          "La conversión del valor varchar '300' ha desbordado una columna INT1. Utilice una "
          "columna de enteros mayor."}},
        {"B", "-9.99", {"-9"}},
        {"B", "'9007199254740993'", {"9007199254740993"}},
        {"B",
         "'12.0'",
         {nullptr, nativeConversion,
          "Error de conversión al convertir el valor varchar '12.0' al tipo de datos bigint."}},
        {"BT", "'true'", {"1"}},
        {"BT",
         "'2.5'",
         {nullptr, nativeConversion,
          "Error de conversión al convertir el valor varchar '2.5' al tipo de datos bit."}},
        {"BT", "2", {"1"}},
        {"BT", "-0.5", {"1"}},
        {"M", "1.23456", {"1.2346"}},
        {"M", "-1.23455", {"-1.2346"}},
        {"M", "(SELECT 0.30000000000000004)", {"0.3"}},
        {"M", "''", {"0"}},
        {"M", "'$1,234.56'", {"1234.56"}},
        {"M", "' -$ 1,234.5'", {"-1234.5"}},
        {"M",
         "'1,2x'",
         {nullptr, nativeMoneyConversion,
          "No se puede convertir un valor char a money. El valor char tiene una sintaxis "
          "incorrecta."}},
        // Beyond what a double holds, to the last ten-thousandth.
        {"M", "922337203685477.5807", {"", 0, nullptr, "922337203685477.5807"}},
        {"M", "'-922337203685477.5808'", {"", 0, nullptr, "-922337203685477.5808"}},
        {"M", "'90071992547409.9999'", {"", 0, nullptr, "90071992547409.9999"}},
        {"F",
         "1e400",
         {nullptr, nativeArithmeticOverflow,
          "Error de desbordamiento aritmético al convertir expression al tipo de datos float."}},
        {"F",
         "CONVERT(FLOAT, 1e400)",
         {nullptr, nativeArithmeticOverflow,
          "Error de desbordamiento aritmético al convertir expression al tipo de datos float."}},
        {"F",
         "'-1e400'",
         {nullptr, nativeArithmeticOverflow,
          "Error de desbordamiento aritmético al convertir expression al tipo de datos float."}},
        {"DE", "1.235", {"1.24"}},
        {"DE", "'1.005'", {"1.01"}},
        {"D", "'20240315'", {"'2024-03-15 00:00:00'"}},
        {"D", "'15/03/2024 10:30'", {"'2024-03-15 10:30:00'"}},
        {"D", "45000.75", {"'2023-03-17 18:00:00'"}},
        {"D", "''", {"'1900-01-01 00:00:00'"}},
        {"D", "'17530101'", {"'1753-01-01 00:00:00'"}},
        {"D", "'2023-12-31T23:59:59.999'", {"'2024-01-01 00:00:00'"}},
        {"D", "'2023-12-31 23:59:59.998'", {"'2023-12-31 23:59:59'"}},
        {"D", "'1e3'", {nullptr, nativeDateConversion, notADate}},
        {"D", "'mañana'", {nullptr, nativeDateConversion, notADate}},
        {"D", "'mañ' || 'ana'", {nullptr, nativeDateConversion, notADate}},
        {"D", "'45000'", {nullptr, nativeDateConversion, notADate}},
        {"D", "'1752-12-31'", {nullptr, nativeDateOutOfRange, outOfRange}},
        {"D",
         "20240315",
         {nullptr, nativeArithmeticOverflow,
          "Error de desbordamiento aritmético al convertir expression al tipo de datos "
          "datetime."}},
    };
    // INSERT IDs start at 10, clear of row 1, and the INSERT…SELECT form adds 1000, so the two
    // INSERT forms never collide. The table's cases keep these IDs below 98 and 99, which are used
    // at the end.
    int id = 10;
    for (const auto& c : cases) {
        const QString column = QString::fromUtf8(c.column), value = QString::fromUtf8(c.value);
        // Each case by four roads: an INSERT of a new row, the same from a
        // SELECT, an UPDATE of row 1, and an UPDATE that binds the value as
        // the program's prepared statements do (a text bound as a text, a
        // number as a number).
        const QString bound = QStringLiteral("UPDATE T_CONV SET %1 = ? WHERE ID = 1").arg(column);
        // Order matters: the row checked for an accepted INSERT is chosen by comparing sql with
        // statements[0] and statements[1].
        const QStringList statements = {
            QStringLiteral("INSERT INTO T_CONV (ID, %1) VALUES (%2, %3)")
                .arg(column)
                .arg(id)
                .arg(value),
            QStringLiteral("INSERT INTO T_CONV (ID, %1) SELECT %2, %3")
                .arg(column)
                .arg(id + 1000)
                .arg(value),
            QStringLiteral("UPDATE T_CONV SET %1 = %2 WHERE ID = 1").arg(column, value), bound};
        for (const QString& sql : statements) {
            // A snapshot of every row's ID and value in the column, NULL shown as empty, taken
            // before each statement. After a refusal it must be unchanged: no new row and no
            // change to row 1.
            const QString before = db.scalar(QStringLiteral("SELECT group_concat(ID || '|' || "
                                                            "ifnull(%1, ''), ';') FROM T_CONV")
                                                 .arg(column))
                                       .toString();
            // For the bound form, the value is first evaluated by a SELECT through the engine. A
            // text therefore binds as a text and a number as a number. Because that SELECT is also
            // inside run(), its exception counts the same as one from the UPDATE.
            const auto run = [&] {
                if (sql == bound)
                    cnn->ExecutePrepared(sql, {{select(value)}});
                else
                    cnn->Execute(sql);
            };
            // A non-null stored marks an accepted case; when money is also set, the text of stored
            // is not compared.
            if (c.outcome.stored) {
                EXPECT_NO_THROW(run()) << sql.toStdString() << " " << c.value;
                // Picks the row the form wrote: id for the VALUES insert, id + 1000 for the
                // INSERT…SELECT, and row 1 for both updates.
                const int row = sql == statements[0] ? id : sql == statements[1] ? id + 1000 : 1;
                const QString where = QStringLiteral(" FROM T_CONV WHERE ID = %1").arg(row);
                // Money beyond a double's precision is checked through money() to the last
                // ten-thousandth. Other values are checked with quote(), whose text shows the
                // stored type: 12 for an integer, a date as quoted text.
                if (c.outcome.money)
                    EXPECT_EQ(money(column + where).toStdString(), c.outcome.money)
                        << sql.toStdString();
                else
                    EXPECT_EQ(db.scalar(QStringLiteral("SELECT quote(%1)").arg(column) + where)
                                  .toString()
                                  .toStdString(),
                              c.outcome.stored)
                        << sql.toStdString() << " " << c.value;
                // An accepted case has no refusal to check.
                continue;
            }
            // Stays default if run() is accepted, so the checks below also report the mismatch
            // after ADD_FAILURE.
            Error e;
            try {
                run();
                ADD_FAILURE() << "accepted: " << sql.toStdString() << " " << c.value;
            } catch (const Exception& x) {
                e = x.error();
            }
            // Number and words must both match the server's for this case.
            EXPECT_EQ(e.NativeError, c.outcome.native) << sql.toStdString() << " " << c.value;
            EXPECT_EQ(e.Description.toStdString(), c.outcome.description)
                << sql.toStdString() << " " << c.value;
            // The same snapshot as before the statement proves the refusal wrote nothing.
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(ID || '|' || ifnull(%1, ''), "
                                               "';') FROM T_CONV")
                                    .arg(column))
                          .toString(),
                      before)
                << sql.toStdString();
        }
        // Advances for every case, refused ones included, so each case has its own new rows.
        ++id;
    }

    // A table wider than one function call's arguments is kept alike.
    QStringList wide;
    // Builds T_ANCHA with 130 INT columns, C1 to C130. Writing 1.5 and 2.5 to the first and last
    // columns must store 1 and 2 as integers.
    for (int i = 1; i <= 130; ++i)
        wide << QStringLiteral("C%1 INT").arg(i);
    cnn->Execute(QStringLiteral("CREATE TABLE T_ANCHA (%1)").arg(wide.join(u',')));
    cnn->Execute(QStringLiteral("INSERT INTO T_ANCHA (C1, C130) VALUES (1.5, 2.5)"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT C1, C130 FROM T_ANCHA")),
              (QList<QVariantList>{{1LL, 2LL}}));

    // A recordset reads what is stored; a fraction stored before the engine
    // truncated them reads as the server would have stored it.
    db.exec(QStringLiteral("INSERT INTO T_CONV (ID, S) VALUES (99, 2.5)"));
    // Row 99 was written by db with 2.5 in S, so it holds a fraction that the engine's own writes
    // never store. Reading it through a recordset must still give 2.
    auto rs = Recordset::create();
    rs->Open(QStringLiteral("SELECT S FROM T_CONV WHERE ID = 99"), cnn, adOpenDynamic,
             adLockOptimistic);
    EXPECT_EQ(rs->value(QStringLiteral("S")).toInt(), 2);
    // A recordset's write takes the same road.
    cnn->Execute(QStringLiteral("CREATE VIEW V_CONV AS SELECT ID, I FROM T_CONV"));
    cnn->Execute(QStringLiteral("INSERT INTO V_CONV (ID, I) VALUES (98, 7.9)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT I FROM T_CONV WHERE ID = 98")).toLongLong(), 7);
    // A recordset's Update on the DE column rounds 1.235 to 1.24, exactly as the DE literal case
    // does.
    auto w = Recordset::create();
    w->Open(QStringLiteral("SELECT DE FROM T_CONV WHERE ID = 99"), cnn, adOpenDynamic,
            adLockOptimistic);
    w->Fields(QStringLiteral("DE")).setValue(1.235);
    w->Update();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT quote(DE) FROM T_CONV WHERE ID = 99")).toString(),
              QStringLiteral("1.24"));
}

// The server adds money exactly: ten times 0.1 is 1, in a query and as a
// running total alike.
TEST_F(Conversions, MoneyAddsUpExactly) {
    // Ten rows, IDs 100 to 109, each with M = 0.1 and I = 2; row 1 adds nothing to either sum.
    // Adding 0.1 ten times as doubles gives 0.9999999999999999, so the exact 1.0 shows the sum is
    // done in fixed point.
    for (int i = 0; i < 10; ++i)
        cnn->Execute(
            QStringLiteral("INSERT INTO T_CONV (ID, M, I) VALUES (%1, 0.1, 2)").arg(100 + i));
    EXPECT_EQ(select(QStringLiteral("SUM(M) FROM T_CONV")).toDouble(), 1.0);
    // The running total reaches its maximum at the last row, so the check sees the complete
    // windowed sum.
    EXPECT_EQ(select(QStringLiteral("MAX(T) FROM (SELECT SUM(M) OVER (ORDER BY ID) AS T FROM "
                                    "T_CONV)"))
                  .toDouble(),
              1.0);
    // quote() gives 20, not 20.0, so an integer sum stays an integer.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT quote(SUM(I)) FROM T_CONV")).toString(),
              QStringLiteral("20"));
}

// Money bounds: each limit itself must be taken, and one ten-thousandth beyond it, or a whole unit
// beyond, must be refused with the arithmetic overflow naming money or smallmoney.
TEST_F(Conversions, MoneyHoldsItsRangeAtBothEnds) {
    // For money the limits are -922337203685477.5808 and 922337203685477.5807; for smallmoney they
    // are -214748.3648 and 214748.3647.
    const struct {
        const char* column;
        const char* value;
        const char* type; // nullptr: taken
    } cases[] = {
        {"M", "-922337203685477.5808", nullptr}, {"M", "922337203685477.5807", nullptr},
        {"M", "-922337203685477", nullptr},      {"M", "-922337203685477.5809", "money"},
        {"M", "922337203685477.5808", "money"},  {"M", "922337203685478", "money"},
        {"SM", "-214748.3648", nullptr},         {"SM", "214748.3647", nullptr},
        {"SM", "-214748.3649", "smallmoney"},    {"SM", "214748.3648", "smallmoney"},
    };
    for (const auto& c : cases) {
        const QString column = QString::fromUtf8(c.column), value = QString::fromUtf8(c.value);
        // Three forms must agree on each value: an UPDATE of row 1 with a numeric literal, a CAST
        // of that literal, and a CONVERT of it given as text.
        for (const QString& sql :
             {QStringLiteral("UPDATE T_CONV SET %1 = %2 WHERE ID = 1").arg(column, value),
              QStringLiteral("SELECT CAST(%1 AS %2)")
                  .arg(value,
                       column == u"M" ? QStringLiteral("MONEY") : QStringLiteral("SMALLMONEY")),
              QStringLiteral("SELECT CONVERT(%1, '%2')")
                  .arg(column == u"M" ? QStringLiteral("MONEY") : QStringLiteral("SMALLMONEY"),
                       value)}) {
            // An accepted value only has to run; what is stored is checked once all three forms
            // have run.
            if (!c.type) {
                EXPECT_NO_THROW(cnn->Execute(sql)) << sql.toStdString();
                continue;
            }
            // The words differ between cases only in the type name, taken from c.type.
            const Error e = refusal(sql);
            EXPECT_EQ(e.NativeError, nativeArithmeticOverflow) << sql.toStdString();
            EXPECT_EQ(e.Description, QStringLiteral("Error de desbordamiento aritmético al "
                                                    "convertir expression al tipo de datos %1.")
                                         .arg(QString::fromUtf8(c.type)))
                << sql.toStdString();
        }
        // Only the UPDATE writes, so row 1 holds the value, and reading it back must give the
        // literal's own text. For example, -922337203685477 must read back with no fraction.
        if (!c.type) { // read back to the last ten-thousandth
            EXPECT_EQ(money(QStringLiteral("%1 FROM T_CONV WHERE ID = 1").arg(column)), value)
                << c.value;
        }
    }

    // The program's own roads: a bound amount, a recordset's write, SUM, and
    // a conversion read by itself.
    const vb::Currency big = vb::Currency::fromRaw(900719925474099999); // 90071992547409.9999
    // Overwrites row 1's M with the bound amount, so the rows checked from here on are known.
    cnn->ExecutePrepared(QStringLiteral("UPDATE T_CONV SET M = ? WHERE ID = 1"),
                         {{vb::fromCurrency(big)}});
    // Only row 1 exists at this point, so the recordset's current row is the one just written.
    auto rs = Recordset::create();
    rs->Open(QStringLiteral("SELECT ID, M FROM T_CONV"), cnn, adOpenDynamic, adLockOptimistic);
    EXPECT_EQ(vb::toCurrency(rs->value(QStringLiteral("M"))), big);
    // A new row, ID 2, written by the recordset with the same amount.
    rs->AddNew();
    rs->Fields(QStringLiteral("ID")).setValue(2);
    rs->Fields(QStringLiteral("M")).setValue(vb::fromCurrency(big));
    rs->Update();
    EXPECT_EQ(money(QStringLiteral("M FROM T_CONV WHERE ID = 2")),
              QStringLiteral("90071992547409.9999"));
    // Two equal amounts: 2 × 90071992547409.9999 = 180143985094819.9998, with no digit lost.
    EXPECT_EQ(money(QStringLiteral("SUM(M) FROM T_CONV")), QStringLiteral("180143985094819.9998"));
    // Row 3 holds the negative amount, so the sum of the three rows falls back to one amount.
    cnn->Execute(QStringLiteral("INSERT INTO T_CONV (ID, M) VALUES (3, -90071992547409.9999)"));
    EXPECT_EQ(money(QStringLiteral("SUM(M) FROM T_CONV")), QStringLiteral("90071992547409.9999"));
    // Only row 3 is negative, so the sign is stored as well.
    EXPECT_EQ(select(QStringLiteral("COUNT(*) FROM T_CONV WHERE M < 0")).toInt(), 1);
    // Negating row 3 inside the sum gives 3 × 90071992547409.9999 = 270215977642229.9997.
    EXPECT_EQ(money(QStringLiteral("SUM(CASE WHEN ID = 3 THEN -M ELSE M END) FROM T_CONV")),
              QStringLiteral("270215977642229.9997"));
    // The lower bound given as text converts and reads back exactly.
    EXPECT_EQ(money(QStringLiteral("CAST('-922337203685477.5808' AS MONEY)")),
              QStringLiteral("-922337203685477.5808"));
}

// An accepted expression is compared as a QDateTime from a SELECT. It is then written to row 1's D
// and read back as the raw stored text, which carries whole seconds only (.123 is dropped). A
// refused one is checked by number and words. A number converts as days, so the fraction .75 adds
// 18 hours.
TEST_F(Conversions, DatesConvertAsTheServerConvertsThem) {
    const char* const outOfRange =
        "La conversión del tipo de datos varchar en datetime produjo un valor fuera de intervalo.";
    const struct {
        const char* expression;
        Outcome outcome;
    } cases[] = {
        {"CAST('20240315' AS DATETIME)", {"2024-03-15 00:00:00"}},
        {"CAST('2024' + '0315' AS DATETIME)", {"2024-03-15 00:00:00"}},
        {"CONVERT(DATETIME, '2024-03-15')", {"2024-03-15 00:00:00"}},
        {"CAST('2024-03-15 10:20:30.123' AS DATETIME)", {"2024-03-15 10:20:30"}},
        {"CAST(45000 AS DATETIME)", {"2023-03-17 00:00:00"}},
        {"CONVERT(DATETIME, 45000.75)", {"2023-03-17 18:00:00"}},
        {"CAST('2024-02-30' AS DATETIME)", {nullptr, nativeDateOutOfRange, outOfRange}},
        {"CONVERT(DATETIME, '30/02/2024')", {nullptr, nativeDateOutOfRange, outOfRange}},
        {"CONVERT(DATETIME, '2024' + '0230')", {nullptr, nativeDateOutOfRange, outOfRange}},
        {"MONTH('31/02/2020')", {nullptr, nativeDateOutOfRange, outOfRange}},
        {"CAST('mañana' AS DATETIME)",
         {nullptr, nativeDateConversion,
          "Error de conversión al convertir la fecha y/u hora a partir de una cadena de "
          "caracteres."}},
        {"CAST(3000000 AS DATETIME)",
         {nullptr, nativeArithmeticOverflow,
          "Error de desbordamiento aritmético al convertir expression al tipo de datos datetime."}},
    };
    // Every case writes to row 1 only, so T_CONV keeps its single row.
    for (const auto& c : cases) {
        const QString e = QString::fromUtf8(c.expression);
        if (c.outcome.stored) {
            EXPECT_EQ(select(e).toDateTime(),
                      QDateTime::fromString(QString::fromUtf8(c.outcome.stored),
                                            QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                << c.expression;
            // The expression is written as is, so the engine converts it on the way into the
            // DATETIME column.
            cnn->Execute(QStringLiteral("UPDATE T_CONV SET D = %1 WHERE ID = 1").arg(e));
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT D FROM T_CONV WHERE ID = 1")).toString(),
                      QString::fromUtf8(c.outcome.stored))
                << c.expression;
            continue;
        }
        // A refusal is checked on the SELECT alone; it is never written.
        const Error err = refusal(QStringLiteral("SELECT ") + e);
        EXPECT_EQ(err.NativeError, c.outcome.native) << c.expression;
        EXPECT_EQ(err.Description, QString::fromUtf8(c.outcome.description)) << c.expression;
    }
    // A date plus or minus a number of days, fractions too.
    const struct {
        // Each sum starts from D at 10:00 and PERIODO = 1. D - 0.5 goes back 12 hours to 22:00 the
        // day before. 2 + D + 1.25 adds 3.25 days, giving 16:00. Adding 0.999 of a second stores
        // the next whole second.
        const char* expression;
        const char* stored; // nullptr: refused with the server's overflow of a date
    } sums[] = {
        {"D + 1", "2024-01-01 10:00:00"},        {"D - 0.5", "2023-12-30 22:00:00"},
        {"2 + D + 1.25", "2024-01-03 16:00:00"}, {"D + 1 / 86400.0 * 0.999", "2023-12-31 10:00:01"},
        {"D + PERIODO", "2024-01-01 10:00:00"},  {"D + 3000000", nullptr},
    };
    // Created through the connection, so D and PERIODO get the engine's types.
    cnn->Execute(QStringLiteral("CREATE TABLE T_SUMA (D DATETIME, PERIODO INT)"));
    for (const auto& c : sums) {
        // Reset before every sum so that each one starts from the same single row.
        cnn->Execute(QStringLiteral("DELETE FROM T_SUMA; INSERT INTO T_SUMA VALUES ('2023-12-31 "
                                    "10:00:00', 1)"));
        const QString sql =
            QStringLiteral("UPDATE T_SUMA SET D = %1").arg(QString::fromUtf8(c.expression));
        // Only the overflow number is checked for a refused sum.
        if (!c.stored) {
            EXPECT_EQ(refusal(sql).NativeError, nativeDateOverflow) << c.expression;
            continue;
        }
        cnn->Execute(sql);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT D FROM T_SUMA")).toString(),
                  QString::fromUtf8(c.stored))
            << c.expression;
    }
    // Written into a date column by any road, a date that names no day is refused.
    for (const char* sql :
         {"INSERT INTO T_CONV (ID, D) VALUES (2, '2024-02-30')", "UPDATE T_CONV SET D = '20240230'",
          "UPDATE T_CONV SET D = '31/04/2024 10:00'",
          "INSERT INTO T_CONV (ID, D) SELECT 3, '2023-02-29'"}) {
        // A 30th of February, a 31st of April and a 29th of February outside a leap year must all
        // be refused as out of range, whether inserted, updated, or inserted from a SELECT.
        EXPECT_EQ(refusal(QString::fromUtf8(sql)).NativeError, nativeDateOutOfRange) << sql;
    }
    // Both refused INSERTs left no row behind; only row 1 remains.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_CONV")).toInt(), 1);
}

// Each expression is SELECTed and checked as a date text, a number, NULL, or a refusal. DATEADD by
// months clamps to the month's last day, for example the 31st plus one month gives the 29th in a
// leap-year February. A fractional count truncates, so 2.9 days adds 2. DATEDIFF counts boundaries
// crossed, so one second across midnight is 1 day.
TEST_F(Conversions, DateFunctionsTakeTheServersDateparts) {
    const struct {
        const char* expression;
        QVariant result; // a date as its stored text, or a number; invalid when refused
        // Expected NativeError; a non-zero value marks the case as refused.
        long native = 0;
        // The refusal's expected words, compared exactly.
        const char* description = nullptr;
    } cases[] = {
        {"DATEADD(day, 1, '2024-02-28')", "2024-02-29 00:00:00"},
        {"DATEADD(dd, -1, '2024-03-01 10:00:00')", "2024-02-29 10:00:00"},
        {"DATEADD(d, 2.9, '20240301')", "2024-03-03 00:00:00"},
        {"DATEADD(mm, 1, '2024-01-31')", "2024-02-29 00:00:00"},
        {"DATEADD(m, -13, '2024-03-31')", "2023-02-28 00:00:00"},
        {"DATEADD(yyyy, 1, '2024-02-29')", "2025-02-28 00:00:00"},
        {"DATEADD(yy, -1, '2024-03-15')", "2023-03-15 00:00:00"},
        {"DATEADD(quarter, 1, '2024-11-30')", "2025-02-28 00:00:00"},
        {"DATEADD(week, 2, '2024-03-15')", "2024-03-29 00:00:00"},
        {"DATEADD(dayofyear, 1, '2024-12-31')", "2025-01-01 00:00:00"},
        {"DATEADD(weekday, 3, '2024-03-15')", "2024-03-18 00:00:00"},
        {"DATEADD(hour, 25, '2024-03-15 10:00:00')", "2024-03-16 11:00:00"},
        {"DATEADD(mi, 90, '2024-03-15 10:00:00')", "2024-03-15 11:30:00"},
        {"DATEADD(n, -1, '2024-03-15')", "2024-03-14 23:59:00"},
        {"DATEADD(ss, 61, '2024-03-15')", "2024-03-15 00:01:01"},
        {"DATEADD(millisecond, 1500, '2024-03-15')", "2024-03-15 00:00:01"},
        {"DATEDIFF(year, '2023-12-31', '2024-01-01')", 1},
        {"DATEDIFF(quarter, '2024-03-31', '2024-04-01')", 1},
        {"DATEDIFF(month, '2024-01-31', '2024-02-01')", 1},
        {"DATEDIFF(day, '2024-03-15 23:59:59', '2024-03-16')", 1},
        {"DATEDIFF(dd, '2024-03-16', '2024-03-15')", -1},
        {"DATEDIFF(week, '2024-03-16', '2024-03-17')", 1}, // Saturday to Sunday
        {"DATEDIFF(wk, '2024-03-17', '2024-03-23')", 0},
        {"DATEDIFF(hour, '2024-03-15 10:59:59', '2024-03-15 11:00:00')", 1},
        {"DATEDIFF(minute, '2024-03-15 10:00:59', '2024-03-15 10:01:00')", 1},
        {"DATEDIFF(s, '2024-03-15', '2024-03-15 00:01:00')", 60},
        {"DATEDIFF(ms, '2024-03-15', '2024-03-15 00:00:02')", 2000},
        {"DATEPART(year, '2024-03-15')", 2024},
        {"DATEPART(qq, '2024-03-15')", 1},
        {"DATEPART(month, '15/03/2024')", 3},
        {"DATEPART(dy, '2024-03-01')", 61},
        {"DATEPART(day, '2024-03-15')", 15},
        {"DATEPART(weekday, '2024-03-17')", 7}, // a Sunday, Monday being the first day
        {"DATEPART(dw, '2024-03-18')", 1},
        {"DATEPART(week, '2024-01-07')", 1},
        {"DATEPART(wk, '2024-01-08')", 2},
        {"DATEPART(hh, '2024-03-15 10:20:30')", 10},
        {"DATEPART(mi, '2024-03-15 10:20:30')", 20},
        {"DATEPART(second, '2024-03-15 10:20:30')", 30},
        {"DATEADD(day, 1, NULL)", QVariant()},
        {"DATEADD(fortnight, 1, '2024-03-15')", QVariant(), nativeUnknownDatePart,
         "'fortnight' no es una opción dateadd reconocida."},
        {"DATEDIFF(dia, '2024-03-15', '2024-03-16')", QVariant(), nativeUnknownDatePart,
         "'dia' no es una opción datediff reconocida."},
        {"DATEPART(semana, '2024-03-15')", QVariant(), nativeUnknownDatePart,
         "'semana' no es una opción datepart reconocida."},
        {"DATEADD(year, 8000, '2024-03-15')", QVariant(), nativeDateOverflow,
         "Al agregar un valor a una columna 'datetime' se ha producido un desbordamiento."},
        {"DATEADD(day, 1, '2024-02-30')", QVariant(), nativeDateOutOfRange,
         "La conversión del tipo de datos varchar en datetime produjo un valor fuera de "
         "intervalo."},
    };
    for (const auto& c : cases) {
        const QString e = QString::fromUtf8(c.expression);
        // The refusal is checked before the result, since a refused case's result stays invalid.
        if (c.native) {
            const Error err = refusal(QStringLiteral("SELECT ") + e);
            EXPECT_EQ(err.NativeError, c.native) << c.expression;
            EXPECT_EQ(err.Description, QString::fromUtf8(c.description)) << c.expression;
            continue;
        }
        // An invalid expected result means SQL NULL; an Int result is compared as a number, and
        // anything else as a date formatted to whole seconds.
        const QVariant v = select(e);
        if (!c.result.isValid())
            EXPECT_TRUE(vb::IsNull(v)) << c.expression;
        else if (c.result.typeId() == QMetaType::Int)
            EXPECT_EQ(v.toInt(), c.result.toInt()) << c.expression;
        else
            EXPECT_EQ(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      c.result.toString())
                << c.expression;
    }
    // Over a column as over a literal.
    cnn->Execute(QStringLiteral("UPDATE T_CONV SET D = '2024-03-15'"));
    // Over a column: D is set to the 15th of a 31-day month, so one month later is 31 days on.
    auto rs = cnn->Execute(
        QStringLiteral("SELECT DATEDIFF(day, D, DATEADD(month, 1, D)) AS N FROM T_CONV"));
    EXPECT_EQ(rs->value(QStringLiteral("N")).toInt(), 31);
}
