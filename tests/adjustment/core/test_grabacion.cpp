// The entry's save without the window: the header values and the lines go in,
// journal-entry rows and the voucher book's advance come out.

#include "ajuste_fixture.h"

#include "adjustment/core/grabacion.h"
#include "common/held_reads.h"
#include "common/oracle_dialect.h"
#include "data/oracle_dicc.h"
#include "entries/lbc_asiento.h"
#include "platform/sql/sqlrewrite.h"
#include "platform/win/clsutilidades.h"

class GrabacionSinVentana : public AjusteTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AjusteTest::SetUp());
        comprobantes();
        siembra();
    }

    // The years, the accounts in the four series and March's movements, from
    // which the year's generation gives 1101 D 90,74, 1201 H 12,35, 1301 a
    // zero, 1401 D 1,00 and the REI 5901 H 79,39. Series 3 has a coefficient
    // of its own in March, which 1301's zero net does not feel.
    void siembra() {
        db.exec(QStringLiteral("DELETE FROM MA_CUENTAS; DELETE FROM MA_INDAJUSTE; DELETE FROM "
                               "MV_ASIENTOS; DELETE FROM MV_EJERCICIOS"));
        ejercicio(2022, QStringLiteral("2022-01-01"), QStringLiteral("2022-12-31"));
        ejercicio(2023, QStringLiteral("2023-01-01"), QStringLiteral("2023-12-31"));
        cuenta(QStringLiteral("5901"), QStringLiteral("R.E.I."), 0);
        cuenta(QStringLiteral("1101"), QStringLiteral("Caja"), 1);
        for (int serie = 2; serie <= 4; ++serie)
            cuenta(QStringLiteral("1%1").arg(serie) + QStringLiteral("01"),
                   QStringLiteral("Cuenta %1").arg(serie), serie);
        indice(2022, 12, 1.0);
        indices(2023, 1, 12, 1.2);
        db.exec(
            QStringLiteral("UPDATE MA_INDAJUSTE SET INDICE3 = 1.3 WHERE ANIO = 2023 AND MES = 3"));
        const QString marzo = QStringLiteral("2023-03-15");
        mov({QStringLiteral("1101"), marzo, QStringLiteral("D"), 453.70});
        mov({QStringLiteral("1201"), marzo, QStringLiteral("H"), 61.728});
        mov({QStringLiteral("1301"), marzo, QStringLiteral("D"), 100});
        mov({QStringLiteral("1301"), marzo, QStringLiteral("H"), 100});
        mov({QStringLiteral("1401"), marzo, QStringLiteral("D"), 5});
    }

    // The lines of the range as Generar gives them.
    LineasAjuste generadas(const QString& desde = QStringLiteral("01/2023"),
                           const QString& hasta = QStringLiteral("12/2023")) {
        const GeneracionAjuste::Resultado r = genera(desde, hasta);
        EXPECT_TRUE(r.Grabable()) << r.Mensaje.toStdString();
        return r.Lineas;
    }

    // The header of a new entry of 2023 with the book's voucher accepted.
    static CabeceraAjuste cabecera() {
        CabeceraAjuste c;
        c.FECHA = QStringLiteral("31/12/2023");
        c.TagFecha = QStringLiteral("fecha");
        c.CampoFecha = QStringLiteral("FECHA");
        c.TC = QStringLiteral("AJUS");
        c.SUCURSAL = QStringLiteral("0001");
        c.NUMERO = QStringLiteral("00000002");
        c.LETRA = QStringLiteral("X");
        c.CABIMPORTE = QStringLiteral("91,74");
        c.DETALLE = QStringLiteral("Ajuste");
        c.PERIODO_DESDE = QStringLiteral("01/2023");
        c.PERIODO_HASTA = QStringLiteral("12/2023");
        c.Ejercicio = QStringLiteral("2023");
        c.CtaRei = QStringLiteral("5901");
        return c;
    }

    // A general entry of December stored by someone else.
    void otroAsiento(int numero) {
        db.exec(QStringLiteral("INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, \"NUMERO "
                               "ASIENTO\", FECHA, CUENTA, TIPO_REG) VALUES (2023, 12, %1, "
                               "'2023-12-15 00:00:00', '5901', '')")
                    .arg(numero));
    }

    // gDatos on a new connection to the company: the embedded engine's, or
    // the ODBC engine's through the SQLite ODBC driver.
    void conecta(bool odbc) {
        resetInstances();
        DB_Dll& d = gDatos();
        d.gServidor = db.folder();
        d.gDBName = db.dbName();
        d.gUsuario = QStringLiteral("sa");
        d.OpenServerADODB(false, 3, odbc ? db.odbcConnectionString() : QString(), false, false);
        ASSERT_TRUE(d.gOpenFlag);
    }

    void borraAjustes() {
        db.exec(QStringLiteral(
            "DELETE FROM MV_ASIENTOS WHERE ESAJUSTE = 1; UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 2"));
    }

    Lbc_AsientoRef reglas;
};

