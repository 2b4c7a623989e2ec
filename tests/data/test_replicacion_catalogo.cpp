// The replication's catalogue, its literals and its record of copies left
// behind.

#include "data_fixture.h"

#include "data/mod_gruposemp.h"
#include "platform/sql/quoting.h"

#include <QMap>

using namespace ModGruposEmp;

namespace {

// Configuration keys from two maps (VALOR, ValorAux).
class ClavesFijas : public Servicios {
public:
    // valores answers Cfg's return value and auxiliares fills its ValorAux out-parameter, both
    // keyed by the configuration name. A key missing from valores yields a single space, not an
    // empty string. A key missing from auxiliares yields an empty QString. Tests clear or
    // overwrite the entries case by case.
    QMap<QString, QString> valores, auxiliares;
    QString Cfg(const QString& Clave, QString& ValorAux) override {
        ValorAux = auxiliares.value(Clave);
        return valores.value(Clave, QStringLiteral(" "));
    }
};

// Routes every configuration lookup made by the code under test through the claves maps. SetUp
// installs claves only after the base setup has succeeded. TearDown detaches it before the base
// teardown runs, so nothing is left pointing at this fixture's object.
class CatalogoTest : public DataTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DataTest::SetUp());
        setServicios(claves);
    }
    void TearDown() override {
        setServicios(nullptr);
        DataTest::TearDown();
    }
    std::shared_ptr<ClavesFijas> claves = std::make_shared<ClavesFijas>();
};

// CamposClaveTabla always answers eight slots, and the unused ones are empty strings. Tables it
// does not know get all eight empty. The cases show several rules: the @admin_ prefix is ignored,
// so the lower-case table gives lower-case "codigo". Brackets around the name are ignored. Some
// keys are built from the name, as P_TA_Areas gives IDAreas but TA_Rubros gives IDRubro.
TEST(CamposClaveTabla, KeysByNameDerivationAndPrefix) {
    const struct {
        const char* tabla;
        QStringList claves;
    } casos[] = {
        {"@admin_ma_cuentas", {"codigo"}},
        {"MA_CUENTAS_USUARIO", {"CODIGO"}},
        {"MA_CUENTAS_USUARIOS", {"GrupoUser", "Cuenta"}},
        {"MA_CUENTASCCOSTO", {"CODIGO", "CCOSTO"}},
        {"@ADMIN_MA_CUENTASCCOSTO_UNEG", {"CODIGO", "CCOSTO", "UNEGOCIO"}},
        {"v_ta_bancos", {"IDbanco"}},
        {"P_MA_Empresas", {"IDEmpresa"}},
        {"P_TA_Areas", {"IDAreas"}},
        {"P_TA_Funciones", {"IDFunciones"}},
        {"TA_Rubros", {"IDRubro"}},
        {"MA_ARTICULOS", {"IDARTICULO", "DESCRIPCION"}},
        {"TA_ESTADOS", {"CODIGO"}},
        {"MA_PROVEEDORES", {"Codigo", "Razon_Social"}},
        {"[MA_CAMPOS]", {"Codigo", "nombre"}},
        {"MV_AGENDA", {"ID"}},
        {"NADA_CONOCIDO", {}},
    };
    for (const auto& c : casos) {
        // The result is compared as a list so a mismatch prints every slot, with the table name as
        // context.
        const std::array<QString, 8> claves = CamposClaveTabla(QString::fromLatin1(c.tabla));
        QStringList esperadas = c.claves;
        // Pads the expected keys with empty strings up to the eight slots the function fills.
        while (esperadas.size() < 8)
            esperadas << QString();
        EXPECT_EQ(QStringList(claves.begin(), claves.end()), esperadas) << c.tabla;
    }
}

