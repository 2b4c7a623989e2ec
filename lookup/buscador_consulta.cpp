/*
 * Runs one search at a time in a worker thread, on a connection the worker owns, and hands the
 * finding back to the window's thread. busca stores a request under m_ with a fresh number in
 * actual_. The worker takes the request, runs ejecuta without holding the lock, and keeps the
 * finding only if its id still equals actual_. It then wakes espera and queues entrega, and the
 * finding is delivered through whichever of the two gets there first. Any later busca or cancela
 * changes or clears actual_, so the earlier search never answers.
 */
#include "lookup/buscador_consulta.h"

#include <chrono>
#include <climits>

BuscadorConsulta::BuscadorConsulta(QObject* parent)
    : QObject(parent), hilo_([this] { recorre(); }) {}

BuscadorConsulta::~BuscadorConsulta() {
    {
        std::lock_guard<std::mutex> l(m_);
        // Set under m_ so the wait predicate in recorre sees it and the loop breaks.
        fin_ = true;
    }
    // The statement running ends at once, and no other starts.
    cancela();
    hayPedido_.notify_all();
    hilo_.join();
}

int BuscadorConsulta::busca(Pedido pedido, Respuesta respuesta) {
    cancela();
    std::lock_guard<std::mutex> l(m_);
    // Numbers wrap from INT_MAX to 1 and skip 0, which means no search: after 2147483647 comes 1.
    ultimo_ = ultimo_ == INT_MAX ? 1 : ultimo_ + 1;
    actual_ = ultimo_;
    idPedido_ = ultimo_;
    // A request the worker has not taken yet is simply replaced.
    pedido_ = std::move(pedido);
    respuesta_ = std::move(respuesta);
    hayPedido_.notify_one();
    return ultimo_;
}

void BuscadorConsulta::prepara(const QString& conexion, const QString& base) {
    std::lock_guard<std::mutex> l(m_);
    // The request it posts carries id 0, so ejecuta only opens the connection and recorre never
    // keeps a finding for it.
    if (actual_ != 0 || pedido_)
        return;
    Pedido p;
    p.conexion = conexion;
    p.base = base;
    pedido_ = std::move(p);
    idPedido_ = 0;
    hayPedido_.notify_one();
}

void BuscadorConsulta::cancela() {
    std::lock_guard<std::mutex> l(m_);
    // With actual_ at 0, pasa stops at its next row and recorre drops whatever the worker finds.
    actual_ = 0;
    pedido_.reset();
    hallazgo_.reset();
    respuesta_ = {};
    // The connection cannot close meanwhile: the thread drops it only
    // between searches, under the same lock.
    if (enCurso_ && conexion_)
        conexion_->interrupt();
}

bool BuscadorConsulta::empieza(int id) {
    std::lock_guard<std::mutex> l(m_);
    // An id of 0 never runs a statement, and neither does a search that busca or cancela has since
    // replaced.
    if (id == 0 || id != actual_)
        return false;
    enCurso_ = id;
    // From here on cancela() interrupts the statement, whether or not it
    // has begun; a search dropped before stopped here.
    if (conexion_)
        conexion_->resume();
    return true;
}

void BuscadorConsulta::acaba() {
    std::lock_guard<std::mutex> l(m_);
    enCurso_ = 0;
}

bool BuscadorConsulta::espera(int ms) {
    {
        std::unique_lock<std::mutex> l(m_);
        hayHallazgo_.wait_for(l, std::chrono::milliseconds(ms),
                              [this] { return hallazgo_.has_value() || actual_ == 0; });
    }
    // Runs even on timeout; it delivers nothing unless a finding for the current search is
    // waiting.
    entrega();
    return !pendiente();
}

void BuscadorConsulta::entrega() {
    Respuesta respuesta;
    Hallazgo h;
    {
        std::lock_guard<std::mutex> l(m_);
        // Whichever of espera and the queued call comes second finds hallazgo_ empty, so each
        // answer is given once.
        if (!hallazgo_ || hallazgo_->id != actual_)
            return;
        h = std::move(*hallazgo_);
        hallazgo_.reset();
        actual_ = 0;
        // The callback is moved out and called after the lock is released, so it may call busca or
        // cancela without blocking on m_.
        respuesta = std::move(respuesta_);
        respuesta_ = {};
    }
    if (respuesta)
        respuesta(h.hecha, h.fila, h.tramo);
}

void BuscadorConsulta::recorre() {
    for (;;) {
        Pedido p;
        int id = 0;
        {
            std::unique_lock<std::mutex> l(m_);
            hayPedido_.wait(l, [this] { return fin_ || pedido_.has_value(); });
            if (fin_)
                break;
            p = std::move(*pedido_);
            pedido_.reset();
            id = idPedido_;
        }
        // Runs without the lock, so busca and cancela can interrupt it meanwhile.
        Hallazgo h = ejecuta(p, id);
        std::lock_guard<std::mutex> l(m_);
        if (id == 0 || id != actual_)
            continue;
        hallazgo_ = std::move(h);
        hayHallazgo_.notify_all();
        // Queued to this object's thread, which is the window's thread.
        QMetaObject::invokeMethod(
            this, [this] { entrega(); }, Qt::QueuedConnection);
    }
    // The connection closes in the thread that used it.
    ado::ConnectionPtr c;
    {
        std::lock_guard<std::mutex> l(m_);
        // c goes out of scope at the end of the function, so the connection closes here in the
        // worker.
        c = std::move(conexion_);
    }
}

