/*
 * Tests the statement builders and the save routine. AgregaCampo and AgregaCampoRecordset queue
 * column and value pairs in the shared gCamposSQL list. ArmaSentenciaSQL and ArmaValoresInsert
 * turn that queue into INSERT or UPDATE text inside a list of statements, and EjecutaTransaccion
 * runs such a list in one transaction on the fixture's database. The fixture's espia records every
 * statement text sent in vistas and may return an error to inject into a chosen one; responder
 * records the message boxes shown and answers them. Each test checks what was stored, the failure
 * flag and native number given back, the boxes, the AUX_ERR rows and that no transaction stays
 * open.
 */
#include "test_cns_fixture.h"

#include "common/locks.h"

#include <QFile>

using namespace CNStuffContable;

namespace {

// Builds one INSERT into MV_ASIENTOS through the same queue the routines under test use. The true
// passed with the first field clears what was queued before, so fields left by an earlier call
// never reach this statement. "@" writes the value bare, as a number, and "'" writes it as quoted
// text. The builder fills the list's trailing empty slot, and only that first entry is returned.
QString Insert(int secuencia, const QString& detalle) {
    AgregaCampo(QStringLiteral("PERIODO"), QStringLiteral("2024"), QStringLiteral("@"), true);
    AgregaCampo(QStringLiteral("SECUENCIA"), QString::number(secuencia), QStringLiteral("@"),
                false);
    AgregaCampo(QStringLiteral("DETALLE"), detalle, QStringLiteral("'"), false);
    QStringList s{QString()};
    QString w;
    ArmaSentenciaSQL(gCamposSQL, s, QStringLiteral("MV_ASIENTOS"), false, w);
    return s[0];
}

} // namespace

// Each ArmaSentenciaSQL call writes into the list's last, empty slot and then appends a new empty
// one, so {""} becomes {insert, ""} and, after the second call, {insert, update, ""}. The queue is
// consumed, leaving one blank entry.
TEST_F(CnsTest, InsertAndUpdateTexts) {
    AgregaCampo(QStringLiteral("Detalle"), QStringLiteral("abc"), QStringLiteral("'"), true);
    AgregaCampo(QStringLiteral("Secuencia"), QStringLiteral("1"), QStringLiteral("@"), false);
    QStringList sentencias{QString()};
    QString where;
    ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("MV_ASIENTOS"), false, where);
    // Column names keep the case they were given, the names and values are joined by commas with
    // no spaces, the "@" value is bare and the "'" value is quoted.
    EXPECT_EQ(
        sentencias,
        (QStringList{QStringLiteral("INSERT INTO MV_ASIENTOS (Detalle,Secuencia) VALUES ('abc',1)"),
                     QString()}));
    ASSERT_EQ(gCamposSQL.size(), 1u);
    EXPECT_TRUE(gCamposSQL[0].Campo.isEmpty() && gCamposSQL[0].Valor.isEmpty());

    AgregaCampo(QStringLiteral("DESCRIPCION"), QStringLiteral("abc"), QStringLiteral("'"), true);
    where = QStringLiteral(" CODIGO = '1'");
    // For an UPDATE, a condition without the word WHERE gets " WHERE " put in front, and the
    // caller's variable is rewritten. For example, " CODIGO = '1'" becomes " WHERE  CODIGO = '1'",
    // hence the double spaces in the expected text.
    ArmaSentenciaSQL(gCamposSQL, sentencias, QStringLiteral("MA_CUENTAS"), true, where);
    EXPECT_EQ(sentencias.size(), 3);
    EXPECT_EQ(sentencias[1],
              QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = 'abc'  WHERE  CODIGO = '1'"));
    EXPECT_EQ(where, QStringLiteral(" WHERE  CODIGO = '1'"));
    EXPECT_TRUE(sentencias[2].isEmpty());

    // A condition holding the word (any case) is used as it is.
    QStringList otra{QString()};
    // Here the word appears only inside "nowhere", yet no keyword is added. The test therefore
    // expects a plain, case-insensitive substring check, with the condition appended after a
    // single space.
    AgregaCampo(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), true);
    AgregaCampo(QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("'"), false);
    where = QStringLiteral("Codigo = 2 or nowhere = 1");
    ArmaSentenciaSQL(gCamposSQL, otra, QStringLiteral("T"), true, where);
    EXPECT_EQ(otra[0], QStringLiteral("UPDATE T SET A = 1,B = 'x' Codigo = 2 or nowhere = 1"));
}

