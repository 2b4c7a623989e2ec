// Random walks over the list lookup window, with check boxes, on a list long
// enough for the database to read it on by key and to sort it: keys typed
// into the search boxes and taken back, header clicks, End and Home, pages
// down, a pause that lets go of the database, check marks by hand, Marcar and
// Aceptar. After every step, against the table read whole by the test:
//   L1 the rows the list holds are a run of the statement's rows in the
//      list's order (the clicked columns first, each the way it was last
//      clicked), each once;
//   L2 a key typed into a search box makes current the first row of the whole
//      list whose text there starts with the box's text, letter case and the
//      text's own blanks at its ends aside; with none, no row that starts so;
//   L3 Aceptar returns the value of every checked row once, in the list's
//      order: checked from the start by value, turned by hand, turned round
//      by Marcar;
//   L4 nothing is written, and no box is shown.
// Each walk runs on the embedded engine and through the SQLite ODBC driver.

#include "common/paseo.h"
#include "lista_fixture.h"
#include "platform/sql/quoting.h"

#include <QLineEdit>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <map>
#include <set>
#include <thread>

using walk::Step;

namespace {

constexpr int kFilas = Lib_FrmCons3::kOrdenEnLista + 1200;
constexpr int kColumnas = 3;

// The table's rows, some awkward: names that differ only in letter case or
// accents, blanks before a name or a code, no name at all.
QString filas() {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
               "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, INDICE) SELECT printf('%06d', 3 * i), "
               "CASE i % 7 WHEN 0 THEN 'Banco ' || (i % 50) WHEN 1 THEN 'BANCO ' || (i % 50) "
               "WHEN 2 THEN 'Caja ñandú ' || (i % 30) WHEN 3 THEN NULL "
               "WHEN 4 THEN ' Deudores ' || (i % 40) WHEN 5 THEN 'Ácido ' || (i % 20) "
               "ELSE 'cuenta ' || i END, i % 4 FROM n")
        .arg(kFilas);
}

const QStringList kRaras{QStringLiteral("(' 7', 'Siete')"),
                         QStringLiteral("('\t8', 'Ocho')"),
                         QStringLiteral("('ñ1', 'Eñe')"),
                         QStringLiteral("('Ñ2', 'ENE')"),
                         QStringLiteral("('abc', NULL)"),
                         QStringLiteral("('ABD', ' abd')"),
                         QStringLiteral("('\u00a0nb1', '\u3000Zeta')"),
                         QStringLiteral("('nb2', '\u2003zeta')"),
                         QStringLiteral("('q1', 'O''Brien 100%')"),
                         QStringLiteral("('q2', 'o_brien [x]')"),
                         QStringLiteral("('q%', 'o%brien\\a')")};

// Checked from the start: codes as the list compares them.
const QStringList kPorDefecto{QStringLiteral("000003"), QStringLiteral("7"),
                              QStringLiteral("Ñ1"),     QStringLiteral("abd"),
                              QStringLiteral("1005"),   QStringLiteral("036000")};

// What the user types into each box, a key at a time.
const QString kTeclas[kColumnas] = {QStringLiteral("0123 7ñaÑn"), QStringLiteral("bBnCaÁ dñu1z"),
                                    QStringLiteral("0123")};

// Whole words typed over a box's text: the LIKE wildcards, its escape and a
// quote, which a search must take as the letters they are.
const QStringList kPalabras[kColumnas] = {
    {QStringLiteral("q%"), QStringLiteral("q_"), QStringLiteral("Q1"), QStringLiteral("q["),
     QStringLiteral("' 7")},
    {QStringLiteral("o_b"), QStringLiteral("o%b"), QStringLiteral("O'B"),
     QStringLiteral("o_brien ["), QStringLiteral("o%brien\\"), QStringLiteral("o%brien\\a"),
     QStringLiteral("100%")},
    {QStringLiteral("%"), QStringLiteral("_")}};

// A key of the list's order.
struct Orden {
    int columna;
    bool bajando;
};

// A row as the list shows it: the code trimmed, the others as they are.
using Fila = std::array<QString, kColumnas>;

QString comoSeMuestra(const QVariant& v, int columna) {
    const QString t = v.isNull() ? QString() : v.toString();
    return columna == 0 ? t.trimmed() : t;
}

// The text of a cell starts with what the box holds, as the user reads it.
bool empiezaCon(const QString& celda, const QString& texto) {
    const QString t = texto.trimmed();
    return !t.isEmpty() && celda.trimmed().startsWith(t, Qt::CaseInsensitive);
}