// Someone stores entry 8 of December between the moment the number could have
// been read and the insert: the save still takes the next free number, the
// same for all its lines.
TEST_F(GrabacionSinVentana, ElNumeroSeTomaDentroDeLaTransaccion) {
    otroAsiento(7);
    const LineasAjuste lineas = generadas();
    bool hecho = false;
    gDatos().cnn()->setFaultInjector([&](const QString& s) -> std::optional<ado::Error> {
        if (!hecho && s.contains(QStringLiteral("BEGIN TRANSACTION"), Qt::CaseInsensitive)) {
            hecho = true;
            otroAsiento(8);
        }
        return std::nullopt;
    });
    const bool grabado = GrabacionAjuste::Graba(cabecera(), lineas, reglas);
    gDatos().cnn()->setFaultInjector({});
    ASSERT_TRUE(hecho);
    ASSERT_TRUE(grabado) << responder->messages().join(u'|').toStdString();
    const auto filas = db.rows(QStringLiteral(
        "SELECT \"NUMERO ASIENTO\", MES_OPERATIVO, SECUENCIA FROM MV_ASIENTOS WHERE ESAJUSTE = 1 "
        "ORDER BY SECUENCIA"));
    ASSERT_EQ(filas.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(filas[i][0].toLongLong(), 9);
        EXPECT_EQ(filas[i][1].toLongLong(), 12);
        EXPECT_EQ(filas[i][2].toLongLong(), i + 1);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT \"NUMERO ASIENTO\") FROM "
                                       "MV_ASIENTOS WHERE MES_OPERATIVO = 12"))
                  .toLongLong(),
              3);
    EXPECT_EQ(libroX().toLongLong(), 3);
}

// Every line stores its own account, sequence, amount, side and due date
// (none, or the date at midnight), in the lines' order, with the entry's and
// the voucher's numbers the first line took; lines with and without a due
// date alternate.
TEST_F(GrabacionSinVentana, CadaLineaGuardaSusValoresEnSuOrden) {
    auto conVence = [](TipoLineaAjuste l, const char* vence) {
        l.Vencimiento = QLatin1String(vence);
        return l;
    };
    const LineasAjuste g = generadas();
    ASSERT_EQ(g.size(), 6u);
    const LineasAjuste lineas = {TipoLineaAjuste(),
                                 g[1],
                                 conVence(g[2], "15/03/2024"),
                                 g[3],
                                 lineaDe("  ", "5", ""),
                                 conVence(g[4], " 01/04/2024 "),
                                 g[5]};
    ASSERT_TRUE(GrabacionAjuste::Graba(cabecera(), lineas, reglas))
        << responder->messages().join(u'|').toStdString();
    const auto filas = db.rows(QStringLiteral(
        "SELECT SECUENCIA, CUENTA, printf('%.4f', IMPORTE), \"DEBE-HABER\", VENCIMIENTO, "
        "\"NUMERO ASIENTO\", NUMERO FROM MV_ASIENTOS WHERE ESAJUSTE = 1 ORDER BY rowid"));
    const QList<QVariantList> esperadas = {{1, "1101", "90.7400", "D", QVariant()},
                                           {2, "1201", "12.3500", "H", "2024-03-15 00:00:00"},
                                           {3, "1301", "0.0000", "H", QVariant()},
                                           {5, "1401", "1.0000", "D", "2024-04-01 00:00:00"},
                                           {6, "5901", "79.3900", "H", QVariant()}};
    ASSERT_EQ(filas.size(), esperadas.size());
    for (qsizetype i = 0; i < filas.size(); ++i) {
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(filas[i][c].toString(), esperadas[i][c].toString()) << i << " " << c;
        EXPECT_EQ(filas[i][5], filas[0][5]);
        EXPECT_EQ(filas[i][6].toString(), QStringLiteral("00000002"));
    }
    EXPECT_EQ(libroX().toLongLong(), 3);
}

