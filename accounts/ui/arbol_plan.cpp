/*
 * Keeps the chart as a flat vector of nodes, with the root at position 0. Each node holds its
 * parent, its row among its siblings and the positions of its children, and a hash from folded
 * code to position serves lookups by key. Armar rebuilds the whole tree inside one reset, while
 * Agrega and Quita change one branch inside insert and remove notifications. The view owns the
 * model and sizes its single column from the widest text after each of those changes. It also
 * turns a click and a typed character into the NodeClick and KeyPress signals. An index's internal
 * id is the node's position, so every model method reads its node straight from it.
 */
#include "accounts/ui/arbol_plan.h"

#include <QHeaderView>

#include "data/pasos.h"
#include "platform/win/clsutilidades.h"
#include "startup/core/cnstuffcontable.h"

#include <QKeyEvent>
#include <algorithm>
#include <array>

// Every key begins with this letter; Plegada drops as many characters as it has before a lookup.
const QString ModeloArbolPlan::kClaveRaiz = QStringLiteral("A");
const QString ModeloArbolPlan::kTextoRaiz = QStringLiteral("Plan General de Cuentas");

namespace {

using pasos::Recuadro;

// A node added by ActualizaTreeV stores this whole text with conCodigo false, so data shows it as
// given rather than putting the code before it again.
QString TextoNodo(const QString& codigo, const QString& descripcion) {
    return codigo + QStringLiteral(" - ") + descripcion;
}

} // namespace

// ---- Model -----------------------------------------------------------------------

ModeloArbolPlan::ModeloArbolPlan(QObject* parent) : QAbstractItemModel(parent) {
    beginResetModel();
    // The root's code is empty, so its hash key is the empty string and Plegada("A") finds node 0.
    nuevo(QString(), kTextoRaiz, false, -1);
    endResetModel();
}

// Trims the key, requires the leading "A" in either case, then folds the rest: " a101 " gives
// "101", while "B10" gives nothing.
std::optional<QString> ModeloArbolPlan::Plegada(const QString& clave) {
    const QString k = clave.trimmed();
    if (!k.startsWith(kClaveRaiz, Qt::CaseInsensitive))
        return std::nullopt;
    return k.mid(kClaveRaiz.size()).toCaseFolded();
}

int ModeloArbolPlan::nuevo(const QString& codigo, const QString& texto, bool conCodigo, int padre) {
    // Folding the code gives the hash key, so the root's key is the empty string.
    return nuevo(codigo, codigo.toCaseFolded(), texto, conCodigo, padre);
}

int ModeloArbolPlan::nuevo(const QString& codigo, const QString& clave, const QString& texto,
                           bool conCodigo, int padre) {
    // The position is read before the push, so it is the new node's position and the value
    // returned.
    const int n = int(nodos_.size());
    Nodo_ nodo;
    nodo.codigo = codigo;
    nodo.texto = texto;
    nodo.conCodigo = conCodigo;
    nodo.padre = padre;
    if (padre >= 0) {
        // The parent's child count before the push becomes the new node's row, which keeps rows
        // equal to positions in the parent's list.
        nodo.fila = int(nodos_[size_t(padre)].hijos.size());
        nodos_[size_t(padre)].hijos.push_back(n);
    }
    nodos_.push_back(std::move(nodo));
    // QHash::insert replaces an existing key, so callers check for the key first; otherwise the
    // key would move to the new node.
    porClave_.insert(clave, n);
    return n;
}

void ModeloArbolPlan::Vaciar() {
    Armar({});
}

void ModeloArbolPlan::Armar(const std::vector<FilaPlan>& filas) {
    beginResetModel();
    nodos_.clear();
    porClave_.clear();
    // One more slot than there are rows, for the root.
    nodos_.reserve(filas.size() + 1);
    porClave_.reserve(qsizetype(filas.size()) + 1);
    nuevo(QString(), kTextoRaiz, false, -1);
    // The nodes from the root to the one placed last; each one's code begins
    // the codes of those after it. Rows in code order keep every account that
    // begins a code on this path until that code comes.
    std::vector<int> camino{0};
    for (const FilaPlan& f : filas) {
        const QString codigo = f.Codigo.trimmed();
        // Pops the path until its top node's code is a strictly shorter prefix of this code. For
        // rows 1, 101, 10101, 102, 2 the path at 102 is root, 1, 101, 10101. The node 10101 is no
        // prefix, and 101 is not shorter, so both are popped and 102 hangs under 1; the row 2 then
        // pops back to the root.
        while (camino.size() > 1) {
            const QString& arriba = nodos_[size_t(camino.back())].codigo;
            if (codigo.size() > arriba.size() && codigo.startsWith(arriba, Qt::CaseInsensitive))
                break;
            camino.pop_back();
        }
        // The root's key stands for the empty code: an empty one is the root's.
        if (codigo.isEmpty())
            continue;
        const QString clave = codigo.toCaseFolded();
        // The path has already been trimmed for a repeated row, but only the first row with a code
        // gets a node.
        if (porClave_.contains(clave))
            continue;
        // The new node goes on the path, so later codes that begin with it hang under it.
        camino.push_back(nuevo(codigo, clave, f.Descripcion, true, camino.back()));
    }
    endResetModel();
}