// Null in any case becomes Null, whether it is marked bare or quoted, but a longer word such as
// NULLO stays text. A quote inside text is doubled, a bare comma decimal gets a point, and an
// empty marker writes the value exactly as given, here an expression.
TEST_F(CnsTest, LiteralsOfAgregaCampo) {
    AgregaCampo(QStringLiteral("a"), QStringLiteral("nUlL"), QStringLiteral("@"), true);
    AgregaCampo(QStringLiteral("b"), QStringLiteral("NULL"), QStringLiteral("'"), false);
    AgregaCampo(QStringLiteral("c"), QStringLiteral("NULLO"), QStringLiteral("'"), false);
    AgregaCampo(QStringLiteral("d"), QStringLiteral("O'Hara"), QStringLiteral("'"), false);
    AgregaCampo(QStringLiteral("e"), QStringLiteral("1234,5"), QStringLiteral("@"), false);
    AgregaCampo(QStringLiteral("f"), QStringLiteral("x+1"), QString(), false);
    // The column list and the VALUES tuple are appended straight to the text received, with no
    // space added: the given text already ends in a space.
    QString sentencia = QStringLiteral(" INSERT INTO X ");
    ArmaValoresInsert(sentencia, gCamposSQL, false);
    EXPECT_EQ(sentencia, QStringLiteral(" INSERT INTO X (a,b,c,d,e,f) VALUES "
                                        "(Null,Null,'NULLO','O''Hara',1234.5,x+1)"));
    // With false the queue is read but kept, so the same fields can be built again. The second
    // call, with true, consumes them.
    EXPECT_EQ(gCamposSQL.size(), 6u);
    sentencia.clear();
    ArmaValoresInsert(sentencia, gCamposSQL, true);
    EXPECT_TRUE(gCamposSQL.empty());
}

