// Boxes and the sheet window as a real window manager frames them. Offscreen
// the test starts a virtual X screen (Xvfb) with openbox on it and runs
// itself again there; there it measures each frame where the X server has
// it, not where Qt believes it is.

#include "common/cajas.h"
#include "common/pantalla_x.h"
#include "common/tempdb.h"
#include "platform/ui/clsplanilla.h"
#include "platform/ui/widgets.h"
#include "platform/vb/msgbox.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace vb;

namespace {

using testutil::conexionX;

// The window's frame on the root window: its outermost ancestor below the
// root, the window itself while no window manager framed it. `enmarcada`
// tells which.
QRect marco(const QWidget& w, bool* enmarcada = nullptr) {
    xcb_connection_t* c = conexionX();
    auto ventana = xcb_window_t(w.winId());
    bool reparentada = false;
    for (;;) {
        xcb_query_tree_reply_t* arbol =
            xcb_query_tree_reply(c, xcb_query_tree(c, ventana), nullptr);
        if (!arbol)
            return {};
        const xcb_window_t padre = arbol->parent;
        const bool raiz = padre == arbol->root || padre == XCB_NONE;
        std::free(arbol);
        if (raiz)
            break;
        ventana = padre;
        reparentada = true;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, ventana), nullptr);
    if (!g)
        return {};
    const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    if (enmarcada)
        *enmarcada = reparentada;
    return r;
}

// The frame once the window manager has framed the window and left it where
// it is for a while: what the user sees.
QRect marcoQuieto(const QWidget& w) {
    QElapsedTimer total, quieto;
    total.start();
    quieto.start();
    QRect antes;
    while (total.elapsed() < 5000) {
        QTest::qWait(10);
        bool enmarcada = false;
        const QRect ahora = marco(w, &enmarcada);
        if (!enmarcada || ahora != antes) {
            antes = ahora;
            quieto.restart();
        } else if (quieto.elapsed() >= 300) {
            return ahora;
        }
    }
    return {};
}

std::string describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// The frame's centre over the window's, within rounding.
void compruebaCentrada(const QRect& caja, const QRect& ventana) {
    ASSERT_TRUE(caja.isValid()) << "never framed and still";
    EXPECT_LE((caja.center() - ventana.center()).manhattanLength(), 2)
        << describe(caja) << " over " << describe(ventana);
}

void enLaPantallaX() {
    ASSERT_TRUE(testutil::hayGestor()) << "no window manager on the display";
    const auto anterior = setDialogResponder(nullptr);
    testutil::TempDatabase db("EMPRESA", testutil::TempDatabase::Schema::Empty);
    db.exec("CREATE TABLE PLAN (CODIGO VARCHAR(15), DESCRIPCION VARCHAR(50))");
    db.exec("INSERT INTO PLAN VALUES ('1', 'Activo')");
    const auto cajas = testutil::cajasDeCadaClase();
    for (const QPoint donde : {QPoint(40, 30), QPoint(300, 200), QPoint(150, 420)}) {
        SCOPED_TRACE(describe(QRect(donde, QSize())));
        QWidget ventana;
        ventana.setWindowTitle(QStringLiteral("Ajuste por inflación"));
        ventana.resize(760, 520);
        ventana.move(donde);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        const QRect suya = marcoQuieto(ventana);
        ASSERT_TRUE(suya.isValid());
        // Where the program can know its window to be.
        QElapsedTimer t;
        t.start();
        while (ventana.frameGeometry() != suya && t.elapsed() < 5000)
            QTest::qWait(10);
        ASSERT_EQ(ventana.frameGeometry(), suya) << describe(ventana.frameGeometry());
        for (const auto& [nombre, abre] : cajas) {
            SCOPED_TRACE(nombre);
            // The window the user works in (as the window manager lets it
            // have the focus or not).
            QApplication::setActiveWindow(&ventana);
            QRect vista;
            QTimer::singleShot(0, [&vista] {
                QWidget* caja = QApplication::activeModalWidget();
                if (!caja)
                    return;
                vista = marcoQuieto(*caja);
                qobject_cast<QDialog*>(caja)->done(0);
            });
            abre();
            compruebaCentrada(vista, suya);
        }
        QApplication::setActiveWindow(&ventana);
        QPointer<QWidget> planilla =
            ClsPlanilla::MuestraPlanilla(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM PLAN"),
                                         db.connectionString(), QStringLiteral("Plan de Cuentas"));
        ASSERT_FALSE(planilla.isNull());
        EXPECT_EQ(planilla->parentWidget(), &ventana);
        compruebaCentrada(marcoQuieto(*planilla), suya);
        QTest::keyClick(planilla->focusWidget() ? planilla->focusWidget() : planilla.get(),
                        Qt::Key_Escape);
        QTest::qWait(50);
        EXPECT_TRUE(planilla.isNull() || !planilla->isVisible()) << "Escape left the sheet open";
        delete planilla;
    }
    setDialogResponder(anterior);
}

// Every box opens centred over its window, however many come one after the
// other and wherever the window stands, and so does the sheet window, which
// Escape closes.
TEST(UnderAWindowManager, BoxesAndTheSheetOpenCentredOverTheirWindow) {
    if (testutil::bajoX())
        enLaPantallaX();
    else
        testutil::correBajoGestor();
}

} // namespace
