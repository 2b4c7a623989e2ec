// The database work a long list does for the window's keys: how many times
// each statement reads the table, and which of it the window's own thread
// does. Every SQLite connection opened here (the ODBC driver's among them)
// counts the rows its statements pass, by thread. Each case runs on the
// embedded engine and through the SQLite ODBC driver.

#include "common/locks.h"
#include "lista_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>

#include <atomic>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

constexpr int kFilas = Lib_FrmCons3::kOrdenEnLista + 2000;

std::thread::id gHiloVentana;
std::atomic<int> gEnVentana{0};  // rows the window's thread passed
std::atomic<int> gEnOtros{0};    // rows other threads passed
std::atomic<bool> gLento{false}; // other threads take their time over each row

// PASA(x) is 1 for every row it sees, and counts it.
void Pasa(sqlite3_context* ctx, int, sqlite3_value**) {
    const bool ventana = std::this_thread::get_id() == gHiloVentana;
    (ventana ? gEnVentana : gEnOtros)++;
    if (!ventana && gLento)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    sqlite3_result_int(ctx, 1);
}

int ConPasa(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_create_function(db, "PASA", 1, SQLITE_UTF8, nullptr, Pasa, nullptr, nullptr);
    return SQLITE_OK;
}

} // namespace

class ListaHiloTest : public ListaTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ListaTest::SetUp());
        db.exec(QStringLiteral(
                    "DELETE FROM MA_CUENTAS; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                    "i + 1 FROM n WHERE i < %1) INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, "
                    "INDICE) SELECT printf('%05d', 2 * i), 'Cuenta ' || printf('%05d', (i * 7) "
                    "% %1), i % 4 FROM n")
                    .arg(kFilas));
        gHiloVentana = std::this_thread::get_id();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(ConPasa));
        // Again, for the driver's connection to count its rows too.
        ASSERT_NO_FATAL_FAILURE(
            conecta(GetParam() || testutil::viaOdbc() ? db.odbcConnectionString() : QString()));
    }
    void TearDown() override {
        gLento = false;
        resetInstances();
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(ConPasa));
        ListaTest::TearDown();
    }
    static void cuenta() {
        gEnVentana = 0;
        gEnOtros = 0;
    }
    static std::unique_ptr<Lib_FrmCons3> lista() {
        auto w = std::make_unique<Lib_FrmCons3>();
        w->SQL = QStringLiteral("SELECT CODIGO, DESCRIPCION, INDICE FROM MA_CUENTAS WHERE "
                                "PASA(CODIGO) = 1 ORDER BY CODIGO");
        w->CampoDevuelto = QStringLiteral("CODIGO");
        w->Cargar();
        return w;
    }
    // The list sorted by the database (`clics` on the DESCRIPCION header),
    // with no current row and the focus. A transaction begun before the
    // sort has the window read every row itself.
    std::unique_ptr<Lib_FrmCons3> ordenada(int clics, bool enTransaccion = false) {
        auto w = lista();
        muestra(*w);
        if (enTransaccion)
            gDatos().cnn()->BeginTrans();
        ListaTest::lista(*w)->setCurrentIndex(QModelIndex());
        for (int k = 0; k < clics; ++k)
            clickEncabezado(*w, 1);
        ListaTest::lista(*w)->setFocus();
        return w;
    }
    // Pages towards an end, after a pause and with the thread slowed, until
    // the window waits for the thread's rows.
    static bool esperaFilas(Lib_FrmCons3& w, bool arriba) {
        w.modelo().pausa();
        gLento = true;
        for (int n = 0; n < 300 && !w.buscando(); ++n) {
            QTest::keyClick(ListaTest::lista(w), arriba ? Qt::Key_PageUp : Qt::Key_PageDown);
            QCoreApplication::processEvents(); // the read the key queued
        }
        return w.buscando();
    }
};

