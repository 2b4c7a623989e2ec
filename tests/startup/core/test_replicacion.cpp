// Replication of master data on three SQLite databases in one folder: the
// company (EMPRESA), the group (GRUPO) and a point of sale (TPV_BAHIA); a
// second point of sale (TPV_NEUQUEN) is listed but has no file.

#include "test_cns_fixture.h"

#include "common/locks.h"
#include "data/mod_gruposemp.h"
#include "platform/sql/quoting.h"

#include <QFile>
#include <sqlite3.h>

using namespace CNStuffContable;
using ModGruposEmp::ActualizaGEmpresas;

namespace {

// Tests that ActualizaGEmpresas copies a changed master row from the company database to the group
// database and to each listed point of sale, and that the copies end up exactly as the company
// holds them. The checks cover the V_TA_TPV flags, the operator's boxes, the AUX_ERR rows and the
// log. The fixture seeds the point-of-sale list, the GRP_ settings and one account shared by all
// three databases. Each test queues answers on responder before any call that shows boxes. Some
// tests hook the statements sent on gDatosDestino's connection to refuse chosen ones, then clear
// the hook before the next case.
const QString kCuenta = QStringLiteral("'110101001'");
// Expected once for every call that tries row 0002 of V_TA_TPV, so tests count it to learn how
// many calls reached that point of sale.
const QString kNoConecta = QStringLiteral("No se pudo conectar al Punto de dulvar TPV Neuquén");
// The order of this select list matters, because ColumnaTpv indexes into the rows it returns.
const QString kFilasTpv = QStringLiteral(
    "SELECT CODIGO, Descripcion, Server, Dbname, Usuario, INTERNET, BAJA, OL_ExceptoArticulos, "
    "OL_ExceptoPrecios, OL_ExceptoCuentas, OL_ExceptoTablas, CONECTADO, ULTIMA_DETECCION, "
    "PEND_CLIENTES, PEND_PROVEEDORES, PEND_TABLAS, PEND_ARTICULOS, PEND_PRECIOS "
    "FROM V_TA_TPV ORDER BY CODIGO");
// Positions in kFilasTpv's select list: CONECTADO is the twelfth column, at index 11.
// kPendClientes + p walks from PEND_CLIENTES (13) through PEND_PROVEEDORES, PEND_TABLAS and
// PEND_ARTICULOS to PEND_PRECIOS (17).
enum ColumnaTpv { kConectado = 11, kDeteccion = 12, kPendClientes = 13 };

// What a target answers to a statement it refuses.
ado::Error rechazada() {
    // An integrity-class error with the constraint native code, which fault injectors return to
    // make a target refuse a statement.
    ado::Error e;
    e.Number = ado::adErrIntegrity;
    e.NativeError = ado::nativeConstraint;
    e.Description = QStringLiteral("rechazada");
    return e;
}

// Fixture whose grupo and tpv members are sibling files of the company database db, named to match
// GRP_Base and the Dbname of row 0001.
class ReplicaTest : public CnsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CnsTest::SetUp());
        InstalaReplicacion();
        // The two-part server form: what follows the first bar is the server.
        const QString servidor = sqltext::literal(QStringLiteral("PUESTO/") + db.folder());
        // Row 0001 starts disconnected with an old detection time and NULL in OL_ExceptoCuentas.
        // Row 0002 starts connected. Row 0003 has BAJA = 1, and no test expects its flags to move.
        db.exec(QStringLiteral(
                    "INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, Usuario, "
                    "INTERNET, BAJA, OL_ExceptoCuentas, CONECTADO, ULTIMA_DETECCION) VALUES "
                    "('0001', 'TPV Bahía Blanca', %1, 'TPV_BAHIA', 'TPV_BAHIA', 0, 0, NULL, 0, "
                    "'2024-01-02 03:04:05'),"
                    "('0002', 'TPV Neuquén', %1, 'TPV_NEUQUEN', 'TPV_NEUQUEN', 0, 0, 0, 1, NULL),"
                    "('0003', 'TPV cerrado', %1, 'TPV_CERRADO', 'TPV_CERRADO', 0, 1, 0, 1, NULL)")
                    .arg(servidor));
        // GRP_Tablas keeps the replicated tables in ValorAux, bar-separated with a trailing bar.
        // GRP_Server is the bare folder, so GRUPO resolves to the grupo sibling file.
        db.exec(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR, ValorAux) VALUES "
                               "('GRP_Deshabilitado', '0', NULL),"
                               "('GRP_Tablas', '', 'MA_CUENTAS|MA_CUENTASCCOSTO|"
                               "MA_CUENTASCCOSTO_UNEG|'),"
                               "('GRP_Tipos', '111', NULL), ('GRP_Server', %1, NULL),"
                               "('GRP_Base', 'GRUPO', NULL), ('GRP_User', 'GRUPO', NULL)")
                    .arg(sqltext::literal(db.folder())));
        // An account every database already holds: no change may reach it.
        for (const testutil::TempDatabase* d : {&db, &grupo, &tpv})
            d->exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) "
                                   "VALUES ('110101002', 'Banco Nación')"));
    }

    // Clears global state the tests change (the banner, the group services, the master-program
    // groups) before the base teardown runs.
    void TearDown() override {
        resetCartel();
        ModGruposEmp::setServicios(nullptr);
        setProgramasMaestros({});
        CnsTest::TearDown();
    }

    // Sorting on the first three columns makes the comparison independent of insertion order on
    // each side.
    static QList<QVariantList> filas(const testutil::TempDatabase& d, const QString& tabla) {
        return d.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(tabla));
    }

    // The copies hold exactly the company's rows.
    void copiasIguales(const QString& tabla, const char* paso) const {
        // The group is compared for every table, but the point of sale only for MA_CUENTAS, since
        // it keeps no cost centres.
        EXPECT_EQ(filas(grupo, tabla), filas(db, tabla)) << paso << ": GRUPO";
        if (tabla == u"MA_CUENTAS") {
            EXPECT_EQ(filas(tpv, tabla), filas(db, tabla)) << paso << ": TPV_BAHIA";
        }
    }

    // Member initializers run after the base class is built, so db already exists when its
    // siblings are named.
    testutil::TempDatabase grupo = db.sibling(QStringLiteral("GRUPO"));
    testutil::TempDatabase tpv = db.sibling(QStringLiteral("TPV_BAHIA"));
};

