/*
 * Holds the checks ClsReglasPlan makes on account codes and the two rebuilds kept beside the
 * chart, together with the cuentas query builders and the hierarchy computation they use. Codes
 * are judged through Limpio, so "1-01-003" and "101003" count as the same code, and the length
 * checks ask NivelesPlan::Lee() anew on each call. Existence questions are built as SELECT TOP 1
 * queries and answered by HayFila. ActualizaJerarquias reads the active chart, derives its rows
 * with JerarquiaPlan and replaces MA_CUENTAS_JERARQUIAS in one transaction.
 */
#include "accounts/core/clsreglasplan.h"

#include "accounts/core/interno.h"
#include "accounts/core/mensajes.h"
#include "accounts/core/niveles.h"
#include "data/db_dll.h"
#include "data/instances.h"
#include "entries/lbc_asiento.h"
#include "platform/sql/quoting.h"
#include "platform/win/clsutilidades.h"
#include "startup/core/cnstuffcontable.h"

#include <QSet>

namespace {

using cuentas::NivelesPlan;
using cuentas::interno::HayFila;

// The code as judged: trimmed, without the level separators.
QString Limpio(const QString& Codigo) {
    return ClsUtilidades::LimpiaTexto(Codigo.trimmed(), QStringLiteral("-")).trimmed();
}

} // namespace

void ClsReglasPlan::LlenaArbolPlan(
    const std::function<void(const QString& Codigo, const QString& Descripcion)>& Agrega) {
    ado::RecordsetPtr rs = cuentas::interno::Consulta(
        QStringLiteral("SELECT CODIGO, DESCRIPCION FROM MA_CUENTAS WHERE ISNULL(DADA_DE_BAJA, 0) = "
                       "0 ORDER BY CODIGO"));
    std::vector<std::pair<QString, QString>> filas;
    for (; !rs->EOF(); rs->MoveNext())
        filas.emplace_back(ClsUtilidades::ValorCampo(rs->value(0)),
                           ClsUtilidades::ValorCampo(rs->value(1)));
    // Released before the caller's tree is touched.
    cuentas::interno::Cierra(rs);
    for (const auto& [codigo, descripcion] : filas)
        Agrega(codigo, descripcion);
}

std::int16_t ClsReglasPlan::DigitoVerificador(const QString& Codigo) {
    // The digit is computed on the cleaned code, so "1-01" and "101" get the same digit.
    return Lbc_Asiento::CalculoDV(Limpio(Codigo));
}

bool ClsReglasPlan::TieneMovimientos(const QString& Codigo) {
    return HayFila(cuentas::LecturaMovimientos(Codigo));
}

bool ClsReglasPlan::ValidaCodigoImputable(const QString& Codigo, QString& Mensaje) {
    if (ValidaCantidadDigitos(Codigo))
        return true;
    Mensaje = cuentas::MsgCantidadDigitos;
    return false;
}

bool ClsReglasPlan::ValidaCodigoTitulo(const QString& Codigo, QString& Mensaje) {
    // Only a positive width for the level that follows the cleaned code's length accepts the code
    // as a title.
    if (NivelesPlan::Lee().AnchoNivelSiguiente(int(Limpio(Codigo).size())) > 0)
        return true;
    Mensaje = cuentas::MsgNoPuedeSerTitulo;
    return false;
}

bool ClsReglasPlan::ValidaCantidadDigitos(const QString& Codigo) {
    return NivelesPlan::Lee().EsFinDeNivel(int(Limpio(Codigo).size()));
}

bool ClsReglasPlan::TieneSubcuentas(const QString& Codigo) {
    const QString lectura = cuentas::LecturaSubcuentas(Codigo);
    // A blank code gives an empty query and answers false without touching the database.
    return !lectura.isEmpty() && HayFila(lectura);
}

bool ClsReglasPlan::ValidaSubdiario(const QString& Codigo) {
    const QString codigo = Limpio(Codigo);
    // A blank code answers false without a query.
    if (codigo.isEmpty())
        return false;
    // Only a row with exactly the cleaned code passes, and only when it is not a title. ISNULL
    // counts a null TITULO as not a title.
    return HayFila(QStringLiteral("SELECT TOP 1 CODIGO FROM MA_CUENTAS WHERE CODIGO = ") +
                   sqltext::literal(codigo) + QStringLiteral(" AND ISNULL(TITULO, 0) = 0"));
}