// A key typed as a keyboard sends it, letters outside ASCII included.
void teclea(QWidget* w, QChar c) {
    if (c.unicode() < 0x80) {
        QTest::keyClicks(w, QString(c));
        return;
    }
    const auto k = Qt::Key(c.toUpper().unicode());
    QTest::sendKeyEvent(QTest::Press, w, k, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, w, k, QString(c), Qt::NoModifier);
}

// While slowed, statements run outside the window's thread (the search's
// thread) take long enough that the window goes on before their rows come.
std::thread::id gHiloVentana;
std::atomic<bool> gLento{false};

// Every few rows a statement gives (the engine keeps the progress handler
// for its interrupts).
int Frena(unsigned, void*, void*, void*) {
    static std::atomic<unsigned> filas{0};
    if (gLento && std::this_thread::get_id() != gHiloVentana && ++filas % 16 == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    return 0;
}

int ConFreno(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_ROW, Frena, nullptr);
    return SQLITE_OK;
}

} // namespace

class ListaWalkTest : public ListaTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ListaTest::SetUp());
        gHiloVentana = std::this_thread::get_id();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(ConFreno));
        db.exec(filas());
        db.exec(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ") +
                kRaras.join(u','));
        ASSERT_NO_FATAL_FAILURE(conectaOdbcSi(GetParam()));
        lector_.open(db.path());
    }
    void TearDown() override {
        gLento = false;
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(ConFreno));
        lector_.close();
        ListaTest::TearDown();
    }

    // A walk on a new window, its checks after every step.
    walk::Walk& empieza() {
        gLento = false;
        w_ = std::make_unique<Lib_FrmCons3>();
        w_->SQL = cuentasSql();
        w_->CheckBoxes = true;
        w_->CampoDevuelto = QStringLiteral("CODIGO");
        w_->ValoresDefault = kPorDefecto.join(u',');
        w_->Cargar();
        w_->resize(900, 600);
        muestra(*w_);
        orden_ = {{0, false}, {1, false}, {2, false}};
        ordenada_ = bajando_ = false;
        todas_.clear();
        propias_.clear();
        invertidas_ = false;
        version_ = lector_.version();
        walk_ = std::make_unique<walk::Walk>(acciones());
        walk_->after = [this](const Step& s) { comprueba(s); };
        return *walk_;
    }