// The reads the numbers come from: on SQL Server they take the rows' update
// locks to the end of the transaction, as BEGIN IMMEDIATE takes SQLite's
// whole file; SQLite's statements stay without hints.
TEST_F(GrabacionSinVentana, LaLecturaDelNumeroBloqueaEnSqlServer) {
    // SQL Server's date literals find no row on the file: an opening row
    // (read by year) gives both dialects lines.
    mov({QStringLiteral("1101"), QStringLiteral("2023-01-01"), QStringLiteral("D"), 500,
         QStringLiteral("00AS"), 1});
    db.exec(QStringLiteral("UPDATE MA_INDAJUSTE SET INDICE1 = 1.1 WHERE ANIO = 2022"));
    const QString serie = QStringLiteral("COALESCE(MAX([NUMERO ASIENTO]),0)+1 FROM MV_ASIENTOS%1 "
                                         "WHERE MES_OPERATIVO = 12");
    const QString libro =
        QStringLiteral("MAX(CAST(NUMERO AS INT)) + 1 FROM MV_ASIENTOS%1 WHERE TC = 'AJUS'");
    for (const MotorSQL motor : {MotorSQL::SQLite, MotorSQL::SqlServer}) {
        QStringList vistas;
        // Refused, so that nothing of another dialect reaches the file.
        testutil::recordStatements(gDatos().cnn(), vistas,
                                   [](const QString& s) -> std::optional<ado::Error> {
                                       if (s.startsWith(QLatin1String("INSERT INTO MV_ASIENTOS")))
                                           return ado::Error{ado::adErrUnspecified,
                                                             QStringLiteral("rechazada"),
                                                             QStringLiteral("42000"),
                                                             0,
                                                             {}};
                                       return std::nullopt;
                                   });
        ClsUtilidades::setMotorSQL(motor);
        GrabacionAjuste::Graba(cabecera(), generadas(), reglas);
        ClsUtilidades::setMotorSQL(MotorSQL::SQLite);
        gDatos().cnn()->setFaultInjector({});
        const QStringList altas = vistas.filter(QStringLiteral("INSERT INTO MV_ASIENTOS"));
        ASSERT_FALSE(altas.isEmpty()) << int(motor);
        const QString hint =
            motor == MotorSQL::SqlServer ? QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)") : QString();
        EXPECT_TRUE(altas.front().contains(serie.arg(hint))) << altas.front().toStdString();
        EXPECT_TRUE(altas.front().contains(libro.arg(hint))) << altas.front().toStdString();
        // The year's adjustments are read held on every engine.
        EXPECT_FALSE(vistas
                         .filter(QStringLiteral("SELECT DISTINCT FECHA, AJUSTE_HASTA FROM "
                                                "MV_ASIENTOS WITH (UPDLOCK, HOLDLOCK) WHERE "
                                                "PERIODO = 2023 AND ESAJUSTE = 1"))
                         .isEmpty())
            << vistas.join(u'\n').toStdString();
    }
    EXPECT_EQ(lineasAjuste(), 0);
}