ModeloArbolPlan::Alta ModeloArbolPlan::Agrega(const QString& clave, const QString& texto,
                                              const QString& clavePadre) {
    // The parent is looked up first: a missing parent reports SinPadre even when the key is
    // repeated too, and a key without the leading "A" reports ClaveRepetida.
    const std::optional<QString> codigoPadre = Plegada(clavePadre);
    const auto padre = codigoPadre ? porClave_.constFind(*codigoPadre) : porClave_.constEnd();
    if (padre == porClave_.constEnd())
        return Alta::SinPadre;
    const std::optional<QString> codigo = Plegada(clave);
    if (!codigo || porClave_.contains(*codigo))
        return Alta::ClaveRepetida;
    const int p = *padre;
    const int fila = int(nodos_[size_t(p)].hijos.size());
    // The row is the parent's current child count, so the node goes last, and the view's
    // rowsInserted handler widens the column for it.
    beginInsertRows(indice(p), fila, fila);
    // Stores the code with its case kept. With conCodigo false, the text is shown exactly as
    // given: Agrega("A10105", "10105 - Caja", "A101") adds that text as 101's last child.
    nuevo(clave.trimmed().mid(kClaveRaiz.size()), texto, false, p);
    endInsertRows();
    return Alta::Agregado;
}

void ModeloArbolPlan::olvida(int nodo) {
    // Only the keys are dropped, recursively through the subtree. The nodes stay in the vector,
    // because internal ids are positions and must not shift.
    porClave_.remove(nodos_[size_t(nodo)].codigo.toCaseFolded());
    for (int h : nodos_[size_t(nodo)].hijos)
        olvida(h);
}

void ModeloArbolPlan::Quita(const QModelIndex& nodo) {
    // An invalid index, one from another model or the root (id 0) is left alone.
    if (!nodo.isValid() || nodo.model() != this || nodo.internalId() == 0)
        return;
    const int n = int(nodo.internalId());
    const int p = nodos_[size_t(n)].padre;
    const int fila = nodos_[size_t(n)].fila;
    beginRemoveRows(indice(p), fila, fila);
    std::vector<int>& hermanos = nodos_[size_t(p)].hijos;
    hermanos.erase(hermanos.begin() + fila);
    // Later siblings move up one row, so each fila keeps matching its position in the parent's
    // list.
    for (size_t k = size_t(fila); k < hermanos.size(); ++k)
        nodos_[size_t(hermanos[k])].fila = int(k);
    olvida(n);
    endRemoveRows();
}

QModelIndex ModeloArbolPlan::Nodo(const QString& clave) const {
    const std::optional<QString> codigo = Plegada(clave);
    const auto i = codigo ? porClave_.constFind(*codigo) : porClave_.constEnd();
    return i == porClave_.constEnd() ? QModelIndex() : indice(*i);
}

int ModeloArbolPlan::AnchoMayor(const QModelIndex& desde, int sangria,
                                const std::function<int(QStringView)>& ancho) const {
    if (!desde.isValid() || desde.model() != this)
        return 0;
    const int separador = ancho(u" - ");
    int nivel = 0;
    // The depth of desde is found by walking up its parents; the root counts 0.
    for (int p = nodos_[size_t(desde.internalId())].padre; p >= 0; p = nodos_[size_t(p)].padre)
        ++nivel;
    int mayor = 0;
    // An explicit stack of node and depth replaces recursion. Collapsed nodes are measured too, so
    // expanding a node never needs a new width.
    std::vector<std::pair<int, int>> pendientes{{int(desde.internalId()), nivel}};
    while (!pendientes.empty()) {
        const auto [n, profundidad] = pendientes.back();
        pendientes.pop_back();
        const Nodo_& nodo = nodos_[size_t(n)];
        // At depth 2 with sangria 20, a description 60 wide, the code 21 wide and the separator
        // 12, the width is 40 + 60 + 21 + 12 = 133.
        int w = profundidad * sangria + ancho(nodo.texto);
        if (nodo.conCodigo)
            w += ancho(nodo.codigo) + separador;
        mayor = std::max(mayor, w);
        for (const int h : nodo.hijos)
            pendientes.emplace_back(h, profundidad + 1);
    }
    return mayor;
}