// The recordset supplies each column's declared type, so the routine chooses the literal itself
// and the caller passes no marker. The WHERE 1 = 0 query returns no rows but still exposes the
// columns.
TEST_F(CnsTest, AgregaCampoRecordsetChoosesTheLiteralByColumnType) {
    ado::RecordsetPtr rs = ado::Recordset::create();
    gDatos().AbrirRecordset(QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE 1 = 0"), rs);
    ASSERT_EQ(rs->State(), ado::adStateOpen);

    QString campo = QStringLiteral("DETALLE"); // VARCHAR(100): trimmed
    AgregaCampoRecordset(rs, campo, QStringLiteral("  abc  "), true);
    // A number code in a fixed-size text column is zero-filled to its size: "1" in CHAR(4) becomes
    // '0001'.
    campo = QStringLiteral("MONEDA"); // CHAR(4): a number code is filled to its size
    AgregaCampoRecordset(rs, campo, QStringLiteral("1"), false);
    campo = QStringLiteral("CUENTA"); // blank text: Null
    AgregaCampoRecordset(rs, campo, QStringLiteral("   "), false);
    campo = QStringLiteral("SECUENCIA");
    AgregaCampoRecordset(rs, campo, QStringLiteral("7"), false);
    campo = QStringLiteral("IMPORTE");
    // The comma decimal goes out bare with a point: "12,5" becomes 12.5.
    AgregaCampoRecordset(rs, campo, QStringLiteral("12,5"), false);
    campo = QStringLiteral("FECHA"); // 31 February: Null
    // A day-first date that does not exist gives Null. A valid one, as the next field shows,
    // becomes quoted ISO text with a zero time.
    AgregaCampoRecordset(rs, campo, QStringLiteral("31/02/2023"), false);
    campo = QStringLiteral("VENCIMIENTO");
    AgregaCampoRecordset(rs, campo, QStringLiteral("15/03/2024"), false);
    // The column name is passed by reference: its brackets are removed both in the queued field
    // and in the caller's variable.
    campo = QStringLiteral("[DEBE-HABER]");
    AgregaCampoRecordset(rs, campo, QStringLiteral("D"), false);
    EXPECT_EQ(campo, QStringLiteral("DEBE-HABER"));

    ASSERT_EQ(gCamposSQL.size(), 8u);
    EXPECT_EQ(gCamposSQL[0].Valor, QStringLiteral("'abc'"));
    EXPECT_EQ(gCamposSQL[1].Valor, QStringLiteral("'0001'"));
    EXPECT_EQ(gCamposSQL[2].Valor, QStringLiteral("Null"));
    EXPECT_EQ(gCamposSQL[3].Valor, QStringLiteral("7"));
    EXPECT_EQ(gCamposSQL[4].Valor, QStringLiteral("12.5"));
    EXPECT_EQ(gCamposSQL[5].Valor, QStringLiteral("Null"));
    EXPECT_EQ(gCamposSQL[6].Valor, QStringLiteral("'2024-03-15 00:00:00'"));
    EXPECT_EQ(gCamposSQL[7].Campo, QStringLiteral("DEBE-HABER"));
    EXPECT_EQ(gCamposSQL[7].Valor, QStringLiteral("'D'"));

    // For this yes/no column, only FALSO or FALSE in any case, or exactly "0", give '0'. Anything
    // else, including an empty text, "si" and "No", gives '1'. The expected value is computed with
    // the same rule for each text.
    for (const char* texto : {"FALSO", "false", "0", "", "si", "No"}) {
        campo = QStringLiteral("ESAJUSTE");
        AgregaCampoRecordset(rs, campo, QString::fromLatin1(texto), true);
        const bool falso = QString::fromLatin1(texto).toUpper() == u"FALSO" ||
                           QString::fromLatin1(texto).toUpper() == u"FALSE" ||
                           QString::fromLatin1(texto) == u"0";
        EXPECT_EQ(gCamposSQL[0].Valor, falso ? QStringLiteral("'0'") : QStringLiteral("'1'"))
            << texto;
    }

    // Narrow columns: only number codes are filled; text is never filled nor cut.
    const struct {
        const char* columna;
        const char* valor;
        const char* literal;
    } angostas[] = {
        {"UNEGOCIO", " 2 ", "'0002'"},
        {"MONEDA", "0001", "'0001'"},
        {"TIPO_REG", "abc", "'abc'"},
        {"TIPO_REG", " a b ", "' a b '"},
        {"AJUSTE_HASTA", "31/12/2024", "'31/12/2024'"},
        {"TC", "AJUSTE", "'AJUSTE'"},
        {"CABCUENTA", "12345678901234567890", "'12345678901234567890'"},
    };
    // Each call passes true, so only the current column is queued and it sits at index 0. " 2 " in
    // UNEGOCIO is trimmed and zero-filled to '0002', while the text values keep their spaces and
    // length, even 20 characters in CABCUENTA.
    for (const auto& c : angostas) {
        campo = QString::fromLatin1(c.columna);
        AgregaCampoRecordset(rs, campo, QString::fromLatin1(c.valor), true);
        EXPECT_EQ(gCamposSQL[0].Valor, QString::fromLatin1(c.literal)) << c.columna << c.valor;
    }

    campo = QStringLiteral("NO_EXISTE");
    // A name that is not among the recordset's columns raises ado::Exception rather than queuing a
    // field.
    EXPECT_THROW(AgregaCampoRecordset(rs, campo, QStringLiteral("x"), true), ado::Exception);
    gDatos().CierraRecordset(rs);
}

TEST_F(CnsTest, GoodBatchCommitsEveryStatement) {
    // The blank and empty slots are skipped, so only the two inserts run and MV_ASIENTOS ends with
    // two rows.
    QStringList s{Insert(1, QStringLiteral("uno")), QStringLiteral("   "),
                  Insert(2, QStringLiteral("dos")), QString()};
    // An error left by an earlier statement is no error of this save.
    gDatos().cnn()->errors().Add({-1, QStringLiteral("viejo"), {}, 8152, {}});
    bool hubo = true;
    std::int32_t nativo = -1;
    // hubo enters as true and nativo as -1, so the test proves that success sets both: false and
    // 0.
    EjecutaTransaccion(s, hubo, nativo);
    EXPECT_FALSE(hubo);
    EXPECT_EQ(nativo, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(), 0);
    EXPECT_TRUE(responder->shown.empty());

    // The list of one empty slot opens and commits an empty transaction.
    espia();
    // A list holding nothing but the empty slot still opens and commits a transaction, and it is
    // not a failure.
    EjecutaTransaccion(QStringList{QString()}, hubo, nativo);
    EXPECT_FALSE(hubo);
    EXPECT_TRUE(vistas.join(u'\n').contains(QStringLiteral("COMMIT TRANSACTION")));
}

// A concept is stored as typed: the marker is a table's, not a value's.
TEST_F(CnsTest, MarkerInsideAConceptIsStoredAsTyped) {
    // The user is no administrator. The @ADMIN_ prefix of the table name is dropped, since the row
    // lands in MV_ASIENTOS, while the same-looking text inside the quoted detail is stored
    // unchanged. The doubled quote comes back as one.
    gDatos().gEsAdmin = false;
    AgregaCampo(QStringLiteral("DETALLE"), QStringLiteral("Nota @Admin_x de O'Hara"),
                QStringLiteral("'"), true);
    QStringList s{QString()};
    QString w;
    ArmaSentenciaSQL(gCamposSQL, s, QStringLiteral("@ADMIN_MV_ASIENTOS"), false, w);
    bool hubo = true;
    std::int32_t nativo = -1;
    EjecutaTransaccion(s, hubo, nativo);
    ASSERT_FALSE(hubo);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DETALLE FROM MV_ASIENTOS")).toString(),
              QStringLiteral("Nota @Admin_x de O'Hara"));
}