// The months already adjusted are read again inside the save: a range that
// starts on or before the year's last adjusted month stores nothing and the
// user is told of that adjustment; the months after it are stored.
TEST_F(GrabacionSinVentana, MesesYaAjustadosNoSeGrabanOtraVez) {
    for (int mes = 1; mes <= 12; ++mes)
        mov({QStringLiteral("1101"), QStringLiteral("2023-%1-10").arg(mes, 2, 10, QChar(u'0')),
             QStringLiteral("D"), 100});
    const struct {
        const char *desde, *hasta;
        bool graba;
    } casos[] = {
        {"01/2023", "06/2023", true}, {"01/2023", "12/2023", false}, {"06/2023", "12/2023", false},
        {"07/2023", "09/2023", true}, {"09/2023", "12/2023", false}, {"10/2023", "12/2023", true},
    };
    qlonglong libro = 2;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + "-" + c.hasta);
        responder->shown.clear();
        CabeceraAjuste cab = cabecera();
        cab.PERIODO_DESDE = QLatin1String(c.desde);
        cab.PERIODO_HASTA = QLatin1String(c.hasta);
        cab.NUMERO = libroX().toString();
        const LineasAjuste lineas = generadas(cab.PERIODO_DESDE, cab.PERIODO_HASTA);
        const qlonglong antes = lineasAjuste();
        EXPECT_EQ(GrabacionAjuste::Graba(cab, lineas, reglas), c.graba);
        EXPECT_EQ(lineasAjuste(),
                  antes +
                      (c.graba ? std::count_if(lineas.begin(), lineas.end(), LineaParticipa) : 0));
        libro += c.graba ? 1 : 0;
        EXPECT_EQ(libroX().toLongLong(), libro);
        if (!c.graba) {
            EXPECT_EQ(responder->messages(), QStringList{GrabacionAjuste::AvisoUltimoAjuste(
                                                 QStringLiteral("31/12/2023"))});
        }
    }
}

// A line the database refuses, the first one or one of those that follow
// it, stores nothing and leaves the book where it was, on the embedded
// engine and through the SQLite ODBC driver alike; the statements kept
// prepared serve the next save once the refusal is gone.
TEST_F(GrabacionSinVentana, UnaLineaRechazadaNoGrabaNadaEnNingunMotor) {
    const LineasAjuste lineas = generadas();
    for (const bool odbc : {false, true}) {
        for (const char* rechazada : {"1101", "1301"}) {
            SCOPED_TRACE(std::string(odbc ? "odbc " : "nativo ") + rechazada);
            ASSERT_NO_FATAL_FAILURE(conecta(odbc));
            db.exec(QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON MV_ASIENTOS WHEN "
                                   "NEW.CUENTA = '%1' BEGIN SELECT RAISE(ABORT, 'cuenta "
                                   "bloqueada'); END")
                        .arg(QLatin1String(rechazada)));
            const int errores = db.scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt();
            EXPECT_FALSE(GrabacionAjuste::Graba(cabecera(), lineas, reglas));
            EXPECT_EQ(lineasAjuste(), 0);
            EXPECT_EQ(libroX().toLongLong(), 2);
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(),
                      errores + 1);

            db.exec(QStringLiteral("DROP TRIGGER rechaza"));
            EXPECT_TRUE(GrabacionAjuste::Graba(cabecera(), lineas, reglas))
                << responder->messages().join(u'|').toStdString();
            EXPECT_EQ(lineasAjuste(), 5);
            EXPECT_EQ(libroX().toLongLong(), 3);
            borraAjustes();
        }
    }
}