// F5 reads the filtered statement in the search's thread, the table once at
// most, with or without rows that match, and more of them than one read
// brings; the list then shows what a window that loads the filtered statement
// itself shows. "Nueva Busqueda" reads the first rows in the window's thread.
TEST_P(ListaHiloTest, F5ReadsOutsideTheWindowsThreadAndShowsWhatALoadShows) {
    struct Caso {
        const char* texto;
        int filas;
    };
    for (const Caso& c : {Caso{"2399", 5}, Caso{"zz", 0}, Caso{"1", 5000}}) {
        SCOPED_TRACE(c.texto);
        auto w = lista();
        ASSERT_NO_FATAL_FAILURE(muestra(*w));
        combo(*w, 0)->setEditText(QString::fromLatin1(c.texto));
        ASSERT_TRUE(buscada(*w));
        cuenta();
        QTest::keyClick(combo(*w, 0), Qt::Key_F5);
        ASSERT_TRUE(buscada(*w));
        EXPECT_EQ(gEnVentana.load(), 0);
        EXPECT_GT(gEnOtros.load(), 0);
        EXPECT_LE(gEnOtros.load(), kFilas);
        EXPECT_TRUE(combo(*w, 0)->currentText().isEmpty());
        auto s = ListaTest::abre(w->SQL);
        ASSERT_NO_FATAL_FAILURE(muestra(*s));
        EXPECT_EQ(w->modelo().encabezados(), s->modelo().encabezados());
        EXPECT_EQ(w->modelo().encabezados(),
                  (QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"),
                               QStringLiteral("INDICE")}));
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(ListaTest::lista(*w)->header()->sectionSize(k),
                      ListaTest::lista(*s)->header()->sectionSize(k));
        EXPECT_EQ(ListaTest::lista(*w)->currentIndex().row(),
                  ListaTest::lista(*s)->currentIndex().row());
        const QStringList filas = columna(*w);
        EXPECT_EQ(filas.size(), c.filas);
        EXPECT_EQ(filas, columna(*s));
        EXPECT_EQ(columna(*w, 1), columna(*s, 1));
        cuenta();
        QTest::mouseClick(boton(*w, "CmdNueva"), Qt::LeftButton);
        EXPECT_LE(gEnVentana.load(), Lib_FrmCons3::kTramo + 1);
        EXPECT_EQ(celda(*w, 0, 0), QStringLiteral("00002"));
    }
}

// F5 and "Nueva Busqueda" in a list the database sorts by a header read its
// rows, as many as the list would sort itself, in the search's thread: the
// window's thread reads none, and the list starts with the least name.
TEST_P(ListaHiloTest, LoadsOfASortedListReadOutsideTheWindowsThread) {
    for (const bool nueva : {false, true}) {
        SCOPED_TRACE(nueva);
        auto w = ordenada(1);
        ASSERT_TRUE(buscada(*w));
        combo(*w, 1)->setEditText(QStringLiteral("Cuenta"));
        ASSERT_TRUE(buscada(*w));
        if (nueva) {
            QTest::keyClick(combo(*w, 1), Qt::Key_F5);
            ASSERT_TRUE(buscada(*w));
        }
        cuenta();
        if (nueva)
            QTest::mouseClick(boton(*w, "CmdNueva"), Qt::LeftButton);
        else
            QTest::keyClick(combo(*w, 1), Qt::Key_F5);
        ASSERT_TRUE(buscada(*w));
        EXPECT_EQ(gEnVentana.load(), 0);
        EXPECT_GT(gEnOtros.load(), Lib_FrmCons3::kTramo);
        EXPECT_EQ(celda(*w, 0, 1), QStringLiteral("Cuenta 00000"));
        EXPECT_EQ(w->SQL.contains(QLatin1String("like 'Cuenta%'")), !nueva);
    }
}

