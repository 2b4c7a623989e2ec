// Several users pressing GRABAR at once on one company file: each user is a
// process of this same executable that runs the disabled test below, on the
// database the parent test prepared, through the embedded engine or the
// SQLite ODBC driver.

#include "ventana_fixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>

namespace {

// "folder|database|year|ranges", set by the parent for each user; the ranges
// ("MM/AAAA-MM/AAAA") are saved one after another, separated by ",".
constexpr char kDestino[] = "QUARZELO_GRABACION_CONCURRENTE";

const QString kDuplicado = QStringLiteral("El Comprobante Duplicado, el nuevo numero es: ");
const QString kGrabado = QStringLiteral("El comprobante se grabó con el número ");
const QString kUltimoAjuste = QStringLiteral("Ultimo ajuste realizado con fecha ");

void dice(const QString& linea) {
    std::printf("%s\n", linea.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

class GrabacionConcurrente : public VentanaTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(VentanaTest::SetUp());
        ejercicio(2020, QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"));
        ejercicio(2021, QStringLiteral("2021-01-01"), QStringLiteral("2021-12-31"));
        // Each quarter of each year generates 1101 D 10 and the REI H 10.
        cuenta(QStringLiteral("1101"), QStringLiteral("Caja"), 1);
        for (int anio = 2020; anio <= 2023; ++anio) {
            indices(anio, 1, 12, 1.1);
            for (int mes = 1; mes <= 12; mes += 3)
                mov({QStringLiteral("1101"),
                     QStringLiteral("%1-%2-10").arg(anio).arg(mes, 2, 10, QChar(u'0')),
                     QStringLiteral("D"), 100, QStringLiteral("00AS"), 0, 0, 0, anio});
        }
    }

    // One user per task ("year|ranges"), through ODBC when asked. They start
    // their first save together (the test holds the write lock until all are
    // ready); the lines each one said come back, "grabado <voucher>" or
    // "rehusado <range>" per save.
    std::vector<QStringList> usuarios(const QStringList& encargos, bool odbc = false) {
        std::vector<QStringList> dichos(size_t(encargos.size()));
        gDatos().cnn()->BeginTrans();
        std::vector<std::unique_ptr<QProcess>> procesos;
        std::vector<QByteArray> salidas(size_t(encargos.size()));
        for (const QString& encargo : encargos) {
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert(QLatin1String(kDestino),
                           db.folder() + u'|' + db.dbName() + u'|' + encargo);
            if (odbc)
                entorno.insert(QStringLiteral("QUARZELO_TEST_ENGINE"), QStringLiteral("odbc"));
            else
                entorno.remove(QStringLiteral("QUARZELO_TEST_ENGINE"));
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(entorno);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=GrabacionConcurrente.DISABLED_Usuario"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
            EXPECT_TRUE(p->waitForStarted(10000));
            procesos.push_back(std::move(p));
        }
        for (size_t i = 0; i < procesos.size(); ++i) {
            while (!salidas[i].contains("listo\n")) {
                if (!procesos[i]->waitForReadyRead(30000)) {
                    ADD_FAILURE() << salidas[i].toStdString()
                                  << procesos[i]->readAllStandardError().toStdString();
                    break;
                }
                salidas[i] += procesos[i]->readAllStandardOutput();
            }
        }
        gDatos().cnn()->RollbackTrans();
        for (size_t i = 0; i < procesos.size(); ++i) {
            QProcess& p = *procesos[i];
            EXPECT_TRUE(p.waitForFinished(60000));
            salidas[i] += p.readAllStandardOutput();
            EXPECT_EQ(p.exitCode(), 0) << salidas[i].toStdString();
            for (const QByteArray& linea : salidas[i].split('\n'))
                if (linea.startsWith("grabado ") || linea.startsWith("rehusado "))
                    dichos[i] << QString::fromUtf8(linea);
        }
        return dichos;
    }

    // What the users were told was stored, and what was stored: the same
    // vouchers, none twice, each entry with its own number, balanced, and the
    // book past the highest voucher stored.
    void nadaCompartido(const std::vector<QStringList>& dichos, int entradas) {
        QStringList grabados;
        for (const QStringList& d : dichos)
            for (const QString& linea : d)
                if (linea.startsWith(QLatin1String("grabado ")))
                    grabados << linea.mid(8);
        EXPECT_EQ(grabados.size(), entradas);

        const QString ajustes = QStringLiteral(" FROM MV_ASIENTOS WHERE ESAJUSTE = 1");
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT PERIODO, "
                                           "MES_OPERATIVO, \"NUMERO ASIENTO\"") +
                            ajustes + u')')
                      .toInt(),
                  entradas);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*)") + ajustes).toInt(), 2 * entradas);
        EXPECT_EQ(db.rows(QStringLiteral("SELECT TC, SUCURSAL, LETRA, NUMERO") + ajustes +
                          QStringLiteral(" GROUP BY TC, SUCURSAL, LETRA, NUMERO HAVING "
                                         "COUNT(DISTINCT PERIODO || '-' || \"NUMERO ASIENTO\") "
                                         "> 1")),
                  QList<QVariantList>{});
        EXPECT_EQ(db.rows(QStringLiteral("SELECT \"NUMERO ASIENTO\"") + ajustes +
                          QStringLiteral(" GROUP BY PERIODO, MES_OPERATIVO, \"NUMERO ASIENTO\" "
                                         "HAVING COUNT(DISTINCT NUMERO) > 1 OR SUM(CASE "
                                         "\"DEBE-HABER\" WHEN 'D' THEN IMPORTE ELSE -IMPORTE END) "
                                         "<> 0")),
                  QList<QVariantList>{});
        EXPECT_EQ(libroX().toLongLong(),
                  db.scalar(QStringLiteral("SELECT MAX(CAST(NUMERO AS INTEGER))") + ajustes)
                          .toLongLong() +
                      1);

        QStringList guardados;
        for (const QVariantList& f : db.rows(QStringLiteral("SELECT DISTINCT SUCURSAL || '-' || "
                                                            "NUMERO || LETRA") +
                                             ajustes))
            guardados << f[0].toString();
        guardados.sort();
        grabados.sort();
        EXPECT_EQ(grabados, guardados);
    }
};