// Walks one account through insert, update and delete, with quotes, case-only changes and NULLs,
// and checks after each step that both copies match the company row for row.
TEST_F(ReplicaTest, AccountChangesReachGroupAndPointOfSaleExactly) {
    const QString donde = QStringLiteral(" WHERE CODIGO = ") + kCuenta;
    const struct {
        const char* paso;
        QString cambio;
        ModGruposEmp::Operacion operacion;
    } casos[] = {
        {"alta con apóstrofo",
         QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, AJUSTE, INDICE, "
                        "Manual) VALUES (") +
             kCuenta + QStringLiteral(", 'Caja d''Or', 0, 1, 2, 'Null')"),
         ModGruposEmp::Alta},
        {"solo mayúsculas",
         QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = 'CAJA D''OR'") + donde,
         ModGruposEmp::Modificacion},
        {"apóstrofos y nulos",
         QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = 'Caja ''chica'' d''Or', AJUSTE = 0, "
                        "INDICE = NULL, Manual = 'Línea '' 1'") +
             donde,
         ModGruposEmp::Modificacion},
        {"baja", QStringLiteral("DELETE FROM MA_CUENTAS") + donde, ModGruposEmp::Baja},
    };
    // The company changes first, because the replication reads the current company row for the
    // key.
    for (const auto& c : casos) {
        db.exec(c.cambio);
        responder->answerMsg(vb::vbOK);
        // The table name carries an @Admin_ prefix and is passed by reference. The call must strip
        // the prefix in place, as the check after it shows.
        QString tabla = QStringLiteral("@Admin_MA_CUENTAS");
        ActualizaGEmpresas(tabla, c.operacion, kCuenta);
        EXPECT_EQ(tabla, QStringLiteral("MA_CUENTAS"));
        copiasIguales(QStringLiteral("MA_CUENTAS"), c.paso);
    }
    // After the delete only the shared account 110101002 remains in the group.
    EXPECT_EQ(filas(grupo, QStringLiteral("MA_CUENTAS")).size(), 1);
    // Four calls produce four boxes, one per attempt at the unreachable point of sale.
    EXPECT_EQ(responder->messages(), QStringList(4, kNoConecta));
    EXPECT_EQ(responder->unexpected, 0);
}

