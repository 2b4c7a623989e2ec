#include "widgets_fixture.h"

#include "accounts/core/mensajes.h"
#include "accounts/ui/arbol_plan.h"
#include "accounts/ui/frmma_manualcuentas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace {

using CNStuffContable::CuentaActual;
using Manual = frmMa_ManualCuentas;

QPlainTextEdit* caja(const QWidget& w, int i) {
    return w.findChildren<QPlainTextEdit*>(QStringLiteral("txtFields")).value(i);
}
ArbolPlanCuentas& arbol(const QWidget& w) {
    return *w.findChild<ArbolPlanCuentas*>(QStringLiteral("TreeV"));
}
QString etiqueta(const QWidget& w) {
    return w.findChild<QLabel*>(QStringLiteral("LblCuenta"))->text();
}

// The tree below the root on one line, a dot per level ("1 .11 ..1101 2").
QString esquema(const ModeloArbolPlan& m) {
    QStringList l;
    const std::function<void(const QModelIndex&, int)> visita = [&](const QModelIndex& p, int n) {
        for (int r = 0; r < m.rowCount(p); ++r) {
            l << QString(n, u'.') + ArbolPlanCuentas::CodigoDeNodo(m.index(r, 0, p));
            visita(m.index(r, 0, p), n + 1);
        }
    };
    visita(m.Raiz(), 0);
    return l.join(u' ');
}

class ManualTest : public WidgetsDb {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WidgetsDb::SetUp());
        setFines({1, 2, 4, 6, 9, 12});
        db.exec(QStringLiteral(
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, DADA_DE_BAJA) VALUES "
            "('1', 'ACTIVO', 1, 0), ('11', 'CORRIENTE', 1, 0), ('1101', 'CAJA Y BANCOS', 1, 0),"
            "('110101', 'Caja', 0, 0), ('110102', 'Fondo Fijo', 0, 0), ('12', 'FIJO', 1, 0),"
            "('2', 'PASIVO', 1, 0), ('2101', 'DEUDAS VIEJAS', 1, 1)"));
        db.exec(QStringLiteral("UPDATE MA_CUENTAS SET Manual = 'Cobros' || char(13) || char(10) || "
                               "'en efectivo', Manual_Haber = 'Pagos' WHERE CODIGO = '110101'"));
        // An amount an engine keeping doubles stored past the money type's end.
        db.exec(QStringLiteral(
            "UPDATE MA_CUENTAS SET P_LIMITE = 922337203685477.6 WHERE CODIGO = '110102'"));
    }
    void TearDown() override {
        delete Manual::Instancia();
        CuentaActual.clear();
        CNStuffContable::gSoloMayusculas = false;
        gDatos().cnn()->setFaultInjector({});
        WidgetsDb::TearDown();
    }

    // As the accounts window opens it: CuentaActual, then the shown instance.
    static Manual& abre(const QString& cuenta) {
        delete Manual::Instancia();
        CuentaActual = cuenta;
        Manual* w = Manual::Muestra();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return *w;
    }
    QVariantList guardado() const {
        return db.rows("SELECT Manual, Manual_Haber FROM MA_CUENTAS WHERE CODIGO = '110101'")
            .value(0);
    }
    static void clic(ArbolPlanCuentas& a, const QString& codigo) {
        const QModelIndex nodo = a.modelo()->Nodo(QStringLiteral("A") + codigo);
        a.scrollTo(nodo);
        QTest::mouseClick(a.viewport(), Qt::LeftButton, {}, a.visualRect(nodo).center());
    }
    // Replaces a box's text by typing, as the user does.
    static void escribe(QPlainTextEdit* c, const QString& texto) {
        c->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->hasFocus(); }));
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texto);
    }
};