TEST_F(CnsTest, BatchWhoseThirdStatementFailsStoresNothing) {
    const QStringList s{Insert(1, QStringLiteral("uno")), Insert(2, QStringLiteral("dos")),
                        Insert(3, QStringLiteral("tres")), QString()};
    // Only the statement carrying 'tres' is refused, after the first two have run. The rollback
    // must remove those two, so nothing is stored and nativo holds the injected 547.
    espia([](const QString& t) -> std::optional<ado::Error> {
        if (t.contains(QStringLiteral("'tres'")))
            return ado::Error{ado::adErrCommand,
                              QStringLiteral("Conflicto de clave externa"),
                              QStringLiteral("23000"),
                              547,
                              {}};
        return std::nullopt;
    });
    bool hubo = false;
    std::int32_t nativo = 0;
    EjecutaTransaccion(s, hubo, nativo);
    EXPECT_TRUE(hubo);
    EXPECT_EQ(nativo, 547);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 0);

    const auto aux =
        db.rows(QStringLiteral("SELECT SQL, Error, Descripcion, Usuario, fecha FROM AUX_ERR"));
    ASSERT_EQ(aux.size(), 1);
    // AUX_ERR keeps the whole batch as sent: "BEGIN TRANSACTION " and three carriage returns, then
    // each statement followed by one, the refused one included. The description is "number : text"
    // with CRLF, and the row also records the user and the short day-first time.
    EXPECT_EQ(aux[0][0].toString(), QStringLiteral("BEGIN TRANSACTION \r\r\r") + s[0] + u'\r' +
                                        s[1] + u'\r' + s[2] + u'\r');
    EXPECT_EQ(aux[0][1].toInt(), 547);
    EXPECT_EQ(aux[0][2].toString(), QStringLiteral("547 : Conflicto de clave externa\r\n"));
    EXPECT_EQ(aux[0][3].toString(), QStringLiteral("sa"));
    EXPECT_EQ(aux[0][4].toString(), QStringLiteral("15/03/24 10:20"));

    // The failure is shown once with the critical icon, and the connection's error collection is
    // emptied afterwards.
    ASSERT_EQ(responder->shown.size(), 1u);
    EXPECT_EQ(responder->shown[0].title, QStringLiteral("Aviso al Operador!"));
    EXPECT_EQ(responder->shown[0].prompt, QStringLiteral("547 : Conflicto de clave externa\r\n"));
    EXPECT_EQ(responder->shown[0].buttons, vb::vbCritical);
    EXPECT_TRUE(gDatos().cnn()->errors().empty());

    // The connection is usable again and outside any transaction.
    gDatos().cnn()->setFaultInjector({});
    EjecutaTransaccion(QStringList{Insert(4, QStringLiteral("cuatro")), QString()}, hubo, nativo);
    EXPECT_FALSE(hubo);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 1);
}