// The running program's name chooses which PEND_ columns are raised on a point of sale that could
// not be reached.
TEST_F(ReplicaTest, MissingPointOfSaleIsFlaggedWithItsTimeAndPendingKind) {
    // Three groups of programs. A name in the first group raises two columns, the second raises
    // PEND_TABLAS, the third raises articles and prices. The match ignores case, as the
    // "cn_clientes" case shows.
    setProgramasMaestros({{QStringLiteral("CN_CLIENTES")},
                          {QStringLiteral("CN_TABLAS"), QStringLiteral("CN_VENDEDORES")},
                          {QStringLiteral("CN_ARTICULOS"), QStringLiteral("CN_GRILLAS")}});
    // CN_AJUSTE belongs to no group, so it raises no flag. CN_GRILLAS shares the article group
    // with CN_ARTICULOS, so both raise offsets 3 and 4.
    const struct {
        const char* programa;
        std::vector<int> pendientes; // offsets from PEND_CLIENTES
    } casos[] = {
        {"CN_AJUSTE", {}},        {"cn_clientes", {0, 1}}, {"CN_VENDEDORES", {2}},
        {"CN_ARTICULOS", {3, 4}}, {"CN_GRILLAS", {3, 4}},
    };
    db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES (") + kCuenta +
            QStringLiteral(", 'Caja')"));
    const QList<QVariantList> antes = db.rows(kFilasTpv);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.programa);
        // Clears every pending flag so each case sees only what its own call raised.
        db.exec(QStringLiteral("UPDATE V_TA_TPV SET PEND_CLIENTES = 0, PEND_PROVEEDORES = 0, "
                               "PEND_TABLAS = 0, PEND_ARTICULOS = 0, PEND_PRECIOS = 0"));
        vb::setAppExeName(QString::fromLatin1(c.programa));
        responder->answerMsg(vb::vbOK);
        QString tabla = QStringLiteral("MA_CUENTAS");
        ActualizaGEmpresas(tabla, ModGruposEmp::Modificacion, kCuenta);

        // Row 0001 is reached, so it becomes connected. Row 0002 is not, so it is marked
        // disconnected, gets the fixture's fixed clock as its detection time, and gets its pending
        // columns. Row 0003 must equal its earlier state.
        QList<QVariantList> esperadas = antes;
        esperadas[0][kConectado] = 1;
        esperadas[1][kConectado] = 0;
        esperadas[1][kDeteccion] = QStringLiteral("2024-03-15 10:20:30");
        for (int p : c.pendientes)
            esperadas[1][kPendClientes + p] = 1;
        EXPECT_EQ(db.rows(kFilasTpv), esperadas);
    }
    // One box per case: five calls, five boxes.
    EXPECT_EQ(responder->messages(), QStringList(5, kNoConecta));
}

