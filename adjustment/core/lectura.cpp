/*
 * Reads from the data what the adjustment entries need: the first open fiscal year, whether a
 * typed year exists and is open, the summary lines of a stored entry with its control row, and
 * whether a live summary control range of a subdiary covers a date. Each method reads through
 * gDatos() and closes the recordsets it opens itself. The exceptions are AbreRecordsetAsientos and
 * CargaAsiento, which leave the caller's Rs open. MotivoEjercicio reads through LecturaRetenida
 * when the caller says it runs inside a transaction.
 */
#include "adjustment/core/lectura.h"

#include "data/instances.h"
#include "data/pasos.h"
#include "entries/lbc_asiento.h"
#include "platform/sql/quoting.h"
#include "platform/vb/vb.h"
#include "platform/win/clsutilidades.h"

namespace {

// Quotes the value as an SQL literal through SQLValue with single quotes, for use inside the WHERE
// clauses below.
QString Texto(const QString& valor) {
    return gDatos().SQLValue(valor, QStringLiteral("'")).toString();
}

// True only for a non-null recordset in the open state, so EOF is never asked of one that failed
// to open.
bool Abierto(const ado::RecordsetPtr& rs) {
    return rs && rs->State() == ado::adStateOpen;
}

// An amount as the stored lines show it, to the cent; zero when the column
// holds no number.
vb::Currency Importe(const QVariant& importe) {
    if (!vb::IsNumeric(importe))
        return vb::Currency();
    // The amount goes through a two-decimal text before becoming Currency, so it keeps cents only;
    // 12.3 becomes "12.30".
    return ClsUtilidades::TextoAMoneda(vb::Format(importe, QStringLiteral("#########.00")));
}

} // namespace