TEST_F(GrabacionSinVentana, AsientoSinLineasNoSeGraba) {
    EXPECT_FALSE(
        GrabacionAjuste::Graba(cabecera(), {TipoLineaAjuste(), lineaDe("", "5", "")}, reglas));
    EXPECT_EQ(responder->messages(),
              QStringList{QStringLiteral("El asiento no tiene líneas para grabar")});
    EXPECT_EQ(lineasAjuste(), 0);
    EXPECT_EQ(libroX().toLongLong(), 2);
}

TEST_F(GrabacionSinVentana, EjercicioDeUnaFecha) {
    std::int16_t p = -1;
    GrabacionAjuste::ObtienePeriodo(QStringLiteral("31/12/2023"), p);
    EXPECT_EQ(p, 2023);
    GrabacionAjuste::ObtienePeriodo(QStringLiteral("01/01/2022"), p);
    EXPECT_EQ(p, 2022);
    GrabacionAjuste::ObtienePeriodo(QStringLiteral("01/01/2030"), p);
    EXPECT_EQ(p, 0);
}

// Every statement the adjustment sends (the generation by both readings, the
// save with the voucher book's advance, the list, the fiscal year of a date),
// cut as the Oracle road cuts the save's batch, reads as Oracle's dialect;
// the shapes that need rewriting read as below.
TEST_F(GrabacionSinVentana, CadaSentenciaEnviadaSeTraduceAOracle) {
    const LineasAjuste lineas = generadas();
    QStringList enviadas;
    testutil::recordStatements(gDatos().cnn(), enviadas);
    for (auto l : {GeneracionAjuste::Lectura::PorCuenta, GeneracionAjuste::Lectura::Agrupada})
        EXPECT_EQ(genera(QStringLiteral("01/2023"), QStringLiteral("12/2023"), false, l).fin,
                  GeneracionAjuste::Fin::Completa);
    EXPECT_TRUE(GrabacionAjuste::Graba(cabecera(), lineas, reglas));
    ado::RecordsetPtr rs;
    QString planilla = GrabacionAjuste::SentenciaPlanilla();
    gDatos().AbrirRecordset(planilla, rs);
    std::int16_t periodo = 0;
    GrabacionAjuste::ObtienePeriodo(QStringLiteral("31/12/2023"), periodo);
    gDatos().cnn()->setFaultInjector({});
    // What the save reads in its transaction holds until its commit.
    EXPECT_FALSE(testutil::readsInTransaction(enviadas).isEmpty());
    EXPECT_EQ(testutil::unheldReads(enviadas), QStringList());
    EXPECT_EQ(testutil::readsOutOfOrder(enviadas), QStringList());

    QStringList sentencias;
    for (const QString& s : enviadas) {
        QString resto = oracle::normalizeScript(s);
        if (!oracle::nextStatement(resto))
            sentencias << s; // a query
        while (const auto siguiente = oracle::nextStatement(resto)) {
            sentencias << siguiente->statement;
            resto = siguiente->rest;
        }
    }
    sentencias.removeDuplicates();
    const std::pair<const char*, const char*> formas[] = {
        {"SELECT CUENTA, FORMAT(MES_OPERATIVO, '00') + '-' + FORMAT([NUMERO ASIENTO], '00000000') "
         "AS [Nº Asiento], FECHA, TC, RIGHT('0000' + LTRIM(RTRIM(SUCURSAL)), 4) + '-' + "
         "RIGHT('00000000' + LTRIM(RTRIM(NUMERO)), 8) + '-' + [LETRA] AS [Nº de Comprobante], "
         "[DEBE-HABER], IMPORTE, SECUENCIA AS [LINEA], PERIODO AS [EJERCICIO], DETALLE AS "
         "[CONCEPTO] FROM MV_ASIENTOS WHERE LTRIM(RTRIM(TIPO_REG)) = '' AND ESAJUSTE <> 0 ORDER BY "
         "[NUMERO ASIENTO], SECUENCIA",
         "SELECT CUENTA, TO_CHAR(MES_OPERATIVO, 'FM00') || '-' || TO_CHAR(\"NUMERO ASIENTO\", "
         "'FM00000000') AS \"Nº Asiento\", FECHA, TC, SUBSTR('0000' || LTRIM(RTRIM(SUCURSAL)), "
         "-LEAST(4, LENGTH('0000' || LTRIM(RTRIM(SUCURSAL))))) || '-' || SUBSTR('00000000' || "
         "LTRIM(RTRIM(NUMERO)), -LEAST(8, LENGTH('00000000' || LTRIM(RTRIM(NUMERO))))) || '-' || "
         "\"LETRA\" AS \"Nº de Comprobante\", \"DEBE-HABER\", IMPORTE, SECUENCIA AS \"LINEA\", "
         "PERIODO AS \"EJERCICIO\", DETALLE AS \"CONCEPTO\" FROM MV_ASIENTOS WHERE "
         "TRIM(LTRIM(RTRIM(TIPO_REG))) IS NULL AND ESAJUSTE <> 0 ORDER BY \"NUMERO ASIENTO\", "
         "SECUENCIA"},
        {"SELECT TOP 1 * FROM MA_CUENTAS with(nolock)  WHERE (CODIGO ='1101' OR CODIGO < '0' AND "
         "LTRIM(RTRIM(CODIGO)) ='1101')",
         "SELECT * FROM MA_CUENTAS  WHERE (CODIGO ='1101' OR CODIGO < '0' AND LTRIM(RTRIM(CODIGO)) "
         "='1101') AND ROWNUM <= 1"},
        {"select getDate() as fecha", "select SYSDATE as fecha FROM DUAL"},
        {"Select * from MV_EJERCICIOS  with(nolock) where [Fecha Desde] <= '2023-12-31 00:00:00' "
         "and [Fecha Hasta] >= '2023-12-31 00:00:00'",
         "Select * from MV_EJERCICIOS where \"FECHA DESDE\" <= '2023-12-31 00:00:00' and \"FECHA "
         "HASTA\" >= '2023-12-31 00:00:00'"},
    };
    for (const auto& [servidor, oracle] : formas) {
        EXPECT_TRUE(sentencias.contains(QString::fromUtf8(servidor))) << servidor;
        EXPECT_EQ(oracle::rewriteStatement(QString::fromUtf8(servidor)), QString::fromUtf8(oracle));
    }
    // The lines' insert: the day kept as text in AJUSTE_HASTA is no date.
    const QStringList altas = sentencias.filter(QStringLiteral("INSERT INTO MV_ASIENTOS"));
    ASSERT_FALSE(altas.isEmpty());
    for (const QString& s : sentencias) {
        const QString o = oracle::rewriteStatement(s);
        EXPECT_EQ(testutil::serverDialectLeft(o), QStringList()) << o.toStdString();
        if (s.contains(QStringLiteral("Ajuste_Hasta"))) {
            EXPECT_TRUE(o.contains(QStringLiteral(",'31/12/2023',"))) << o.toStdString();
        }
    }
    EXPECT_GT(sentencias.size(), 30);
}