// One user: saves one range after another of its fiscal year and says, for
// each, the voucher it was told it stored, or that the save was refused
// because the months were already adjusted.
TEST_F(GrabacionConcurrente, DISABLED_Usuario) {
    const QStringList destino = qEnvironmentVariable(kDestino).split(u'|');
    ASSERT_EQ(destino.size(), 4);
    resetInstances();
    // The parent holds the write lock until every user is ready: a user ready
    // early waits longer than any save would make it, on either road.
    ado::setLockWaitMs(30000);
    DB_Dll& datos = gDatos();
    datos.gServidor = destino[0];
    datos.gDBName = destino[1];
    datos.gUsuario = QStringLiteral("sa");
    const QString odbc =
        testutil::viaOdbc()
            ? testutil::odbcConnectionString(destino[0] + u'/' + destino[1] + QStringLiteral(".db"))
                  .replace(QStringLiteral("Timeout=2000"), QStringLiteral("Timeout=30000"))
            : QString();
    datos.OpenServerADODB(false, 3, odbc, false, false);
    ASSERT_TRUE(datos.gOpenFlag);

    const QStringList rangos = destino[3].split(u',');
    for (qsizetype i = 0; i < rangos.size(); ++i) {
        const QStringList meses = rangos[i].split(u'-');
        ASSERT_EQ(meses.size(), 2);
        responder = std::make_shared<vb::ScriptedResponder>();
        vb::setDialogResponder(responder);
        CNStuffContable::gPeriodoActual = destino[2];
        // The header accepted field by field, the voucher taken from the book,
        // the months this user set out to adjust, generated.
        auto w = nueva();
        campo(*w, "PERIODO_DESDE")->setText(meses[0]);
        campo(*w, "PERIODO_HASTA")->setText(meses[1]);
        EXPECT_TRUE(valida(*w, "CTA_REI", QStringLiteral("5901")));
        ASSERT_TRUE(valida(*w, "TC", QStringLiteral("AJUS")) &&
                    valida(*w, "LETRA", QStringLiteral("X")))
            << responder->messages().join(u'|').toStdString();
        w->CmdGenerar_Click();
        ASSERT_EQ(w->contenido(), FrmQuarzelo::Contenido::Grabable)
            << responder->messages().join(u'|').toStdString();
        campo(*w, "DETALLE")->setText(QStringLiteral("Ajuste"));
        QString comprobante = LBM_Common1::FormateaNroComprobante(
            campo(*w, "SUCURSAL")->text(), campo(*w, "NUMERO")->text(), QStringLiteral("X"));
        if (i == 0)
            dice(QStringLiteral("listo"));
        const size_t antes = responder->shown.size();
        w->Paxtor1_ButtonClick(QStringLiteral("GRABAR"));
        QStringList despues;
        for (size_t j = antes; j < responder->shown.size(); ++j)
            despues << responder->shown[j].prompt;
        if (w->hayError()) {
            // Refused, last, with the adjustment that already covers the months
            // (the save check may have offered another voucher first).
            ASSERT_FALSE(despues.isEmpty());
            ASSERT_FALSE(despues.contains(QStringLiteral("Proceso Completo!")));
            ASSERT_TRUE(
                despues.last().startsWith(kUltimoAjuste + QStringLiteral("31/12/") + destino[2]))
                << despues.join(u'|').toStdString();
            dice(QStringLiteral("rehusado ") + rangos[i]);
            continue;
        }
        ASSERT_EQ(despues.last(), QStringLiteral("Proceso Completo!"));
        // The duplicate question of the save check and the number the save
        // reports both tell the user which voucher is being stored.
        for (const QString& m : despues) {
            if (m.startsWith(kDuplicado))
                comprobante = m.mid(kDuplicado.size());
            else if (m.startsWith(kGrabado))
                comprobante = m.mid(kGrabado.size());
        }
        dice(QStringLiteral("grabado ") + comprobante);
    }
}