// A statement repeated row by row runs in the save's transaction after the
// batch: all its rows are stored with the batch, or nothing is, and the
// refused statement is the one the AUX_ERR row names.
TEST_F(CnsTest, RepeatedStatementRunsInTheSaveTransaction) {
    const QStringList s{Insert(1, QStringLiteral("uno")), QString()};
    // SentenciaRepetida pairs a statement with ? placeholders and the rows of values to run it
    // with, after the batch's statements.
    const SentenciaRepetida linea{
        QStringLiteral("INSERT INTO MV_ASIENTOS (PERIODO, SECUENCIA, DETALLE) VALUES (2024, ?, ?)"),
        {{2, QStringLiteral("dos")}, {3, QStringLiteral("tres")}, {4, QStringLiteral("cuatro")}}};
    for (const bool falla : {true, false}) {
        SCOPED_TRACE(falla);
        int filas = 0;
        espia([&](const QString& t) -> std::optional<ado::Error> {
            // The second execution of the repeated text, row 3, is refused. Row 2 is already in by
            // then and must be rolled back with the batch's insert.
            if (falla && t == linea.Sentencia && ++filas == 2)
                return ado::Error{ado::adErrCommand, QStringLiteral("Rechazada"), {}, 547, {}};
            return std::nullopt;
        });
        // hubo starts as the opposite of the expected result, so both outcomes prove that it is
        // assigned.
        bool hubo = !falla;
        std::int32_t nativo = -1;
        EjecutaTransaccion(s, hubo, nativo, false, {}, {linea});
        EXPECT_EQ(hubo, falla);
        EXPECT_EQ(nativo, falla ? 547 : 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(),
                  falla ? 0 : 4);
        // AUX_ERR is not cleared between the two passes, so its single row comes from the failing
        // pass; the successful pass adds none.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(), 1);
    }
    // The logged SQL ends with the batch statement, two carriage returns and the repeated
    // statement once, with its placeholders, not one copy per row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SQL FROM AUX_ERR")).toString(),
              QStringLiteral("BEGIN TRANSACTION \r\r\r") + s[0] + QStringLiteral("\r\r") +
                  linea.Sentencia);
    // After the successful pass, the batch row and the three repeated rows are all stored, in
    // sequence order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(DETALLE, ',') FROM (SELECT DETALLE FROM "
                                    "MV_ASIENTOS ORDER BY SECUENCIA)"))
                  .toString(),
              QStringLiteral("uno,dos,tres,cuatro"));
}

