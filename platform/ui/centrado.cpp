// Windows that open centred over their owner (openCentred), frame and all,
// under any window manager.
//
// Qt knows a window's frame only once the window manager has drawn it, and
// its idea of where a window stands lags behind the window manager's; a
// window manager may also place a window its own way, or drop a move that
// comes while it frames the window. So a window is placed twice: as it is
// shown, before it is mapped, with the frame the last window of its kind got
// (a fixed-size box gets another frame than a window the user may resize);
// and once mapped, on X11, where the X server says its frame and its owner's
// are, asked of the window manager until the frame stays there. Elsewhere Qt's
// own frame is all there is to go by.

#include "platform/ui/widgets.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace ui {

namespace {

// ---- The X server's view ----------------------------------------------------------------

xcb_connection_t* conexionX() {
    auto* x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x ? x->connection() : nullptr;
}

// The frame the window manager put around the window, on the screen; none
// off X11, or while the window is not framed.
std::optional<QRect> marcoEnX(const QWidget& ventana) {
    xcb_connection_t* c = conexionX();
    if (!c || !ventana.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    auto w = xcb_window_t(ventana.winId());
    bool enmarcada = false;
    for (;;) {
        xcb_query_tree_reply_t* arbol = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!arbol)
            return std::nullopt;
        const xcb_window_t padre = arbol->parent;
        const bool raiz = padre == arbol->root || padre == XCB_NONE;
        std::free(arbol);
        if (raiz)
            break;
        w = padre;
        enmarcada = true;
    }
    if (!enmarcada)
        return std::nullopt;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g)
        return std::nullopt;
    const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return r;
}

// Asks the window manager to put the window's frame there. A move asked for
// this way (_NET_MOVERESIZE_WINDOW, as a pager asks it) is not taken for the
// program's own idea of where it stands, which a window manager may drop.
void mueveMarcoEnX(const QWidget& ventana, QPoint esquina) {
    xcb_connection_t* c = conexionX();
    if (!c)
        return;
    static const char nombre[] = "_NET_MOVERESIZE_WINDOW";
    xcb_intern_atom_reply_t* atomo =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nombre), nombre), nullptr);
    if (!atomo)
        return;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(ventana.winId());
    e.type = atomo->atom;
    std::free(atomo);
    constexpr quint32 kNorOeste = 1; // the frame's corner is the reference
    constexpr quint32 kXY = (1u << 8) | (1u << 9);
    constexpr quint32 kDesdePaginador = 2u << 12;
    e.data.data32[0] = kNorOeste | kXY | kDesdePaginador;
    e.data.data32[1] = quint32(esquina.x());
    e.data.data32[2] = quint32(esquina.y());
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, raiz,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// ---- Qt's view ---------------------------------------------------------------------------

QMargins margenesDe(const QWidget& ventana) {
    const QRect marco = ventana.frameGeometry();
    const QRect dentro = ventana.geometry();
    return {dentro.left() - marco.left(), dentro.top() - marco.top(),
            marco.right() - dentro.right(), marco.bottom() - dentro.bottom()};
}

bool enmarcada(const QWidget& ventana) {
    return ventana.frameGeometry() != ventana.geometry();
}

// A frame of that size centred on the area, whole on the screen.
QRect centrado(QSize marco, const QRect& area, const QScreen* pantalla) {
    QRect r(QPoint(), marco);
    r.moveCenter(area.center());
    if (pantalla) {
        const QRect libre = pantalla->availableGeometry();
        r.moveRight(std::min(r.right(), libre.right()));
        r.moveBottom(std::min(r.bottom(), libre.bottom()));
        r.moveLeft(std::max(r.left(), libre.left()));
        r.moveTop(std::max(r.top(), libre.top()));
    }
    return r;
}

