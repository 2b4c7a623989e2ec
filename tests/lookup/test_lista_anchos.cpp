/*
 * Checks that the list window keeps its column widths in CONSULTASLEN.ZUB in the temporary folder,
 * stored at fifteen units per pixel and applied again on the next load. It also checks that a
 * 100000-row table shows its first rows quickly and is read in batches as the list scrolls or
 * sorts.
 */
#include "lista_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <cstdio>

namespace {

// A file that cannot be opened reads as an empty array.
QByteArray lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST_F(ListaTest, ColumnWidthsSurviveTheWindowInTheWidthFile) {
    // Lines for other tables keep their bytes and their order. The table's own line, written here
    // in lower case, is dropped and an upper-case one is appended. The widths 80, 200 and 40
    // pixels are stored as 1200, 3000 and 600.
    const QString ruta = QDir(tempDir.path()).filePath(QStringLiteral("CONSULTASLEN.ZUB"));
    // "AÑOS" in Windows-1252; the old line of MA_CUENTAS is replaced.
    escribe(ruta, "\"A\xD1OS\",\"100|\"\r\n\"ma_cuentas\",\"15|30|\"\r\n\"OTRA\",\"45|\"\r\n");
    {
        auto w = abre(cuentasSql());
        w->GrabarCfg = true;
        for (auto [c, px] : {std::pair{0, 80}, {1, 200}, {2, 40}})
            lista(*w)->header()->resizeSection(c, px);
        // A zero cancel flag lets the unload go on and write the widths.
        int cancelar = 0;
        w->Form_Unload(cancelar);
    }
    EXPECT_EQ(lee(ruta), QByteArray("\"A\xD1OS\",\"100|\"\r\n\"OTRA\",\"45|\"\r\n"
                                    "\"MA_CUENTAS\",\"1200|3000|600|\"\r\n"));
    EXPECT_FALSE(QFile::exists(QDir(tempDir.path()).filePath(QStringLiteral("CONSULTASLEN.AUX"))));

    auto w = abre(cuentasSql());
    QHeaderView* h = lista(*w)->header();
    EXPECT_EQ((std::array{h->sectionSize(0), h->sectionSize(1), h->sectionSize(2)}),
              (std::array{80, 200, 40}));
    // The search box over column 1 is 3 pixels narrower than the column, so 200 gives 197.
    EXPECT_EQ(combo(*w, 1)->width(), 200 - 3);

    // Fewer widths than columns: those given are set, the rest keep theirs.
    QFile::remove(ruta);
    w->Form_Load();
    // This is column 2's width after a load with no width file. The next file gives only two
    // widths, 1500 and 750, which become 100 and 50 pixels, and column 2 must keep this width.
    const int antes = h->sectionSize(2);
    escribe(ruta, "\"MA_CUENTAS\",\"1500|750|\"\r\n");
    w->Form_Load();
    EXPECT_EQ((std::array{h->sectionSize(0), h->sectionSize(1), h->sectionSize(2)}),
              (std::array{100, 50, antes}));
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(ListaTest, StockViewKeepsItsWidthsUnderTheArticlesName) {
    db.exec(QStringLiteral("CREATE TABLE Stk_ma_articulos (idarticulo VARCHAR(25))"));
    auto w = abre(QStringLiteral("SELECT idarticulo FROM Stk_ma_articulos"));
    w->GrabarCfg = true;
    lista(*w)->header()->resizeSection(0, 60);
    // Destroying the window writes the file without a call to Form_Unload. The widths are stored
    // under VT_MA_ARTICULOS, and 60 pixels becomes 900.
    w.reset();
    EXPECT_EQ(lee(QDir(tempDir.path()).filePath(QStringLiteral("CONSULTASLEN.ZUB"))),
              QByteArray("\"VT_MA_ARTICULOS\",\"900|\"\r\n"));
    w = abre(QStringLiteral("SELECT idarticulo FROM Stk_ma_articulos"));
    EXPECT_EQ(lista(*w)->header()->sectionSize(0), 60);
}

TEST_F(ListaTest, AHundredThousandRowsAreReadAsTheListScrolls) {
    constexpr int kFilas = 100000;
    // Codes are padded to six digits, so text order is numeric order and row n holds code n + 1.
    db.exec(QStringLiteral("DELETE FROM MA_CUENTAS; "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) "
                           "SELECT printf('%06d', i), 'Cuenta ' || i FROM n")
                .arg(kFilas));
    auto w = std::make_unique<Lib_FrmCons3>();
    w->SQL = QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS ORDER BY CODIGO");
    w->show();
    QElapsedTimer reloj;
    reloj.start();
    w->Form_Load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista(*w)->indexAt(QPoint(1, 1)).isValid(); }, 5000));
    const qint64 ms = reloj.elapsed();
    std::printf("[ timing ] %d rows: first rows shown %lld ms after Form_Load started\n", kFilas,
                static_cast<long long>(ms));
    EXPECT_LT(ms, 5000);

    const int leidas = w->modelo().filas();
    EXPECT_LT(leidas, kFilas);
    EXPECT_TRUE(w->recordsetAbierto());
    QScrollBar* barra = lista(*w)->verticalScrollBar();
    // Scrolling to the bottom reads more rows. The last row read holds the code equal to the row
    // count, so a count of 512 would end with 000512.
    barra->setValue(barra->maximum());
    EXPECT_GT(w->modelo().filas(), leidas);
    EXPECT_EQ(celda(*w, w->modelo().filas() - 1, 0),
              QStringLiteral("%1").arg(w->modelo().filas(), 6, 10, QChar(u'0')));

    // The database sorts them: the first rows come at once, the rest as the
    // list scrolls.
    reloj.restart();
    // Column 2 is the description. In text order the third row is Cuenta 100, after Cuenta 1 and
    // Cuenta 10.
    w->ListView1_ColumnClick(2);
    ASSERT_TRUE(buscada(*w));
    std::printf("[ timing ] %d rows: sorted in %lld ms\n", kFilas,
                static_cast<long long>(reloj.elapsed()));
    EXPECT_LT(w->modelo().filas(), kFilas);
    EXPECT_TRUE(w->modelo().quedanFilas());
    EXPECT_EQ(celda(*w, 2, 1), QStringLiteral("Cuenta 100"));
}
