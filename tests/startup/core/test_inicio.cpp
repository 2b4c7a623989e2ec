/*
 * Tests the program's start-up, IniciaSistema, and ValorParametro, which reads "@Key=value;"
 * pairs. The Inicio fixture resets the shared data and report objects, points the application path
 * at a temporary folder, captures what start-up gives the query-preparation hook, and seeds a
 * period and an administrator user; TearDown clears every global the fixture or start-up set.
 * Start-up opens the connection from the command line unless one is already open, checks the
 * company schema, and then fills globals such as the ODBC string, the logged user, the period and
 * an access-log row. A failure shows one box and ends the run by throwing vb::ProgramEnded with a
 * nonzero code.
 */
#include "test_cns_fixture.h"

#include "common/locks.h"
#include "platform/win/clsentorno.h"
#include "platform/win/clsreporte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace CNStuffContable;

TEST(ValorParametro, KeysAreWholeAndOnlyTheSeparatorGoes) {
    struct Caso {
        const char* linea;
        const char* clave;
        const char* valor;
    };
    // Keys match whole and without regard to case: "@Usuario" is not found inside
    // "@UsuarioLogeado". The value starts after the first "=", is trimmed, keeps any later "=" and
    // ends at the next ";". A pair with no closing ";" yields empty, and the first of two equal
    // keys wins.
    const Caso casos[] = {
        {"@server=ORA#1;", "@Server", "ORA#1"},
        {"@DbName= CONTA ;", "@DbName", "CONTA"},
        {"@DbName =CONTA;", "@DbName", "CONTA"},
        {"@DbName=CONTA;B;", "@DbName", "CONTA"},
        {"@Password=a=b c=;", "@Password", "a=b c="},
        {"@UsuarioLogeado=ana; @Usuario=sa;", "@Usuario", "sa"},
        {"@UsuarioLogeado=ana; @Usuario=sa;", "@UsuarioLogeado", "ana"},
        {"@UsuarioLogeado=ana;", "@Usuario", ""},
        {"@Menu=5; @Caja=3", "@Caja", ""}, // no closing ";"
        {"@Menu=5; @Caja=3", "@Menu", "5"},
        {"", "@Server", ""},
        {"@Server=a;@Server=b;", "@Server", "a"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValorParametro(QString::fromUtf8(c.linea), QString::fromUtf8(c.clave)),
                  QString::fromUtf8(c.valor))
            << c.linea << " / " << c.clave;
}

class Inicio : public CnsTest {
protected:
    void SetUp() override {
        CnsTest::SetUp();
        resetInstances(); // start-up finds the data object closed
        resetReporte();
        // The temporary folder becomes the program's folder, where the start-up looks for its INI
        // file and report folder.
        vb::setAppPath(programa.path());
        vb::setAppExeName(QStringLiteral("CN040"));
        gIdControlAcceso = QVariant();
        // The hook records the connection string, the flag as "1" or "0" and the path, so a test
        // can compare all three at once.
        setPreparaConsultas([this](const QString& c, bool u, const QString& r) {
            consultas = {c, u ? QStringLiteral("1") : QStringLiteral("0"), r};
        });
        db.exec(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODO', '2024');"
            "INSERT INTO TA_USUARIOS (NOMBRE, UNegocio, Administrador) VALUES ('sa', '2', 1)"));
    }

    void TearDown() override {
        setLineaComandos(std::nullopt);
        setPreparaConsultas({});
        ado::setLockWaitNotice({}); // the one the start-up installed
        vb::setAppPath(QString());
        vb::setAppExeName(QString());
        resetReporte();
        CnsTest::TearDown();
    }

    // A command line for the fixture's database with user sa and an empty password; extra pairs go
    // after it.
    QString linea(const QString& resto = QString()) const {
        return QStringLiteral("@Server=") + db.folder() + QStringLiteral("; @DbName=") +
               db.dbName() + QStringLiteral("; @Usuario=sa; @Password=;") + resto;
    }

    QList<QVariantList> accesos() const {
        return db.rows(QStringLiteral(
            "SELECT ID, Formulario, Tarea, NombreUsuario FROM Control_Acceso ORDER BY ID"));
    }

    QTemporaryDir programa;
    QStringList consultas;
};

