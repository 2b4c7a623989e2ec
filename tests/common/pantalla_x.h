#pragma once
// A test that must see windows as a real window manager handles them: run
// offscreen, it starts a virtual X screen (Xvfb) with openbox on it and runs
// itself again there (bajoX() is then true).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest/QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace testutil {

inline bool bajoX() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

inline xcb_connection_t* conexionX() {
    auto* x = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x ? x->connection() : nullptr;
}

// Waits for the window manager to have set up the screen (its work area on
// the root window).
inline bool hayGestor() {
    xcb_connection_t* c = conexionX();
    const char nombre[] = "_NET_WORKAREA";
    xcb_intern_atom_reply_t* atomo =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nombre - 1, nombre), nullptr);
    if (!atomo)
        return false;
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    bool hay = false;
    QElapsedTimer t;
    t.start();
    while (!hay && t.elapsed() < 10000) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, raiz, atomo->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        hay = p && xcb_get_property_value_length(p) > 0;
        std::free(p);
        if (!hay)
            QTest::qWait(50);
    }
    std::free(atomo);
    return hay;
}

// Runs the current test again in a child process on a new virtual screen
// with openbox, and fails when the child does.
inline void correBajoGestor() {
    QProcess x;
    x.start(QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
             QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
             QStringLiteral("tcp")});
    ASSERT_TRUE(x.waitForStarted()) << "Xvfb is not installed (scripts/install-deps)";
    QString pantalla;
    while (!pantalla.endsWith(u'\n') && x.waitForReadyRead(10000))
        pantalla += QString::fromLatin1(x.readAllStandardOutput());
    pantalla = pantalla.trimmed();
    ASSERT_FALSE(pantalla.isEmpty()) << x.readAllStandardError().toStdString();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("DISPLAY"), u':' + pantalla);
    QProcess gestor;
    gestor.setProcessEnvironment(entorno);
    gestor.setStandardOutputFile(QProcess::nullDevice());
    gestor.setStandardErrorFile(QProcess::nullDevice());
    gestor.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(gestor.waitForStarted()) << "openbox is not installed (scripts/install-deps)";
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The X libraries' own allocations are no leak of ours: the offscreen
    // runs look for those.
    const QString asan = entorno.value(QStringLiteral("ASAN_OPTIONS"));
    entorno.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    QProcess hijo;
    hijo.setProcessEnvironment(entorno);
    hijo.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo* yo = ::testing::UnitTest::GetInstance()->current_test_info();
    hijo.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=%1.%2")
                    .arg(QLatin1String(yo->test_suite_name()), QLatin1String(yo->name()))});
    const bool termino = hijo.waitForFinished(120000);
    if (!termino)
        hijo.kill();
    const QByteArray salida = hijo.readAll();
    gestor.terminate();
    x.terminate();
    gestor.waitForFinished();
    x.waitForFinished();
    ASSERT_TRUE(termino) << salida.toStdString();
    EXPECT_EQ(hijo.exitCode(), 0) << salida.toStdString();
    EXPECT_TRUE(salida.contains("[  PASSED  ] 1 test.")) << salida.toStdString();
}

} // namespace testutil
