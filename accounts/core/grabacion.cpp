#include "accounts/core/grabacion.h"

#include "accounts/core/clsreglasplan.h"
#include "accounts/core/codigos.h"
#include "accounts/core/interno.h"
#include "accounts/core/mensajes.h"
#include "accounts/core/niveles.h"
#include "accounts/core/satelites.h"
#include "data/db_dll.h"
#include "data/instances.h"
#include "data/mod_gruposemp.h"
#include "data/pasos.h"
#include "platform/sql/quoting.h"
#include "platform/vb/msgbox.h"
#include "platform/win/clsutilidades.h"
#include "startup/core/cnstuffcontable.h"

#include <array>
#include <functional>

namespace cuentas {

namespace {

using Estado = Desenlace::Estado;

const QString kRutina = QStringLiteral("ActualizarDatos");

Desenlace Rechazo(const QString& Mensaje, int Estilo, const QString& Titulo = QString(),
                  const QString& Campo = QString()) {
    return {Estado::Rechazado, Mensaje, Estilo, Titulo, Campo, std::nullopt};
}

QString Auditoria(const QString& Codigo, const QString& CodigoMostrado, bool Nueva, bool Baja) {
    return CNStuffContable::SentenciaAccionComprobante(QString(), QString(), QStringLiteral("0"),
                                                       Nueva, !Nueva && !Baja,
                                                       Codigo + u' ' + CodigoMostrado, Baja);
}

ModGruposEmp::Cambio CopiaCuenta(const QString& Codigo) {
    return {
        QStringLiteral("@ADMIN_MA_CUENTAS"), ModGruposEmp::Alta, {sqltext::literal(Codigo)}, {}};
}

// The account and the rights it was given, one change for each target.
void ReplicaCuenta(const QString& Codigo, const QStringList& Grupos = {}) {
    std::vector<ModGruposEmp::Cambio> cambios{CopiaCuenta(Codigo)};
    for (const QString& grupo : Grupos)
        cambios.push_back(CopiaGrupoCuenta(grupo, Codigo));
    ModGruposEmp::ActualizaGEmpresas(cambios);
}

// A read a save relies on, held until its commit; Rango: also what is not
// there yet must not appear meanwhile.
bool HayFilaRetenida(const QString& sql, DB_Dll::Retencion Alcance = DB_Dll::Retencion::Rango) {
    ado::RecordsetPtr rs = gDatos().LecturaRetenida(sql, Alcance);
    const bool hay = !rs->EOF();
    interno::Cierra(rs);
    return hay;
}

// Runs a save's statements as one transaction once Juicio, judged right
// after its BEGIN on held reads, lets it go on; what Juicio put in Decididas
// runs after them, in the same transaction. False when nothing was stored:
// Resultado then holds Juicio's refusal, or the failure the runner told (or
// the operator error box of Rutina, whose Retry runs it again).
bool Transaccion(const QStringList& Sentencias, const std::function<Desenlace()>& Juicio,
                 Desenlace& Resultado, std::int32_t* Nativo = nullptr,
                 const QString& Rutina = QString(), const QStringList* Decididas = nullptr) {
    std::optional<Desenlace> juicio;
    CNStuffContable::OpcionesTransaccion o;
    o.Rutina = Rutina;
    o.AlComenzar = [&] {
        juicio = Juicio();
        return juicio->hecho();
    };
    if (Decididas)
        o.AntesDeConfirmar = [Decididas] {
            if (Decididas->isEmpty())
                return;
            // One batch: its first failure stops it and stays in the
            // connection's errors, which undo the save.
            long afectados = 0;
            gDatos().EjecutaConsultaSQL(Decididas->join(vb::vbCr), afectados);
        };
    bool error = false;
    std::int32_t nativo = 0;
    CNStuffContable::EjecutaTransaccion(Sentencias, error, nativo, o);
    if (Nativo)
        *Nativo = nativo;
    if (juicio && !juicio->hecho())
        Resultado = *juicio;
    else if (error)
        Resultado.estado = Estado::Fallido;
    return !error;
}

const QString kTituloOtroUsuario = QStringLiteral("Aviso al operador...");

Desenlace NivelInferior(bool Hay) {
    if (!Hay)
        return {};
    return Rechazo(QStringLiteral("No se puede eliminar esta cuenta porque posee un nivel "
                                  "inferior") +
                       vb::vbCr +
                       QStringLiteral("Elimine primero las demás cuentas e inténtelo nuevamente"),
                   vb::vbCritical);
}

// A delete or drop that lower levels (appeared since the question) refuse.
Desenlace SinNivelInferior(const QString& Codigo) {
    const QString lectura = LecturaSubcuentas(Codigo);
    return NivelInferior(!lectura.isEmpty() && HayFilaRetenida(lectura));
}

// The kind rules of a save: a title must have no postings, a postable
// account no lower levels. Read after the account's own row, so that the
// chart is held before the journal.
Desenlace ReglaDeTipo(bool Titulo, const QString& Codigo) {
    if (Titulo && HayFilaRetenida(LecturaMovimientos(Codigo)))
        return Rechazo(QStringLiteral("La cuenta no puede cambiarse a Título porque tiene "
                                      "movimientos registrados!!!"),
                       vb::vbCritical);
    const QString subcuentas = LecturaSubcuentas(Codigo);
    if (!Titulo && !subcuentas.isEmpty() && HayFilaRetenida(subcuentas))
        return Rechazo(QStringLiteral("No puede cambiar el tipo de cuenta porque existe un nivel "
                                      "inferior"),
                       vb::vbCritical);
    return {};
}

// Steps before the commit: a failure ends the save with nothing written
// (retried when the operator asks); a value that does not convert names
// its column.
Desenlace AntesDeConfirmar(const std::vector<pasos::Step>& Pasos, Desenlace& Resultado) {
    pasos::RunSteps(
        Pasos,
        [&](const ado::Error& e) {
            if (e.Number == ado::adErrDataConversion) {
                Resultado = {Estado::NoConvierte, {}, 0, {}, e.Source, std::nullopt};
                return pasos::Resume::Exit;
            }
            if (pasos::ResumeFor(ClsUtilidades::ReportaError(e, std::nullopt, kRutina)) ==
                pasos::Resume::Retry)
                return pasos::Resume::Retry;
            // Going on past a failed step would store a part of the change.
            Resultado.estado = Estado::Fallido;
            return pasos::Resume::Exit;
        },
        pasos::Trap::AllErrors);
    return Resultado;
}

// Steps after the commit: the change is stored whatever happens here; a
// failure is told and the operator may retry or pass it over.
void TrasConfirmar(const std::vector<pasos::Step>& Pasos) {
    pasos::RunSteps(Pasos, pasos::Recuadro(kRutina), pasos::Trap::AllErrors);
}

// The columns the save writes besides the custom "P_" ones: what another
// user may have changed under the window.
constexpr std::array<const char*, 21> kColumnasGrabadas{"DESCRIPCION",
                                                        "Codigo",
                                                        "CodigoOpcional",
                                                        "CuentaPrincipal",
                                                        "CodTarjeta_ConcAuto",
                                                        "TITULO",
                                                        "AJUSTE",
                                                        "INDICE",
                                                        "BLOQUEO",
                                                        "dv",
                                                        "Bienes",
                                                        "Dada_De_Baja",
                                                        "LIBRO_IVA_COMPRAS",
                                                        "LIBRO_IVA_DULVAR",
                                                        "PideVencimiento",
                                                        "MedioDePago",
                                                        "NoPideDatosTarjeta",
                                                        "TipoVista",
                                                        "UsaCCostos",
                                                        "CajayBanco",
                                                        "Moneda"};

bool Grabada(const QString& columna) {
    if (columna.startsWith(u"P_", Qt::CaseInsensitive))
        return true;
    for (const char* c : kColumnasGrabadas)
        if (columna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Two reads of one column hold the same value: numbers by their value, texts
// without their trailing blanks (the server pads fixed-width columns).
QString SinBlancosFinales(QString texto) {
    while (!texto.isEmpty() && texto.back() == u' ')
        texto.chop(1);
    return texto;
}

bool MismoValor(const QVariant& a, const QVariant& b) {
    if (vb::IsNull(a) || vb::IsNull(b))
        return vb::IsNull(a) == vb::IsNull(b);
    const QString ta = ClsUtilidades::ValorCampo(a);
    const QString tb = ClsUtilidades::ValorCampo(b);
    if (ClsUtilidades::EsNumero(ta) && ClsUtilidades::EsNumero(tb))
        return vb::CDbl(a) == vb::CDbl(b);
    return SinBlancosFinales(ta) == SinBlancosFinales(tb);
}

// The two reads agree; SalvoBaja: in every column but the dropped flag.
bool MismaFila(const FilaGuardada& Cargada, const FilaGuardada& Actual, bool SalvoBaja = false) {
    for (const auto& [columna, valor] : Cargada.Valores) {
        if (SalvoBaja && columna.compare(u"Dada_De_Baja", Qt::CaseInsensitive) == 0)
            continue;
        const QVariant* ahora = Actual.valor(columna);
        if (ahora && !MismoValor(valor, *ahora))
            return false;
    }
    return true;
}

bool DadaDeBaja(const FilaGuardada& Fila) {
    const QVariant* v = Fila.valor(QStringLiteral("Dada_De_Baja"));
    return v && interno::Marcado(*v);
}

// Read inside the save's transaction: the row as it stands now against what
// the window loaded. Hecho when the save may go on.
Desenlace Vigente(const QString& Codigo, bool Nueva, const std::optional<FilaGuardada>& Cargada) {
    // A new code must not be taken meanwhile; an existing row must stay as read.
    ado::RecordsetPtr rs =
        gDatos().LecturaRetenida(QStringLiteral("SELECT * FROM @Admin_MA_CUENTAS WHERE CODIGO = ") +
                                     sqltext::literal(Codigo),
                                 Nueva ? DB_Dll::Retencion::Rango : DB_Dll::Retencion::Filas);
    const bool existe = !rs->EOF();
    const FilaGuardada actual = existe ? LeeFilaGuardada(rs) : FilaGuardada{};
    interno::Cierra(rs);
    const QString& titulo = kTituloOtroUsuario;
    if (Nueva)
        return existe ? Rechazo(MsgAltaPorOtro, vb::vbInformation, titulo) : Desenlace{};
    if (!Cargada)
        return {};
    if (!existe)
        return Rechazo(MsgBorradaPorOtro, vb::vbInformation, titulo);
    if (MismaFila(*Cargada, actual))
        return {};
    // Only dropped: the user may reuse it; changed besides, it is refused.
    if (DadaDeBaja(actual) && !DadaDeBaja(*Cargada) && MismaFila(*Cargada, actual, true)) {
        return {Estado::Reutilizar, {}, 0, {}, {}, actual};
    }
    return Rechazo(MsgCambiadaPorOtro, vb::vbInformation, titulo);
}

} // namespace

const QVariant* FilaGuardada::valor(const QString& Columna) const {
    for (const auto& [columna, v] : Valores)
        if (columna.compare(Columna, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

FilaGuardada LeeFilaGuardada(const ado::RecordsetPtr& Rs) {
    FilaGuardada fila;
    if (!Rs || Rs->State() != ado::adStateOpen || Rs->BOF() || Rs->EOF())
        return fila;
    const int n = Rs->fieldCount();
    for (int i = 0; i < n; ++i) {
        const ado::Field f = Rs->Fields(i);
        if (Grabada(f.Name()))
            fila.Valores.emplace_back(f.Name(), f.Value());
    }
    return fila;
}

Desenlace GrabaCuenta(const Cuenta& C, bool Nueva, const SatelitesCuenta& S,
                      ado::RecordsetPtr Columnas, const std::optional<FilaGuardada>& Cargada) {
    const QString codigo = CodigoGuardado(C);
    if (codigo.size() > LargoMaximoCodigo)
        return Rechazo(MsgLongitudCodigo, vb::vbInformation, QStringLiteral("Atención"));

    Desenlace resultado;
    QStringList sentencias{QString()};
    QStringList grupos;
    QStringList decididas;
    const std::vector<pasos::Step> antes = {
        [&] {
            // The series is stored as its position plus one: without one
            // the account would silently take the second series.
            if (!C.Titulo && C.Ajuste && C.Indice < 0)
                resultado = Rechazo(QStringLiteral("Debe elegir la serie de índices de la cuenta "
                                                   "ajustable"),
                                    vb::vbCritical, QString(), QStringLiteral("INDICE"));
            return resultado.hecho();
        },
        [&] { ArmaSentenciaCuenta(C, Nueva, sentencias, Columnas); },
        [&] { sentencias.last() = Auditoria(codigo, C.Codigo, Nueva, false); },
        [&] {
            // The row, postings, lower levels, the cost-centre rows and the
            // rights are judged where nobody else can change them until the
            // save ends, and in that order: the chart before the journal
            // before the rest.
            return Transaccion(
                sentencias,
                [&]() -> Desenlace {
                    decididas.clear();
                    grupos.clear();
                    const Desenlace vigente = Vigente(codigo, Nueva, Cargada);
                    if (const Desenlace tipo = ReglaDeTipo(C.Titulo, codigo); !tipo.hecho())
                        return tipo;
                    if (!vigente.hecho())
                        return vigente;
                    if (!C.Titulo)
                        decididas << SentenciasCCostoCuenta(
                            codigo, C.UsaCCostos, S.CCostosHabilitado, S.CCostoPorDefecto);
                    grupos = GruposQueFaltan(codigo, Nueva);
                    for (const QString& grupo : std::as_const(grupos))
                        decididas << SentenciaGrupoCuenta(grupo, codigo);
                    return {};
                },
                resultado, nullptr, QString(), &decididas);
        },
    };
    if (!AntesDeConfirmar(antes, resultado).hecho())
        return resultado;

    TrasConfirmar({
        [&] { GrabaClavesMedioDePago(C.MedioDePago, codigo); },
        [&] { ReplicaCuenta(codigo, grupos); },
    });
    return resultado;
}

Desenlace PuedeBorrarse(const QString& Codigo, ClsReglasPlan& Reglas) {
    return NivelInferior(Reglas.TieneSubcuentas(Codigo));
}

Desenlace BorraCuenta(const QString& Codigo, const QString& CodigoMostrado) {
    Desenlace resultado;
    bool nombrada = false;
    const std::vector<pasos::Step> antes = {
        [&] {
            QStringList sentencias = SentenciasBajaCuenta(Codigo);
            sentencias << Auditoria(Codigo, CodigoMostrado, false, true);
            nombrada = false;
            std::int32_t nativo = 0;
            const bool hecho = Transaccion(
                sentencias,
                [&] {
                    const Desenlace inferior = SinNivelInferior(Codigo);
                    // Journal lines name the account whether or not the
                    // database declares it: such a delete is refused as the
                    // server refuses it.
                    nombrada = inferior.hecho() && HayFilaRetenida(LecturaMovimientos(Codigo));
                    // Named: undone, and the drop answers instead.
                    return nombrada ? Desenlace{Estado::Fallido, {}, 0, {}, {}, std::nullopt}
                                    : inferior;
                },
                resultado, &nativo);
            // Refused by a reference: rows elsewhere still name the account.
            nombrada = nombrada || (!hecho && nativo == ado::nativeConstraint);
            return hecho;
        },
    };
    if (!AntesDeConfirmar(antes, resultado).hecho() && !nombrada)
        return resultado;
    if (nombrada)
        return BajaLogica(Codigo, CodigoMostrado);
    TrasConfirmar({[&] { ReplicaBajaCuenta(Codigo); }});
    return resultado;
}

Desenlace BajaLogica(const QString& Codigo, const QString& CodigoMostrado) {
    const QString consulta =
        QStringLiteral("SELECT TOP 1 IMPORTE FROM @Admin_MV_ASIENTOS WHERE CUENTA = ") +
        sqltext::literal(Codigo) + QStringLiteral(" AND PERIODO = ") +
        QString::number(CNStuffContable::gPeriodoActual.trimmed().toInt()) +
        QStringLiteral(" AND (ES_SALDO_APERTURA = ");
    const QString titulo = QStringLiteral("Aviso al operador!!!");
    const auto juicio = [&]() -> Desenlace {
        // A drop leaves the lower levels under a title nobody sees.
        if (const Desenlace inferior = SinNivelInferior(Codigo); !inferior.hecho())
            return inferior;
        if (HayFilaRetenida(consulta + QStringLiteral("0)")))
            return Rechazo(QStringLiteral("La cuenta que intenta eliminar Tiene movimientos en "
                                          "este Ejercicio"),
                           vb::vbCritical, titulo);
        ado::RecordsetPtr rs =
            gDatos().LecturaRetenida(consulta + QStringLiteral("1)"), DB_Dll::Retencion::Rango);
        const bool conSaldo = !rs->EOF() && rs->value(0).toDouble() != 0;
        interno::Cierra(rs);
        if (conSaldo)
            return Rechazo(QStringLiteral("La cuenta que intenta eliminar no tiene Saldo 0 de "
                                          "Apertura"),
                           vb::vbCritical, titulo);
        return {};
    };
    Desenlace resultado;
    const std::vector<pasos::Step> antes = {
        [&] {
            return Transaccion({QStringLiteral("UPDATE MA_CUENTAS SET DADA_DE_BAJA = 1 WHERE "
                                               "CODIGO = ") +
                                    sqltext::literal(Codigo),
                                Auditoria(Codigo, CodigoMostrado, false, true)},
                               juicio, resultado);
        },
    };
    if (!AntesDeConfirmar(antes, resultado).hecho())
        return resultado;
    TrasConfirmar({[&] { ReplicaCuenta(Codigo); }});
    resultado.estado = Estado::DadaDeBaja;
    return resultado;
}

Desenlace GrabaManual(const QString& Codigo, const TextosManual& Cargados,
                      const TextosManual& Editados, const QString& Rutina) {
    // Only what the user changed: a text left alone is nobody's to write.
    QStringList asignaciones;
    for (size_t i = 0; i < Editados.size(); ++i)
        if (Editados[i] != Cargados[i])
            asignaciones << ColumnasManual[i] + QStringLiteral(" = ") +
                                sqltext::literal(Editados[i]);
    Desenlace resultado;
    if (asignaciones.isEmpty())
        return resultado;
    const QString codigo = sqltext::literal(Codigo.trimmed());
    const auto juicio = [&]() -> Desenlace {
        ado::RecordsetPtr rs = gDatos().LecturaRetenida(
            QStringLiteral("SELECT Manual, Manual_Haber FROM @Admin_MA_CUENTAS WHERE CODIGO = ") +
                codigo,
            DB_Dll::Retencion::Filas);
        const bool existe = !rs->EOF();
        bool iguales = existe;
        for (size_t i = 0; existe && i < Cargados.size(); ++i)
            iguales = iguales && ClsUtilidades::ValorCampo(rs->value(int(i))) == Cargados[i];
        interno::Cierra(rs);
        if (!existe)
            return Rechazo(MsgBorradaPorOtro, vb::vbInformation, kTituloOtroUsuario);
        return iguales ? Desenlace{}
                       : Rechazo(MsgCambiadaPorOtro, vb::vbInformation, kTituloOtroUsuario);
    };
    Transaccion({QStringLiteral("UPDATE MA_CUENTAS SET ") +
                 asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE CODIGO = ") +
                 codigo},
                juicio, resultado, nullptr, Rutina);
    return resultado;
}

} // namespace cuentas