TEST_F(Inicio, PreparesTheWholeRun) {
    QFile ini(programa.filePath(QStringLiteral("CN000p.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The INI section is the machine name and the Windows user, uppercased and joined by "|". Its
    // FlatToolbars=0 must clear gFlatToolbars.
    const QString seccion =
        ClsEntorno::NombrePC().toUpper() + u'|' + ClsEntorno::UsuarioWindows().toUpper();
    ini.write((u'[' + seccion + QStringLiteral("]\r\nFlatToolbars=0\r\n")).toUtf8());
    ini.close();
    // Unrelated pairs come before and after the connection pairs, and a value with a space is kept
    // whole.
    setLineaComandos(QStringLiteral("@ParametroAdicional=extra 1; @Menu=M1; ") +
                     linea(QStringLiteral(" @UsuarioLogeado=ana; @Caja=3;")));

    IniciaSistema();

    DB_Dll& d = gDatos();
    ASSERT_TRUE(d.gOpenFlag);
    EXPECT_EQ(d.cnn()->CommandTimeout, 360);
    EXPECT_EQ(d.cnn()->DefaultDatabase(), db.dbName());
    EXPECT_EQ(gSeccionIni, seccion);
    EXPECT_FALSE(gFlatToolbars);
    EXPECT_EQ(gParametroAdicional, QStringLiteral("extra 1"));
    EXPECT_EQ(gMenu, QStringLiteral("M1"));
    EXPECT_EQ(gCaja, QStringLiteral("3"));
    // The login user replaces the one the command line named.
    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("sa"));
    // The DSN name is fixed, while UID and PWD come from the login, which here has an empty
    // password.
    EXPECT_EQ(gCadenaODBC, QStringLiteral("DSN=EMPRESA; UID=sa; PWD="));
    const QString carpeta = ClsUtilidades::CarpetaConBarra(programa.path());
    EXPECT_EQ(gReporte().CarpetaReportes(), carpeta);
    // Start-up prepares the queries with the open connection's string, the flag set, and
    // consultas.zub in the report folder.
    EXPECT_EQ(consultas, (QStringList{d.gConnString, QStringLiteral("1"),
                                      carpeta + QStringLiteral("consultas.zub")}));
    EXPECT_EQ(gPeriodoActual, QStringLiteral("2024"));
    EXPECT_TRUE(ado::lockWaitNotice()); // lock waits are shown from now on

    const auto filas = accesos();
    ASSERT_EQ(filas.size(), 1);
    // The access-log row names the program by its executable name, has no task and records user
    // sa.
    EXPECT_EQ(filas[0][1].toString(),
              QStringLiteral("CN040"));           // the program, unnamed by the start-up
    EXPECT_EQ(filas[0][2].toString(), QString()); // no right: logged, and the run goes on
    EXPECT_EQ(filas[0][3].toString(), QStringLiteral("sa"));
    // The start-up keeps the new row's ID for later use.
    EXPECT_EQ(gIdControlAcceso.toLongLong(), filas[0][0].toLongLong());
    EXPECT_TRUE(responder->shown.empty()) << responder->messages().join(u'|').toStdString();
}

TEST_F(Inicio, ConnectionThatDoesNotOpenEndsTheProgram) {
    // A server path that does not exist makes the connection fail. The No answer to the data
    // object's box ends the program.
    const QString ausente = QDir(programa.path()).filePath(QStringLiteral("no_existe"));
    setLineaComandos(QStringLiteral("@Server=") + ausente + QStringLiteral("; @DbName=X;"));
    responder->answerMsg(vb::vbNo);
    EXPECT_THROW(IniciaSistema(), vb::ProgramEnded);
    EXPECT_FALSE(gDatos().gOpenFlag);
    // The data object's box only: the start-up adds none of its own.
    ASSERT_EQ(responder->shown.size(), 1u);
    EXPECT_EQ(responder->shown[0].title, QStringLiteral(" Error de Conexion a Base de Datos"));
    // The failure comes before the query preparation, so the hook is never called.
    EXPECT_TRUE(consultas.isEmpty());
}

// A file that is no company database, a company of another schema, or a
// name that leaves the server's folder, is one connection failure: one box
// that names all that is missing, and a failure status.
TEST_F(Inicio, DatabaseThatIsNoCompanysEndsTheProgramAfterOneBox) {
    using testutil::TempDatabase;
    // Each sibling database is a different way of not being a company database. VACIA's file size
    // is checked at the end to prove it was only read.
    const TempDatabase vacia = db.sibling(QStringLiteral("VACIA"), TempDatabase::Schema::Empty);
    // Creating and dropping a table leaves a schema with no tables, which must read the same as an
    // empty file.
    db.sibling(QStringLiteral("SINTABLAS"), TempDatabase::Schema::Empty)
        .exec(QStringLiteral("CREATE TABLE X (A INT); DROP TABLE X;"));
    // Lowercase ta_configuracion still counts as present; its missing CLAVE and VALOR columns are
    // named instead.
    db.sibling(QStringLiteral("OTRA"), TempDatabase::Schema::Empty)
        .exec(QStringLiteral("CREATE TABLE ta_configuracion (A INT); CREATE TABLE MA_CUENTAS (A "
                             "INT); CREATE TABLE CLIENTES (A INT);"));
    db.sibling(QStringLiteral("SINVALORAUX"))
        .exec(QStringLiteral("ALTER TABLE TA_CONFIGURACION DROP COLUMN ValorAux;"));
    db.sibling(QStringLiteral("SINEJERCICIOS"))
        .exec(QStringLiteral("DROP TABLE MV_EJERCICIOS; ALTER TABLE MA_CUENTAS DROP COLUMN "
                             "Manual_Haber; ALTER TABLE MV_ASIENTOS DROP COLUMN CABCUENTA;"));
    // A text file with the database extension must be reported as not a database.
    QFile texto(QDir(db.folder()).filePath(QStringLiteral("TEXTO.db")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly) && texto.write("Estimado cliente:\n") > 0);
    texto.close();
    ASSERT_TRUE(QDir(db.folder()).mkdir(QStringLiteral("srv")));
    const QString todas =
        QStringLiteral("le faltan las tablas TA_CONFIGURACION, MA_CUENTAS, MV_ASIENTOS, "
                       "MV_EJERCICIOS, MA_INDAJUSTE, TA_USUARIOS, ");
    const std::pair<const char*, QString> casos[] = {
        {"VACIA", todas},
        {"SINTABLAS", todas},
        {"OTRA", QStringLiteral("le faltan las tablas MV_ASIENTOS, MV_EJERCICIOS, ")},
        {"OTRA", QStringLiteral(" y las columnas TA_CONFIGURACION.CLAVE, TA_CONFIGURACION.VALOR,")},
        {"SINVALORAUX", QStringLiteral("no es una base de datos de la empresa: le falta la columna "
                                       "TA_CONFIGURACION.ValorAux.\r")},
        {"SINEJERCICIOS", QStringLiteral("le faltan la tabla MV_EJERCICIOS y las columnas "
                                         "MA_CUENTAS.Manual_Haber, MV_ASIENTOS.CABCUENTA.\r")},
        {"TEXTO", QStringLiteral("El archivo no es una base de datos.")},
        {"srv; @DbName=../EMPRESA", QStringLiteral("la base de datos \"../EMPRESA\"")},
    };
    for (const auto& [resto, texto] : casos) {
        SCOPED_TRACE(resto);
        resetInstances();
        responder->shown.clear();
        responder->answerMsg(vb::vbNo);
        // For the srv case, the entry itself holds the rest of the line, so @DbName=../EMPRESA
        // tries to leave the server's folder.
        const QString servidor = QString::fromUtf8(resto).startsWith(u"srv")
                                     ? QDir(db.folder()).filePath(QString::fromUtf8(resto))
                                     : db.folder() + QStringLiteral("; @DbName=") + resto;
        setLineaComandos(QStringLiteral("@Server=") + servidor + QStringLiteral("; @Usuario=sa;"));
        int fin = 0;
        try {
            IniciaSistema();
        } catch (const vb::ProgramEnded& e) {
            // ProgramEnded carries the exit status, which must not be 0.
            fin = e.code;
        }
        EXPECT_NE(fin, 0);
        ASSERT_EQ(responder->shown.size(), 1u) << responder->messages().join(u'|').toStdString();
        EXPECT_EQ(responder->shown[0].title, QStringLiteral(" Error de Conexion a Base de Datos"));
        EXPECT_TRUE(responder->shown[0].prompt.contains(texto));
    }
    EXPECT_EQ(QFileInfo(vacia.path()).size(), 0); // looked at, not written
}

// Runs the start-up on a copy of the demo company changed by `cambio` and
// gives the one box it showed (empty when it showed none) and how it ended.
struct Arranque {
    QString caja;
    // Code of the ProgramEnded thrown, or 0 when the start-up returned.
    int fin = 0;
    // How many boxes were shown; caja holds only the first prompt.
    size_t cajas = 0;
};

class StartupSchema : public Inicio {
protected:
    Arranque arranca(const QString& cambio, const QString& usuario = QStringLiteral("sa")) {
        // Each call works on a fresh copy named E1, E2 and so on, so the changes of one case never
        // reach another.
        const QString nombre = QStringLiteral("E%1").arg(++copias);
        const testutil::TempDatabase copia = db.sibling(nombre);
        // The copy gets administrator sa and non-administrator ana, because some checks depend on
        // which of the two logs in.
        copia.exec(QStringLiteral(
            "INSERT INTO TA_USUARIOS (NOMBRE, UNegocio, Administrador) VALUES ('sa', '2', 1), "
            "('ana', '2', 0)"));
        if (!cambio.isEmpty())
            copia.exec(cambio);
        resetInstances();
        responder->shown.clear();
        responder->answerMsg(vb::vbNo);
        setLineaComandos(QStringLiteral("@Server=") + db.folder() + QStringLiteral("; @DbName=") +
                         nombre + QStringLiteral("; @Usuario=") + usuario +
                         QStringLiteral("; @UsuarioLogeado=") + usuario + u';');
        Arranque a;
        try {
            IniciaSistema();
        } catch (const vb::ProgramEnded& e) {
            a.fin = e.code;
        }
        a.cajas = responder->shown.size();
        if (!responder->shown.empty())
            a.caja = responder->shown[0].prompt;
        return a;
    }

    // A column's declared type changed in place, its rows kept.
    static QString Retipa(const char* tabla, const char* antes, const char* despues) {
        // With writable_schema on, the table's stored CREATE text is edited directly, replacing
        // the declared type while the rows stay as they are.
        return QStringLiteral("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = "
                              "replace(sql, '%2', '%3') WHERE name = '%1'; "
                              "PRAGMA writable_schema=OFF;")
            .arg(QLatin1String(tabla), QLatin1String(antes), QLatin1String(despues));
    }

    // Counts the copies made, to give each one a new name.
    int copias = 0;
};

// Every table and view of the demo company that either program reads is
// required: without it the start-up shows one box that names it, and the
// program ends. The demo's objects neither program reads, and the access log
// the start-up may go without, are not.
TEST_F(StartupSchema, EachObjectTheProgramsReadIsNamedWhenMissing) {
    const QStringList noLeidas{
        QStringLiteral("Control_Acceso"),      QStringLiteral("MA_BIENES"),
        QStringLiteral("MA_BIENES_novedades"), QStringLiteral("AUX_SUBDIARIOS"),
        QStringLiteral("V_TA_DEPOSITO"),       QStringLiteral("V_TA_FAMILIAS"),
        QStringLiteral("V_MV_FALTANTES")};
    // Lists every table and view except SQLite's own and the SS_ views; the ESCAPE makes the
    // underscore a literal.
    const auto objetos = db.rows(QStringLiteral(
        "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE "
        "'sqlite%' AND name NOT LIKE 'SS!_%' ESCAPE '!' ORDER BY name"));
    // Guards against an empty or wrong demo schema that would make the loop prove nothing.
    ASSERT_GT(objetos.size(), 40);
    for (const QVariantList& o : objetos) {
        const QString nombre = o[0].toString();
        SCOPED_TRACE(nombre.toStdString());
        // Only one object is dropped per run, on its own copy, so the box can name just that one.
        const Arranque a = arranca(QStringLiteral("DROP %1 \"%2\";").arg(o[1].toString(), nombre));
        if (noLeidas.contains(nombre)) {
            // The run goes on (past the access log's own box, for that one).
            EXPECT_EQ(a.fin, 0);
            EXPECT_FALSE(a.caja.contains(u"de la empresa")) << a.caja.toStdString();
            continue;
        }
        EXPECT_EQ(a.cajas, 1u);
        EXPECT_NE(a.fin, 0);
        // A view over the table goes with it, and is named too.
        const QString falta =
            nombre.compare(u"TA_COMPROBANTES", Qt::CaseInsensitive) == 0
                ? QStringLiteral("le faltan las tablas TA_COMPROBANTES, VT_TA_Cpte.")
                : QStringLiteral("le falta la tabla ") + nombre + u'.';
        EXPECT_TRUE(a.caja.contains(QStringLiteral("de la empresa: ") + falta + u'\r'))
            << a.caja.toStdString();
    }
}

// A column missing, or of a class the statements cannot use, is named with
// all else that is missing; the restricted views only a user who is no
// administrator reads are asked of that user alone.
TEST_F(StartupSchema, ColumnsOfAnotherClassAndRestrictedViewsAreNamed) {
    struct Caso {
        QString cambio;
        const char* usuario;
        const char* caja; // empty: the run starts
    };
    const Caso casos[] = {
        {Retipa("MV_EJERCICIOS", "PERIODO INT", "PERIODO VARCHAR(5)"), "sa",
         "de la empresa: es de otro tipo la columna MV_EJERCICIOS.PERIODO (debe ser numérica).\r"},
        {Retipa("MV_ASIENTOS", "FECHA DATETIME", "FECHA VARCHAR(10)") +
             Retipa("MA_CUENTAS", "AJUSTE BIT", "AJUSTE CHAR(1)"),
         "sa",
         "son de otro tipo las columnas MA_CUENTAS.AJUSTE (debe ser de sí/no o numérica), "
         "MV_ASIENTOS.FECHA (debe ser de fecha).\r"},
        {QStringLiteral("DROP TABLE TA_MENU; ALTER TABLE TA_USUARIOS DROP COLUMN UNegocio;") +
             Retipa("MA_INDAJUSTE", "INDICE2 FLOAT", "INDICE2 TEXT"),
         "sa",
         "le faltan la tabla TA_MENU y la columna TA_USUARIOS.UNegocio y es de otro tipo la "
         "columna MA_INDAJUSTE.INDICE2 (debe ser numérica).\r"},
        {Retipa("MA_CUENTAS", "INDICE TINYINT", "INDICE INT"), "sa", ""},
        {QStringLiteral("DROP VIEW SS_V_TA_CAJAS; DROP VIEW SS_MA_CUENTAS;"), "sa", ""},
        {QStringLiteral("DROP VIEW SS_V_TA_CAJAS; DROP VIEW SS_MA_CUENTAS;"), "ana",
         "\": le faltan las vistas SS_MA_CUENTAS, SS_V_TA_CAJAS."},
        {QStringLiteral("DROP VIEW SS_MV_ASIENTOS;"), "ana", ""},
        {QStringLiteral("DROP VIEW SS_MV_ASIENTOS; INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) "
                        "VALUES ('SS_CONFIDENCIALIDAD', 'SI');"),
         "ana", "le falta la vista SS_MV_ASIENTOS."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cambio.toStdString() + " / " + c.usuario);
        const QString esperado = QString::fromUtf8(c.caja);
        const Arranque a = arranca(c.cambio, QString::fromLatin1(c.usuario));
        if (esperado.isEmpty()) {
            EXPECT_EQ(a.cajas, 0u) << a.caja.toStdString();
            EXPECT_EQ(a.fin, 0);
            continue;
        }
        EXPECT_EQ(a.cajas, 1u);
        EXPECT_NE(a.fin, 0);
        EXPECT_TRUE(a.caja.contains(esperado)) << a.caja.toStdString();
        // The box opens with the user's name exactly when the user is ana; the first letter tells
        // "ana" from "sa".
        EXPECT_EQ(a.caja.startsWith(u"El usuario ana no puede trabajar"), c.usuario[0] == 'a');
    }
}

TEST_F(Inicio, FailureAfterOpeningIsShownAndEndsTheProgram) {
    setLineaComandos(linea());
    setPreparaConsultas([](const QString&, bool, const QString&) {
        // The failure is raised after the connection has opened, by the query-preparation hook.
        throw ado::Exception(
            ado::Error{5, QStringLiteral("Llamada no valida"), {}, 0, QStringLiteral("CN040")});
    });
    EXPECT_THROW(IniciaSistema(), vb::ProgramEnded);
    ASSERT_EQ(responder->shown.size(), 1u);
    // The box shows the generic error text, and its title is the program name followed by the
    // routine's name.
    EXPECT_EQ(responder->shown[0].prompt,
              QStringLiteral("Ha ocurrido el Siguiente Error (5) Llamada no valida"));
    EXPECT_EQ(responder->shown[0].title,
              QStringLiteral("CN040 - IniciaSistema Aviso al operador!!! "));
    EXPECT_TRUE(accesos().isEmpty()); // the later steps did not run
}

// Login values that hold what separates or quotes ODBC keywords reach the
// reports' ODBC string whole, each part between braces.
TEST_F(Inicio, ReportsOdbcStringQuotesItsValues) {
    DB_Dll& d = gDatos();
    // The connection is opened first and the user and password are changed afterwards, so start-up
    // keeps it and builds the ODBC string from these values.
    d.gServidor = db.folder();
    d.gDBName = db.dbName();
    d.gUsuario = QStringLiteral("sa");
    d.OpenServerADODB(false, 3, QString(), false, false);
    ASSERT_TRUE(d.gOpenFlag);
    d.gUsuario = QStringLiteral("s=a");
    d.gUserPassWord = QStringLiteral("p;w={x}}");
    setLineaComandos(linea());
    IniciaSistema();
    // Values holding "=", ";" or braces are wrapped in braces with each "}" doubled: "p;w={x}}"
    // becomes "{p;w={x}}}}}". Plain "sa" or an empty password are written as they are.
    EXPECT_EQ(gCadenaODBC, QStringLiteral("DSN=EMPRESA; UID={s=a}; PWD={p;w={x}}}}}"));
}

TEST_F(Inicio, OpenConnectionIsKeptAndTheCommandLineNotRead) {
    DB_Dll& d = gDatos();
    d.gServidor = db.folder();
    d.gDBName = db.dbName();
    d.gUsuario = QStringLiteral("sa");
    d.OpenServerADODB(false, 3, QString(), false, false);
    ASSERT_TRUE(d.gOpenFlag);
    const ado::ConnectionPtr abierta = d.gCnn;
    gMenu = QStringLiteral("M1");
    gCaja.clear();
    // Every pair here differs from the open connection and the globals. None of them may be read,
    // @Menu and @Caja included.
    setLineaComandos(QStringLiteral("@Server=/otro; @DbName=OTRA; @Usuario=x; @Menu=M9; @Caja=7;"));

    IniciaSistema();

    EXPECT_EQ(d.gCnn, abierta);
    EXPECT_EQ(d.gCnn->State(), ado::adStateOpen);
    EXPECT_EQ(d.gDBName, db.dbName());
    EXPECT_EQ(d.gUsuario, QStringLiteral("sa"));
    EXPECT_EQ(gMenu, QStringLiteral("M1"));
    EXPECT_TRUE(gCaja.isEmpty());
    // The steps after the connection still run.
    EXPECT_EQ(gCadenaODBC, QStringLiteral("DSN=EMPRESA; UID=sa; PWD="));
    EXPECT_EQ(gUsuarioLogeado, QStringLiteral("sa"));
    EXPECT_EQ(gPeriodoActual, QStringLiteral("2024"));
    EXPECT_EQ(accesos().size(), 1);
    EXPECT_TRUE(responder->shown.empty());
}

// Another user saving while this program starts: the access-log row waits
// once, briefly and said, and the run goes on without it and without a box.
TEST_F(Inicio, AccessLogUnderAnotherUsersLockWaitsBriefly) {
    setLineaComandos(linea());
    // Notices of lock waits are recorded for the test in esperas.
    testutil::LockWaits esperas(200, AvisoEsperaBloqueo);
    auto otro = ado::Connection::create();
    // A second connection's open transaction holds the database while the start-up writes its
    // access-log row.
    otro->Open(db.connectionString());
    otro->BeginTrans();
    IniciaSistema(); // its command time-out is 360 s
    otro->RollbackTrans();
    // The wait is reported once, on then off, and the row is left out, with no box and with the
    // connection still open.
    EXPECT_EQ(esperas.told, (QList<bool>{true, false}));
    EXPECT_EQ(banner->esperas, esperas.told); // told on the banner
    EXPECT_TRUE(responder->shown.empty()) << responder->messages().join(u'|').toStdString();
    EXPECT_TRUE(accesos().isEmpty());
    EXPECT_EQ(gDatos().cnn()->State(), ado::adStateOpen);
}