TEST_F(ManualTest, TreeStartsAtTheLevelTheKeyNamesAndRefreshShowsTheWholeChart) {
    const std::vector<std::pair<QString, QString>> casos = {
        {"si", "11 .1101 ..110101 ..110102 12"}, // postable headings: from level 2 on
        {"NO", "1101 .110101 .110102"},          // from level 3 on
    };
    for (const auto& [valor, esperado] : casos) {
        SCOPED_TRACE(valor.toStdString());
        db.exec(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        clave(QStringLiteral("Rubro_Imputable"), valor);
        EXPECT_EQ(esquema(*arbol(abre(QString())).modelo()), esperado);
    }
    // Customers' accounts too, which the accounts window's tree may leave out.
    db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, TipoVista) VALUES "
                           "('110201', 'Clientes', 0, 'CL')"));
    Manual& w = abre(QString());
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("CmdActualizar")), Qt::LeftButton);
    EXPECT_EQ(esquema(*arbol(w).modelo()), "1 .11 ..1101 ...110101 ...110102 ..110201 .12 2");
}

// However deep and long, a node's text is shown whole: the tree scrolls
// sideways instead of cutting it.
TEST_F(ManualTest, TheTreeShowsWholeTexts) {
    db.exec(QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = 'FONDO FIJO DE LA SUCURSAL "
                           "BAHIA BLANCA PARA GASTOS MENORES Y VIATICOS' WHERE CODIGO = '110102'"));
    clave(QStringLiteral("Rubro_Imputable"), QStringLiteral("SI"));
    ArbolPlanCuentas& a = arbol(abre(QString()));
    EXPECT_EQ(a.textElideMode(), Qt::ElideNone);
    a.expandAll();
    QCoreApplication::processEvents();
    int vistos = 0;
    for (QModelIndex i = a.model()->index(0, 0); i.isValid(); i = a.indexBelow(i), ++vistos) {
        const QString texto = i.data().toString();
        SCOPED_TRACE(texto.toStdString());
        const int icono = i.data(Qt::DecorationRole).isNull() ? 0 : a.iconSize().width();
        EXPECT_GE(a.visualRect(i).width(), a.fontMetrics().horizontalAdvance(texto) + icono);
    }
    EXPECT_EQ(vistos, 6);
}