// Two users adjust the same months of the same year at once, on the
// embedded engine and through ODBC alike: one entry is stored, the other
// user is refused, and nothing of the two is shared.
TEST_F(GrabacionConcurrente, DosUsuariosMismoRangoUnoSoloGraba) {
    const QString encargo = QStringLiteral("2023|01/2023-12/2023");
    for (const bool odbc : {false, true}) {
        SCOPED_TRACE(odbc ? "odbc" : "embebido");
        db.exec(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE ESAJUSTE = 1; UPDATE V_TA_CPTE SET "
                               "X_ULTIMO_NRO = 2"));
        const std::vector<QStringList> dichos = usuarios({encargo, encargo}, odbc);
        QStringList todos;
        for (const QStringList& d : dichos)
            todos << d;
        todos.sort();
        ASSERT_EQ(todos.size(), 2) << todos.join(u'|').toStdString();
        EXPECT_TRUE(todos[0].startsWith(QLatin1String("grabado "))) << todos[0].toStdString();
        EXPECT_EQ(todos[1], QStringLiteral("rehusado 01/2023-12/2023"));
        nadaCompartido(dichos, 1);
        EXPECT_EQ(db.rows(QStringLiteral("SELECT DISTINCT AJUSTE_HASTA, SUM(IMPORTE) FROM "
                                         "MV_ASIENTOS WHERE ESAJUSTE = 1 GROUP BY AJUSTE_HASTA")),
                  (QList<QVariantList>{{QStringLiteral("31/12/2023"), 80.0}}));
    }
}

// Eight users, two per fiscal year, each saving the four quarters of its year
// in order, all starting together: every quarter is stored exactly once
// whoever gets there first, the book's vouchers are never shared across the
// years, and each user was told what it stored or that it was refused.
TEST_F(GrabacionConcurrente, OchoUsuariosNoCompartenComprobante) {
    QStringList encargos;
    for (int anio = 2020; anio <= 2023; ++anio) {
        const QString a = QString::number(anio);
        const QString trimestres =
            QStringLiteral("01/%1-03/%1,04/%1-06/%1,07/%1-09/%1,10/%1-12/%1").arg(a);
        encargos << a + u'|' + trimestres << a + u'|' + trimestres;
    }
    const std::vector<QStringList> dichos = usuarios(encargos);
    int rehusados = 0;
    for (const QStringList& d : dichos) {
        EXPECT_EQ(d.size(), 4) << d.join(u'|').toStdString();
        rehusados += int(d.filter(QRegularExpression(QStringLiteral("^rehusado "))).size());
    }
    EXPECT_EQ(rehusados, 16);
    nadaCompartido(dichos, 16);
    // One entry per quarter of each year.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT PERIODO, AJUSTE_HASTA FROM MV_ASIENTOS WHERE "
                                     "ESAJUSTE = 1 GROUP BY PERIODO, AJUSTE_HASTA HAVING "
                                     "COUNT(DISTINCT \"NUMERO ASIENTO\") <> 1")),
              QList<QVariantList>{});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT PERIODO, "
                                       "AJUSTE_HASTA FROM MV_ASIENTOS WHERE ESAJUSTE = 1)"))
                  .toInt(),
              16);
}