// The lowest PERIODO among years with CERRADO = 0; nothing when no year is open or the read fails.
std::optional<QString> LecturaAjuste::PrimerEjercicioAbierto() {
    DB_Dll& datos = gDatos();
    ado::RecordsetPtr rs;
    datos.AbrirRecordset(
        QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE CERRADO = 0 ORDER BY PERIODO "), rs,
        nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    std::optional<QString> periodo;
    if (Abierto(rs) && !rs->EOF())
        periodo = ClsUtilidades::ValorCampo(rs->Fields(QStringLiteral("Periodo")));
    if (rs)
        datos.CierraRecordset(rs);
    return periodo;
}

// Returns an empty text when the year can be used, otherwise the message to show. Ejercicio is set
// once the text is a whole number in range, even when the year then proves missing or closed.
// Desde and Hasta are written only when the year's row is found, and become null dates where the
// column holds no date.
QString LecturaAjuste::MotivoEjercicio(const QString& Respuesta, int& Ejercicio, bool EnTransaccion,
                                       QDate* Desde, QDate* Hasta) {
    const QString texto = Respuesta.trimmed();
    const QString invalido = QStringLiteral("El número de ejercicio ingresado no es válido");
    if (!ClsUtilidades::EsNumero(texto))
        return invalido;
    const vb::Currency n = ClsUtilidades::TextoAMoneda(texto);
    // Currency keeps four implied decimals, as the division by 10000 below shows. "2023" passes
    // and gives 2023, "12.5" fails because rounding changes it, and anything below 0 or above
    // 32767 fails.
    if (n.rounded(0) != n || n < vb::Currency() || n > vb::Currency::fromRaw(32767LL * 10000))
        return invalido;
    Ejercicio = int(n.raw() / 10000);
    ado::RecordsetPtr rs;
    DB_Dll& datos = gDatos();
    const QString lectura =
        QStringLiteral("SELECT * FROM MV_EJERCICIOS WHERE PERIODO = ") + QString::number(Ejercicio);
    // Inside a transaction the row is read with row retention instead of a plain forward-only,
    // read-only recordset.
    if (EnTransaccion)
        rs = datos.LecturaRetenida(lectura, DB_Dll::Retencion::Filas);
    else
        datos.AbrirRecordset(lectura, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1,
                             true);
    QString motivo;
    if (!Abierto(rs) || rs->EOF()) {
        motivo = QStringLiteral("El ejercicio ") + QString::number(Ejercicio) +
                 QStringLiteral(" no existe");
    } else {
        const auto dia = [&rs](const char* columna, QDate* d) {
            const QVariant v = rs->value(QLatin1String(columna));
            if (d)
                *d = vb::IsDate(v) ? vb::CDate(v).date() : QDate();
        };
        dia("Fecha Desde", Desde);
        dia("Fecha Hasta", Hasta);
        const QVariant cerrado = rs->value(QStringLiteral("CERRADO"));
        // A null CERRADO counts as open.
        if (!vb::IsNull(cerrado) && vb::CBool(cerrado))
            motivo = QStringLiteral("El ejercicio ") + QString::number(Ejercicio) +
                     QStringLiteral(" está cerrado y no puede ajustarse");
    }
    if (rs)
        datos.CierraRecordset(rs);
    return motivo;
}

void LecturaAjuste::AbreRecordsetAsientos(const QString& Tabla, ado::RecordsetPtr& Rs) {
    // Errors are trapped, reported by ReportaError under "Generar", and the handler's answer
    // decides how the steps resume. The dynamic, optimistic recordset on gCnn holds at most one
    // row.
    pasos::RunSteps(
        [&](int) {
            gDatos().AbrirRecordset(QStringLiteral("SELECT top 1 * FROM ") + Tabla, Rs,
                                    gDatos().gCnn, ado::adOpenDynamic, ado::adLockOptimistic, -1,
                                    true);
            return -1;
        },
        [](const ado::Error& e) {
            return pasos::ResumeFor(
                ClsUtilidades::ReportaError(e, std::nullopt, QStringLiteral("Generar")));
        },
        0, pasos::Trap::AllErrors);
}

// Only accounts with TITULO = 0, ordered by code; the text is built once and shared.
const QString& LecturaAjuste::ConsultaCuentaRei() {
    static const QString sentencia =
        QStringLiteral("SELECT CODIGO,DESCRIPCION FROM MA_CUENTAS WHERE TITULO = 0 "
                       "ORDER BY CODIGO");
    return sentencia;
}

// Mes of 0 or less searches every month. Rows are limited to the summary register type with
// ESRESUMEN = 1, ordered by month then sequence, and only the first month found is loaded. Hallado
// stays false when nothing matches.
AsientoCargado LecturaAjuste::CargaAsiento(std::int32_t NumeroAsiento, int Mes,
                                           const QString& Ejercicio, ado::RecordsetPtr& Rs) {
    AsientoCargado a;
    DB_Dll& datos = gDatos();
    const QString numero = QString::number(NumeroAsiento);
    QString sql = QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] = ") + numero +
                  QStringLiteral(" AND PERIODO = ") + Texto(Ejercicio);
    if (Mes > 0)
        sql += QStringLiteral(" AND MES_OPERATIVO = ") + QString::number(Mes);
    sql += QStringLiteral(" AND TIPO_REG =") + Texto(Lbc_Asiento::TipoRegResumen()) +
           QStringLiteral(" AND (ESRESUMEN = 1) ORDER BY MES_OPERATIVO, SECUENCIA");
    datos.AbrirRecordset(sql, Rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (!Abierto(Rs) || Rs->EOF())
        return a;
    a.Hallado = true;
    // The same number in another month is another entry.
    const std::int64_t mes = vb::CLng(Rs->value(QStringLiteral("MES_OPERATIVO")));

    // The control row is matched by ID, year and the month of FECHA_DESDE; each of its columns is
    // kept as a name and value pair.
    ado::RecordsetPtr control;
    datos.AbrirRecordset(QStringLiteral("SELECT * FROM MV_CONTROL_AS_RES WHERE ID = ") + numero +
                             QStringLiteral(" AND PERIODO = ") + Texto(Ejercicio) +
                             QStringLiteral(" AND MONTH(FECHA_DESDE) = ") + QString::number(mes),
                         control, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (Abierto(control) && !control->EOF()) {
        for (int i = 0; i < control->fieldCount(); ++i) {
            const ado::Field f = control->Fields(i);
            a.Control.emplace_back(f.Name(), ClsUtilidades::ValorCampo(f));
        }
    }
    if (control)
        datos.CierraRecordset(control);

    a.CabImporte =
        vb::Format(Rs->value(QStringLiteral("Cabimporte")), QStringLiteral("#######0.00"));
    // Each row fills the last line and then appends an empty one. Three rows give five lines:
    // index 0 empty, 1 to 3 filled, 4 empty.
    a.Lineas.assign(2, TipoLineaAjuste());
    for (; !Rs->EOF(); Rs->MoveNext()) {
        // Stops at the first row of another month, leaving Rs positioned on it.
        if (vb::CLng(Rs->value(QStringLiteral("MES_OPERATIVO"))) != mes)
            break;
        TipoLineaAjuste& l = a.Lineas.back();
        const QString cuenta = ClsUtilidades::ValorCampo(Rs->Fields(QStringLiteral("CUENTA")));
        l.setCuenta(cuenta);
        // The description is looked up in MA_CUENTAS by CODIGO.
        l.setDescripcion(datos
                             .DatosTabla(QStringLiteral("MA_CUENTAS"), cuenta,
                                         QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"), 8)
                             .toString());
        const QString lado =
            ClsUtilidades::ValorCampo(Rs->Fields(QStringLiteral("DEBE-HABER"))).trimmed();
        const QVariant monto = Rs->value(QStringLiteral("IMPORTE"));
        // A side other than D or H leaves both Debe and Haber at their defaults.
        if (lado.compare(u"D", Qt::CaseInsensitive) == 0)
            l.Debe = Importe(monto);
        else if (lado.compare(u"H", Qt::CaseInsensitive) == 0)
            l.Haber = Importe(monto);
        l.Vencimiento = ClsUtilidades::ValorCampo(Rs->Fields(QStringLiteral("VENCIMIENTO")));
        a.Lineas.emplace_back();
    }
    return a;
}

// Compares the trimmed SUBDIARIO with the trimmed argument. Returns true at the first live row
// whose range covers Fecha, and false when none does or the read fails.
bool LecturaAjuste::BuscaControlResumen(const QDate& Fecha, const QString& Subdiario) {
    DB_Dll& datos = gDatos();
    ado::RecordsetPtr rs;
    datos.AbrirRecordset(
        QStringLiteral("SELECT * FROM MV_CONTROL_AS_RES WHERE ") +
            sqltext::equalsTrimmed(QStringLiteral("SUBDIARIO"), Texto(Subdiario.trimmed())),
        rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    if (!Abierto(rs))
        return false;
    bool existe = false;
    for (; !rs->EOF(); rs->MoveNext()) {
        const QVariant desde = rs->value(QStringLiteral("Fecha_Desde"));
        const QVariant hasta = rs->value(QStringLiteral("Fecha_Hasta"));
        const QVariant anulado = rs->value(QStringLiteral("Anulado"));
        // Missing limits cover nothing; only a false Anulado makes the row live.
        if (!vb::IsDate(desde) || !vb::IsDate(hasta) || vb::IsNull(anulado) || vb::CBool(anulado))
            continue;
        // Limits compare by calendar day, whatever time of day they carry.
        if (Fecha >= vb::CDate(desde).date() && Fecha <= vb::CDate(hasta).date()) {
            existe = true;
            break;
        }
    }
    datos.CierraRecordset(rs);
    return existe;
}