TEST_F(CnsTest, DuplicateKeyWithTheIgnoreFlag) {
    // K1 already exists, so the second statement of the batch is refused as a duplicate key.
    db.exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('K1', 'a')"));
    const QStringList s{
        Insert(1, QStringLiteral("uno")),
        QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('K1', 'b')"),
        QString()};
    bool hubo = false;
    std::int32_t nativo = 0;
    // With the ignore flag true, the save still fails and rolls back, but no box is shown and the
    // AUX_ERR row carries no description.
    EjecutaTransaccion(s, hubo, nativo, true);
    EXPECT_TRUE(hubo);
    EXPECT_EQ(nativo, ado::nativeDuplicateKey);
    EXPECT_TRUE(responder->shown.empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Descripcion FROM AUX_ERR")).toString(), QString());

    // Without the flag the operator is told.
    EjecutaTransaccion(s, hubo, nativo, false);
    EXPECT_TRUE(hubo);
    ASSERT_EQ(responder->shown.size(), 1u);
    EXPECT_TRUE(responder->shown[0].prompt.startsWith(QStringLiteral("2627 : ")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(), 2);
}

TEST_F(CnsTest, RefusedCommitIsAFailedSave) {
    // Every statement succeeds and only the COMMIT is refused. The save must count as failed with
    // the commit's number, keep nothing, and be logged and shown like any other failure.
    espia([](const QString& t) -> std::optional<ado::Error> {
        if (t.contains(QStringLiteral("COMMIT"), Qt::CaseInsensitive))
            return ado::Error{
                ado::adErrUnspecified, QStringLiteral("No se pudo confirmar"), {}, 3902, {}};
        return std::nullopt;
    });
    bool hubo = false;
    std::int32_t nativo = 0;
    EjecutaTransaccion(QStringList{Insert(1, QStringLiteral("uno")), QString()}, hubo, nativo);
    EXPECT_TRUE(hubo);
    EXPECT_EQ(nativo, 3902);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(), 1);
    ASSERT_EQ(responder->shown.size(), 1u);
    EXPECT_EQ(responder->shown[0].title, QStringLiteral("Aviso al Operador!"));
}

TEST_F(CnsTest, AbandonedBeforeTheBatchRunsIsAFailedSave) {
    // With the connection closed, the first step fails and the generic error box is shown; the
    // Abort answer ends the save as failed.
    gDatos().cnn()->Close();
    responder->answerMsg(vb::vbAbort);
    bool hubo = false;
    std::int32_t nativo = 77;
    EjecutaTransaccion(QStringList{Insert(1, QStringLiteral("uno")), QString()}, hubo, nativo);
    EXPECT_TRUE(hubo);
    EXPECT_EQ(nativo, 77); // not assigned
    ASSERT_EQ(responder->shown.size(), 1u);
    EXPECT_TRUE(responder->shown[0].prompt.startsWith(
        QStringLiteral("Ha ocurrido el Siguiente Error (3709) ")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 0);

    // Ignore goes on with the steps, but a batch on a closed connection saves
    // nothing: it must not be reported as saved.
    responder->shown.clear();
    // Under Ignore, the later steps run on the same closed connection, yet only one box appears
    // and nothing is stored.
    responder->answerMsg(vb::vbIgnore);
    hubo = false;
    EjecutaTransaccion(QStringList{Insert(2, QStringLiteral("dos")), QString()}, hubo, nativo);
    EXPECT_TRUE(hubo);
    ASSERT_EQ(responder->shown.size(), 1u);
    EXPECT_TRUE(responder->shown[0].prompt.startsWith(
        QStringLiteral("Ha ocurrido el Siguiente Error (3709) ")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 0);
}

// A lost race. A deadlock's victim runs the whole save again by itself, its
// check included, and stores it once; after three lost tries, or on a lock
// not granted in time (another connection holding the file), it is undone
// and told once as another user's save, whatever the routine, and the same
// save goes through afterwards. A lock time-out goes to the operator log:
// the AUX_ERR row would wait for the same lock.
TEST_F(CnsTest, LostRacesRunAgainOrAreToldAsAnotherUsersSave) {
    const struct {
        // interbloqueos is how many times the 'dos' insert is refused as a deadlock victim.
        // bloqueo makes a second connection hold an open transaction during the save. rutina is
        // passed in the options.
        int interbloqueos;
        bool bloqueo;
        const char* rutina;
    } casos[] = {{1, false, ""}, {2, false, ""},
                 {3, false, ""}, {3, false, "ActualizarDatos"},
                 {0, true, ""},  {0, true, "ActualizarDatos"}};
    testutil::LockWaits esperas(200, AvisoEsperaBloqueo);
    const QStringList s{Insert(1, QStringLiteral("uno")), Insert(2, QStringLiteral("dos")),
                        QString()};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.interbloqueos << c.bloqueo << c.rutina);
        responder->shown.clear();
        esperas.told.clear();
        banner->esperas.clear();
        int perdidas = c.interbloqueos;
        espia([&](const QString& t) -> std::optional<ado::Error> {
            // The count drops only while it is still positive. With 1, the first try is refused
            // and the second runs; with 3, every try the save makes is refused.
            if (t.contains(QLatin1String("'dos'")) && perdidas > 0 && perdidas--)
                return ado::deadlockError();
            return std::nullopt;
        });
        auto otro = ado::Connection::create();
        if (c.bloqueo) {
            otro->Open(db.connectionString());
            otro->BeginTrans();
        }
        int juicios = 0;
        OpcionesTransaccion o;
        o.Rutina = QString::fromLatin1(c.rutina);
        // The start hook always allows the save and counts how many times the save started.
        o.AlComenzar = [&] { return ++juicios > 0; };
        bool hubo = false;
        std::int32_t nativo = -1;
        EjecutaTransaccion(s, hubo, nativo, o);
        if (c.bloqueo)
            otro->RollbackTrans();
        const bool pierde = c.bloqueo || c.interbloqueos >= 3;
        // k deadlocks under three give k + 1 starts, while three deadlocks stop after three
        // starts. A held lock never reaches the hook at all.
        EXPECT_EQ(juicios, c.bloqueo ? 0 : std::min(c.interbloqueos + 1, 3));
        EXPECT_EQ(hubo, pierde);
        // A lock time-out reports the lock number, a save lost to deadlocks reports the deadlock
        // number, and a save that finally went through reports 0.
        EXPECT_EQ(nativo, c.bloqueo ? long(ado::nativeLockTimeout)
                          : pierde  ? long(ado::nativeDeadlock)
                                    : 0L);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(),
                  pierde ? 0 : 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(),
                  pierde && !c.bloqueo ? 1 : 0);
        // Only the lock case records wait notices, true then false, and the banner must show the
        // same sequence.
        const QList<bool> dichas = c.bloqueo ? QList<bool>{true, false} : QList<bool>{};
        EXPECT_EQ(esperas.told, dichas);
        EXPECT_EQ(banner->esperas, esperas.told); // told on the banner
        EXPECT_FALSE(gDatos().cnn()->inTransaction());
        EXPECT_EQ(responder->shown.size(), pierde ? 1u : 0u);
        if (pierde) {
            EXPECT_EQ(responder->shown[0].prompt, AvisoGrabacionConcurrente());
            EXPECT_EQ(responder->shown[0].title, QStringLiteral("Aviso al Operador!"));
            EXPECT_EQ(responder->shown[0].buttons, vb::vbExclamation);
            // The operator's error file receives the 1222 message only in the lock case.
            EXPECT_EQ(testutil::readAnsiFile(ArchivoErrorOperador())
                          .contains(QStringLiteral("EjecutaTransaccion Mensaje Ha ocurrido el "
                                                   "Siguiente Error (1222)")),
                      c.bloqueo);
            // Once the obstacle is gone (the injector is exhausted and the other transaction
            // rolled back), the same save with the same options stores both rows.
            EjecutaTransaccion(s, hubo, nativo, o);
            EXPECT_FALSE(hubo);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 2);
        }
        // Each case starts from empty tables and without the operator's error file.
        db.exec(QStringLiteral("DELETE FROM MV_ASIENTOS; DELETE FROM AUX_ERR"));
        QFile::remove(ArchivoErrorOperador());
    }
}