// Each case gives the routine nothing that selects a row: an empty key, a WHERE of blanks, or a
// table with no known key. Each must be dropped with a log line.
TEST_F(ReplicaTest, ChangeThatNamesNoRowChangesNothingAnywhere) {
    const struct {
        const char* tabla;
        ModGruposEmp::Operacion operacion;
        const char* valor1;
        const char* where;
    } casos[] = {
        {"MA_CUENTAS", ModGruposEmp::Baja, "", ""},
        {"MA_CUENTAS", ModGruposEmp::Modificacion, "", "  "},
        {"TABLA_SIN_CLAVE", ModGruposEmp::Baja, "'1'", ""},
    };
    // The company rows now differ from the copies, so any copy that did run would show up in the
    // comparisons below.
    db.exec(QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = 'otra'"));
    const QList<QVariantList> tpvAntes = db.rows(kFilasTpv);
    const QList<QVariantList> cuentasCopia = filas(grupo, QStringLiteral("MA_CUENTAS"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabla);
        QString tabla = QString::fromLatin1(c.tabla);
        // Only the first key value and the WHERE argument vary; the other key slots are passed
        // empty.
        ActualizaGEmpresas(tabla, c.operacion, QString::fromLatin1(c.valor1), QString(), QString(),
                           QString(), QString(), QString(), QString::fromLatin1(c.where));
        EXPECT_EQ(db.rows(kFilasTpv), tpvAntes);
        EXPECT_EQ(filas(grupo, QStringLiteral("MA_CUENTAS")), cuentasCopia);
        EXPECT_EQ(filas(tpv, QStringLiteral("MA_CUENTAS")), cuentasCopia);
    }
    // No box at all, not even for the unreachable point of sale, so the routine stops before
    // trying any target.
    EXPECT_TRUE(responder->shown.empty());
    // Exactly one log line per dropped case.
    EXPECT_EQ(readLog(logPath()).count(QStringLiteral("No se replica")), 3);
}

// An insert for a key the company never received: each copy keeps only its shared row. The
// unreachable point of sale still gets its box.
TEST_F(ReplicaTest, InsertWhoseRowIsGoneIsSkippedAndLogged) {
    responder->answerMsg(vb::vbOK);
    QString tabla = QStringLiteral("MA_CUENTAS");
    ActualizaGEmpresas(tabla, ModGruposEmp::Alta, kCuenta);
    EXPECT_EQ(filas(grupo, tabla).size(), 1);
    EXPECT_EQ(filas(tpv, tabla).size(), 1);
    EXPECT_EQ(responder->messages(), QStringList{kNoConecta});
    // One line per target.
    EXPECT_EQ(readLog(logPath()).count(QStringLiteral("ya no está en la base de la empresa")), 2);
}

// A point of sale that refuses the replication's login must be left unchanged and marked
// disconnected, while the group still gets the row.
TEST_F(ReplicaTest, TargetThatRefusesTheLoginIsSkippedAndFlagged) {
    db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES (") + kCuenta +
            QStringLiteral(", 'Caja')"));
    // The point of sale answers the reach test but refuses the replication's login.
    QStringList vistos;
    // Every statement whose text names TPV_BAHIA, such as its connection, fails with a login
    // error. Everything else runs.
    testutil::recordStatements(ModGruposEmp::gDatosDestino().cnn(), vistos,
                               [](const QString& texto) -> std::optional<ado::Error> {
                                   if (!texto.contains(QStringLiteral("TPV_BAHIA")))
                                       return std::nullopt;
                                   ado::Error e;
                                   e.Number = ado::adErrUnspecified;
                                   e.NativeError = 18456;
                                   e.Description = QStringLiteral("Error de inicio de sesión");
                                   return e;
                               });
    // The answers are used in the order the boxes appear: first the retry question for Bahía, then
    // the unreachable Neuquén.
    responder->answerMsg(vb::vbNo); // do not try the login again
    responder->answerMsg(vb::vbOK); // TPV Neuquén
    QString tabla = QStringLiteral("MA_CUENTAS");
    ActualizaGEmpresas(tabla, ModGruposEmp::Alta, kCuenta);

    EXPECT_EQ(filas(tpv, tabla).size(), 1);
    EXPECT_EQ(filas(grupo, tabla), filas(db, tabla));
    const QList<QVariantList> marcas = db.rows(kFilasTpv);
    // Row 0001 is flipped from connected back to 0, with its detection time updated to the
    // fixture's clock.
    EXPECT_EQ(marcas[0][kConectado], 0);
    EXPECT_EQ(marcas[0][kDeteccion], QStringLiteral("2024-03-15 10:20:30"));
    EXPECT_TRUE(
        readLog(logPath()).contains(QStringLiteral("no se pudo conectar a la base TPV_BAHIA")));
    EXPECT_EQ(responder->unexpected, 0);
}

// Cost-centre tables are copied by their full key. Two keys select the account's centre; three
// keys select a single business-unit share. The group's other share must keep its own value.
TEST_F(ReplicaTest, CostCentreSharesCopyNumbersAndDatesByTheirFullKey) {
    db.exec(QStringLiteral(
        "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, FECHAHORA_MODIFICACION, "
        "PideConfirmacion) VALUES ('110101001', '0001', 12.5, '2024-03-01 08:30:00', 1);"
        "INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, CCOSTO, UNEGOCIO, PORCENTAJE) VALUES "
        "('110101001', '0001', '0002', 40.25), ('110101001', '0002', '0001', 59.75)"));
    // The group starts with shares that differ from the company's, to show that only the keyed row
    // is rewritten.
    grupo.exec(QStringLiteral("INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, CCOSTO, UNEGOCIO, "
                              "PORCENTAJE) VALUES ('110101001', '0001', '0002', 10), "
                              "('110101001', '0002', '0001', 1)"));
    QString general = QStringLiteral("MA_CUENTASCCOSTO");
    // The decimal percentage, the timestamp and the flag all travel. copiasIguales only compares
    // the group here, because the table is not MA_CUENTAS.
    ActualizaGEmpresas(general, ModGruposEmp::Alta, kCuenta, QStringLiteral("'0001'"));
    copiasIguales(general, "general");

    // Account, cost centre, business unit: only that share changes.
    db.exec(QStringLiteral("UPDATE MA_CUENTASCCOSTO_UNEG SET PORCENTAJE = 60.125 "
                           "WHERE CCOSTO = '0001'"));
    QString porUnidad = QStringLiteral("MA_CUENTASCCOSTO_UNEG");
    ActualizaGEmpresas(porUnidad, ModGruposEmp::Modificacion, kCuenta, QStringLiteral("'0001'"),
                       QStringLiteral("'0002'"));
    // Only the (0001, 0002) share takes the company's 60.125. The (0002, 0001) share keeps the
    // group's 1, not the company's 59.75.
    EXPECT_EQ(grupo.rows(QStringLiteral("SELECT CCOSTO, UNEGOCIO, PORCENTAJE FROM "
                                        "MA_CUENTASCCOSTO_UNEG ORDER BY CCOSTO")),
              (QList<QVariantList>{{QStringLiteral("0001"), QStringLiteral("0002"), 60.125},
                                   {QStringLiteral("0002"), QStringLiteral("0001"), 1.0}}));
    // No box at all, so the unreachable point of sale is not tried for these tables.
    EXPECT_TRUE(responder->shown.empty());
}

// The first case refuses any INSERT, the second any DELETE. The expected box text, box title and
// count of AUX_ERR rows differ by operation.
TEST_F(ReplicaTest, RefusedStatementIsReportedAndTheNextTargetServed) {
    const struct {
        const char* refusa;
        ModGruposEmp::Operacion operacion;
        QString caja;
        const char* titulo;
        int filasAuxErr;
    } casos[] = {
        {"INSERT", ModGruposEmp::Alta, QStringLiteral("Error en base de datos "), "Atencion", 0},
        {"DELETE", ModGruposEmp::Baja,
         QStringLiteral("\r\nNo se pudo actualizar la base de datos "), "Atención", 2},
    };
    db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES (") + kCuenta +
            QStringLiteral(", 'Caja')"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.refusa);
        responder->shown.clear();
        // Empties AUX_ERR so the count below covers only this case.
        db.exec(QStringLiteral("DELETE FROM AUX_ERR"));
        QStringList vistos;
        // The match ignores case and looks anywhere in the text, so every statement mentioning the
        // verb is refused on every target.
        testutil::recordStatements(ModGruposEmp::gDatosDestino().cnn(), vistos,
                                   [refusa = QString::fromLatin1(c.refusa)](
                                       const QString& t) -> std::optional<ado::Error> {
                                       if (!t.contains(refusa, Qt::CaseInsensitive))
                                           return std::nullopt;
                                       return rechazada();
                                   });
        // A banner opened before the call must be closed by the time the routine has finished with
        // its errors.
        gCartel().CartelInicio(QStringLiteral("Grabando"), false);
        for (int i = 0; i < 3; ++i)
            responder->answerMsg(vb::vbOK);
        QString tabla = QStringLiteral("MA_CUENTAS");
        ActualizaGEmpresas(tabla, c.operacion, kCuenta);

        // Point of sale, the one that does not answer, then the group.
        ASSERT_EQ(responder->shown.size(), 3u);
        // Boxes 0 and 2 come from the two targets that refused. Box 1 is the unreachable point of
        // sale's.
        for (size_t i : {size_t(0), size_t(2)}) {
            EXPECT_TRUE(responder->shown[i].prompt.contains(c.caja))
                << responder->shown[i].prompt.toStdString();
            EXPECT_EQ(responder->shown[i].title, QString::fromUtf8(c.titulo));
        }
        EXPECT_EQ(responder->shown[1].prompt, kNoConecta);
        EXPECT_FALSE(banner->abierto);
        // The refused delete leaves two AUX_ERR rows with error 547 and the statement text, one
        // per refusing target. The refused insert leaves none.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR WHERE Error = 547 AND "
                                           "SQL LIKE 'DELETE%110101001%'")),
                  c.filasAuxErr);
    }
}