TEST_F(ManualTest, ShowsTheAccountItOpensOnOrWhoseNodeIsClicked) {
    const std::vector<std::tuple<QString, QString, QString>> casos = {
        {"110101", "Cuenta: 110101 Caja", "Cobros\nen efectivo|Pagos"},
        {"1101", "Cuenta: 1101 CAJA Y BANCOS", "|"},
        {"110102", "Cuenta: 110102 Fondo Fijo", "|"}, // a column it cannot read
        {"", "", "|"},      // the root: nothing would keep what were typed
        {"11'01", "", "|"}, // spliced as it stands, the code would break the statement
    };
    for (const auto& [codigo, rotulo, textos] : casos) {
        SCOPED_TRACE(codigo.toStdString());
        Manual& w = abre(codigo);
        const auto muestra = [&](const QString& sinCuenta) {
            EXPECT_EQ(etiqueta(w), rotulo.isEmpty() ? sinCuenta : rotulo);
            EXPECT_EQ(caja(w, 0)->toPlainText() + u'|' + caja(w, 1)->toPlainText(), textos);
            EXPECT_EQ(caja(w, 1)->isEnabled(), !rotulo.isEmpty());
        };
        muestra(QStringLiteral("..."));
        // Typing starts in the first text when there is an account to write to.
        EXPECT_EQ(QApplication::focusWidget() == caja(w, 0), !rotulo.isEmpty());
        EXPECT_EQ(ArbolPlanCuentas::CodigoDeNodo(arbol(w).currentIndex()),
                  rotulo.isEmpty() ? "" : codigo);
        EXPECT_EQ(Manual::Muestra(), &w); // shown again as it stands
        if (codigo.contains(u'\''))
            continue;
        clic(arbol(w), QStringLiteral("110102"));
        clic(arbol(w), codigo);
        muestra(QString());
    }
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(ManualTest, TypedTextsAreWrittenWhenTheUserMovesOnOrCloses) {
    const std::vector<std::tuple<const char*, QString, bool, QString>> casos = {
        {"another node", "1101", false, "Pagos\r\ncon cheque"},
        {"the close box: the focus stays in the box", "", false, "Pagos\r\ncon cheque"},
        {"Cerrar, capitals on", "cmdClose", true, "PAGOS\r\nCON CHEQUE"},
    };
    for (const auto& [nombre, donde, mayusculas, esperado] : casos) {
        SCOPED_TRACE(nombre);
        CNStuffContable::gSoloMayusculas = mayusculas;
        db.exec(QStringLiteral("UPDATE MA_CUENTAS SET Manual_Haber = 'Pagos'"));
        Manual& w = abre(QStringLiteral("110101"));
        escribe(caja(w, 0), QString());
        escribe(caja(w, 1), QStringLiteral("Pagos"));
        QTest::keyClick(caja(w, 1), Qt::Key_Return);
        QTest::keyClicks(caja(w, 1), QStringLiteral("con cheque"));
        if (donde == "cmdClose")
            QTest::mouseClick(w.findChild<QPushButton*>(donde), Qt::LeftButton);
        else if (donde.isEmpty())
            w.close();
        else
            clic(arbol(w), donde);
        // Empty, not NULL; lines apart with CR LF, as the suite stores them.
        EXPECT_EQ(guardado(), QVariantList({QString(), esperado}));
        EXPECT_FALSE(guardado().value(0).isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Manual::Instancia() == nullptr, donde != "1101"); // released when closed
    }
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(ManualTest, AFailedWriteIsPutToTheOperator) {
    // Closing or leaving the box; the answer; writes refused before one goes
    // through; the answer to giving the texts up (0: not asked); the texts
    // written; the window still open.
    const std::vector<std::tuple<bool, int, int, int, bool, bool>> casos = {
        {true, vb::vbAbort, 9, vb::vbNo, false, true},
        {true, vb::vbAbort, 9, vb::vbYes, false, false},
        {true, vb::vbRetry, 1, 0, true, false},
        {false, vb::vbIgnore, 9, 0, false, true},
    };
    int fallas = 0;
    gDatos().cnn()->setFaultInjector([&](const QString& s) -> std::optional<ado::Error> {
        // An I/O error: nothing another user did.
        if (s.startsWith(u"UPDATE") && s.contains(u"Manual") && fallas-- > 0)
            return ado::Error{ado::adErrUnspecified, QStringLiteral("Error de E/S en el disco"),
                              QStringLiteral("HY000"), 823, QStringLiteral("SQLOLEDB")};
        return std::nullopt;
    });
    for (const auto& [cerrando, respuesta, rechazos, abandona, guarda, abierta] : casos) {
        SCOPED_TRACE(testing::Message() << cerrando << " " << respuesta << " " << abandona);
        fallas = 0;
        db.exec(QStringLiteral("UPDATE MA_CUENTAS SET Manual_Haber = 'Pagos'"));
        Manual& w = abre(QStringLiteral("110101"));
        escribe(caja(w, 1), QStringLiteral("Con cheque"));
        fallas = rechazos;
        responder->shown.clear();
        responder->answerMsg(respuesta);
        if (abandona)
            responder->answerMsg(abandona);
        if (cerrando)
            w.close();
        else
            caja(w, 0)->setFocus();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_EQ(responder->shown.size(), abandona ? 2u : 1u)
            << responder->messages().join(u'|').toStdString();
        EXPECT_TRUE(responder->shown[0].prompt.startsWith("Ha ocurrido el Siguiente Error ("));
        EXPECT_TRUE(
            responder->shown[0].title.contains(cerrando ? "Form_Unload" : "txtFields_LostFocus"));
        if (abandona) {
            EXPECT_EQ(responder->shown[1].prompt, "¿Está seguro de abandonar la carga de datos?");
        }
        EXPECT_EQ(guardado().value(1).toString(), guarda ? "Con cheque" : "Pagos");
        EXPECT_EQ(Manual::Instancia() != nullptr, abierta);
        if (!abierta)
            continue;
        // The text stays, and the failed write leaves no edit on the row
        // that would keep the next one or the next account's load out.
        EXPECT_EQ(caja(w, 1)->toPlainText(), "Con cheque");
        fallas = 0;
        responder->shown.clear();
        clic(arbol(w), QStringLiteral("1101"));
        EXPECT_EQ(etiqueta(w), "Cuenta: 1101 CAJA Y BANCOS");
        EXPECT_EQ(guardado().value(1).toString(), "Con cheque");
        EXPECT_TRUE(responder->shown.empty());
    }
}

// Texts another user stored while the manual shows the account are never
// replaced: the write is refused as the accounts window refuses a changed
// account, and what was typed stays. A text left alone is not written; one
// written is what the next write expects to find.
TEST_F(ManualTest, AnotherUsersTextsAreNeverReplaced) {
    const struct {
        const char* caso;
        const char* otro;            // the other user's statement, after the load
        std::vector<QString> tipeos; // each typed over a text and left
        const QString* rechazo;      // told once for the same texts
        QString guardado;            // Manual|Manual_Haber afterwards
        int escrito = 0;             // the box typed in: the debit text's, or the credit's
        const char* antes = "";      // a change before the load
    } casos[] = {
        {"credit text changed, debit typed",
         "Manual_Haber = 'Ajeno'",
         {"Mio"},
         &cuentas::MsgCambiadaPorOtro,
         "Cobros\r\nen efectivo|Ajeno"},
        {"debit text changed, debit typed",
         "Manual = 'Ajeno'",
         {"Mio"},
         &cuentas::MsgCambiadaPorOtro,
         "Ajeno|Pagos"},
        {"credit text changed, nothing typed",
         "Manual_Haber = 'Ajeno'",
         {},
         nullptr,
         "Cobros\r\nen efectivo|Ajeno"},
        {"nothing changed, typed twice", "", {"Uno", "Dos"}, nullptr, "Dos|Pagos"},
        {"credit text changed, the same debit typed and left twice",
         "Manual_Haber = 'Ajeno'",
         {"Mio", "Mio"},
         &cuentas::MsgCambiadaPorOtro,
         "Cobros\r\nen efectivo|Ajeno"},
        // A text the box shows as it showed it at the load is not written,
        // whatever its line ends are.
        {"debit text with bare line feeds, credit typed",
         "",
         {"Mio"},
         nullptr,
         "Cobros\nen efectivo|Mio",
         1,
         "Manual = 'Cobros' || char(10) || 'en efectivo'"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        db.exec(QStringLiteral("UPDATE MA_CUENTAS SET Manual = 'Cobros' || char(13) || char(10) || "
                               "'en efectivo', Manual_Haber = 'Pagos' WHERE CODIGO = '110101'"));
        if (*k.antes)
            db.exec(QStringLiteral("UPDATE MA_CUENTAS SET ") + QLatin1String(k.antes) +
                    QStringLiteral(" WHERE CODIGO = '110101'"));
        Manual& w = abre(QStringLiteral("110101"));
        if (*k.otro)
            db.exec(QStringLiteral("UPDATE MA_CUENTAS SET ") + QLatin1String(k.otro) +
                    QStringLiteral(" WHERE CODIGO = '110101'"));
        responder->shown.clear();
        const QString antes = caja(w, k.escrito)->toPlainText();
        for (const QString& t : k.tipeos) {
            escribe(caja(w, k.escrito), t);
            caja(w, 1 - k.escrito)->setFocus();
        }
        if (k.tipeos.empty()) {
            caja(w, 0)->setFocus();
            caja(w, 1)->setFocus();
        }
        EXPECT_EQ(guardado().value(0).toString() + u'|' + guardado().value(1).toString(),
                  k.guardado);
        EXPECT_EQ(caja(w, k.escrito)->toPlainText(), k.tipeos.empty() ? antes : k.tipeos.back());
        ASSERT_EQ(responder->shown.size(), k.rechazo ? 1u : 0u);
        if (k.rechazo) {
            EXPECT_EQ(responder->shown[0].prompt, *k.rechazo);
            EXPECT_EQ(responder->shown[0].title, "Aviso al operador...");
            EXPECT_EQ(responder->shown[0].buttons, vb::vbInformation);
        }
    }
}

// A write another user's change or delete refuses never holds the window:
// closing it or taking a node (the account's own, read again) asks whether
// to give the texts up; kept, they stay until the next try.
TEST_F(ManualTest, ARefusedWriteNeverHoldsTheWindow) {
    const struct {
        const char* caso;
        const char* otro; // the other user's statement after the load
        const char* como; // "cmdClose", "close" (the close box) or a node's code
        int respuesta;
        bool abierta;
        const char* textos; // the boxes afterwards
        const char* rotulo; // the label afterwards
    } casos[] = {
        {"Cerrar, given up", "UPDATE MA_CUENTAS SET Manual_Haber = 'Ajeno'", "cmdClose", vb::vbYes,
         false, "", ""},
        {"close box, kept", "UPDATE MA_CUENTAS SET Manual_Haber = 'Ajeno'", "close", vb::vbNo, true,
         "Mio|Pagos", "Cuenta: 110101 Caja"},
        {"own node, given up", "UPDATE MA_CUENTAS SET Manual_Haber = 'Ajeno'", "110101", vb::vbYes,
         true, "Cobros\nen efectivo|Ajeno", "Cuenta: 110101 Caja"},
        {"own node, kept", "UPDATE MA_CUENTAS SET Manual_Haber = 'Ajeno'", "110101", vb::vbNo, true,
         "Mio|Pagos", "Cuenta: 110101 Caja"},
        {"another node, kept", "DELETE FROM MA_CUENTAS WHERE CODIGO = '110101'", "110102", vb::vbNo,
         true, "Mio|Pagos", "Cuenta: 110101 Caja"},
        {"deleted, close box, given up", "DELETE FROM MA_CUENTAS WHERE CODIGO = '110101'", "close",
         vb::vbYes, false, "", ""},
    };
    const QString pregunta = QStringLiteral("¿Está seguro de abandonar la carga de datos?");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        db.exec(QStringLiteral("DELETE FROM MA_CUENTAS WHERE CODIGO = '110101'; INSERT INTO "
                               "MA_CUENTAS (CODIGO, DESCRIPCION, TITULO, DADA_DE_BAJA, Manual, "
                               "Manual_Haber) VALUES ('110101', 'Caja', 0, 0, 'Cobros' || "
                               "char(13) || char(10) || 'en efectivo', 'Pagos')"));
        Manual& w = abre(QStringLiteral("110101"));
        db.exec(QLatin1String(k.otro));
        const auto guardada = [&] {
            return db
                .scalar("SELECT COUNT(*) || Manual || Manual_Haber FROM MA_CUENTAS WHERE "
                        "CODIGO = '110101'")
                .toString();
        };
        const QString antes = guardada();
        responder->shown.clear();
        responder->msgAnswers.clear();
        escribe(caja(w, 0), QStringLiteral("Mio"));
        caja(w, 1)->setFocus();
        responder->answerMsg(k.respuesta);
        const QString como = QString::fromLatin1(k.como);
        if (como == u"cmdClose")
            QTest::mouseClick(w.findChild<QPushButton*>(como), Qt::LeftButton);
        else if (como == u"close")
            w.close();
        else
            clic(arbol(w), como);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The refusal once, then the question.
        const QStringList vistos = responder->messages();
        ASSERT_EQ(vistos.size(), 2);
        EXPECT_TRUE(vistos[0].startsWith(u"La cuenta fue")) << vistos[0].toStdString();
        EXPECT_EQ(vistos[1], pregunta);
        EXPECT_EQ(guardada(), antes);
        ASSERT_EQ(Manual::Instancia() != nullptr, k.abierta);
        if (!k.abierta)
            continue;
        EXPECT_EQ(caja(w, 0)->toPlainText() + u'|' + caja(w, 1)->toPlainText(),
                  QString::fromUtf8(k.textos));
        EXPECT_EQ(etiqueta(w), QString::fromUtf8(k.rotulo));
        EXPECT_EQ(ArbolPlanCuentas::CodigoDeNodo(arbol(w).currentIndex()), "110101");
        // Kept or read again, the window still closes.
        responder->answerMsg(vb::vbYes);
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Manual::Instancia(), nullptr);
    }
}

} // namespace