// Whatever a hook throws, of any type, undoes the save and is told with
// its own text and number, in the box and in AUX_ERR; no transaction stays
// open, so the next save is whole and seen by another connection.
TEST_F(CnsTest, AHookThatThrowsAnythingRollsBackAndIsTold) {
    struct Caso {
        const char* nombre;
        bool alComenzar; // else before the commit
        std::function<void()> lanza;
        const char* mensaje;
        // numero is the native number that both nativo and AUX_ERR must show.
        int numero;
    };
    const Caso casos[] = {
        {"overflow at the start", true, [] { throw std::overflow_error("x"); },
         "6 : Desbordamiento", 6},
        {"overflow before the commit", false, [] { throw std::overflow_error("x"); },
         "6 : Desbordamiento", 6},
        {"any std exception", false, [] { throw std::logic_error("roto"); }, "5 : roto", 5},
        {"the runtime's own error", false, [] { vb::Raise(vb::errSubscriptOutOfRange); },
         "9 : ", 9},
        {"a server error keeps the server's number", false,
         [] {
             throw ado::Exception(
                 {ado::adErrIntegrity, QStringLiteral("clave"), {}, 2627, QStringLiteral("x")});
         },
         "2627 : clave", 2627},
        {"not even an exception", false, [] { throw 42; }, "5 : Error desconocido en la grabación",
         5},
    };
    int secuencia = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        responder->shown.clear();
        OpcionesTransaccion o;
        // The throw comes either from the start hook, before it returns, or from the hook run just
        // before the commit.
        if (c.alComenzar)
            o.AlComenzar = [&] {
                c.lanza();
                return true;
            };
        else
            o.AntesDeConfirmar = c.lanza;
        bool hubo = false;
        std::int32_t nativo = -1;
        EjecutaTransaccion(QStringList{Insert(++secuencia, QStringLiteral("mal")), QString()}, hubo,
                           nativo, o);
        EXPECT_TRUE(hubo);
        EXPECT_FALSE(gDatos().cnn()->inTransaction());
        ASSERT_EQ(responder->shown.size(), 1u);
        EXPECT_EQ(responder->shown[0].title, QStringLiteral("Aviso al Operador!"));
        EXPECT_TRUE(responder->shown[0].prompt.startsWith(QString::fromUtf8(c.mensaje)))
            << responder->shown[0].prompt.toStdString();
        EXPECT_EQ(nativo, c.numero);
        const auto aux = db.rows(QStringLiteral("SELECT Error, Descripcion FROM AUX_ERR"));
        ASSERT_EQ(aux.size(), 1);
        EXPECT_EQ(aux[0][0].toInt(), c.numero);
        // The AUX_ERR description is exactly the prompt shown in the box.
        EXPECT_EQ(aux[0][1].toString(), responder->shown[0].prompt);
        db.exec(QStringLiteral("DELETE FROM AUX_ERR"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 0);

        // A plain save right after stores exactly one row. This proves that the bad row was rolled
        // back and no transaction was left open.
        EjecutaTransaccion(QStringList{Insert(100 + secuencia, QStringLiteral("bien")), QString()},
                           hubo, nativo);
        EXPECT_FALSE(hubo);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 1);
        db.exec(QStringLiteral("DELETE FROM MV_ASIENTOS"));
    }
}