// Every copy that stays behind the company's row is recorded once, in a
// failed-statement row naming the table, the key and the target: one the
// target refuses, one whose point of sale does not answer, and those the
// operator leaves unserved by abandoning the routine.
TEST_F(ReplicaTest, EveryCopyLeftBehindIsRecordedOnce) {
    // The first case refuses INSERT at GRUPO after the operator confirms, so the group and the
    // unreachable point of sale stay behind. The second refuses BEGIN at TPV_BAHIA and the
    // operator aborts, so all three targets stay behind.
    const struct {
        const char* nombre;
        const char* falla; // the statement refused at the target below
        const char* en;
        int respuesta; // to the routine's error box
        QStringList atrasadas;
    } casos[] = {
        {"a refused copy", "INSERT", "GRUPO", vb::vbOK, {"TPV_NEUQUEN", "GRUPO"}},
        {"the operator leaves",
         "BEGIN",
         "TPV_BAHIA",
         vb::vbAbort,
         {"TPV_BAHIA", "TPV_NEUQUEN", "GRUPO"}},
    };
    db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES (") + kCuenta +
            QStringLiteral(", 'Caja')"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        db.exec(QStringLiteral("DELETE FROM AUX_ERR"));
        QString base;
        QStringList vistos;
        testutil::recordStatements(
            ModGruposEmp::gDatosDestino().cnn(), vistos,
            [&base, c](const QString& t) -> std::optional<ado::Error> {
                // A statement naming a database and holding '=' is taken as the connection, and it
                // fixes which target the later statements go to.
                for (const char* b : {"GRUPO", "TPV_BAHIA"})
                    if (t.contains(QLatin1String(b)) && t.contains(u'='))
                        base = QLatin1String(b);
                if (base != QLatin1String(c.en) ||
                    !t.startsWith(QLatin1String(c.falla), Qt::CaseInsensitive))
                    return std::nullopt;
                return rechazada();
            });
        // Three identical answers, enough for every box a case can raise.
        for (int i = 0; i < 3; ++i)
            responder->answerMsg(c.respuesta);
        QString tabla = QStringLiteral("MA_CUENTAS");
        ActualizaGEmpresas(tabla, ModGruposEmp::Alta, kCuenta);
        // Clears the hook so it does not reach the next case.
        ModGruposEmp::gDatosDestino().cnn()->setFaultInjector({});

        const QList<QVariantList> filas =
            db.rows(QStringLiteral("SELECT Descripcion, SQL FROM AUX_ERR"));
        ASSERT_EQ(filas.size(), c.atrasadas.size());
        for (const QString& destino : c.atrasadas) {
            const auto es = [&](const QVariantList& f) {
                // The trailing space keeps one database name from matching a longer name that
                // starts with it.
                return f[0].toString().contains(QStringLiteral("base ") + destino + u' ');
            };
            EXPECT_EQ(std::count_if(filas.begin(), filas.end(), es), 1) << destino.toStdString();
            for (const QVariantList& f : filas)
                if (es(f)) {
                    EXPECT_TRUE(f[0].toString().contains(QStringLiteral("MA_CUENTAS")));
                    // The key may appear in either the description or the recorded statement, so
                    // both are searched.
                    EXPECT_TRUE((f[0].toString() + f[1].toString()).contains(kCuenta));
                }
        }
    }
}

// The list of points of sale locked by another connection: the data object
// tells its lock time-out, the point of sale keeps its old copy, and one row
// records the change as not reached, also when the operator then leaves.
TEST_F(ReplicaTest, AListOfPointsOfSaleThatCannotBeReadIsRecordedOnce) {
    // In the first case the operator abandons the list's box and the group is still served. In the
    // second a refused BEGIN leaves the group behind too, and the operator abandons again.
    const struct {
        const char* nombre;
        std::vector<int> respuestas; // the list's box, then the routine's
        bool grupoAtrasado;
    } casos[] = {
        {"the group served", {vb::vbAbort}, false},
        {"the operator leaves at the group", {vb::vbAbort, vb::vbAbort}, true},
    };
    db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES (") + kCuenta +
            QStringLiteral(", 'Caja')"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        db.exec(QStringLiteral("DELETE FROM AUX_ERR"));
        // Removes the group's copy from the earlier case, so a served group shows exactly two
        // rows.
        grupo.exec(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = ") + kCuenta);
        responder->shown.clear();
        QStringList vistos;
        testutil::recordStatements(ModGruposEmp::gDatosDestino().cnn(), vistos,
                                   [&c](const QString& t) -> std::optional<ado::Error> {
                                       // Only in the second case is any BEGIN refused, which makes
                                       // the group's transaction fail.
                                       if (!c.grupoAtrasado || !t.startsWith(u"BEGIN"))
                                           return std::nullopt;
                                       return rechazada();
                                   });
        for (int r : c.respuestas)
            responder->answerMsg(r);
        sqlite3* otra = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(db.path()).constData(), &otra), SQLITE_OK);
        // A second connection holds an exclusive lock on the company file, blocking every read by
        // the routine until it commits.
        ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The list's read times out; the next wait, for the row, gets the file.
        int esperas = 0;
        {
            // The callback counts the lock waits and releases the file at the second one, so only
            // the first read, the list of points of sale, times out.
            testutil::LockWaits bloqueo(20, {}, [&] {
                if (++esperas == 2)
                    sqlite3_exec(otra, "COMMIT", nullptr, nullptr, nullptr);
            });
            QString tabla = QStringLiteral("MA_CUENTAS");
            ActualizaGEmpresas(tabla, ModGruposEmp::Alta, kCuenta);
        }
        sqlite3_close(otra);
        ModGruposEmp::gDatosDestino().cnn()->setFaultInjector({});

        EXPECT_EQ(responder->shown.size(), c.respuestas.size());
        // The point of sale keeps only its shared row, because the list naming it could not be
        // read.
        EXPECT_EQ(filas(tpv, QStringLiteral("MA_CUENTAS")).size(), 1);
        EXPECT_EQ(filas(grupo, QStringLiteral("MA_CUENTAS")).size(), c.grupoAtrasado ? 1 : 2);
        const QList<QVariantList> aux =
            db.rows(QStringLiteral("SELECT Descripcion, SQL, Error FROM AUX_ERR ORDER BY 1"));
        // One row for the unread list, plus one for the group when it was left behind.
        ASSERT_EQ(aux.size(), c.grupoAtrasado ? 2 : 1);
        // The list's row is expected last under the ORDER BY on the description.
        const QVariantList& lista = aux.back();
        EXPECT_TRUE(lista[0].toString().contains(
            QStringLiteral("no se alcanzaron los puntos de venta (no se pudo leer la lista "
                           "V_TA_TPV): MA_CUENTAS WHERE CODIGO = ") +
                kCuenta,
            Qt::CaseInsensitive))
            << lista[0].toString().toStdString();
        EXPECT_TRUE(lista[1].toString().contains(kCuenta));
        // The list's row records the lock time-out code as its error.
        EXPECT_EQ(lista[2].toInt(), ado::nativeLockTimeout);
        if (c.grupoAtrasado) {
            EXPECT_TRUE(aux.front()[0].toString().contains(QStringLiteral("base GRUPO ")));
        }
    }
}

// Columns declared IMAGE are never copied. An insert leaves them empty on the copies, and an
// update keeps whatever each copy already had, while the other columns follow the company.
TEST_F(ReplicaTest, ImagesStayWhereTheyAre) {
    for (const testutil::TempDatabase* d : {&db, &grupo, &tpv})
        d->exec(QStringLiteral("ALTER TABLE MA_CUENTAS ADD IMAGEN IMAGE;"
                               "ALTER TABLE MA_CUENTAS ADD IMAGE IMAGE"));
    const QString fila = QStringLiteral("SELECT DESCRIPCION, hex(IMAGEN), hex(IMAGE) FROM "
                                        "MA_CUENTAS WHERE CODIGO = ") +
                         kCuenta;
    db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, IMAGEN, IMAGE) VALUES (") +
            kCuenta + QStringLiteral(", 'Caja', X'01', X'02')"));
    responder->answerMsg(vb::vbOK);
    QString tabla = QStringLiteral("MA_CUENTAS");
    ActualizaGEmpresas(tabla, ModGruposEmp::Alta, kCuenta);
    for (const testutil::TempDatabase* d : {&grupo, &tpv}) {
        EXPECT_EQ(d->rows(fila),
                  (QList<QVariantList>{{QStringLiteral("Caja"), QString(), QString()}}));
        // Each copy gets its own image values, so the update can be seen to leave them alone.
        d->exec(QStringLiteral("UPDATE MA_CUENTAS SET IMAGEN = X'0A', IMAGE = X'0B'"));
    }
    db.exec(QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = 'Caja chica', IMAGEN = X'03', "
                           "IMAGE = X'04'"));
    responder->answerMsg(vb::vbOK);
    ActualizaGEmpresas(tabla, ModGruposEmp::Modificacion, kCuenta);
    for (const testutil::TempDatabase* d : {&grupo, &tpv})
        EXPECT_EQ(d->rows(fila),
                  (QList<QVariantList>{
                      {QStringLiteral("Caja chica"), QStringLiteral("0A"), QStringLiteral("0B")}}));
}

