/*
 * Reads accounts for the accounts window from MA_CUENTAS and its neighbour tables through the
 * shared data object gDatos(). BuscaCuenta and the Abre functions leave an open recordset in the
 * caller's Rs. LeeCuenta turns the row such a recordset stands on into a CuentaCargada.
 * ResumeCuenta, CCostoPorDefecto and AlimentaSubdiario open their own recordset, release it
 * through interno::Cierra and return plain values, so the caller never holds their cursors.
 */
#include "accounts/core/carga.h"

#include "accounts/core/clsreglasplan.h"
#include "accounts/core/codigos.h"
#include "accounts/core/interno.h"
#include "data/db_dll.h"
#include "data/instances.h"
#include "data/pasos.h"
#include "platform/ado/engine.h"
#include "platform/sql/quoting.h"
#include "platform/vb/vb.h"
#include "platform/win/clsutilidades.h"
#include "startup/core/mod_macuentas.h"

namespace cuentas {

namespace {

using interno::Marcado;

} // namespace

// The same lookup ResumeCuenta makes, but Rs stays open on the found row so the caller can read
// it, for instance with LeeCuenta, and then close it.
bool BuscaCuenta(const QString& Codigo, ado::RecordsetPtr& Rs) {
    return gDatos().ExisteEnTabla(QStringLiteral("MA_CUENTAS"), Codigo, QStringLiteral("Codigo"),
                                  &Rs, 8, QString(), true);
}

bool DadaDeBaja(const ado::RecordsetPtr& Rs) {
    return Marcado(Rs->value(QStringLiteral("DADA_DE_BAJA")));
}

CuentaCargada LeeCuenta(const ado::RecordsetPtr& Rs) {
    // A null, closed or unpositioned recordset is refused with the ADO no-current-record error
    // before any column is read, so no partly filled CuentaCargada is ever returned.
    if (!Rs || Rs->State() != ado::adStateOpen || Rs->BOF() || Rs->EOF())
        ado::throwAdo(ado::adErrNoCurrentRecord);
    // valor hands the raw field to the flag and position readers, and texto hands over the field
    // as text through ValorCampo.
    const auto valor = [&](const char* columna) { return Rs->value(QString::fromLatin1(columna)); };
    const auto texto = [&](const char* columna) {
        return ClsUtilidades::ValorCampo(valor(columna));
    };

    CuentaCargada r;
    Cuenta& c = r.C;
    c.Codigo = Mod_Macuentas::FormateaCuenta(texto("Codigo").trimmed());
    c.Descripcion = texto("DESCRIPCION");
    c.CodigoOpcional = texto("CodigoOpcional");
    c.CuentaPrincipal = texto("CuentaPrincipal");
    c.CodTarjeta_ConcAuto = texto("CodTarjeta_ConcAuto");
    c.Titulo = Marcado(valor("TITULO"));
    // A title has no check digit: DigitoVerificador stays empty when TITULO is set, whatever dv
    // holds.
    r.DigitoVerificador = c.Titulo ? QString() : texto("dv");
    // UsaCCostos is false for a title even when its column is set.
    c.UsaCCostos = !c.Titulo && Marcado(valor("usaccostoS"));
    c.Ajuste = Marcado(valor("AJUSTE"));
    // INDICE is stored counting from 1 and held counting from 0, so a stored "3" gives Indice 2.
    // Without AJUSTE, Indice is 0 whatever is stored. ArmaSentenciaCuenta adds the 1 back.
    c.Indice = c.Ajuste ? int(vb::Val(texto("INDICE"))) - 1 : 0;
    // The code goes along because the stored codes TJ and RO each cover two positions, and the
    // configuration keys that tell them apart are keyed on the account's code.
    c.MedioDePago = PosicionMedioDePago(valor("MedioDePago"), texto("codigo"));
    // The flag counts only for the card and credit-request positions. For any other position it
    // reads false even when the column is set.
    c.NoPideDatosTarjeta =
        (c.MedioDePago == MedioTarjetas || c.MedioDePago == MedioSolicitudCredito) &&
        Marcado(valor("nopidedatostarjeta"));
    c.Bloqueo = Marcado(valor("BLOQUEO"));
    c.CajayBanco = Marcado(valor("CajayBanco"));
    r.LibroCompras = Marcado(valor("libro_iva_compras"));
    r.LibroDulvar = Marcado(valor("libro_iva_dulvar"));
    c.Bienes = Marcado(valor("BIENES"));
    c.Moneda = PosicionMoneda(valor("Moneda"));
    // This tells an empty Moneda apart from one PosicionMoneda cannot place. Both give position
    // -1, but a stored "ABC" gives -1 with MonedaGuardada true.
    r.MonedaGuardada = !texto("Moneda").trimmed().isEmpty();
    c.PideVencimiento = Marcado(valor("PideVencimiento"));
    r.DadaDeBaja = Marcado(valor("DADA_DE_BAJA"));
    const QString principal = c.CuentaPrincipal.trimmed();
    // The main account's name costs one more query, and only when CuentaPrincipal is not blank.
    if (!principal.isEmpty())
        r.DescripcionPrincipal =
            gDatos()
                .DatosTabla(QStringLiteral("ma_cuentas"), principal, QStringLiteral("Descripcion"),
                            QStringLiteral("Codigo"), 8, QString(), true, false)
                .toString();
    return r;
}

// The table pairs each column name with a member pointer. The trimmed name is compared without
// regard to case, so " descripcion" returns C.Descripcion. Flag columns and unknown names give an
// empty text.
QString TextoDeColumna(const Cuenta& C, const QString& Columna) {
    const struct {
        const char* columna;
        const QString Cuenta::*texto;
    } columnas[] = {{"Codigo", &Cuenta::Codigo},
                    {"DESCRIPCION", &Cuenta::Descripcion},
                    {"CodigoOpcional", &Cuenta::CodigoOpcional},
                    {"CuentaPrincipal", &Cuenta::CuentaPrincipal},
                    {"CodTarjeta_ConcAuto", &Cuenta::CodTarjeta_ConcAuto}};
    for (const auto& c : columnas)
        if (Columna.trimmed().compare(QLatin1String(c.columna), Qt::CaseInsensitive) == 0)
            return C.*c.texto;
    return QString();
}

// When the code is not found, every field keeps its default, so Existe false comes with DadaDeBaja
// and Titulo false and an empty Descripcion.
ResumenCuenta ResumeCuenta(const QString& Codigo) {
    ResumenCuenta r;
    ado::RecordsetPtr rs;
    r.Existe = gDatos().ExisteEnTabla(QStringLiteral("MA_CUENTAS"), Codigo,
                                      QStringLiteral("Codigo"), &rs, 8, QString(), true);
    if (r.Existe) {
        r.DadaDeBaja = Marcado(rs->value(QStringLiteral("DADA_DE_BAJA")));
        r.Titulo = Marcado(rs->value(QStringLiteral("Titulo")));
        r.Descripcion = ClsUtilidades::ValorCampo(rs->value(QStringLiteral("Descripcion")));
    }
    // Runs on both paths, found or not.
    interno::Cierra(rs);
    return r;
}

// TOP 1 with TITULO = 0 fetches at most one postable row. The window gets a dynamic,
// optimistically locked recordset on gCnn without reading the whole chart. Tabla goes into the
// statement as given.
void AbreRecordsetCuentas(const QString& Tabla, ado::RecordsetPtr& Rs) {
    DB_Dll& datos = gDatos();
    datos.AbrirRecordset(QStringLiteral("SELECT  top 1 * FROM ") + Tabla +
                             QStringLiteral(" WHERE TITULO = 0"),
                         Rs, datos.gCnn, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
}

// TOP 1 without ORDER BY gives whichever row the server returns first. An empty TA_CCOSTO, or a
// recordset that did not open, gives nullopt.
std::optional<QString> CCostoPorDefecto() {
    ado::RecordsetPtr rs = interno::Consulta(QStringLiteral("SELECT TOP 1 * FROM TA_CCOSTO"));
    std::optional<QString> codigo;
    if (rs->State() == ado::adStateOpen && !rs->EOF())
        codigo = ClsUtilidades::ValorCampo(rs->Fields(QStringLiteral("Codigo")));
    interno::Cierra(rs);
    return codigo;
}

// Only accounts that are not dropped appear, in code order.
QString SentenciaPlanilla(const QString& Tabla) {
    return QStringLiteral("SELECT CODIGO,DV,DESCRIPCION,TITULO,AJUSTE,INDICE,BLOQUEO FROM ") +
           Tabla + QStringLiteral(" WHERE (DADA_DE_BAJA = 0) ORDER BY CODIGO");
}

void AbreCuentaManual(const QString& Tabla, const QString& Codigo, ado::RecordsetPtr& Rs) {
    // What the manual shows, and no more: a column of the installation's own
    // it cannot read keeps no account's texts from it.
    gDatos().AbrirRecordset(
        QStringLiteral("SELECT CODIGO, DESCRIPCION, Manual, Manual_Haber FROM ") + Tabla +
            QStringLiteral(" WHERE CODIGO = ") + sqltext::literal(Codigo.trimmed()),
        Rs, nullptr, ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
}

// The account is only trimmed, while the codes stored for each subledger have their "-" removed
// before comparing. The open step and the scan step run under pasos::RunSteps, so an ADO failure
// in either reaches the handler below.
bool AlimentaSubdiario(const QString& QueCuenta, ClsReglasPlan& Reglas) {
    const QString cuenta = QueCuenta.trimmed();
    bool alimenta = false;
    ado::RecordsetPtr rs;
    const auto sinGuiones = [&](const char* columna) {
        return CodigoSinGuiones(ClsUtilidades::ValorCampo(rs->value(QString::fromLatin1(columna))));
    };
    pasos::RunSteps(
        {
            [&] {
                gDatos().AbrirRecordset(QStringLiteral("SELECT * FROM MA_SUBDIARIOS"), rs, nullptr,
                                        ado::adOpenStatic, ado::adLockReadOnly, -1, true);
            },
            [&] {
                // The loop stops at the first subledger that matches. Each row sets alimenta
                // afresh, so the result is true when any row matches.
                for (; !alimenta && !rs->EOF(); rs->MoveNext()) {
                    const QString sub = sinGuiones("CUENTA");
                    const QString desde = sinGuiones("CUENTA-DESDE");
                    const QString hasta = sinGuiones("CUENTA-HASTA");
                    // A subledger on a postable account matches only that code. One without a
                    // range matches every account it prefixes. One with a range compares text
                    // order inclusively: with desde "1101" and hasta "1199", cuenta "1150" passes.
                    if (Reglas.ValidaSubdiario(sub))
                        alimenta = cuenta.compare(sub, Qt::CaseInsensitive) == 0;
                    else if (desde.isEmpty())
                        alimenta = cuenta.startsWith(sub, Qt::CaseInsensitive);
                    else
                        alimenta = desde.compare(cuenta, Qt::CaseInsensitive) <= 0 &&
                                   cuenta.compare(hasta, Qt::CaseInsensitive) <= 0;
                }
            },
        },
        [&](const ado::Error& e) {
            // The operator sees the error through ReportaError, and the answer is mapped to a
            // pasos resume mode. An Exit answer makes the function answer false.
            const pasos::Resume r = pasos::ResumeFor(
                ClsUtilidades::ReportaError(e, std::nullopt, QStringLiteral("ValidaCuentaSubd")));
            if (r == pasos::Resume::Exit)
                alimenta = false;
            return r;
        },
        pasos::Trap::AllErrors);
    // Runs after the steps, whatever the scan found.
    interno::Cierra(rs);
    return alimenta;
}

} // namespace cuentas