// What the lines were generated on changes as the save begins (another user's
// commit just before the transaction takes its lock): an account's flag,
// series or existence, a coefficient, a movement in the range, a line's
// account made a title or dropped, the REI account gone, or the year closed.
// Nothing is stored, the book keeps its number and the user is told once:
// that the data changed, or which account or year it was.
TEST_F(GrabacionSinVentana, LoGeneradoQueCambiaAlGrabarNoSeGraba) {
    const LineasAjuste lineas = generadas();
    const QString cambiaron = GrabacionAjuste::AvisoDatosCambiados();
    const struct {
        QString cambio;
        QString mensaje;
    } casos[] = {
        {"UPDATE MA_CUENTAS SET AJUSTE = 0 WHERE CODIGO = '1101'", cambiaron},
        {"UPDATE MA_CUENTAS SET INDICE = 3 WHERE CODIGO = '1101'", cambiaron},
        {"UPDATE MA_INDAJUSTE SET INDICE1 = 1.25 WHERE ANIO = 2023 AND MES = 3", cambiaron},
        {movSql({QStringLiteral("1401"), QStringLiteral("2023-06-15"), QStringLiteral("D"), 10}),
         cambiaron},
        {"DELETE FROM MA_CUENTAS WHERE CODIGO = '1101'", cambiaron},
        {"UPDATE MA_CUENTAS SET TITULO = 1 WHERE CODIGO = '1101'",
         "Cuenta 1101: La Cuenta debe ser imputable"},
        {"UPDATE MA_CUENTAS SET DADA_DE_BAJA = 1 WHERE CODIGO = '5901'",
         "Cuenta 5901: La Cuenta debe ser imputable"},
        {"DELETE FROM MA_CUENTAS WHERE CODIGO = '5901'", "Cuenta 5901: Código inexistente"},
        {"UPDATE MV_EJERCICIOS SET CERRADO = 1 WHERE PERIODO = 2023",
         "El ejercicio 2023 está cerrado y no puede ajustarse"},
        {"UPDATE MV_EJERCICIOS SET \"Fecha Hasta\" = '2023-11-30 00:00:00' WHERE PERIODO = 2023",
         cambiaron},
        {"UPDATE MV_EJERCICIOS SET \"Fecha Desde\" = '2024-01-01 00:00:00' WHERE PERIODO = 2023",
         cambiaron},
    };
    // With or without the engine's word of the data at the generation: it
    // changes with the commit.
    for (const bool conVersion : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(c.cambio.toStdString() + (conVersion ? " con version" : ""));
            CabeceraAjuste cab = cabecera();
            if (conVersion)
                cab.VersionGenerada = GrabacionAjuste::VersionDatos();
            bool hecho = false;
            gDatos().cnn()->setFaultInjector([&](const QString& s) -> std::optional<ado::Error> {
                if (!hecho &&
                    s.contains(QStringLiteral("BEGIN TRANSACTION"), Qt::CaseInsensitive)) {
                    hecho = true;
                    db.exec(c.cambio);
                }
                return std::nullopt;
            });
            responder->shown.clear();
            const bool grabado = GrabacionAjuste::Graba(cab, lineas, reglas);
            gDatos().cnn()->setFaultInjector({});
            ASSERT_TRUE(hecho);
            EXPECT_FALSE(grabado);
            EXPECT_EQ(lineasAjuste(), 0);
            EXPECT_EQ(libroX().toLongLong(), 2);
            EXPECT_EQ(responder->messages(), QStringList{c.mensaje});
            EXPECT_FALSE(gDatos().cnn()->inTransaction());
            // Back as it was, for the next case.
            siembra();
        }
    // Unchanged, the same entry is stored.
    EXPECT_TRUE(GrabacionAjuste::Graba(cabecera(), lineas, reglas))
        << responder->messages().join(u'|').toStdString();
    EXPECT_EQ(lineasAjuste(), 5);
}