// A rollback lost with the link leaves no transaction open either; a save
// with its routine's box asks there, and its Retry runs the whole save again.
TEST_F(CnsTest, LostRollbackAndTheRoutinesOwnBox) {
    int rechazos = 1; // of the next inserts
    // The first MV_ASIENTOS insert is refused, and any ROLLBACK then reports a lost link.
    espia([&](const QString& t) -> std::optional<ado::Error> {
        if (t.startsWith(QLatin1String("INSERT INTO MV_ASIENTOS")) && rechazos > 0) {
            --rechazos;
            return ado::Error{ado::adErrIntegrity, QStringLiteral("rechazada"), {}, 547, {}};
        }
        if (t.contains(QLatin1String("ROLLBACK")))
            return ado::lostLinkError();
        return std::nullopt;
    });
    bool hubo = false;
    std::int32_t nativo = 0;
    EjecutaTransaccion(QStringList{Insert(1, QStringLiteral("uno")), QString()}, hubo, nativo);
    EXPECT_TRUE(hubo);
    EXPECT_EQ(nativo, 547);
    // Even with the rollback lost, no transaction is left and the connection stays open.
    EXPECT_FALSE(gDatos().cnn()->inTransaction());
    EXPECT_EQ(gDatos().cnn()->State(), ado::adStateOpen);

    responder->shown.clear();
    // With Rutina set, the box's title names the routine. Retry runs the whole save again: the
    // first try is refused, the retry stores its row, and the final count is one.
    responder->answerMsg(vb::vbRetry);
    rechazos = 1;
    OpcionesTransaccion o;
    o.Rutina = QStringLiteral("ActualizarDatos");
    EjecutaTransaccion(QStringList{Insert(2, QStringLiteral("dos")), QString()}, hubo, nativo, o);
    EXPECT_FALSE(hubo);
    ASSERT_EQ(responder->shown.size(), 1u);
    EXPECT_TRUE(responder->shown[0].title.contains(QLatin1String("ActualizarDatos")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 1);

    // A statement that must touch a row fails when the row is gone.
    responder->shown.clear();
    responder->answerMsg(vb::vbCancel);
    // With ExigeFila, an UPDATE that matches no row (sequence 99) fails the save, and Cancel ends
    // it.
    o.ExigeFila = true;
    EjecutaTransaccion(QStringList{QStringLiteral("UPDATE MV_ASIENTOS SET DETALLE = 'x' WHERE "
                                                  "SECUENCIA = 99")},
                       hubo, nativo, o);
    EXPECT_TRUE(hubo);
    EXPECT_EQ(responder->shown.size(), 1u);
    EXPECT_FALSE(gDatos().cnn()->inTransaction());
}