// An interrupt asked before a statement's first step still stops it, as the
// search's thread asks when the next key comes that early; once resumed the
// connection reads again.
TEST_P(ListaHiloTest, AnInterruptBeforeTheFirstStepIsNotLost) {
    const ado::ConnectionPtr cn = gDatos().cnn();
    const ado::ConnectionPtr c = ado::Connection::create();
    c->setDefaultDatabase(cn->DefaultDatabase());
    c->Open(cn->ConnectionString, QString(), QString(), -1);
    struct Caso {
        bool interrumpida, reanudada, leida;
    };
    for (const Caso k : {Caso{false, false, true}, Caso{true, false, false}, Caso{true, true, true},
                         Caso{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << k.interrumpida << k.reanudada);
        if (k.interrumpida)
            c->interrupt();
        if (k.reanudada)
            c->resume();
        cuenta();
        bool leida = false;
        try {
            const ado::RecordsetPtr rs = ado::Recordset::create();
            rs->setStreaming(true);
            rs->Open(QStringLiteral("SELECT COUNT(*) FROM MA_CUENTAS WHERE PASA(CODIGO) = 1"), c,
                     ado::adOpenForwardOnly, ado::adLockReadOnly);
            leida = rs->State() == ado::adStateOpen && rs->value(0).toInt() == kFilas;
        } catch (const ado::Exception&) {
        }
        EXPECT_EQ(leida, k.leida);
        EXPECT_EQ(gEnVentana.load() == kFilas, k.leida);
    }
}

// What the user does while F5's statement is still read wins: a key typed, a
// header sort, "Nueva Busqueda" or Escape leave the statement without the
// filter, and the rows read never reach the list. The statement stops
// reading the table on either engine, also when the window closes.
TEST_P(ListaHiloTest, WhatComesDuringF5Wins) {
    enum Accion { Tecla, Orden, Nueva, Escape, Cierre };
    auto filtrada = [this] {
        auto w = lista();
        muestra(*w);
        combo(*w, 0)->setEditText(QStringLiteral("zz"));
        buscada(*w);
        return w;
    };
    // The rows the sort itself reads, in the search's thread too.
    int delOrden = 0;
    {
        auto w = filtrada();
        cuenta();
        clickEncabezado(*w, 1);
        delOrden = gEnOtros;
    }
    for (const Accion a : {Tecla, Orden, Nueva, Escape, Cierre}) {
        SCOPED_TRACE(int(a));
        auto w = filtrada();
        const QString sinFiltro = w->SQL;
        gLento = true;
        cuenta();
        QTest::keyClick(combo(*w, 0), Qt::Key_F5);
        ASSERT_TRUE(w->buscando()); // the window answers before the rows come
        switch (a) {
        case Tecla:
            combo(*w, 1)->setEditText(QStringLiteral("Cuenta 00007"));
            break;
        case Orden:
            clickEncabezado(*w, 1);
            break;
        case Nueva:
            QTest::mouseClick(boton(*w, "CmdNueva"), Qt::LeftButton);
            break;
        case Escape:
            QTest::keyClick(ListaTest::lista(*w), Qt::Key_Escape);
            break;
        case Cierre:
            w.reset();
            break;
        }
        if (!w) {
            EXPECT_LT(gEnOtros.load(), kFilas);
            continue;
        }
        ASSERT_TRUE(buscada(*w));
        QTest::qWait(1000); // a stale answer would have come by now
        gLento = false;
        EXPECT_LT(gEnOtros.load() - (a == Orden ? delOrden : 0), kFilas);
        EXPECT_EQ(w->SQL.trimmed(), sinFiltro.trimmed());
        EXPECT_EQ(w->modelo().encabezados().size(), 3);
        EXPECT_GT(w->modelo().filas(), 0);
        if (a == Tecla) {
            EXPECT_EQ(seleccionada(*w, 1), QStringLiteral("Cuenta 00007"));
        }
        if (a == Escape) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

// A search dropped between two of its statements starts no more of them:
// the next search does not wait for a sort of the table it no longer needs.
TEST_P(ListaHiloTest, ASearchDroppedBetweenItsStatementsStartsNoMore) {
    const ado::ConnectionPtr& cn = gDatos().cnn();
    BuscadorConsulta buscador;
    std::atomic<bool> entre{false}, sigue{false};
    BuscadorConsulta::Pedido p;
    p.conexion = cn->ConnectionString;
    p.base = cn->DefaultDatabase();
    p.sentencia = QStringLiteral("SELECT CODIGO FROM MA_CUENTAS ORDER BY CODIGO");
    p.criterio = [](const std::vector<QVariant>&) { return true; };
    // Between the row found and the rows from it on.
    p.desde = p.antes = [&](const std::vector<QVariant>&) {
        entre = true;
        while (!sigue)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return QStringLiteral("SELECT CODIGO FROM MA_CUENTAS WHERE PASA(CODIGO) = 1 "
                              "ORDER BY DESCRIPCION");
    };
    p.filasDesde = p.filasAntes = 10;
    bool respondida = false;
    buscador.busca(p, [&](bool, const std::vector<QVariant>&, const BuscadorConsulta::Tramo&) {
        respondida = true;
    });
    QElapsedTimer t;
    t.start();
    while (!entre && t.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(entre);
    gLento = true;
    cuenta();
    buscador.cancela();
    sigue = true;
    BuscadorConsulta::Pedido otra = p;
    otra.desde = otra.antes = {};
    bool siguiente = false;
    buscador.busca(otra,
                   [&](bool hecha, const std::vector<QVariant>& fila,
                       const BuscadorConsulta::Tramo&) { siguiente = hecha && !fila.empty(); });
    while (buscador.pendiente() && t.elapsed() < 20000)
        buscador.espera(10);
    EXPECT_TRUE(siguiente);
    EXPECT_FALSE(respondida);
    EXPECT_EQ(gEnOtros.load(), 0);
}

// A header sort, from the current row or from the first, and Aceptar of rows
// checked by value that the list does not hold read outside the window's
// thread, and show and return what a window reading them itself does.
TEST_P(ListaHiloTest, SortAndAceptarReadOutsideTheWindowsThread) {
    enum Accion { OrdenConFila, OrdenSinFila, Aceptar };
    struct Vista {
        QString actual;
        QStringList filas, valores;
    };
    auto recorre = [](Accion a, bool enTransaccion, int& enVentana, int& enOtros) {
        Vista v;
        auto w = lista();
        w->CheckBoxes = a == Aceptar;
        w->ValoresDefault = QStringLiteral("00010,11000,23998");
        w->Form_Load();
        muestra(*w);
        // Longer than a list sorts itself: the click does not count the rows.
        if (a != Aceptar)
            w->modelo().leeHasta(Lib_FrmCons3::kOrdenEnLista + 1);
        const ado::ConnectionPtr cn = gDatos().cnn();
        if (enTransaccion)
            cn->BeginTrans();
        ListaTest::lista(*w)->setCurrentIndex(a == OrdenConFila ? w->modelo().index(100, 0)
                                                                : QModelIndex());
        // The user clicks a list laid out: laid out after the click, it would
        // read on in its old order (the statement's, by its index) meanwhile.
        QCoreApplication::processEvents();
        cuenta();
        if (a == Aceptar)
            QTest::mouseClick(boton(*w, "CmdAceptar"), Qt::LeftButton);
        else
            clickEncabezado(*w, 1);
        EXPECT_TRUE(buscada(*w));
        enVentana = gEnVentana;
        enOtros = gEnOtros;
        v.actual = seleccionada(*w);
        v.valores = w->Valores;
        if (a != Aceptar)
            v.filas = columna(*w);
        if (enTransaccion)
            cn->RollbackTrans();
        return v;
    };
    for (const Accion a : {OrdenConFila, OrdenSinFila, Aceptar}) {
        SCOPED_TRACE(int(a));
        int enVentana = 0, enOtros = 0;
        const Vista propia = recorre(a, true, enVentana, enOtros);
        EXPECT_GT(enVentana, 0);
        EXPECT_EQ(enOtros, 0);
        const Vista v = recorre(a, false, enVentana, enOtros);
        EXPECT_EQ(enVentana, 0);
        EXPECT_GT(enOtros, 0);
        EXPECT_EQ(v.actual, propia.actual);
        EXPECT_EQ(v.filas, propia.filas);
        EXPECT_EQ(v.valores, propia.valores);
    }
}

// Aceptar's read in the search's thread meets another connection's lock
// held past the wait: the failure is told as the window's own read tells it,
// and Reintentar reads again in that thread; the window's thread reads no
// row either time, and the window closes with the rows checked.
TEST_P(ListaHiloTest, AceptarTriesAgainAfterALockTimeOutOutsideTheWindowsThread) {
    struct Suelta : vb::ScriptedResponder {
        sqlite3* otra = nullptr;
        int messageBox(const QString& texto, int botones, const QString& titulo) override {
            sqlite3_exec(otra, "COMMIT", nullptr, nullptr, nullptr);
            ScriptedResponder::messageBox(texto, botones, titulo);
            return vb::vbRetry;
        }
    };
    const testutil::LockWaits esperas(50);
    auto w = lista();
    w->CheckBoxes = true;
    w->ValoresDefault = QStringLiteral("00010,11000,23998");
    w->Form_Load();
    muestra(*w);
    w->modelo().pausa();
    auto suelta = std::make_shared<Suelta>();
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db.path()).constData(), &suelta->otra,
                              SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(suelta->otra, 5000);
    ASSERT_EQ(sqlite3_exec(suelta->otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    vb::setDialogResponder(suelta);
    cuenta();
    QTest::mouseClick(boton(*w, "CmdAceptar"), Qt::LeftButton);
    EXPECT_TRUE(buscada(*w));
    sqlite3_close(suelta->otra);
    vb::setDialogResponder(responder);
    EXPECT_EQ(suelta->shown.size(), 1u);
    EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(w->Valores, (QStringList{QStringLiteral("00010"), QStringLiteral("11000"),
                                       QStringLiteral("23998")}));
    EXPECT_EQ(gEnVentana.load(), 0);
}

// A key whose row lies beyond the rows held, in a list the database sorts by
// a column without an index: the search's thread reads the row, those after
// it and those before it, and the window's thread asks the database nothing.
// Every row then comes once, in the list's order.
TEST_P(ListaHiloTest, ARowFoundFarAwayIsReadOutsideTheWindowsThread) {
    struct Caso {
        int clics; // on the DESCRIPCION header
        int columna;
        const char* texto;
        const char* nombre; // of the row found
    };
    const Caso casos[] = {{1, 1, "cuenta 03", "Cuenta 03000"},
                          {2, 1, "cuenta 0899", "Cuenta 08999"},
                          {1, 0, "06000", "Cuenta 09000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        auto w = lista();
        ASSERT_NO_FATAL_FAILURE(muestra(*w));
        ListaTest::lista(*w)->setCurrentIndex(QModelIndex());
        for (int k = 0; k < c.clics; ++k)
            clickEncabezado(*w, 1);
        ASSERT_TRUE(w->modelo().quedanFilas());
        cuenta();
        combo(*w, c.columna)->setEditText(QString::fromLatin1(c.texto));
        ASSERT_TRUE(buscada(*w));
        QCoreApplication::processEvents();
        EXPECT_EQ(gEnVentana.load(), 0);
        EXPECT_GT(gEnOtros.load(), 0);
        EXPECT_EQ(seleccionada(*w, 1), QString::fromLatin1(c.nombre));
        QStringList esperados;
        for (const QVariantList& r :
             db.rows(QStringLiteral("SELECT DESCRIPCION FROM MA_CUENTAS ORDER BY DESCRIPCION%1")
                         .arg(c.clics == 2 ? QStringLiteral(" DESC") : QString())))
            esperados << r[0].toString();
        EXPECT_EQ(columna(*w, 1), esperados);
    }
}

// End and Home over a list the database sorts by a column without an index
// read their rows in the search's thread. The window shows the rows, and the
// current row, that a window reading them itself shows: one whose connection
// holds rows not committed, which the search's thread would not see.
TEST_P(ListaHiloTest, EndAndHomeAfterADatabaseSortReadOutsideTheWindowsThread) {
    struct Caso {
        int clics; // on the DESCRIPCION header
        std::vector<Qt::Key> teclas;
    };
    const Caso casos[] = {{1, {Qt::Key_End}},
                          {2, {Qt::Key_End}},
                          {1, {Qt::Key_End, Qt::Key_Home}},
                          {2, {Qt::Key_End, Qt::Key_Home, Qt::Key_End}}};
    struct Vista {
        QStringList filas;
        int actual = -1;
        bool quedanFilas = false, quedanAnteriores = false;
        QStringList todas;
    };
    auto recorre = [this](const Caso& c, bool enTransaccion, int& enVentana, int& enOtros) {
        Vista v;
        // From the sort on: a pause during it may have the list read on.
        auto w = ordenada(c.clics, enTransaccion);
        const ado::ConnectionPtr& cn = gDatos().cnn();
        cuenta();
        for (const Qt::Key tecla : c.teclas) {
            QTest::keyClick(ListaTest::lista(*w), tecla);
            EXPECT_TRUE(buscada(*w));
        }
        QCoreApplication::processEvents();
        enVentana = gEnVentana;
        enOtros = gEnOtros;
        for (int f = 0; f < w->modelo().filas(); ++f)
            v.filas << celda(*w, f, 0) + u'|' + celda(*w, f, 1);
        v.actual = ListaTest::lista(*w)->currentIndex().row();
        v.quedanFilas = w->modelo().quedanFilas();
        v.quedanAnteriores = w->modelo().quedanAnteriores();
        v.todas = columna(*w);
        if (enTransaccion)
            cn->RollbackTrans();
        return v;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.clics << " clics, " << c.teclas.size() << " teclas");
        int enVentana = 0, enOtros = 0;
        const Vista propia = recorre(c, true, enVentana, enOtros);
        EXPECT_GT(enVentana, 0);
        EXPECT_EQ(enOtros, 0);
        const Vista v = recorre(c, false, enVentana, enOtros);
        EXPECT_EQ(enVentana, 0);
        EXPECT_GT(enOtros, 0);
        EXPECT_EQ(v.filas, propia.filas);
        EXPECT_EQ(v.actual, propia.actual);
        EXPECT_EQ(v.actual, c.teclas.back() == Qt::Key_End ? v.filas.size() - 1 : 0);
        EXPECT_EQ(v.quedanFilas, propia.quedanFilas);
        EXPECT_EQ(v.quedanAnteriores, propia.quedanAnteriores);
        EXPECT_EQ(v.todas.size(), kFilas);
        EXPECT_EQ(v.todas, propia.todas);
    }
}

// A key that comes while End waits for its rows wins, and End's rows never
// reach the list: a move in the list, a key typed into a search box, Home.
TEST_P(ListaHiloTest, AKeyDuringAPendingEndWins) {
    enum Accion { Abajo, Tecla, Inicio };
    for (const Accion a : {Abajo, Tecla, Inicio}) {
        SCOPED_TRACE(int(a));
        auto w = lista();
        ASSERT_NO_FATAL_FAILURE(muestra(*w));
        ListaTest::lista(*w)->setCurrentIndex(QModelIndex());
        clickEncabezado(*w, 1);
        const QString primera = celda(*w, 0, 1);
        ListaTest::lista(*w)->setCurrentIndex(w->modelo().index(0, 0));
        gLento = true;
        QTest::keyClick(ListaTest::lista(*w), Qt::Key_End);
        ASSERT_TRUE(w->buscando()); // the window answers before the rows come
        switch (a) {
        case Abajo:
            QTest::keyClick(ListaTest::lista(*w), Qt::Key_Down);
            break;
        case Tecla:
            combo(*w, 1)->setEditText(QStringLiteral("Cuenta 00007"));
            break;
        case Inicio:
            QTest::keyClick(ListaTest::lista(*w), Qt::Key_Home);
            break;
        }
        ASSERT_TRUE(buscada(*w));
        QTest::qWait(1000); // a stale answer would have come by now
        gLento = false;
        EXPECT_TRUE(w->modelo().quedanFilas());
        EXPECT_EQ(celda(*w, 0, 1), primera);
        const int esperada = a == Abajo ? 1 : 0;
        if (a == Tecla)
            EXPECT_EQ(seleccionada(*w, 1), QStringLiteral("Cuenta 00007"));
        else
            EXPECT_EQ(ListaTest::lista(*w)->currentIndex().row(), esperada);
    }
}

// Reading on past the rows held, down after a pause or up after End, over a
// list the database sorts by a column without an index: the search's thread
// reads while the window answers, and the list holds the rows a window
// reading them itself holds, each once. A key typed meanwhile drops the
// read, and the list reads on again later.
TEST_P(ListaHiloTest, ReadingOnAfterADatabaseSortIsDoneOutsideTheWindowsThread) {
    struct Caso {
        int clics; // on the DESCRIPCION header
        bool arriba;
        bool tecla; // a key into the code's box while the rows are awaited
    };
    const Caso casos[] = {
        {1, false, false}, {2, false, false}, {1, true, false}, {2, true, false}, {1, false, true}};
    struct Vista {
        QStringList filas, todas;
        bool esperaron = false; // the window answered before the rows came
    };
    auto recorre = [this](const Caso& c, bool enTransaccion, int& enVentana, int& enOtros) {
        Vista v;
        auto w = ordenada(c.clics, enTransaccion);
        const ado::ConnectionPtr& cn = gDatos().cnn();
        QTreeView* l = ListaTest::lista(*w);
        if (c.arriba) {
            QTest::keyClick(l, Qt::Key_End);
            EXPECT_TRUE(buscada(*w));
        }
        const int antes = w->modelo().filas();
        w->modelo().pausa();
        cuenta();
        gLento = true;
        for (int n = 0; n < 300 && w->modelo().filas() <= antes; ++n) {
            QTest::keyClick(l, c.arriba ? Qt::Key_PageUp : Qt::Key_PageDown);
            QCoreApplication::processEvents(); // the read the key queued
            if (w->buscando()) {
                v.esperaron = true;
                if (c.tecla)
                    combo(*w, 0)->setEditText(celda(*w, 0, 0));
            }
            EXPECT_TRUE(buscada(*w));
        }
        gLento = false;
        QCoreApplication::processEvents();
        enVentana = gEnVentana;
        enOtros = gEnOtros;
        for (int f = 0; f < w->modelo().filas(); ++f)
            v.filas << celda(*w, f, 0) + u'|' + celda(*w, f, 1);
        v.todas = columna(*w);
        if (enTransaccion)
            cn->RollbackTrans();
        return v;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.clics << " clics, " << (c.arriba ? "arriba" : "abajo")
                                        << (c.tecla ? ", tecla" : ""));
        int enVentana = 0, enOtros = 0;
        const Vista propia = recorre(c, true, enVentana, enOtros);
        EXPECT_GT(enVentana, 0);
        EXPECT_EQ(enOtros, 0);
        EXPECT_FALSE(propia.esperaron);
        const Vista v = recorre(c, false, enVentana, enOtros);
        EXPECT_EQ(enVentana, 0);
        EXPECT_GT(enOtros, 0);
        EXPECT_TRUE(v.esperaron);
        // Rows that came while the window waited may be more than it read
        // itself: the same rows, as far as both go.
        const qsizetype n = std::min(v.filas.size(), propia.filas.size());
        EXPECT_GT(n, 0);
        EXPECT_EQ(v.filas.mid(0, n), propia.filas.mid(0, n));
        EXPECT_EQ(v.todas.size(), kFilas);
        EXPECT_EQ(v.todas, propia.todas);
        EXPECT_EQ(QSet<QString>(v.todas.begin(), v.todas.end()).size(), kFilas);
    }
}

// A key typed while the rows past an end the list shows are still read
// drops that read; once the key's search is done the list reads on there,
// without waiting for a scroll that, at the end, would move nothing.
TEST_P(ListaHiloTest, AReadDroppedByAKeyIsAskedAgainAtTheEndInSight) {
    for (const bool arriba : {false, true}) {
        SCOPED_TRACE(arriba ? "arriba" : "abajo");
        auto w = ordenada(1);
        if (arriba) {
            QTest::keyClick(ListaTest::lista(*w), Qt::Key_End);
            ASSERT_TRUE(buscada(*w));
        }
        ASSERT_TRUE(esperaFilas(*w, arriba));
        // The code of the row at that end, which the key finds there.
        const int antes = w->modelo().filas();
        combo(*w, 0)->setEditText(celda(*w, arriba ? 0 : antes - 1, 0));
        QElapsedTimer t;
        t.start();
        while (w->modelo().filas() == antes && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        gLento = false;
        EXPECT_GT(w->modelo().filas(), antes);
        ASSERT_TRUE(buscada(*w));
        const QStringList todas = columna(*w);
        EXPECT_EQ(todas.size(), kFilas);
        EXPECT_EQ(QSet<QString>(todas.begin(), todas.end()).size(), kFilas);
    }
}

// The list dragged to the end of its rows while a header sort or a key's
// search is read in the search's thread, over a list the database sorts by a
// header, past the rows it read ahead: the window's thread reads none of the
// rows the database sorts meanwhile. A key that drops the sort and finds no
// row leaves the list at that end, which then reads on.
TEST_P(ListaHiloTest, ScrollingOnWhileASearchIsReadWaitsForIt) {
    enum Accion { Orden, Lejana, SinFila }; // Lejana: a row beyond those held
    for (const Accion a : {Orden, Lejana, SinFila}) {
        SCOPED_TRACE(int(a));
        auto w = ordenada(1);
        QCoreApplication::processEvents();
        w->modelo().pausa(); // the next rows come from the database
        const int antes = w->modelo().filas();
        gLento = true;
        if (a == Lejana)
            combo(*w, 1)->setEditText(QStringLiteral("Cuenta 11"));
        else
            pulsaEncabezado(*w, 1);
        ASSERT_TRUE(w->buscando()); // the window answers before the rows come
        cuenta();
        QScrollBar* barra = ListaTest::lista(*w)->verticalScrollBar();
        barra->setValue(barra->maximum());
        QCoreApplication::processEvents();
        if (a == SinFila)
            combo(*w, 1)->setEditText(QStringLiteral("zz"));
        gLento = false;
        ASSERT_TRUE(buscada(*w));
        QElapsedTimer t;
        t.start();
        while (a == SinFila && w->modelo().filas() == antes && t.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(buscada(*w));
        QCoreApplication::processEvents();
        EXPECT_EQ(gEnVentana.load(), 0);
        EXPECT_GT(gEnOtros.load(), 0);
        if (a == SinFila) {
            EXPECT_GT(w->modelo().filas(), antes);
        }
        const QStringList todas = columna(*w);
        EXPECT_EQ(todas.size(), kFilas);
        EXPECT_EQ(QSet<QString>(todas.begin(), todas.end()).size(), kFilas);
    }
}

// Rows the thread read before the window's connection wrote rows it has not
// committed miss those rows: the window reads on itself, and shows them.
TEST_P(ListaHiloTest, RowsReadBeforeTheWindowWroteAreNotShown) {
    auto w = ordenada(1);
    ASSERT_TRUE(esperaFilas(*w, false));
    const int antes = w->modelo().filas();
    // Tied with the last row held on the name, after it on the code: the
    // very next row.
    const ado::ConnectionPtr& cn = gDatos().cnn();
    cn->BeginTrans();
    cn->Execute(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, INDICE) "
                               "VALUES ('zzzzz', '%1', 0)")
                    .arg(celda(*w, antes - 1, 1)));
    gLento = false;
    // The thread's answer hands its rows on through the event loop, which a
    // key alone does not run.
    for (int n = 0; n < 300 && w->modelo().filas() <= antes; ++n) {
        QTest::keyClick(ListaTest::lista(*w), Qt::Key_PageDown);
        buscada(*w);
        QCoreApplication::processEvents();
    }
    ASSERT_GT(w->modelo().filas(), antes);
    EXPECT_EQ(celda(*w, antes, 0), QStringLiteral("zzzzz"));
    cn->RollbackTrans();
}

INSTANTIATE_TEST_SUITE_P(Motores, ListaHiloTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Odbc" : "Embebido"; });