void ClsReglasPlan::ActualizaJerarquias() {
    std::vector<cuentas::CuentaPlan> plan;
    ado::RecordsetPtr rs = cuentas::interno::Consulta(
        QStringLiteral("SELECT CODIGO, TITULO FROM MA_CUENTAS WHERE ISNULL(DADA_DE_BAJA, 0) = 0 "
                       "ORDER BY CODIGO"));
    // Codes are trimmed here, and the rows keep the query's code order, which is the order
    // JerarquiaPlan returns them in.
    while (!rs->EOF()) {
        plan.push_back({ClsUtilidades::ValorCampo(rs->value(0)).trimmed(),
                        cuentas::interno::Marcado(rs->value(1))});
        rs->MoveNext();
    }
    cuentas::interno::Cierra(rs);

    CNStuffContable::SentenciaRepetida altas{
        QStringLiteral(
            "INSERT INTO MA_CUENTAS_JERARQUIAS (CODIGO, NIVEL, CODIGO_PADRE) VALUES (?, ?, ?)"),
        {}};
    // A level of 0 and an empty parent become NULL parameters, not 0 or ''.
    for (const cuentas::FilaJerarquia& f : cuentas::JerarquiaPlan(plan, NivelesPlan::Lee()))
        altas.Filas.push_back({f.Codigo, f.Nivel > 0 ? QVariant(f.Nivel) : QVariant(),
                               f.Padre.isEmpty() ? QVariant() : QVariant(f.Padre)});
    bool error = false;
    std::int32_t nativo = 0;
    // The DELETE runs before the repeated INSERT, inside the same transaction, so the table is
    // never left half rebuilt.
    CNStuffContable::EjecutaTransaccion({QStringLiteral("DELETE FROM MA_CUENTAS_JERARQUIAS")},
                                        error, nativo, false, {}, {altas});
}

void ClsReglasPlan::ActualizaCashFlow(const QString& Codigo) {
    // The code is quoted once and used twice. The NOT EXISTS test trims the stored CUENTA, so
    // calling this twice, or against a padded stored value, still leaves one line.
    const QString codigo = sqltext::literal(Limpio(Codigo));
    long afectados = 0;
    gDatos().EjecutaConsultaSQL(
        QStringLiteral("INSERT INTO [MA_CASH-DETALLE] (CUENTA) SELECT ") + codigo +
            QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM [MA_CASH-DETALLE] WHERE "
                           "LTRIM(RTRIM(CUENTA)) = ") +
            codigo + u')',
        afectados);
}

namespace cuentas {

// Both read the real tables whatever the user may see: a posting or an
// account hidden from this user still belongs to the books.
QString LecturaMovimientos(const QString& Codigo) {
    return QStringLiteral("SELECT TOP 1 CUENTA FROM @Admin_MV_ASIENTOS WHERE CUENTA = ") +
           sqltext::literal(Limpio(Codigo));
}

// The longer codes that begin with it: both bounds on the key, so that the
// index finds them and a held read holds only that range.
QString LecturaSubcuentas(const QString& Codigo) {
    // A blank code gives an empty text, which TieneSubcuentas takes as no subaccounts.
    const QString codigo = Limpio(Codigo);
    if (codigo.isEmpty())
        return QString();
    // The lower bound excludes the code itself: for "1101", the row "1101" is skipped and "110101"
    // is found.
    return QStringLiteral("SELECT TOP 1 CODIGO FROM @Admin_MA_CUENTAS WHERE CODIGO LIKE ") +
           sqltext::likeStarting(codigo) + QStringLiteral(" AND CODIGO > ") +
           sqltext::literal(codigo);
}

std::vector<FilaJerarquia> JerarquiaPlan(const std::vector<CuentaPlan>& Cuentas,
                                         const NivelesPlan& Niveles) {
    // Titles are trimmed and put in upper case so that parents are found without regard to case.
    QSet<QString> titulos;
    for (const CuentaPlan& c : Cuentas)
        if (c.Titulo)
            titulos.insert(c.Codigo.trimmed().toUpper());
    std::vector<FilaJerarquia> filas;
    for (const CuentaPlan& c : Cuentas) {
        FilaJerarquia f{c.Codigo.trimmed(), Niveles.Nivel(int(c.Codigo.trimmed().size())), {}};
        // Level ends are tried from the deepest down, so the first title that matches is the
        // longest prefix. With level ends 1, 3, 5 and titles "1" and "101", code "10102" skips 5
        // (not a proper prefix) and takes "101". Levels with no digits are skipped.
        for (int i = 5; i >= 0 && f.Padre.isEmpty(); --i) {
            const int fin = Niveles.Fines[size_t(i)];
            if (Niveles.Digitos[size_t(i)] > 0 && fin < f.Codigo.size() &&
                titulos.contains(f.Codigo.left(fin).toUpper()))
                f.Padre = f.Codigo.left(fin);
        }
        filas.push_back(f);
    }
    return filas;
}

} // namespace cuentas
