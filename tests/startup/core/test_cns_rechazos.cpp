// A save the server refuses: the whole batch is rolled back, the batch goes to
// AUX_ERR with the server's error and the operator is told.

#include "test_cns_fixture.h"

using namespace CNStuffContable;

namespace {

// An INSERT built field by field: name, value and type mark of each.
QString Insert(const QString& tabla, const QList<QStringList>& campos) {
    // Each field is passed as name, value and type mark, with the last argument true only for the
    // first field. The statement is then read back from s[0] after ArmaSentenciaSQL builds it over
    // gCamposSQL.
    for (qsizetype i = 0; i < campos.size(); ++i)
        AgregaCampo(campos[i][0], campos[i][1], campos[i][2], i == 0);
    QStringList s{QString()};
    QString where;
    ArmaSentenciaSQL(gCamposSQL, s, tabla, false, where);
    return s[0];
}

// An MV_ASIENTOS insert with PERIODO 2024 under the '@' mark, plus the one field under test.
QString Linea(const QString& campo, const QString& valor, const QString& marca) {
    return Insert(QStringLiteral("MV_ASIENTOS"),
                  {{QStringLiteral("PERIODO"), QStringLiteral("2024"), QStringLiteral("@")},
                   {campo, valor, marca}});
}

} // namespace

class RechazosTest : public CnsTest {
protected:
    // A save of a good line and `refused`: nothing stays, AUX_ERR holds the
    // batch with the error, and the operator sees the error.
    void RefusedSave(const QString& refused, long native, const QString& description) {
        // The batch holds a good line, then the refused statement, then an empty string that ends
        // the list.
        const QStringList s{
            Linea(QStringLiteral("DETALLE"), QStringLiteral("uno"), QStringLiteral("'")), refused,
            QString()};
        responder->shown.clear();
        bool hubo = false;
        std::int32_t nativo = 0;
        // hubo and nativo come back telling whether the server refused the batch and with which
        // native code.
        EjecutaTransaccion(s, hubo, nativo);
        EXPECT_TRUE(hubo) << refused.toStdString();
        EXPECT_EQ(nativo, native) << refused.toStdString();
        // A count of 0 shows that the good line was rolled back along with the refused one.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS")).toInt(), 0);

        // The operator's text is the native code, " : ", the server's description and CRLF.
        const QString texto = QStringLiteral("%1 : %2\r\n").arg(native).arg(description);
        const auto aux = db.rows(QStringLiteral("SELECT SQL, Error, Descripcion FROM AUX_ERR"));
        ASSERT_FALSE(aux.isEmpty());
        // The logged SQL is "BEGIN TRANSACTION " and three CRs, then each statement followed by a
        // CR. The empty terminator adds nothing.
        EXPECT_EQ(aux.last()[0].toString(),
                  QStringLiteral("BEGIN TRANSACTION \r\r\r") + s[0] + u'\r' + s[1] + u'\r');
        EXPECT_EQ(aux.last()[1].toInt(), native);
        EXPECT_EQ(aux.last()[2].toString(), texto);
        ASSERT_EQ(responder->shown.size(), 1u);
        EXPECT_EQ(responder->shown[0].prompt, texto);
        EXPECT_EQ(responder->shown[0].title, QStringLiteral("Aviso al Operador!"));
    }
};

TEST_F(RechazosTest, RefusedValuesRollTheSaveBack) {
    const QString q = QStringLiteral("'");
    RefusedSave(Linea(QStringLiteral("DETALLE"), QString(101, u'x'), q), ado::nativeTruncation,
                QStringLiteral("Los datos de cadena o binarios se truncarían."));
    RefusedSave(
        Linea(QStringLiteral("SECUENCIA"), QStringLiteral("dos"), q), ado::nativeConversion,
        QStringLiteral(
            "Error de conversión al convertir el valor varchar 'dos' al tipo de datos int."));
    RefusedSave(Linea(QStringLiteral("IMPORTE"), QStringLiteral("diez"), q),
                ado::nativeMoneyConversion,
                QStringLiteral("No se puede convertir un valor char a money. El valor char tiene "
                               "una sintaxis incorrecta."));
    // The text Null under the quote mark reaches the server as NULL, which the non-null CLAVE
    // column refuses.
    RefusedSave(
        Insert(QStringLiteral("TA_CONFIGURACION"),
               {{QStringLiteral("CLAVE"), QStringLiteral("Null"), q},
                {QStringLiteral("VALOR"), QStringLiteral("x"), q}}),
        ado::nativeNotNull,
        QStringLiteral(
            "No se puede insertar el valor NULL en la columna 'CLAVE', tabla "
            "'EMPRESA.dbo.TA_CONFIGURACION'; la columna no admite valores NULL. Error de INSERT."));
    // Each of the four refused saves added one AUX_ERR row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")).toInt(), 4);
}

TEST_F(RechazosTest, ColumnAddedByAddFieldRefusesInASave) {
    // The new column is VARCHAR(6), so the seven-character "OBRA-12" is too long for it.
    gDatos().AddField(QStringLiteral("MV_ASIENTOS"), QStringLiteral("P_OBRA"),
                      QStringLiteral("VARCHAR(6)"), true);
    const QString q = QStringLiteral("'");
    RefusedSave(Linea(QStringLiteral("P_OBRA"), QStringLiteral("OBRA-12"), q),
                ado::nativeTruncation,
                QStringLiteral("Los datos de cadena o binarios se truncarían."));
    // hubo and nativo start opposite to the expected outcome, so the checks show that
    // EjecutaTransaccion set them.
    bool hubo = true;
    std::int32_t nativo = -1;
    EjecutaTransaccion(
        QStringList{Linea(QStringLiteral("P_OBRA"), QStringLiteral("obra12"), q), QString()}, hubo,
        nativo);
    EXPECT_FALSE(hubo);
    // The new column compares as the server's collation does.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE P_OBRA = 'OBRA12 '")).toInt(),
        1);
}