// With nothing committed since the generation began, the save stores the
// lines shown without generating them again; a commit of another connection,
// a write of its own, a new connection or the ODBC road make it generate them
// again. Either way it holds what it reads in one order: the chart, the
// journal, the rest; and how far the year is adjusted is read from the index
// of adjustment rows, not by visiting the year's lines.
TEST_F(GrabacionSinVentana, RegeneraSalvoQueElMotorPruebeQueNadaCambio) {
    const LineasAjuste lineas = generadas();
    // A change the lines do not feel.
    const QString inocua = QStringLiteral(
        "UPDATE MA_CUENTAS SET DESCRIPCION = 'Resultado por exposición' WHERE CODIGO = '5901'");
    const struct {
        const char* caso;
        std::function<void()> entre;
        bool odbc;
        bool regenera;
    } casos[] = {
        {"nada", {}, false, false},
        {"otra conexion", [&] { db.exec(inocua); }, false, true},
        {"la misma conexion", [&] { gDatos().cnn()->Execute(inocua); }, false, true},
        {"otra apertura", [&] { conecta(false); }, false, true},
        {"odbc", {}, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_NO_FATAL_FAILURE(conecta(c.odbc));
        CabeceraAjuste cab = cabecera();
        cab.VersionGenerada = GrabacionAjuste::VersionDatos();
        EXPECT_EQ(cab.VersionGenerada.has_value(), !c.odbc);
        if (c.entre)
            c.entre();
        QStringList enviadas;
        testutil::recordStatements(gDatos().cnn(), enviadas);
        EXPECT_TRUE(GrabacionAjuste::Graba(cab, lineas, reglas))
            << responder->messages().join(u'|').toStdString();
        gDatos().cnn()->setFaultInjector({});
        const QStringList leidas = testutil::readsInTransaction(enviadas);
        EXPECT_EQ(!leidas.filter(QStringLiteral("FROM MA_INDAJUSTE")).isEmpty(), c.regenera);
        const QStringList ajustado = leidas.filter(QStringLiteral("AJUSTE_HASTA FROM"));
        ASSERT_EQ(ajustado.size(), 1);
        const auto plan =
            db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sqlrewrite::toSqlite(ajustado.front()));
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_TRUE(plan.front().last().toString().contains(u"INDEX IX_MV_ASIENTOS_AJUSTES"))
            << plan.front().last().toString().toStdString();
        EXPECT_EQ(testutil::readsOutOfOrder(enviadas), QStringList());
        EXPECT_EQ(testutil::unheldReads(enviadas), QStringList());
        EXPECT_EQ(lineasAjuste(), 5);
        borraAjustes();
    }
}

