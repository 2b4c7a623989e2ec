// The side toolbar of the accounts window: the related windows it opens on
// the shown account, and the hierarchy and cash-flow commands.

#include "cuentas_fixture.h"

#include "accounts/ui/frmma_manualcuentas.h"

#include <QAction>
#include <QPlainTextEdit>

using CNStuffContable::CuentaActual;

// Each row runs on the same window: the two tables are emptied, the window is reset, a code may be
// typed, CuentaActual is set and the toolbar key is pressed. Then the boxes and windows are
// compared with sucesos, CuentaActual with despues, and the row counts with tablas.
TEST_F(CuentasTest, BarraLateralAbreYActualizaSobreLaCuenta) {
    const char* kPregunta = "¿Desea actualizar la estructura de Cash-Flow?@|";
    const struct {
        char estado;                // N new, C loaded, V loaded with the code emptied, - none
        const char *cuenta, *clave; // CuentaActual before the key
        // The answer queued for the box the key raises; 0 queues none.
        int respuesta;
        const char *sucesos, *despues, *tablas; // boxes|windows; lines:hierarchy rows
    } casos[] = {
        {'N', "", "DATOS ADICIONALES", 0,
         "Para asignar datos adicionales a esta cuenta debe primero grabarla@Aviso al "
         "Operador!!!|",
         "110101009", "0:0"},
        {'C', "", "datos adicionales", 0, "adic:110101001|", "110101001", "0:0"},
        // An emptied code is judged before anything opens.
        {'V', "1", "Datos Adicionales", 0,
         "La cuenta Ingresada no es correcta verifique la cantidad de Digitos@Aviso al "
         "operador...|",
         "1", "0:0"},
        {'C', "", "CENTROS DE COSTOS", 0, "ccosto:110101001|", "110101001", "0:0"},
        {'-', "110101001", "Centros de Costos", 0, "", "", "0:0"},
        {'-', "999", "actualizar cash flow", 0,
         "La cuenta 999 no existe en el Plan General de Cuentas\rIngrese una cuenta nueva e "
         "intentelo de nuevo@Aviso al Operador...|",
         "", "0:0"},
        {'-', "110101001", "Actualizar Cash Flow", vb::vbNo, kPregunta, "110101001", "0:0"},
        {'-', "110101001", "Actualizar Cash Flow", vb::vbYes, kPregunta, "110101001", "1:0"},
        {'-', "", "JERARQUÍAS DE CUENTAS", 0, "", "", "0:5"},
    };
    auto w = arranca();
    ASSERT_NO_FATAL_FAILURE(muestra(*w));
    QString sucesos;
    // The hooks stand in for the related windows and record the account CuentaActual held when
    // each would open.
    w->AbreDatosAdicionales = [&] { sucesos += "adic:" + CuentaActual + u'|'; };
    w->AbreCentrosCosto = [&] { sucesos += "ccosto:" + CuentaActual + u'|'; };
    // The handler reads the pressed button's key from the action's data. The rows spell keys in
    // upper, lower and mixed case, and each row is expected to act.
    const auto pulsa = [&](const char* clave) {
        QAction boton;
        boton.setData(QString::fromUtf8(clave));
        w->Tbar_ButtonClick(&boton);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        // Emptying both tables lets tablas count only what this row's key wrote. For example,
        // "1:0" after the Yes answer means one cash-flow line and no hierarchy rows.
        db.exec("DELETE FROM [MA_CASH-DETALLE]; DELETE FROM MA_CUENTAS_JERARQUIAS");
        w->Paxtor1_ButtonClick(QString::fromLatin1(c.estado == 'N' ? "NUEVO" : "CANCELAR"));
        // 'N' types the unsaved code 110101009 and 'C' and 'V' load the stored 110101001. '-'
        // types nothing, so the key has only CuentaActual to act on.
        if (c.estado != '-')
            escribeCodigo(*w, c.estado == 'N' ? "110101009" : "110101001");
        if (c.estado == 'V')
            campo(*w, "Codigo")->clear();
        // This is set after typing, so the key sees the row's value rather than what loading left.
        // The 'N' row still expects 110101009 afterwards.
        CuentaActual = QString::fromUtf8(c.cuenta);
        responder->shown.clear();
        // The answer is queued before the press so that it goes to the box the key raises.
        if (c.respuesta)
            responder->answerMsg(c.respuesta);
        sucesos.clear();
        pulsa(c.clave);
        // Prepending places the boxes ahead of any entry the hooks appended.
        for (const auto& s : responder->shown)
            sucesos.prepend(s.prompt + u'@' + s.title + u'|');
        EXPECT_EQ(sucesos, QString::fromUtf8(c.sucesos));
        EXPECT_EQ(CuentaActual, QLatin1String(c.despues));
        EXPECT_EQ(db.scalar("SELECT (SELECT COUNT(*) FROM [MA_CASH-DETALLE]) || ':' || "
                            "(SELECT COUNT(*) FROM MA_CUENTAS_JERARQUIAS)"),
                  c.tablas);
    }
    // The manual opens on the account shown, whatever another window left.
    escribeCodigo(*w, QStringLiteral("110101002"));
    // CuentaActual names another account than the one typed. The check below shows that MANUAL DE
    // CUENTAS replaced it with 110101002.
    CuentaActual = QStringLiteral("110101001");
    pulsa("MANUAL DE CUENTAS");
    ASSERT_TRUE(frmMa_ManualCuentas::Instancia() && frmMa_ManualCuentas::Instancia()->isVisible());
    EXPECT_EQ(CuentaActual, QStringLiteral("110101002"));
    // The manual is closed so the next test starts without it.
    frmMa_ManualCuentas::Instancia()->close();
}