private:
    std::vector<walk::Action> acciones() {
        using walk::Action;
        std::vector<Action> a;
        auto unaTecla = [](std::mt19937& g) {
            const int c = int(g() % kColumnas);
            return std::to_string(c) + ' ' +
                   QString(kTeclas[c][qsizetype(g() % kTeclas[c].size())]).toStdString();
        };
        auto tecleaLa = [this](const std::string& p) {
            teclea(combo(*w_, p[0] - '0'), QString::fromStdString(p.substr(2)).front());
        };
        a.push_back(Action{"tecla",
                           {},
                           unaTecla,
                           [this, tecleaLa](const std::string& p) {
                               tecleaLa(p);
                               buscada(*w_);
                           },
                           6});
        // Aceptar clicked (a click takes no focus) while the key's search
        // may still be under way.
        a.push_back(Action{"tecla y aceptar",
                           {},
                           unaTecla,
                           [this, tecleaLa](const std::string& p) {
                               tecleaLa(p);
                               acepta();
                               buscada(*w_);
                           },
                           1});
        a.push_back(
            Action{"palabra",
                   {},
                   [](std::mt19937& g) {
                       const int c = int(g() % kColumnas);
                       return std::to_string(c) + ' ' +
                              kPalabras[c][qsizetype(g() % kPalabras[c].size())].toStdString();
                   },
                   [this](const std::string& p) {
                       QComboBox* box = combo(*w_, p[0] - '0');
                       box->lineEdit()->selectAll();
                       for (const QChar ch : QString::fromStdString(p.substr(2)))
                           teclea(box, ch);
                       buscada(*w_);
                   },
                   2});
        a.push_back(Action{"borra",
                           {},
                           [](std::mt19937& g) { return std::to_string(g() % kColumnas); },
                           [this](const std::string& p) {
                               QTest::keyClick(combo(*w_, p[0] - '0'), Qt::Key_Backspace);
                               buscada(*w_);
                           },
                           2});
        a.push_back(Action{"encabezado",
                           {},
                           [](std::mt19937& g) { return std::to_string(g() % kColumnas); },
                           [this](const std::string& p) {
                               const int c = p[0] - '0';
                               clickEncabezado(*w_, c);
                               buscada(*w_);
                               // Each click turns the order round, whichever header
                               // it is on; the statement's own order breaks ties.
                               const bool bajando = ordenada_ && !bajando_;
                               ordenada_ = true;
                               bajando_ = bajando;
                               orden_ = {{c, bajando}};
                               for (int k = 0; k < kColumnas; ++k)
                                   if (k != c)
                                       orden_.push_back({k, false});
                               todas_.clear();
                           },
                           2});
        // A header clicked and a key typed before the sorted rows came: the
        // key wins over a sort still under way.
        a.push_back(Action{"encabezado y tecla",
                           {},
                           [unaTecla](std::mt19937& g) {
                               return std::to_string(g() % kColumnas) + ' ' + unaTecla(g);
                           },
                           [this, tecleaLa](const std::string& p) {
                               QHeaderView* h = lista(*w_)->header();
                               const int c = p[0] - '0';
                               QTest::mouseClick(
                                   h->viewport(), Qt::LeftButton, {},
                                   QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2,
                                          h->height() / 2));
                               tecleaLa(p.substr(2));
                               buscada(*w_);
                               ordenDeLaVentana();
                           },
                           1});
        // A check mark turned right after Aceptar: Aceptar returned what
        // the window showed at the click, or the mark stopped it.
        a.push_back(Action{"aceptar y marca",
                           [this] { return lista(*w_)->currentIndex().isValid(); },
                           {},
                           [this](const std::string&) {
                               const QModelIndex i = lista(*w_)->currentIndex().siblingAtColumn(0);
                               const QString codigo = i.data().toString();
                               const bool antes = marcada(codigo);
                               const QStringList esperados = marcadas();
                               w_->Valores.clear();
                               QTest::mouseClick(boton(*w_, "CmdAceptar"), Qt::LeftButton);
                               const bool aceptada = w_->isHidden();
                               lista(*w_)->model()->setData(i, antes ? Qt::Unchecked : Qt::Checked,
                                                            Qt::CheckStateRole);
                               propias_[codigo] = !antes;
                               buscada(*w_);
                               if (aceptada ? w_->Valores != esperados
                                            : w_->isHidden() || !w_->Valores.isEmpty())
                                   walk_->fail("L3", QStringLiteral("Aceptar %1, %2 values")
                                                         .arg(aceptada ? "done" : "stopped")
                                                         .arg(w_->Valores.size()));
                               muestra(*w_);
                           },
                           1});
        auto tecla = [this](Qt::Key k) {
            return [this, k](const std::string&) {
                lista(*w_)->setFocus();
                QTest::keyClick(lista(*w_), k);
                buscada(*w_);
            };
        };
        a.push_back(Action{"fin", {}, {}, tecla(Qt::Key_End), 1});
        a.push_back(Action{"inicio", {}, {}, tecla(Qt::Key_Home), 1});
        a.push_back(Action{"pagina", {}, {}, tecla(Qt::Key_PageDown), 3});
        a.push_back(Action{"pagina arriba", {}, {}, tecla(Qt::Key_PageUp), 1});
        a.push_back(
            Action{"pausa", {}, {}, [this](const std::string&) { w_->modelo().pausa(); }, 1});
        // The search's thread slowed, or no longer: rows it reads come after
        // the window has gone on.
        a.push_back(Action{"lento", {}, {}, [](const std::string&) { gLento = !gLento; }, 1});
        a.push_back(Action{"marca",
                           [this] { return lista(*w_)->currentIndex().isValid(); },
                           {},
                           [this](const std::string&) {
                               const QModelIndex i = lista(*w_)->currentIndex().siblingAtColumn(0);
                               const QString codigo = i.data().toString();
                               const bool antes = marcada(codigo);
                               lista(*w_)->model()->setData(i, antes ? Qt::Unchecked : Qt::Checked,
                                                            Qt::CheckStateRole);
                               propias_[codigo] = !antes;
                           },
                           3});
        a.push_back(Action{"marcar",
                           {},
                           {},
                           [this](const std::string&) {
                               QTest::mouseClick(boton(*w_, "CmdTodos"), Qt::LeftButton);
                               invertidas_ = !invertidas_;
                               for (auto& [codigo, marca] : propias_)
                                   marca = !marca;
                           },
                           1});
        a.push_back(Action{"aceptar", {}, {}, [this](const std::string&) { acepta(); }, 1});
        // Another program renames a checked row before Aceptar: the current
        // row, checked, out of the rows held ("fuera"), or a checked row not
        // held into them, next to the current one ("dentro"). The list then
        // loads again, its marks as they start.
        a.push_back(
            Action{"renombrada", [this] { return lista(*w_)->currentIndex().isValid(); },
                   [](std::mt19937& g) { return std::string(g() % 2 ? "fuera" : "dentro"); },
                   [this](const std::string& p) {
                       const QModelIndex i = lista(*w_)->currentIndex().siblingAtColumn(0);
                       const QString actual = i.data().toString();
                       QString codigo = actual;
                       QString nombre = QStringLiteral("Zz ") + actual;
                       if (p == "dentro") {
                           std::set<QString> tenidas;
                           for (int f = 0; f < w_->modelo().filas(); ++f)
                               tenidas.insert(w_->modelo().texto(f, 0));
                           for (const Fila& f : todas())
                               if (!tenidas.count(f[0]) && (codigo == actual || marcada(f[0])))
                                   codigo = f[0];
                           nombre = i.siblingAtColumn(1).data().toString();
                       } else {
                           lista(*w_)->model()->setData(i, Qt::Checked, Qt::CheckStateRole);
                           propias_[codigo] = true;
                       }
                       // The list lets go of the file first, as it does after a pause.
                       w_->modelo().pausa();
                       db.exec(QStringLiteral("UPDATE MA_CUENTAS SET DESCRIPCION = %1 "
                                              "WHERE CODIGO = %2")
                                   .arg(sqltext::literal(nombre), sqltext::literal(codigo)));
                       version_ = lector_.version();
                       todas_.clear();
                       acepta();
                       QTest::mouseClick(boton(*w_, "CmdNueva"), Qt::LeftButton);
                       buscada(*w_);
                       propias_.clear();
                       invertidas_ = false;
                       ordenDeLaVentana();
                   },
                   1});
        return a;
    }

    bool marcada(const QString& codigo) const {
        const auto p = propias_.find(codigo);
        if (p != propias_.end())
            return p->second;
        const bool porDefecto =
            std::any_of(kPorDefecto.begin(), kPorDefecto.end(), [&](const QString& d) {
                return d.compare(codigo, Qt::CaseInsensitive) == 0;
            });
        return porDefecto != invertidas_;
    }

    // L3: Aceptar returns every checked row; the window is shown again for
    // the walk to go on.
    void acepta() {
        w_->Valores.clear();
        const QStringList esperados = marcadas();
        QTest::mouseClick(boton(*w_, "CmdAceptar"), Qt::LeftButton);
        buscada(*w_);
        if (!w_->isHidden())
            walk_->fail("L3", QStringLiteral("Aceptar left the window open"));
        else if (w_->Valores != esperados)
            walk_->fail("L3", QStringLiteral("returned %1 rows, %2 checked; first apart: %3")
                                  .arg(w_->Valores.size())
                                  .arg(esperados.size())
                                  .arg(primeraDistinta(w_->Valores, esperados)));
        muestra(*w_);
    }

    // The values Aceptar returns now, in the list's order.
    QStringList marcadas() {
        QStringList r;
        for (const Fila& f : todas())
            if (marcada(f[0]))
                r << f[0];
        return r;
    }

    // The order the window shows (a sort a key dropped is not shown).
    void ordenDeLaVentana() {
        const ModeloConsulta& m = w_->modelo();
        ordenada_ = m.ordenado();
        bajando_ = ordenada_ && m.orden() == Qt::DescendingOrder;
        const int c = ordenada_ ? m.columnaOrden() : 0;
        orden_ = {{c, bajando_}};
        for (int k = 0; k < kColumnas; ++k)
            if (k != c)
                orden_.push_back({k, false});
        todas_.clear();
    }

    static QString primeraDistinta(const QStringList& a, const QStringList& b) {
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i, QStringLiteral("-")) != b.value(i, QStringLiteral("-")))
                return QStringLiteral("#%1 %2 / %3")
                    .arg(i)
                    .arg(a.value(i, QStringLiteral("-")), b.value(i, QStringLiteral("-")));
        return {};
    }

    // The whole table in the list's order, as the list shows it.
    const std::vector<Fila>& todas() {
        if (!todas_.empty())
            return todas_;
        static const char* const nombres[kColumnas] = {"CODIGO", "DESCRIPCION", "INDICE"};
        QStringList orden;
        for (const Orden& o : orden_)
            orden << QString::fromLatin1(nombres[o.columna]) +
                         (o.bajando ? QStringLiteral(" DESC") : QString());
        for (const QVariantList& r :
             lector_.rows(QStringLiteral("SELECT CODIGO, DESCRIPCION, INDICE FROM MA_CUENTAS "
                                         "ORDER BY ") +
                          orden.join(QStringLiteral(", "))))
            todas_.push_back(
                {comoSeMuestra(r[0], 0), comoSeMuestra(r[1], 1), comoSeMuestra(r[2], 2)});
        return todas_;
    }

    Fila leida(int fila) const {
        return {w_->modelo().texto(fila, 0), w_->modelo().texto(fila, 1),
                w_->modelo().texto(fila, 2)};
    }

    static QString describe(const Fila& f) {
        return u'[' + f[0] + QStringLiteral(" | ") + f[1] + QStringLiteral(" | ") + f[2] + u']';
    }

    void comprueba(const Step& s) {
        if (lector_.version() != version_)
            walk_->fail("L4", QStringLiteral("the database was written"));
        if (!walk_->notices().empty())
            walk_->fail("L4", QStringLiteral("a box: ") + walk_->notices().front().text);
        // The events the step left may have asked the search's thread for
        // more rows.
        if (!buscada(*w_)) {
            walk_->fail("L1", QStringLiteral("still searching after 20 s"));
            return;
        }
        // L1: the rows held are a run of the list's rows, each once.
        const std::vector<Fila>& t = todas();
        const int n = w_->modelo().filas();
        if (n > 0) {
            const Fila primera = leida(0);
            const auto desde = std::find(t.begin(), t.end(), primera);
            if (desde == t.end()) {
                walk_->fail("L1",
                            QStringLiteral("row %1 is no row of the table").arg(describe(primera)));
                return;
            }
            const size_t inicio = size_t(desde - t.begin());
            for (int f = 1; f < n; ++f) {
                if (inicio + size_t(f) >= t.size() || leida(f) != t[inicio + size_t(f)]) {
                    walk_->fail("L1",
                                QStringLiteral("held row %1 %2, the list's next is %3")
                                    .arg(f)
                                    .arg(describe(leida(f)), inicio + size_t(f) < t.size()
                                                                 ? describe(t[inicio + size_t(f)])
                                                                 : QStringLiteral("none")));
                    return;
                }
            }
        }
        // L2: the row a key made current.
        if (s.action != "tecla" && s.action != "palabra" && s.action != "borra" &&
            s.action != "encabezado y tecla")
            return;
        const int c = (s.action == "encabezado y tecla" ? s.param[2] : s.param[0]) - '0';
        const QString texto = combo(*w_, c)->currentText();
        if (texto.trimmed().isEmpty())
            return;
        const auto hallada = std::find_if(
            t.begin(), t.end(), [&](const Fila& f) { return empiezaCon(f[size_t(c)], texto); });
        const QModelIndex actual = lista(*w_)->currentIndex();
        const std::optional<Fila> fila =
            actual.isValid() ? std::optional<Fila>(leida(actual.row())) : std::nullopt;
        if (hallada == t.end()) {
            if (fila && empiezaCon((*fila)[size_t(c)], texto))
                walk_->fail("L2", QStringLiteral("'%1' matches no row, yet %2 is current")
                                      .arg(texto, describe(*fila)));
        } else if (!fila || *fila != *hallada) {
            walk_->fail("L2", QStringLiteral("'%1': %2 is current, the first match is %3")
                                  .arg(texto, fila ? describe(*fila) : QStringLiteral("no row"),
                                       describe(*hallada)));
        }
    }

    std::unique_ptr<Lib_FrmCons3> w_;
    std::unique_ptr<walk::Walk> walk_;
    walk::DbReader lector_;
    qint64 version_ = 0;
    std::vector<Orden> orden_;
    bool ordenada_ = false, bajando_ = false; // by a header, and which way
    std::vector<Fila> todas_;
    std::map<QString, bool> propias_; // marks by hand, by the code shown
    bool invertidas_ = false;
};

TEST_P(ListaWalkTest, EveryStepKeepsTheInvariants) {
    EXPECT_EQ(walk::runSeeds(walk::seeds(1, 12), walk::requestedSteps(60),
                             [&]() -> walk::Walk& { return empieza(); }),
              0);
}

// More walks when asked for (QUARZELO_PASEOS, paseo.h).
TEST_P(ListaWalkTest, RequestedWalks) {
    const std::vector<unsigned> seeds = walk::requestedSeeds(13);
    if (seeds.empty())
        GTEST_SKIP() << "QUARZELO_PASEOS is not set";
    EXPECT_EQ(
        walk::runSeeds(seeds, walk::requestedSteps(60), [&]() -> walk::Walk& { return empieza(); }),
        0);
}

INSTANTIATE_TEST_SUITE_P(Motores, ListaWalkTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Odbc" : "Embebido"; });