class Centrado : public QObject {
public:
    explicit Centrado(QWidget& ventana) : QObject(&ventana), ventana_(ventana) {
        ventana.installEventFilter(this);
        asentando_.setInterval(kPasoMs);
        connect(&asentando_, &QTimer::timeout, this, [this] { asienta(); });
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != &ventana_)
            return false;
        switch (evento->type()) {
        case QEvent::Show:
            if (enShow_)
                break;
            // After the window's own show event, which may size it (a box
            // fits its text then), and before it is mapped.
            enShow_ = true;
            QCoreApplication::sendEvent(&ventana_, evento);
            enShow_ = false;
            colocaAlMostrar();
            return true;
        // The window manager frames the window without moving its inside:
        // the frame is there by its first paint or its activation.
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (!mapeada_) {
                mapeada_ = true;
                pasos_ = 0;
                quieta_ = 0;
                QTimer::singleShot(0, this, [this] { asienta(); });
            }
            break;
        case QEvent::Hide:
            asentando_.stop();
            mapeada_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr int kPasoMs = 25;
    static constexpr int kPasos = 120; // three seconds at most
    static constexpr int kQuieta = 12; // where it belongs, this many steps running

    const QWidget* duenio() const {
        return ventana_.parentWidget() ? ventana_.parentWidget()->window() : nullptr;
    }

    // The frames windows of each kind got, as the window manager draws them.
    static std::optional<QMargins>& vistos(bool fija) {
        static std::optional<QMargins> deFija, deLibre;
        return fija ? deFija : deLibre;
    }
    bool fija() const { return ventana_.minimumSize() == ventana_.maximumSize(); }

    // The window's own frame as Qt knows it; before it has one, the likeliest.
    QMargins margenes() const {
        if (enmarcada(ventana_)) {
            vistos(fija()) = margenesDe(ventana_);
            return margenesDe(ventana_);
        }
        if (const std::optional<QMargins>& visto = vistos(fija()))
            return *visto;
        if (const QWidget* d = duenio(); d && enmarcada(*d))
            return margenesDe(*d);
        return kAssumedFrame;
    }

    QRect area() const {
        if (const QWidget* d = duenio())
            return outerGeometry(*d);
        const QScreen* pantalla = ventana_.screen();
        return pantalla ? pantalla->availableGeometry() : QRect();
    }

    void colocaAlMostrar() {
        const QRect a = area();
        if (!a.isValid())
            return;
        const QMargins m = margenes();
        tamano_ = ventana_.size();
        margenes_ = m;
        const QRect marco = centrado(tamano_.grownBy(m), a, ventana_.screen());
        // The inside's place: the window manager keeps it and puts its frame
        // around it.
        const QPoint dentro = marco.topLeft() + QPoint(m.left(), m.top());
        ventana_.move(ventana_.pos() - ventana_.geometry().topLeft() + dentro);
    }

    // Once mapped: where the frame is, against where it belongs, until it is
    // there.
    void asienta() {
        if (!ventana_.isVisible() || ++pasos_ > kPasos) {
            asentando_.stop();
            return;
        }
        if (conexionX()) {
            const std::optional<QRect> marco = marcoEnX(ventana_);
            const QWidget* d = duenio();
            const std::optional<QRect> suyo = d ? marcoEnX(*d) : std::nullopt;
            if (!marco || (d && !suyo)) {
                asentando_.start();
                return;
            }
            const QRect debido = centrado(marco->size(), suyo ? *suyo : area(), ventana_.screen());
            if (marco->topLeft() != debido.topLeft()) {
                quieta_ = 0;
                mueveMarcoEnX(ventana_, debido.topLeft());
            } else if (++quieta_ >= kQuieta) {
                // Qt may still send a place it believed before the window
                // manager moved the window (with a resize): it stays there a
                // while before it is left alone.
                if (enmarcada(ventana_))
                    vistos(fija()) = margenesDe(ventana_);
                asentando_.stop();
                return;
            }
            asentando_.start();
            return;
        }
        // Qt's frame, once known, is the window manager's: placed again if
        // it is not the one the window was placed with.
        if (!enmarcada(ventana_)) {
            asentando_.start();
            return;
        }
        asentando_.stop();
        const QMargins m = margenesDe(ventana_);
        if (m == margenes_)
            return;
        margenes_ = m;
        const QRect marco = centrado(tamano_.grownBy(m), area(), ventana_.screen());
        ventana_.move(marco.topLeft());
    }

    QWidget& ventana_;
    QTimer asentando_;
    bool enShow_ = false;  // the show event goes on to the window
    bool mapeada_ = false; // shown and painted or activated
    int pasos_ = 0;
    int quieta_ = 0;
    QMargins margenes_; // the frame it was placed with
    QSize tamano_;      // as it was shown
};

} // namespace

void openCentred(QWidget& window) {
    for (QObject* hijo : window.children())
        if (dynamic_cast<Centrado*>(hijo))
            return;
    new Centrado(window);
}

} // namespace ui