// The manual never outlives the accounts window: closing the window closes
// it, texts written, unless the user keeps texts another user's change
// refuses, and then both stay.
TEST_F(CuentasTest, CerrarLaVentanaCierraElManual) {
    const struct {
        const char* caso;
        const char* otro; // the other user's change after the manual's load
        bool cajaCierre;  // the close box, or CERRAR
        // The answer to the question that follows the refusal; 0 when no refusal is expected.
        int respuesta;
        bool cerradas;
        const char* guardado;
    } casos[] = {
        {"typed, CERRAR", "", false, 0, true, "Mio"},
        {"refused, given up", "Manual = 'Ajeno'", true, vb::vbYes, true, "Ajeno"},
        {"refused, kept", "Manual = 'Ajeno'", false, vb::vbNo, false, "Ajeno"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each row starts from the same empty Manual, so guardado shows whose text was stored.
        db.exec("UPDATE MA_CUENTAS SET Manual = NULL");
        // Each row gets a fresh window, because a row that closes it leaves none to reuse.
        auto w = arranca();
        ASSERT_NO_FATAL_FAILURE(muestra(*w));
        CuentaActual = QStringLiteral("110101001");
        frmMa_ManualCuentas* manual = frmMa_ManualCuentas::Muestra();
        ASSERT_TRUE(QTest::qWaitForWindowActive(manual));
        // The other user's change lands after the manual loaded, so the manual's save meets a row
        // that changed under it.
        if (*c.otro)
            db.exec(QStringLiteral("UPDATE MA_CUENTAS SET ") + QLatin1String(c.otro) +
                    QStringLiteral(" WHERE CODIGO = '110101001'"));
        auto* texto = manual->findChildren<QPlainTextEdit*>(QStringLiteral("txtFields")).value(0);
        texto->setFocus();
        QTest::keyClicks(texto, QStringLiteral("Mio"));
        responder->shown.clear();
        // vbOK dismisses the refusal box. The next answer decides whether to give up the typed
        // text: vbYes lets both windows close, vbNo keeps both open.
        if (c.respuesta) {
            responder->answerMsg(vb::vbOK); // the refusal
            responder->answerMsg(c.respuesta);
        }
        if (c.cajaCierre)
            w->close();
        else
            w->Paxtor1_ButtonClick(QStringLiteral("CERRAR"));
        // Deferred deletions are flushed so that a closed manual is gone before Instancia is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frmMa_ManualCuentas::Instancia() == nullptr, c.cerradas);
        EXPECT_EQ(w->isVisible(), !c.cerradas);
        EXPECT_EQ(mensajes().size(), c.respuesta ? 2 : 0);
        EXPECT_EQ(db.scalar("SELECT Manual FROM MA_CUENTAS WHERE CODIGO = '110101001'").toString(),
                  c.guardado);
        // This removes the manual the "kept" row leaves open; deleting a null pointer does
        // nothing.
        delete frmMa_ManualCuentas::Instancia();
    }
}