// Without a GRP_Deshabilitado key, Cfg returns " ", and with an empty value no table is a group
// table. With "0" the pipe-separated list in GRP_Tablas's ValorAux decides. An @Admin_ prefix on
// the asked table still matches, but a prefixed entry in the list does not. V_MV_CPTEDOC needs a
// non-empty list, while MA_CONTACTOS_CUENTAS is true even with an empty one.
TEST_F(CatalogoTest, GroupTablesFollowTheSwitchAndTheList) {
    const struct {
        const char* deshabilitado; // nullptr: key absent
        const char* tablas;        // ValorAux of GRP_Tablas
        const char* tabla;
        bool esperado;
    } casos[] = {
        {nullptr, "MA_CUENTAS|", "MA_CUENTAS", false},
        {"", "MA_CUENTAS|", "ma_contactos_cuentas", false},
        {"0", "MA_CUENTAS|MA_CUENTASADIC", "MA_CUENTAS", true},
        {"0", "MA_CUENTAS|MA_CUENTASADIC", "MA_CUENTASADIC", false},
        {"0", "MA_CUENTAS|", "@Admin_MA_CUENTAS", true},
        {"0", "@ADMIN_MA_CUENTAS|", "MA_CUENTAS", false},
        {"0", "", "V_MV_CPTEDOC", false},
        {"0", "X|", "V_MV_CPTEDOC", true},
        {"0", "", "MA_CONTACTOS_CUENTAS", true},
    };
    for (const auto& c : casos) {
        // Cleared each round so a "0" left by an earlier case cannot turn the absent-key case on.
        // auxiliares needs no clearing because its one key is overwritten every round.
        claves->valores.clear();
        if (c.deshabilitado)
            claves->valores[QStringLiteral("GRP_Deshabilitado")] =
                QString::fromLatin1(c.deshabilitado);
        claves->auxiliares[QStringLiteral("GRP_Tablas")] = QString::fromLatin1(c.tablas);
        // The streamed values label the failing case, and a nullptr deshabilitado prints as the
        // absent-key case.
        EXPECT_EQ(EsTablaDeGrupo(QString::fromLatin1(c.tabla)), c.esperado)
            << c.deshabilitado << " / " << c.tablas << " / " << c.tabla;
    }
}

// ConectaBaseGrupo receives "folder:1433" and leaves the destination's server as the folder alone,
// with the port dropped. The base name becomes database, user and password. The usuario
// out-parameter receives GRP_User's value.
TEST_F(CatalogoTest, GroupConnectionTakesTheServerBeforeItsPortAndTheBaseAsLogin) {
    testutil::TempDatabase empresa;
    // The group database is created next to the company one, so the destination connection has
    // something real to open.
    const testutil::TempDatabase db = empresa.sibling(QStringLiteral("GRUPO"));
    openShared(empresa);
    claves->valores[QStringLiteral("GRP_User")] = QStringLiteral("operador");
    QString servidor = db.folder() + QStringLiteral(":1433");
    QString base = QStringLiteral("GRUPO");
    QString usuario;
    ConectaBaseGrupo(servidor, base, usuario);
    const DB_Dll& destino = gDatosDestino();
    EXPECT_TRUE(destino.gOpenFlag);
    EXPECT_EQ(destino.gServidor, db.folder());
    EXPECT_EQ(QStringList({destino.gDBName, destino.gUsuario, destino.gUserPassWord}),
              QStringList(3, QStringLiteral("GRUPO")));
    EXPECT_EQ(usuario, QStringLiteral("operador"));
}

// Points of sale that answer but refuse the replication's login, the first
// failing to be marked so and left by the operator there: each copy left
// behind is recorded once.
class AtrasosGuion : public ClavesFijas {
public:
    // Descriptions given to GrabaErrorAux, kept in call order so each point of sale's entry can be
    // checked by position.
    QStringList filas;
    // Every remote login reports success, so the failure comes from the steps after it.
    bool ConectaBaseRemota(const QString&, const QString&, const QString&, const QString&,
                           const QString&) override {
        return true;
    }
    // Marking a point of sale as disconnected itself fails with native error 1222. This drives the
    // "failing to be marked" path.
    void MarcaDesconectado(const QString&) override {
        throw ado::Exception(providerError(ado::adErrUnspecified, 1222));
    }
    // The operator's answer to every error box is Abort.
    int AvisaErrorOperador(const ado::Error&, const QString&) override { return vb::vbAbort; }
    void GrabaErrorAux(const QString&, std::int32_t, const QString& Descripcion) override {
        filas << Descripcion;
    }
};