// A deadlock's victim runs the save again by itself: what the first try read
// is read afresh, so the entry that another user stored meanwhile pushes the
// numbers on and the entry is stored once, all its lines alike.
TEST_F(GrabacionSinVentana, UnInterbloqueoVuelveALeerTodoAntesDeGrabar) {
    for (const bool conVersion : {false, true}) {
        SCOPED_TRACE(conVersion);
        otroAsiento(7);
        const LineasAjuste lineas = generadas();
        CabeceraAjuste cab = cabecera();
        if (conVersion)
            cab.VersionGenerada = GrabacionAjuste::VersionDatos();
        int comienzos = 0;
        bool perdida = false;
        gDatos().cnn()->setFaultInjector([&](const QString& s) -> std::optional<ado::Error> {
            if (s.contains(QStringLiteral("BEGIN TRANSACTION"), Qt::CaseInsensitive) &&
                ++comienzos == 2)
                otroAsiento(8);
            if (!perdida && s.startsWith(QStringLiteral("INSERT INTO MV_ASIENTOS"))) {
                perdida = true;
                return ado::deadlockError();
            }
            return std::nullopt;
        });
        const bool grabado = GrabacionAjuste::Graba(cab, lineas, reglas);
        gDatos().cnn()->setFaultInjector({});
        ASSERT_TRUE(perdida);
        EXPECT_EQ(comienzos, 2);
        ASSERT_TRUE(grabado) << responder->messages().join(u'|').toStdString();
        const auto filas = db.rows(QStringLiteral(
            "SELECT DISTINCT \"NUMERO ASIENTO\", NUMERO FROM MV_ASIENTOS WHERE ESAJUSTE = 1"));
        ASSERT_EQ(filas.size(), 1);
        EXPECT_EQ(filas[0][0].toLongLong(), 9);
        EXPECT_EQ(lineasAjuste(), 5);
        EXPECT_EQ(libroX().toLongLong(), 3);
        borraAjustes();
        db.exec(
            QStringLiteral("DELETE FROM MV_ASIENTOS WHERE MES_OPERATIVO = 12 AND ESAJUSTE = 0"));
    }
}