// A change of several rows reaches each target as one transaction: a target
// whose trigger refuses the k-th row keeps exactly the rows it had, while
// the company and the other targets hold the change.
TEST_F(ReplicaTest, ATargetRefusingOneRowKeepsItsPreviousCopyWhole) {
    // Two more tables join the replicated list so that batches can span them.
    db.exec(QStringLiteral("UPDATE TA_CONFIGURACION SET ValorAux = 'MA_CUENTAS|MA_CUENTASADIC|"
                           "MA_CUENTAS_USUARIOS|MA_CUENTASCCOSTO|' WHERE CLAVE = 'GRP_Tablas'"));
    using ModGruposEmp::Cambio;
    // Builds an insert change with one or two key values and empty extra fields.
    const auto alta = [](const char* tabla, const char* v1, const char* v2 = "") {
        return Cambio{tabla, ModGruposEmp::Alta, {v1, v2}, {}};
    };
    const auto filas = [](const testutil::TempDatabase& d, const QString& t) {
        return d.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(t));
    };
    const char* cuenta = "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('110101001', 'C');";
    const char* centros = "INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE) VALUES ";
    const struct {
        // copias is seeded only on the targets; empresa only on the company.
        QString empresa, copias; // the company's change; what every copy held
        std::vector<Cambio> cambios;
        bool refusaGrupo; // else the point of sale refuses
        QString disparador, tablas;
    } casos[] = {
        {cuenta,
         "",
         {alta("@ADMIN_MA_CUENTAS", "'110101001'"),
          alta("MA_CUENTAS_USUARIOS", "'A'", "'110101001'")},
         false,
         "INSERT ON MA_CUENTAS",
         "MA_CUENTAS"},
        {QString(cuenta) + "INSERT INTO MA_CUENTAS_USUARIOS VALUES ('A', '110101001'), ('B', "
                           "'110101001')",
         "",
         {alta("@ADMIN_MA_CUENTAS", "'110101001'"),
          alta("MA_CUENTAS_USUARIOS", "'A'", "'110101001'"),
          alta("MA_CUENTAS_USUARIOS", "'B'", "'110101001'")},
         true,
         "INSERT ON MA_CUENTAS_USUARIOS WHEN NEW.GRUPOUSER = 'B'",
         "MA_CUENTAS,MA_CUENTAS_USUARIOS"},
        {"INSERT INTO MA_CUENTASADIC (CODIGO, CALLE) VALUES ('110101001', 'Alem')",
         "INSERT INTO MA_CUENTASADIC (CODIGO, CALLE) VALUES ('110101001', 'Sarmiento')",
         {alta("MA_CUENTASADIC", "'110101001'")},
         false,
         "UPDATE ON MA_CUENTASADIC",
         "MA_CUENTASADIC"},
        {QString(centros) + "('110101001', '0001', 10), ('110101001', '0002', 90)",
         QString(centros) + "('110101001', '0001', 50), ('110101001', '0009', 50)",
         {{"MA_CUENTASCCOSTO", ModGruposEmp::Baja, {kCuenta}, {}},
          alta("MA_CUENTASCCOSTO", "'110101001'", "'0001'"),
          alta("MA_CUENTASCCOSTO", "'110101001'", "'0002'")},
         true,
         "INSERT ON MA_CUENTASCCOSTO WHEN NEW.CCOSTO = '0002'",
         "MA_CUENTASCCOSTO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.disparador.toStdString());
        for (const testutil::TempDatabase* d : {&db, &grupo, &tpv}) {
            // Resets all three databases and drops any trigger left by the previous case.
            d->exec("DELETE FROM MA_CUENTAS WHERE CODIGO = '110101001'; DELETE FROM "
                    "MA_CUENTAS_USUARIOS; DELETE FROM MA_CUENTASADIC; DELETE FROM "
                    "MA_CUENTASCCOSTO; DROP TRIGGER IF EXISTS refusa");
            if (d != &db && !c.copias.isEmpty())
                d->exec(c.copias);
        }
        db.exec(c.empresa);
        const testutil::TempDatabase& refusa = c.refusaGrupo ? grupo : tpv;
        const testutil::TempDatabase& otra = c.refusaGrupo ? tpv : grupo;
        // The trigger aborts only the chosen statement on the refusing target, so the other target
        // serves as a control.
        refusa.exec("CREATE TRIGGER refusa BEFORE " + c.disparador +
                    " BEGIN SELECT RAISE(ABORT, 'rechaza'); END");
        QList<QVariantList> antes;
        // Snapshot of the refusing target's tables; it must be identical after the batch.
        for (const QString& t : c.tablas.split(u','))
            antes += filas(refusa, t);
        responder->shown.clear();

        // Overload taking the whole batch, sent as one transaction per target.
        ModGruposEmp::ActualizaGEmpresas(c.cambios);

        QList<QVariantList> despues;
        for (const QString& t : c.tablas.split(u',')) {
            despues += filas(refusa, t);
            // The point of sale keeps no rights nor cost centres.
            if (&otra == &grupo || t == u"MA_CUENTAS" || t == u"MA_CUENTASADIC") {
                EXPECT_EQ(filas(otra, t), filas(db, t)) << t.toStdString();
            }
        }
        EXPECT_EQ(despues, antes);
        // The refused statement's box, once: an insert's or an update's.
        const QStringList cajas = responder->messages().filter(QStringLiteral("rechaza"));
        ASSERT_EQ(cajas.size(), 1) << responder->messages().join(u'|').toStdString();
        // The box text depends on the refused statement: an insert's form or an update's form.
        EXPECT_TRUE(cajas[0] == u"Error en base de datos rechaza" ||
                    cajas[0].startsWith(u"rechaza\r\nNo se pudo actualizar la base de datos "));
    }
}