QModelIndex ModeloArbolPlan::indice(int nodo) const {
    // The index's row comes from fila, and its internal id is the node's position.
    return createIndex(nodos_[size_t(nodo)].fila, 0, quintptr(nodo));
}

QModelIndex ModeloArbolPlan::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 ? indice(0) : QModelIndex();
    const std::vector<int>& hijos = nodos_[size_t(parent.internalId())].hijos;
    return row < int(hijos.size()) ? indice(hijos[size_t(row)]) : QModelIndex();
}

QModelIndex ModeloArbolPlan::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Only the root has padre -1, and it has already been excluded above.
    return indice(nodos_[size_t(child.internalId())].padre);
}

int ModeloArbolPlan::rowCount(const QModelIndex& parent) const {
    // The invisible top level holds one row, the root.
    if (!parent.isValid())
        return 1;
    if (parent.column() != 0)
        return 0;
    return int(nodos_[size_t(parent.internalId())].hijos.size());
}

int ModeloArbolPlan::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant ModeloArbolPlan::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Nodo_& n = nodos_[size_t(index.internalId())];
    if (role == Qt::DisplayRole)
        return n.conCodigo ? TextoNodo(n.codigo, n.texto) : n.texto;
    // Gives "A" followed by the code; the root gives just "A".
    if (role == ClaveRole)
        return kClaveRaiz + n.codigo;
    return {};
}

Qt::ItemFlags ModeloArbolPlan::flags(const QModelIndex& index) const {
    // Never editable: node texts are not changed in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- View ------------------------------------------------------------------------

ArbolPlanCuentas::ArbolPlanCuentas(QWidget* parent)
    : QTreeView(parent), modelo_(new ModeloArbolPlan(this)) {
    setModel(modelo_);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Whole descriptions, however deep the node: the column is as wide as its
    // texts and the tree scrolls sideways, instead of cutting them with "...".
    setTextElideMode(Qt::ElideNone);
    // A fixed section that AjustaColumna sizes, not stretched to the viewport, so texts wider than
    // the tree scroll sideways.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    expand(modelo_->Raiz());
    // Resets and removals measure the whole tree again, because the widest node may have been
    // among the removed ones.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { AjustaColumna(); });
    connect(modelo_, &QAbstractItemModel::rowsRemoved, this, [this] { AjustaColumna(); });
    connect(modelo_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& padre, int primera, int ultima) {
                // Insertions measure only the new subtrees and only widen the column.
                for (int fila = primera; fila <= ultima; ++fila)
                    AjustaColumna(modelo_->index(fila, 0, padre), true);
            });
    // The model's own reset happened before these connections existed, so the root's width is
    // measured here.
    AjustaColumna();
    // A click on the root gives an empty code.
    connect(this, &QTreeView::clicked, this,
            [this](const QModelIndex& i) { Q_EMIT NodeClick(CodigoDeNodo(i)); });
}

void ArbolPlanCuentas::AjustaColumna(const QModelIndex& desde, bool crece) {
    QStyleOptionViewItem opcion;
    initViewItemOption(&opcion);
    const QFontMetrics fm(opcion.font);
    // Few distinct characters make the chart's texts: each is measured once,
    // and a text is as wide as its characters.
    std::vector<int> avances(0x10000, -1);
    const auto ancho = [&](QStringView texto) {
        int w = 0;
        for (const QChar c : texto) {
            int& a = avances[c.unicode()];
            if (a < 0)
                a = fm.horizontalAdvance(c);
            w += a;
        }
        return w;
    };
    // What an item adds to its text, and the root's own indentation.
    const QModelIndex raiz = modelo_->Raiz();
    // The delegate's width for the root minus its bare text width is the padding an item adds
    // around its text.
    const int margen = itemDelegate()->sizeHint(opcion, raiz).width() -
                       fm.horizontalAdvance(raiz.data().toString());
    const int sangria = indentation();
    // The extra sangria covers the indentation a decorated root gets itself. Taking the 133 above,
    // with a margin of 8 and sangria of 20, gives 161.
    const int mayor = modelo_->AnchoMayor(desde.isValid() ? desde : raiz, sangria, ancho) + margen +
                      (rootIsDecorated() ? sangria : 0);
    // With crece, the section keeps its current size when that is wider.
    header()->resizeSection(0, crece ? std::max(mayor, header()->sectionSize(0)) : mayor);
}