BuscadorConsulta::Hallazgo BuscadorConsulta::ejecuta(const Pedido& p, int id) {
    Hallazgo h;
    h.id = id;
    try {
        if (!conexion_ || conexionDe_ != p.conexion || baseDe_ != p.base) {
            ado::ConnectionPtr vieja;
            {
                std::lock_guard<std::mutex> l(m_);
                // Taken under m_ so cancela never interrupts a connection that is being closed;
                // the closing itself happens outside the lock.
                vieja = std::move(conexion_);
            }
            vieja.reset();
            ado::ConnectionPtr c = ado::Connection::create();
            c->setDefaultDatabase(p.base);
            // If Open throws, conexion_ stays empty and the outer catch answers hecha false.
            c->Open(p.conexion, QString(), QString(), -1);
            conexionDe_ = p.conexion;
            baseDe_ = p.base;
            std::lock_guard<std::mutex> l(m_);
            conexion_ = std::move(c);
        }
        if (id == 0)
            return h;
        if (!p.recorridos.empty()) {
            // A statement that fails is left to the window, which reports it.
            bool todos = true;
            try {
                // The walk stops at the first statement not read whole: with three statements and
                // the second interrupted, the third never runs.
                for (size_t k = 0; todos && k < p.recorridos.size(); ++k)
                    todos = pasa(p.recorridos[k].sentencia, p.recorridos[k].saltadas, id,
                                 [&](std::vector<QVariant>& fila) {
                                     p.toma(k, fila);
                                     return true;
                                 });
            } catch (const ado::Exception& e) {
                todos = false;
                h.tramo.fallo = e.error();
            }
            h.hecha = todos;
            return h;
        }
        if (!p.criterio) {
            try {
                h.hecha = lee(p.sentencia, p.filasDesde, id, h.tramo.desde, &h.tramo.campos);
                if (h.hecha && p.antes && !h.tramo.desde.empty())
                    h.hecha = lee(p.antes(h.tramo.desde.front()), p.filasAntes, id, h.tramo.antes);
            } catch (...) {
                h.hecha = false;
            }
            // A partial read is discarded so the window never starts from incomplete rows.
            if (!h.hecha)
                h.tramo = Tramo();
            h.tramo.leido = h.hecha;
            return h;
        }
        try {
            h.hecha = pasa(p.sentencia, 0, id, [&](std::vector<QVariant>& fila) {
                if (!p.criterio(fila))
                    return true;
                h.fila = std::move(fila);
                return false;
            });
            // Stopped at the row found, the search was done.
            h.hecha = h.hecha || !h.fila.empty();
            if (!h.fila.empty() && p.desde && p.antes)
                h.tramo.leido = lee(p.desde(h.fila), p.filasDesde, id, h.tramo.desde) &&
                                lee(p.antes(h.fila), p.filasAntes, id, h.tramo.antes);
        } catch (...) {
            h.tramo = Tramo();
        }
    } catch (...) {
        h.hecha = false;
    }
    return h;
}

bool BuscadorConsulta::pasa(const QString& sentencia, int saltadas, int id,
                            const std::function<bool(std::vector<QVariant>& fila)>& cada,
                            std::vector<Campo>* columnas) {
    if (!empieza(id))
        return false;
    struct Acaba {
        BuscadorConsulta& b;
        ~Acaba() { b.acaba(); }
    } acaba{*this};
    ado::RecordsetPtr rs = ado::Recordset::create();
    rs->setStreaming(true);
    rs->Open(sentencia, conexion_, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (rs->State() != ado::adStateOpen)
        return false;
    const int campos = rs->fieldCount();
    for (int j = 0; columnas && j < campos; ++j) {
        const ado::Field f = rs->Fields(j);
        columnas->push_back({f.Name(), f.Type(), f.DefinedSize()});
    }
    // actual_ is checked at each row, so cancela ends the walk between rows; skipped rows are
    // still moved over one by one.
    for (int k = 0; !rs->EOF() && id == actual_; ++k, rs->MoveNext()) {
        if (k < saltadas)
            continue;
        std::vector<QVariant> fila;
        fila.reserve(size_t(campos));
        for (int j = 0; j < campos; ++j)
            fila.push_back(rs->value(j));
        if (!cada(fila))
            return false;
    }
    return id == actual_;
}

bool BuscadorConsulta::lee(const QString& sentencia, int cuantas, int id, Filas& filas,
                           std::vector<Campo>* columnas) {
    // If filas already holds cuantas rows, the first row stops the walk: with cuantas 0 and at
    // least one row, pasa returns false, yet lee returns true while the search is still current.
    bool llenas = int(filas.size()) >= cuantas;
    const bool todas = pasa(
        sentencia, 0, id,
        [&](std::vector<QVariant>& fila) {
            if (llenas)
                return false;
            filas.push_back(std::move(fila));
            llenas = int(filas.size()) >= cuantas;
            return !llenas;
        },
        columnas);
    // Stopped at the rows asked for, the read was done.
    return todas || (llenas && id == actual_);
}