// The company's row is read from its table whoever the user is, and its
// database name is quoted as a name: a row the user's restricted view hides
// reaches every copy, inserted and then updated.
TEST_F(ReplicaTest, ACopyReadsTheCompanysRealTableUnderAnyName) {
    // The view now hides the account, so reading through the view would find no row.
    db.exec(QStringLiteral("DROP VIEW SS_MA_CUENTAS; CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM "
                           "MA_CUENTAS WHERE CODIGO <> '110101001'"));
    const QString base = gDatos().gDBName;
    const struct {
        bool admin;
        QString nombre;
    } casos[] = {{false, base}, {true, QStringLiteral("EM]P'A")}, {false, QStringLiteral("[x]]")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        for (const testutil::TempDatabase* d : {&db, &grupo, &tpv})
            d->exec(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = ") + kCuenta);
        db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES (") + kCuenta +
                QStringLiteral(", 'Oculta')"));
        // Global user state is changed for this case and restored before the checks below.
        gDatos().gEsAdmin = c.admin;
        gDatos().gDBName = c.nombre;
        QString tabla = QStringLiteral("MA_CUENTAS");
        ActualizaGEmpresas(tabla, ModGruposEmp::Alta, kCuenta);
        copiasIguales(tabla, "alta");
        db.exec(QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = 'Cambiada' WHERE CODIGO = ") +
                kCuenta);
        ActualizaGEmpresas(tabla, ModGruposEmp::Modificacion, kCuenta);
        copiasIguales(tabla, "modificación");
        gDatos().gEsAdmin = true;
        gDatos().gDBName = base;
        // No box mentioning an error, across both calls.
        EXPECT_EQ(responder->messages().filter(QStringLiteral("Error")), QStringList());
        // The shared account plus the inserted one.
        EXPECT_EQ(filas(grupo, tabla).size(), 2);
    }
}

} // namespace