void ArbolPlanCuentas::changeEvent(QEvent* e) {
    // The base class runs first, so the measurement uses the new font or style.
    QTreeView::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        AjustaColumna();
}

QString ArbolPlanCuentas::CodigoDeNodo(const QModelIndex& nodo) {
    // The root's "A" and an invalid index's empty value both give an empty code.
    return nodo.data(ModeloArbolPlan::ClaveRole).toString().mid(1);
}

void ArbolPlanCuentas::Armar(const std::vector<FilaPlan>& filas) {
    modelo_->Armar(filas);
    // The root is expanded, so the first level shows, and the root is made current.
    expand(modelo_->Raiz());
    setCurrentIndex(modelo_->Raiz());
}

void ArbolPlanCuentas::ArmarTreeVAutomatico(const QString& /*Desde*/,
                                            const std::vector<FilaPlan>* Filas) {
    std::vector<FilaPlan> leidas;
    pasos::RunSteps({
                        [&] { Armar({}); },
                        [&] {
                            if (!Filas) {
                                leidas = PlanCuentas::LeePlan();
                                // Filas then points at the local rows, which live until this
                                // method returns.
                                Filas = &leidas;
                            }
                            return !Filas->empty();
                        },
                        [&] { Armar(*Filas); },
                    },
                    Recuadro(QStringLiteral("ArmarTreeVAutomatico")), pasos::Trap::AllErrors);
}

void ArbolPlanCuentas::ActualizaTreeV(const QString& Clave, const QString& Texto) {
    pasos::RunSteps({[&] {
                        using namespace CNStuffContable;
                        const std::array<int, 6> fin{gFinNivel1, gFinNivel2, gFinNivel3,
                                                     gFinNivel4, gFinNivel5, gFinNivel6};
                        const QString codigo = Clave.trimmed();
                        const int largo = int(codigo.size());
                        size_t nivel = 0;
                        // Finds the first level end the code's length does not pass. Were the ends
                        // 1, 3 and 5, the code "10105" (length 5) would stop at the third end, and
                        // its parent would be "A" plus its first 3 characters, "A101".
                        while (nivel < fin.size() && largo > fin[nivel])
                            ++nivel;
                        if (nivel == fin.size() || largo == 0)
                            return; // longer than the code structure: no title to hang it from
                        // A code within the first level end hangs straight from the root.
                        const QString padre =
                            nivel == 0 ? ModeloArbolPlan::kClaveRaiz
                                       : ModeloArbolPlan::kClaveRaiz + codigo.left(fin[nivel - 1]);
                        const QString clave = ModeloArbolPlan::kClaveRaiz + codigo;
                        // Only a node that was actually added is expanded; a repeated one or one
                        // without a parent is left as it is.
                        if (modelo_->Agrega(clave, TextoNodo(codigo, Texto), padre) ==
                            ModeloArbolPlan::Alta::Agregado)
                            expand(modelo_->Nodo(clave));
                    }},
                    Recuadro(QStringLiteral("ActualizaTreev")), pasos::Trap::AllErrors);
}

bool ArbolPlanCuentas::SeleccionaCuenta(const QString& Codigo) {
    const QModelIndex nodo = modelo_->Nodo(ModeloArbolPlan::kClaveRaiz + Codigo.trimmed());
    if (!nodo.isValid())
        return false;
    setCurrentIndex(nodo);
    scrollTo(nodo);
    return true;
}

void ArbolPlanCuentas::QuitaNodoSeleccionado() {
    // With no current node, or with the root current, Quita does nothing.
    modelo_->Quita(currentIndex());
}

void ArbolPlanCuentas::keyPressEvent(QKeyEvent* e) {
    const QString texto = e->text();
    // A single character without Ctrl or Alt, other than Tab and DEL, counts as typed. Keys with
    // no text, such as arrows, keep the tree's own handling.
    const bool caracter = texto.size() == 1 && texto.at(0) != u'\t' && texto.at(0) != QChar(127) &&
                          !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!caracter) {
        QTreeView::keyPressEvent(e);
        return;
    }
    // The character is accepted here, so it neither searches the tree nor goes to the parent
    // widget.
    e->accept();
    Q_EMIT KeyPress(texto.at(0).unicode());
}