// Two active points of sale share the company folder as server. The replication of one MA_CUENTAS
// insert must leave exactly one row per point of sale, in CODIGO order. A second row for 0001
// would mean the copy left behind was recorded twice.
TEST_F(CatalogoTest, APointOfSaleMarkedBehindAndThenLeftIsRecordedOnce) {
    auto guion = std::make_shared<AtrasosGuion>();
    setServicios(guion);
    testutil::TempDatabase empresa;
    openShared(empresa);
    // The account row must exist because the replication copies it by its key '110101001'.
    empresa.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES "
                                "('110101001', 'Caja');"
                                "INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, "
                                "Usuario, INTERNET, BAJA) VALUES "
                                "('0001', 'Uno', %1, 'TPV_UNO', 'TPV_UNO', 0, 0),"
                                "('0002', 'Dos', %1, 'TPV_DOS', 'TPV_DOS', 0, 0)")
                     .arg(sqltext::literal(empresa.folder())));
    responder->answerMsg(vb::vbNo); // the login to TPV_UNO is not tried again
    QString tabla = QStringLiteral("MA_CUENTAS");
    ActualizaGEmpresas(tabla, Alta, QStringLiteral("'110101001'"));
    ASSERT_EQ(guion->filas.size(), 2) << guion->filas.join(u'|').toStdString();
    EXPECT_TRUE(guion->filas[0].contains(QStringLiteral("(Punto de dulvar 0001)")));
    EXPECT_TRUE(guion->filas[1].contains(QStringLiteral("(Punto de dulvar 0002)")));
}

// Each case pins the exact literal text. An apostrophe is doubled. The text "Null" stays quoted
// while vb::Null gives bare Null whatever the type. Booleans become 1/0. Raw currency 12345678
// becomes 1234.5678, four implied decimals. Timestamps use a space for SQLite, 'T' for SQL Server
// and TO_DATE for Oracle. Bytes become hex.
TEST(LiteralDestino, ExactValuesInEachEnginesDialect) {
    // Built in UTC, and the expected literals carry the same clock fields, 09:05:02.
    const QDateTime momento(QDate(2024, 3, 7), QTime(9, 5, 2), Qt::UTC);
    const struct {
        QVariant valor;
        int tipo;
        MotorSQL motor;
        const char* literal;
    } casos[] = {
        {QStringLiteral("Caja d'Or"), ado::adVarChar, MotorSQL::SqlServer, "'Caja d''Or'"},
        {QStringLiteral("Null"), ado::adVarChar, MotorSQL::SQLite, "'Null'"},
        {QStringLiteral(""), ado::adVarChar, MotorSQL::SQLite, "''"},
        {vb::Null(), ado::adVarChar, MotorSQL::SQLite, "Null"},
        {vb::Null(), ado::adBoolean, MotorSQL::SQLite, "Null"},
        {true, ado::adBoolean, MotorSQL::SqlServer, "1"},
        {false, ado::adBoolean, MotorSQL::SqlServer, "0"},
        {-42, ado::adInteger, MotorSQL::SQLite, "-42"},
        {12.5, ado::adDouble, MotorSQL::SqlServer, "12.5"},
        {0.1, ado::adDouble, MotorSQL::SQLite, "0.1"},
        {vb::fromCurrency(vb::Currency::fromRaw(12345678)), ado::adCurrency, MotorSQL::SqlServer,
         "1234.5678"},
        {momento, ado::adDBTimeStamp, MotorSQL::SQLite, "'2024-03-07 09:05:02'"},
        {momento, ado::adDBTimeStamp, MotorSQL::SqlServer, "'2024-03-07T09:05:02'"},
        {momento, ado::adDBTimeStamp, MotorSQL::Oracle,
         "TO_DATE('2024-03-07 09:05:02','YYYY-MM-DD HH24:MI:SS')"},
        {QByteArray("\x01\xAB", 2), ado::adBinary, MotorSQL::SQLite, "X'01AB'"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LiteralDestino(c.valor, c.tipo, c.motor), QString::fromLatin1(c.literal))
            << c.literal;
}

} // namespace
