/*
 * Keeps the cost-centre distributions of accounts: it reads them, checks them, builds the
 * statements that save or delete them, runs those statements as one transaction and then brings
 * the company's copies into line. A distribution with no business unit lives in MA_CUENTASCCOSTO,
 * with the two flags repeated on each row; a unit's lines live in MA_CUENTASCCOSTO_UNEG, and their
 * flags stay on the general rows, on a row of centre ' ' when there is no other. Percentages are
 * handled as whole units of kEscala, read from text by LeePorcentaje and written back by
 * TextoPorcentaje or NumeroPorcentaje. A save checks its lines, builds its statements, re-reads
 * what the window loaded inside the transaction (Vigente) and replicates only after the commit.
 */
#include "accountextras/core/distribucion_ccosto.h"

#include "accountextras/core/interno.h"

#include "accounts/core/interno.h"
#include "data/instances.h"
#include "data/mod_gruposemp.h"
#include "platform/sql/quoting.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/vb.h"
#include "platform/win/clsutilidades.h"
#include "startup/core/cnstuffcontable.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ccosto {

namespace {

using cuentas::interno::Cierra;
using cuentas::interno::Consulta;
using cuentas::interno::Marcado;

// So "12,5" is held as 1250000 and 100 % as 10000000.
constexpr std::int64_t kEscala = 100000; // 10^DecimalesPorcentaje
// More integer digits than this is no percentage, and cannot overflow.
constexpr int kMaxEnteros = 12;

// A stored value as units, rounded to the nearest: 33.333333 gives 3333333. A value that does not
// convert, is not finite, or is 1e12 or more in size gives 0 with ok false; below that bound,
// times kEscala, it stays within int64.
std::int64_t Unidades(const QVariant& v, bool& ok) {
    const double d = v.toDouble(&ok);
    ok = ok && std::isfinite(d) && std::fabs(d) < 1e12;
    return ok ? std::int64_t(std::llround(d * double(kEscala))) : 0;
}

QString Campo(const ado::RecordsetPtr& rs, const char* nombre) {
    return ClsUtilidades::ValorCampo(rs->value(QLatin1String(nombre)));
}

// Stored flags: Null or empty reads as set, as the suite reads them.
bool Bandera(const QVariant& v) {
    return CNStuffContable::EsVerdadero(ClsUtilidades::ValorCampo(v));
}

QString Bit(bool b) {
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// With an empty unit only the account filters, which is what the general table needs.
QString Donde(const QString& cuenta, const QString& unidad) {
    QString w = QStringLiteral(" WHERE CODIGO = ") + sqltext::literal(cuenta);
    if (!unidad.isEmpty())
        w += QStringLiteral(" AND UNEGOCIO = ") + sqltext::literal(unidad);
    return w;
}

// An empty unit chooses the general table; any other chooses the per-unit table.
QString Tabla(const QString& unidad) {
    return unidad.isEmpty() ? TablaGeneral : TablaUnidades;
}

// The centres stored for the account (and unit), as key literals.
QStringList CentrosGuardados(const QString& cuenta, const QString& unidad) {
    // Read plainly and ordered by centre; on the general table the flags-only row of centre ' ' is
    // among them, so it is replicated as well.
    QStringList centros;
    ado::RecordsetPtr rs = Consulta(QStringLiteral("SELECT CCOSTO FROM ") + Tabla(unidad) +
                                    Donde(cuenta, unidad) + QStringLiteral(" ORDER BY CCOSTO"));
    for (; !rs->EOF(); rs->MoveNext())
        centros << sqltext::literal(Campo(rs, "CCOSTO"));
    Cierra(rs);
    return centros;
}

// The copies of one distribution: deleted, then every stored row written,
// as one change that each target takes whole or not at all. A unit's change
// also touches the account's general rows (their flags, the row that keeps
// them): those are copied again the same way.
void Replica(const QString& cuenta, const QString& unidad) {
    // The list is ordered: first a Baja with no centre key, then one Alta per centre stored now.
    // It is read after the commit, so the copies get what was committed.
    const QString c = sqltext::literal(cuenta);
    const QString u = unidad.isEmpty() ? QString() : sqltext::literal(unidad);
    // The key catalogue orders the per-unit table's columns as account,
    // centre, business unit.
    std::vector<ModGruposEmp::Cambio> cambios{
        {Tabla(unidad), ModGruposEmp::Baja, {c, QString(), u}, {}}};
    for (const QString& centro : CentrosGuardados(cuenta, unidad))
        cambios.push_back({Tabla(unidad), ModGruposEmp::Alta, {c, centro, u}, {}});
    if (!unidad.isEmpty()) {
        cambios.push_back({TablaGeneral, ModGruposEmp::Baja, {c}, {}});
        for (const QString& centro : CentrosGuardados(cuenta, QString()))
            cambios.push_back({TablaGeneral, ModGruposEmp::Alta, {c, centro}, {}});
    }
    ModGruposEmp::ActualizaGEmpresas(cambios);
}

// One line or flags row as a save compares it.
QString Huella(std::initializer_list<QString> valores) {
    // The 0x1f separator keeps neighbours apart: ("A","BC") and ("AB","C") give different texts,
    // which a plain join would not.
    return QStringList(valores).join(QChar(0x1f));
}

// The flags of one general row: the first row read gives the account's.
void LeeBanderas(const ado::RecordsetPtr& rs, Distribucion& d) {
    // The flags are taken from the first row only, but every row adds its centre and flags to
    // Leida.Banderas, so a flag changed on any row fails the comparison.
    const QVariant pide = rs->value(QStringLiteral("PideConfirmacion"));
    const QVariant variable = rs->value(QStringLiteral("VariablePorUD"));
    if (d.Leida.Banderas.isEmpty()) {
        d.PideConfirmacion = Bandera(pide);
        d.VariablePorUD = Bandera(variable);
    }
    d.Leida.Banderas << Huella({Campo(rs, "CCOSTO").trimmed(),
                                cuentasadic::interno::ValorComparable(pide),
                                cuentasadic::interno::ValorComparable(variable)});
}

// How a read goes: plainly, or held until the save's commit.
using Lector = ado::RecordsetPtr (*)(const QString&);

ado::RecordsetPtr Plana(const QString& sql) {
    return Consulta(sql);
}

// A line another user adds meanwhile must not slip in either.
ado::RecordsetPtr Retenida(const QString& sql) {
    return gDatos().LecturaRetenida(sql, DB_Dll::Retencion::Rango);
}

// The stored rows of one distribution and the account's flags, without
// the centres' descriptions.
Distribucion LeeFilas(const QString& cuenta, const QString& unidad, Lector lee = Plana) {
    // Each row adds to the fingerprints, including the row that only keeps flags. A percentage
    // that converts is shown normalized (12.5 stored shows "12,5" under a decimal comma); one that
    // does not keeps its stored text. HayFilas is set only by a row with a centre.
    Distribucion d;
    ado::RecordsetPtr rs = lee(QStringLiteral("SELECT * FROM ") + Tabla(unidad) +
                               Donde(cuenta, unidad) + QStringLiteral(" ORDER BY CCOSTO"));
    for (; !rs->EOF(); rs->MoveNext()) {
        if (unidad.isEmpty())
            LeeBanderas(rs, d);
        LineaCCosto l;
        l.CCosto = Campo(rs, "CCOSTO").trimmed();
        // The row that only keeps the flags is no line.
        if (l.CCosto.isEmpty())
            continue;
        const QVariant porcentaje = rs->value(QStringLiteral("PORCENTAJE"));
        bool ok = false;
        const std::int64_t u = Unidades(porcentaje, ok);
        l.Porcentaje = ok ? TextoPorcentaje(u) : ClsUtilidades::ValorCampo(porcentaje).trimmed();
        d.Leida.Lineas << Huella({l.CCosto, cuentasadic::interno::ValorComparable(porcentaje)});
        d.HayFilas = true;
        d.Filas.push_back(l);
    }
    Cierra(rs);
    // A unit's rows carry no flags: they come from the account's general rows, read in the same
    // way (held or plain).
    if (!unidad.isEmpty()) {
        rs = lee(QStringLiteral("SELECT CCOSTO, PideConfirmacion, VariablePorUD FROM ") +
                 TablaGeneral + Donde(cuenta, QString()) + QStringLiteral(" ORDER BY CCOSTO"));
        for (; !rs->EOF(); rs->MoveNext())
            LeeBanderas(rs, d);
        Cierra(rs);
    }
    return d;
}

} // namespace

// A line counts only when its centre is not blank; blank lines are skipped by every sum, check and
// statement.
bool LineaUsada(const LineaCCosto& Linea) {
    return !ClsUtilidades::EsVacio(Linea.CCosto);
}

// A blank text is 0. One leading '-' is allowed, and one decimal mark, either the regional one or
// '.'. More than kMaxEnteros integer digits, more than DecimalesPorcentaje decimals, any other
// character, or no digit at all ("-", ",") gives nothing. Trace of "12,5": enteros 12, fraccion 5
// with one decimal, padded to 50000, which gives 1250000.
std::optional<std::int64_t> LeePorcentaje(const QString& Texto) {
    const QString t = Texto.trimmed();
    if (t.isEmpty())
        return 0;
    const QChar decimal = vb::regional().decimalSeparator;
    const bool negativo = t.startsWith(u'-');
    std::int64_t enteros = 0, fraccion = 0;
    int digitosEnteros = 0, decimales = 0;
    bool enFraccion = false;
    for (qsizetype i = negativo ? 1 : 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // isDigit also takes digits of other scripts; only ASCII ones have a value here.
        if (c.isDigit() && c.unicode() < 128) {
            const int d = c.unicode() - u'0';
            if (enFraccion) {
                if (++decimales > DecimalesPorcentaje)
                    return std::nullopt;
                fraccion = fraccion * 10 + d;
            } else {
                if (++digitosEnteros > kMaxEnteros)
                    return std::nullopt;
                enteros = enteros * 10 + d;
            }
        } else if ((c == decimal || c == u'.') && !enFraccion) {
            enFraccion = true;
        } else {
            return std::nullopt;
        }
    }
    if (digitosEnteros + decimales == 0)
        return std::nullopt;
    // Pads the decimals typed to DecimalesPorcentaje places, so "5" after the mark counts as 50000
    // units.
    for (int n = decimales; n < DecimalesPorcentaje; ++n)
        fraccion *= 10;
    const std::int64_t u = enteros * kEscala + fraccion;
    return negativo ? -u : u;
}

namespace {

// The integer part, then the fraction padded to DecimalesPorcentaje digits with trailing zeros
// dropped; the mark appears only when some fraction is left. 1250000 gives "12" and "50000", then
// "5", so "12,5"; 10000000 gives "100".
QString Texto(std::int64_t unidades, QChar separador) {
    const std::int64_t absoluto = unidades < 0 ? -unidades : unidades;
    QString t = QString::number(absoluto / kEscala);
    QString fraccion =
        QStringLiteral("%1").arg(absoluto % kEscala, DecimalesPorcentaje, 10, QLatin1Char('0'));
    while (fraccion.endsWith(u'0'))
        fraccion.chop(1);
    if (!fraccion.isEmpty())
        t += separador + fraccion;
    return unidades < 0 ? u'-' + t : t;
}

} // namespace

// With the regional mark, for the grid.
QString TextoPorcentaje(std::int64_t Unidades) {
    return Texto(Unidades, vb::regional().decimalSeparator);
}

// Always with '.', as the statements write it.
QString NumeroPorcentaje(std::int64_t Unidades) {
    return Texto(Unidades, u'.');
}

// Only used lines from index 1 on; a percentage that does not read counts as 0.
std::int64_t SumaPorcentajes(const Lineas& L) {
    std::int64_t suma = 0;
    for (size_t n = 1; n < L.size(); ++n)
        if (LineaUsada(L[n]))
            suma += LeePorcentaje(L[n].Porcentaje).value_or(0);
    return suma;
}

// Each line's description comes from TA_CCOSTO, one lookup per line, from index 1 on.
Distribucion LeeDistribucion(const QString& Cuenta, const QString& Unidad) {
    Distribucion d = LeeFilas(Cuenta.trimmed(), Unidad);
    for (size_t n = 1; n < d.Filas.size(); ++n)
        d.Filas[n].Descripcion =
            ClsUtilidades::ValorCampo(
                gDatos().DatosTabla(QStringLiteral("TA_CCOSTO"), d.Filas[n].CCosto,
                                    QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"), 8,
                                    QString(), true, false))
                .trimmed();
    return d;
}

// Held read: what is compared stays as read until the commit.
Guardada LeeGuardada(const QString& Cuenta, const QString& Unidad) {
    return LeeFilas(Cuenta.trimmed(), Unidad, Retenida).Leida;
}

// A blank value passes with both outputs empty. Otherwise the centre is matched by its trimmed
// code, and refusals come in this order: unknown, a title centre, then a centre on another line
// (compared case-insensitively, line Fila left out).
QString ValidaCentro(const Lineas& L, int Fila, const QString& Valor, QString& Codigo,
                     QString& Descripcion) {
    Codigo.clear();
    Descripcion.clear();
    const QString v = Valor.trimmed();
    if (v.isEmpty())
        return QString();
    ado::RecordsetPtr rs =
        Consulta(QStringLiteral("SELECT TOP 1 CODIGO, DESCRIPCION, TITULO FROM TA_CCOSTO WHERE "
                                "LTRIM(RTRIM(CODIGO)) = ") +
                 sqltext::literal(v));
    const bool existe = !rs->EOF();
    bool titulo = false;
    if (existe) {
        Codigo = Campo(rs, "CODIGO").trimmed();
        Descripcion = Campo(rs, "DESCRIPCION").trimmed();
        titulo = Marcado(rs->value(QStringLiteral("TITULO")));
    }
    Cierra(rs);
    if (!existe)
        return MsgCentroInexistente;
    if (titulo)
        return MsgCentroTitulo;
    for (int n = 0; n < int(L.size()); ++n)
        if (n != Fila && L[size_t(n)].CCosto.trimmed().compare(v, Qt::CaseInsensitive) == 0)
            return MsgCentroRepetido;
    return QString();
}

// Accepts 0 to 100 inclusive; "100,5" is 10050000 units and is refused, as is a text that does not
// read.
QString ValidaPorcentaje(const QString& Valor) {
    const std::optional<std::int64_t> v = LeePorcentaje(Valor);
    return !v || *v < 0 || *v > 100 * kEscala ? MsgRangoPorcentaje : QString();
}

// Checks only that the sum lies between 0 and 100 %; it does not ask for exactly 100.
bool VerificarSumaPorcentajes(const Lineas& L, QString& Mensaje) {
    const std::int64_t suma = SumaPorcentajes(L);
    if (suma < 0 || suma > 100 * kEscala) {
        Mensaje = MsgSumaPorcentajes;
        return false;
    }
    return true;
}

// With Completa and at least one used line the sum must be exactly 100 %: lines of 60 and 30 give
// 9000000 and are refused. The L.empty() guard keeps begin()+1 off an empty vector.
QString VerificaSumaTotal(const Lineas& L, bool Completa) {
    const std::int64_t suma = SumaPorcentajes(L);
    if (suma < 0 || suma > 100 * kEscala)
        return MsgSumaTotal;
    const bool conLineas = std::any_of(L.begin() + (L.empty() ? 0 : 1), L.end(), LineaUsada);
    return Completa && conLineas && suma != 100 * kEscala ? MsgSumaIncompleta : QString();
}

// The first used line with a fault is refused, at column 1 for its centre or 3 for its percentage;
// the sum's refusals point at row 1, column 3. Each used line costs one read of TA_CCOSTO.
std::optional<Rechazo> VerificaLineas(const Lineas& L, bool Completa) {
    for (int n = 1; n < int(L.size()); ++n) {
        const LineaCCosto& l = L[size_t(n)];
        if (!LineaUsada(l))
            continue;
        QString codigo, descripcion;
        // A repeated centre is refused where it comes again.
        const Lineas hastaAqui(L.begin(), L.begin() + n + 1);
        QString m = ValidaCentro(hastaAqui, n, l.CCosto, codigo, descripcion);
        if (!m.isEmpty())
            return Rechazo{n, 1, m};
        m = ValidaPorcentaje(l.Porcentaje);
        if (!m.isEmpty())
            return Rechazo{n, 3, m};
    }
    // The total refused while typing is refused here with the same text.
    if (QString m; !VerificarSumaPorcentajes(L, m))
        return Rechazo{1, 3, m};
    if (const QString m = VerificaSumaTotal(L, Completa); !m.isEmpty())
        return Rechazo{1, 3, m};
    return std::nullopt;
}

namespace {

// lee is Plana for the window and Retenida inside a save. Refusals come in this order: blank code,
// no such account, a title account.
QString ValidaCuenta(const QString& Codigo, QString& Descripcion, Lector lee) {
    Descripcion.clear();
    const QString v = Codigo.trimmed();
    if (v.isEmpty())
        return MsgSinCuenta;
    // By the key as it stands, the literal trimmed: the collation ignores
    // trailing blanks, and a held read then holds only that row.
    ado::RecordsetPtr rs =
        lee(QStringLiteral("SELECT TOP 1 DESCRIPCION, TITULO FROM MA_CUENTAS WHERE CODIGO = ") +
            sqltext::literal(v));
    const bool existe = !rs->EOF();
    bool titulo = false;
    if (existe) {
        Descripcion = Campo(rs, "DESCRIPCION");
        titulo = Marcado(rs->value(QStringLiteral("TITULO")));
    }
    Cierra(rs);
    if (!existe)
        return MsgCuentaInexistente;
    if (titulo)
        return MsgCuentaTitulo;
    return QString();
}

} // namespace

QString ValidaCuenta(const QString& Codigo, QString& Descripcion) {
    return ValidaCuenta(Codigo, Descripcion, Plana);
}

// True when any movement of the account, compared trimmed, has an Importe.
bool TieneMov(const QString& Cuenta) {
    return cuentas::interno::HayFila(
        QStringLiteral("SELECT TOP 1 CUENTA FROM MV_ASIENTOSCCOSTO WHERE LTRIM(RTRIM(CUENTA)) = ") +
        sqltext::literal(Cuenta.trimmed()) + QStringLiteral(" AND Importe IS NOT NULL"));
}

namespace {

// All rows of the account, or of the account and unit, in the table that the unit chooses.
QString BorraFilas(const QString& cuenta, const QString& unidad) {
    return QStringLiteral("DELETE FROM ") + Tabla(unidad) + Donde(cuenta, unidad);
}

// An account with unit lines and no general row keeps its flags on a row
// of no cost centre.
QString FilaDeBanderas(const QString& cuenta, const Grabacion& G) {
    // INSERT ... SELECT grouped by CODIGO: at most one row, and only when the account has unit
    // rows and no general row at all. The row has centre ' ' and percentage 0.
    return QStringLiteral("INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, "
                          "FECHAHORA_MODIFICACION, PideConfirmacion, VariablePorUD) SELECT CODIGO, "
                          "' ', 0, ") +
           ClsUtilidades::FechaHoraParaSQL(G.Ahora) + u',' + Bit(G.PideConfirmacion) + u',' +
           Bit(G.VariablePorUD) + QStringLiteral(" FROM MA_CUENTASCCOSTO_UNEG") +
           Donde(cuenta, QString()) +
           QStringLiteral(" AND NOT EXISTS (SELECT CODIGO FROM MA_CUENTASCCOSTO") +
           Donde(cuenta, QString()) + QStringLiteral(") GROUP BY CODIGO");
}

// That row goes with the account's last unit line: left behind, it would
// keep the account among those with a distribution.
QString SinFilaDeBanderas(const QString& cuenta) {
    // Removes the ' ' row only when no unit row of the account remains.
    return BorraFilas(cuenta, QString()) +
           QStringLiteral(" AND CCOSTO = ' ' AND NOT EXISTS (SELECT CODIGO FROM "
                          "MA_CUENTASCCOSTO_UNEG") +
           Donde(cuenta, QString()) + u')';
}

} // namespace

// The delete comes first, then one insert per used line, so the lines stored are exactly those
// typed. A unit's save also sets the flags on every general row. A general save with lines ends
// there. Otherwise the flags row is added if it is needed, and after a unit save left with no
// lines the ' ' row goes once no unit keeps lines. Trace for an account whose only unit A is saved
// empty: A's rows are deleted, the flags row is not inserted, and the ' ' row is deleted.
QStringList SentenciasGrabacion(const Grabacion& G) {
    const QString cuenta = G.Cuenta.trimmed();
    QStringList s{BorraFilas(cuenta, G.Unidad)};
    const QString c = sqltext::literal(cuenta);
    for (size_t n = 1; n < G.Filas.size(); ++n) {
        const LineaCCosto& l = G.Filas[n];
        if (!LineaUsada(l))
            continue;
        const QString centro = sqltext::literal(l.CCosto.trimmed());
        const QString porcentaje = NumeroPorcentaje(LeePorcentaje(l.Porcentaje).value_or(0));
        if (G.Unidad.isEmpty())
            s << QStringLiteral("INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE, "
                                "FECHAHORA_MODIFICACION, PideConfirmacion, VariablePorUD) "
                                "VALUES (") +
                     c + u',' + centro + u',' + porcentaje + u',' +
                     ClsUtilidades::FechaHoraParaSQL(G.Ahora) + u',' + Bit(G.PideConfirmacion) +
                     u',' + Bit(G.VariablePorUD) + u')';
        else
            s << QStringLiteral("INSERT INTO MA_CUENTASCCOSTO_UNEG (CODIGO, UNEGOCIO, CCOSTO, "
                                "PORCENTAJE) VALUES (") +
                     c + u',' + sqltext::literal(G.Unidad) + u',' + centro + u',' + porcentaje +
                     u')';
    }
    if (!G.Unidad.isEmpty())
        s << QStringLiteral("UPDATE MA_CUENTASCCOSTO SET PideConfirmacion = ") +
                 Bit(G.PideConfirmacion) + QStringLiteral(", VariablePorUD = ") +
                 Bit(G.VariablePorUD) + Donde(cuenta, QString());
    const bool conLineas = std::any_of(G.Filas.begin() + 1, G.Filas.end(), LineaUsada);
    if (G.Unidad.isEmpty() && conLineas)
        return s;
    s << FilaDeBanderas(cuenta, G);
    if (!G.Unidad.isEmpty() && !conLineas)
        s << SinFilaDeBanderas(cuenta);
    return s;
}

// Deleting the general rows re-creates the flags row when units still hold lines; deleting a
// unit's rows drops it when none do.
QStringList SentenciasBaja(const Grabacion& G) {
    const QString cuenta = G.Cuenta.trimmed();
    return {BorraFilas(cuenta, G.Unidad),
            G.Unidad.isEmpty() ? FilaDeBanderas(cuenta, G) : SinFilaDeBanderas(cuenta)};
}

namespace {

const QString kRutina = QStringLiteral("Actualizar_Datos");

// Read inside the transaction, before anything is written: the account of
// a save must still take a distribution, and what the window loaded must
// still be stored. Hecho when the change may go on.
Resultado Vigente(const Grabacion& G, bool Graba) {
    // Only a save checks the account, by a held read of its row; both a save and a delete compare
    // the held re-read with Cargada when there is one.
    Resultado r;
    QString descripcion;
    if (Graba)
        r.Mensaje = ValidaCuenta(G.Cuenta, descripcion, Retenida);
    if (!r.Mensaje.isEmpty()) {
        r.Titulo = TituloAviso;
        r.Botones = vb::vbExclamation + vb::vbOKOnly;
    } else if (G.Cargada && LeeGuardada(G.Cuenta, G.Unidad) != *G.Cargada) {
        r.Mensaje = MsgDistribucionCambiada;
        r.Titulo = TituloCambio;
        r.Botones = vb::vbInformation + vb::vbOKOnly;
    } else {
        return Resultado::Hecho();
    }
    r.estado = Resultado::Estado::Rechazado;
    return r;
}

// The statements as one transaction, after Vigente; a refusal comes back in r.
bool Ejecuta(const QStringList& sentencias, const Grabacion& G, bool Graba, Resultado& r) {
    // When the callback never runs, vigencia stays empty and r is left as the caller passed it.
    std::optional<Resultado> vigencia;
    CNStuffContable::OpcionesTransaccion o;
    o.AlComenzar = [&] {
        vigencia = Vigente(G, Graba);
        return vigencia->hecho();
    };
    bool error = false;
    std::int32_t nativo = 0;
    CNStuffContable::EjecutaTransaccion(sentencias, error, nativo, o);
    if (vigencia && vigencia->rechazado())
        r = *vigencia;
    return !error;
}

// The save is committed: a copy that could not be brought into line is the
// replication's to tell, and the save stays done.
void ReplicaTrasGrabar(const std::function<void()>& replica) {
    // Errors of the replication go to their own box; whatever happens there, the caller still
    // returns Hecho.
    pasos::RunSteps({replica}, pasos::Recuadro(QStringLiteral("ActualizaGEmpresas")),
                    pasos::Trap::AllErrors);
}

} // namespace

// The check of the lines asks for exactly 100 % only when PideConfirmacion is set. Rechazo's
// column 1 maps to CCOSTO and any other to PORCENTAJE, and its row goes to Fila.
Resultado GrabaDistribucion(const Grabacion& G) {
    Resultado r;
    QStringList sentencias;
    const bool armada = pasos::RunSteps(
        {
            [&] {
                const std::optional<Rechazo> rechazo = VerificaLineas(G.Filas, G.PideConfirmacion);
                if (!rechazo)
                    return true;
                r.estado = Resultado::Estado::Rechazado;
                r.Mensaje = rechazo->Mensaje;
                r.Titulo = TituloAviso;
                r.Botones = vb::vbExclamation + vb::vbOKOnly;
                r.Campo =
                    rechazo->Columna == 1 ? QStringLiteral("CCOSTO") : QStringLiteral("PORCENTAJE");
                r.Fila = rechazo->Fila;
                return false;
            },
            [&] { sentencias = SentenciasGrabacion(G); },
        },
        cuentasadic::interno::RecuadroGrabacion(kRutina), pasos::Trap::AllErrors);
    if (!armada || r.rechazado() || !Ejecuta(sentencias, G, true, r))
        return r;
    const QString cuenta = G.Cuenta.trimmed();
    ReplicaTrasGrabar([&] { Replica(cuenta, G.Unidad); });
    return Resultado::Hecho();
}

// No line is checked: only what the window loaded is compared, and the account itself is not.
Resultado BorraDistribucion(const Grabacion& G) {
    Resultado r;
    if (!Ejecuta(SentenciasBaja(G), G, false, r))
        return r;
    ReplicaTrasGrabar([&] { Replica(G.Cuenta.trimmed(), G.Unidad); });
    return Resultado::Hecho();
}

// Also stops when the recordset did not open.
std::vector<Elemento> UnidadesNegocio() {
    std::vector<Elemento> unidades;
    ado::RecordsetPtr rs =
        Consulta(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO ORDER BY CODIGO"));
    // A read the data object refused was told there.
    for (; rs->State() == ado::adStateOpen && !rs->EOF(); rs->MoveNext())
        unidades.push_back({Campo(rs, "Codigo"), Campo(rs, "Descripcion")});
    Cierra(rs);
    return unidades;
}

// Each account with any general row, once, the flags-only row included; accounts with only unit
// rows are not listed.
std::vector<Elemento> CuentasAsignadas() {
    std::vector<Elemento> cuentas;
    ado::RecordsetPtr rs = Consulta(QStringLiteral(
        "SELECT MA_CUENTASCCOSTO.CODIGO,DESCRIPCION FROM MA_CUENTASCCOSTO INNER JOIN MA_CUENTAS "
        "ON MA_CUENTASCCOSTO.CODIGO = MA_CUENTAS.CODIGO GROUP BY MA_CUENTASCCOSTO.CODIGO "
        ",DESCRIPCION"));
    // A read the data object refused was told there.
    for (; rs->State() == ado::adStateOpen && !rs->EOF(); rs->MoveNext())
        cuentas.push_back({Campo(rs, "CODIGO"), Campo(rs, "DESCRIPCION")});
    Cierra(rs);
    return cuentas;
}

// Joins on trimmed codes and reads only the general table; unit lines are not in the sheet.
QString SentenciaPlanilla() {
    return QStringLiteral(
        "SELECT MA_CUENTASCCOSTO.CODIGO,MA_CUENTAS.DESCRIPCION ,MA_CUENTASCCOSTO.CCOSTO AS [C "
        "COSTOS],TA_CCOSTO.DESCRIPCION, MA_CUENTASCCOSTO.PORCENTAJE FROM "
        "MA_CUENTAS,MA_CUENTASCCOSTO,TA_CCOSTO WHERE LTRIM(RTRIM(MA_CUENTASCCOSTO.CODIGO)) = "
        "LTRIM(RTRIM(MA_CUENTAS.CODIGO)) AND LTRIM(RTRIM(TA_CCOSTO.CODIGO)) = "
        "LTRIM(RTRIM(MA_CUENTASCCOSTO.CCOSTO))");
}

QString ConsultaCentros() {
    return QStringLiteral("SELECT Codigo, DESCRIPCION FROM Ta_Ccosto ORDER BY Codigo");
}

} // namespace ccosto
