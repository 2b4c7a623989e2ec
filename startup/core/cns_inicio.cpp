#include "startup/core/cnstuffcontable.h"

#include "data/instances.h"
#include "platform/ado/connstring.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/programend.h"
#include "platform/vb/vb.h"
#include "platform/win/clsentorno.h"
#include "platform/win/clsini.h"
#include "platform/win/clsreporte.h"
#include "platform/win/clsutilidades.h"
#include "startup/core/cartel.h"
#include "startup/core/cns_pasos.h"

#include <QCoreApplication>

namespace CNStuffContable {

namespace {

std::optional<QString>& lineaFijada() {
    static std::optional<QString> linea;
    return linea;
}

PreparaConsultas& preparaConsultas() {
    static PreparaConsultas prepara;
    return prepara;
}

// Runs one step of the start-up. A missing item is passed over; any other
// failure is shown and ends the program, so no window opens half prepared.
template <typename F> void Paso(F&& paso) {
    try {
        paso();
    } catch (const vb::ProgramEnded&) {
        throw;
    } catch (const std::exception&) {
        const ado::Error e = pasos::CurrentError();
        if (e.Number == ado::adErrItemNotFound)
            return;
        AvisaErrorOperador(e, vb::vbOKOnly + vb::vbCritical, QStringLiteral("IniciaSistema"));
        vb::End(1);
    }
}

// One column of a list written "NOMBRE" or "NOMBRE:clase": n a number, f a
// date, b a flag (bit or number), t a text.
DB_Dll::ColumnaRequerida Columna(const QString& texto) {
    const qsizetype dos = texto.lastIndexOf(u':');
    if (dos < 0)
        return {texto, DB_Dll::ClaseDato::Cualquiera};
    using C = DB_Dll::ClaseDato;
    const QChar clase = texto.at(dos + 1);
    return {texto.left(dos), clase == u'n'   ? C::Numero
                             : clase == u'f' ? C::Fecha
                             : clase == u'b' ? C::Marca
                                             : C::Texto};
}

DB_Dll::TablaRequerida Tabla(const QString& tabla, const QString& columnas) {
    DB_Dll::TablaRequerida t{tabla, {}};
    for (const QString& c : columnas.split(u'|', Qt::SkipEmptyParts))
        t.columnas << Columna(c);
    return t;
}

// The numbering of each voucher letter, in the voucher types and their books.
QString PorLetra(const char* columnas) {
    QStringList todas;
    for (const QChar letra : QStringLiteral("ABCERXM"))
        for (const QString& c : QString::fromLatin1(columnas).split(u'|'))
            todas << letra + c;
    return todas.join(u'|');
}

// Every table and view the two programs read or write, with the columns
// they name and the class of those whose data their statements rely on
// (the custom "P_" columns of the chart are each installation's own). A
// company of another schema is told at the start, naming all it lacks,
// instead of at each read. Left out: the access log, which the start-up may
// go without.
QList<DB_Dll::TablaRequerida> TablasDeLaEmpresa() {
    const auto t = [](const char* tabla, const char* columnas) {
        return Tabla(QString::fromLatin1(tabla), QString::fromLatin1(columnas));
    };
    return {
        Tabla(gTablaConfiguracion.trimmed().isEmpty() ? QStringLiteral("TA_CONFIGURACION")
                                                      : gTablaConfiguracion.trimmed(),
              QStringLiteral("CLAVE|VALOR|ValorAux|Grupo|PoliticaNegocio:b")),
        t("MA_CUENTAS",
          "CODIGO|DESCRIPCION|CodigoOpcional|CuentaPrincipal|CodTarjeta_ConcAuto|TITULO:b|"
          "AJUSTE:b|INDICE:n|BLOQUEO:b|dv|BIENES:b|DADA_DE_BAJA:b|LIBRO_IVA_COMPRAS:b|"
          "LIBRO_IVA_DULVAR:b|PideVencimiento:b|MedioDePago|NoPideDatosTarjeta:b|TipoVista|"
          "UsaCCostos:b|CajayBanco:b|Moneda|CODIGO_DEPREC_ACUMULADA|Manual|Manual_Haber"),
        t("MV_ASIENTOS",
          "PERIODO:n|MES_OPERATIVO:n|NUMERO ASIENTO:n|SECUENCIA:n|FECHA:f|TC|SUCURSAL|NUMERO|"
          "LETRA|CABIMPORTE:n|CABCUENTA|CUENTA|IMPORTE:n|DEBE-HABER|MONEDA|TIPO_REG|DETALLE|"
          "ESRESUMEN:b|ESAJUSTE:b|AJUSTE_HASTA:t|ES_SALDO_APERTURA:b|UNEGOCIO|VENCIMIENTO:f|"
          "fechahora_grabacion"),
        t("MV_EJERCICIOS",
          "PERIODO:n|Fecha Desde:f|Fecha Hasta:f|CERRADO:b|Cancelacion:b|Cierre:b"),
        t("MA_INDAJUSTE", "ANIO:n|MES:n|INDICE1:n|INDICE2:n|INDICE3:n|INDICE4:n"),
        t("TA_USUARIOS", "NOMBRE|GRUPO|UNegocio|Administrador"),
        t("TA_TAREAS", "USUARIO|TAREA"),
        t("TA_MENU", "Clave|Proceso|Nombre"),
        Tabla(QStringLiteral("TA_COMPROBANTES"),
              QStringLiteral("CODIGO|SISTEMA|TALONARIO:n|Descripcion|LETRAS|ModificaNumeracion|") +
                  PorLetra("_SUC_DEFAULT:n|_ULTIMO_NRO:n|_NRO_DESDE:n|_NRO_HASTA:n")),
        t("VT_TA_Cpte", "Codigo|Descripcion"),
        Tabla(QStringLiteral("V_TA_CPTE"),
              QStringLiteral("CODIGO|TALONARIO:n|Sistema|Externo|ModificaNumeracion|") +
                  PorLetra("_SUC_DEFAULT:n|_NRO_DESDE:n|_NRO_HASTA:n|_ULTIMO_NRO:n|Vence:f")),
        t("V_MV_CTROL_CPTE", "TC|SUCURSAL|NUMERO|LETRA"),
        t("MV_CONTROL_AS_RES", "ID:n|SUBDIARIO|PERIODO:n|FECHA_DESDE:f|FECHA_HASTA:f|Anulado:b"),
        t("MA_SUBDIARIOSCOMPROBANTES", "SUBDIARIO|TC"),
        t("MA_SUBDIARIOS", "CUENTA|CUENTA-DESDE|CUENTA-HASTA"),
        t("MA_CUENTASADIC",
          "CODIGO|CONTACTO|CALLE|NUMERO|PISO|DEPARTAMENTO|CPOSTAL|LOCALIDAD|PROVINCIA|PAIS|"
          "TELEFONO|DOCUMENTO_TIPO|NUMERO_DOCUMENTO|IVA|OBSERVACIONES|FAX|MAIL|IDCOND_Cpra_Vta|"
          "LIMITE_CREDITO:n|idcategoria|IdMotivoVta|IdMotivoCpra|IdVendedor|IdLista|CLASE|"
          "fechahora_grabacion|fechahora_modificacion"),
        t("MA_CUENTASCCOSTO",
          "CODIGO|CCOSTO|PORCENTAJE:n|FECHAHORA_MODIFICACION|PideConfirmacion:b|VariablePorUD:b"),
        t("MA_CUENTASCCOSTO_UNEG", "CODIGO|UNEGOCIO|CCOSTO|PORCENTAJE:n"),
        t("MA_CUENTAS_USUARIOS", "GRUPOUSER|CUENTA"),
        t("MA_CUENTAS_JERARQUIAS", "CODIGO|NIVEL:n|CODIGO_PADRE"),
        t("MA_CASH-DETALLE", "CUENTA"),
        t("P_MA_LEGAJOS", "IDEMPRESA|LEGAJO|CUENTA"),
        t("TA_RANGOS_DATOS_ADIC", "CUENTA-DESDE|CUENTA-HASTA|DESCRIPCION|Vista|PideVencimiento:b"),
        t("TA_VISTAS", "NOMBRE|TipoVista|Campo"),
        t("TA_CCOSTO", "CODIGO|DESCRIPCION|TITULO:b"),
        t("MV_ASIENTOSCCOSTO", "CUENTA"),
        t("V_TA_UNIDADNEGOCIO", "Codigo|Descripcion"),
        t("V_TA_CAJAS", "IdCajas|Descripcion"),
        t("TA_MONEDAS", "CODIGO|Descripcion"),
        t("TA_ESTADOS", "CODIGO|DESCRIPCION"),
        t("TA_PAISES", "CODIGO|DESCRIPCION"),
        t("TA_TIPODOCUMENTO", "CODIGO|DESCRIPCION"),
        t("TA_CONDIVA", "CODIGO|DESCRIPCION"),
        t("V_TA_CPRA_VTA", "IDCOND_CPRA_VTA|DESCRIPCION"),
        t("V_TA_CATEGORIA", "IDCATEGORIA|DESCRIPCION"),
        t("V_TA_MOTIVOVTA", "IdMotivoVta|DESCRIPCION"),
        t("V_TA_MOTIVOCPRA", "IdMotivoCpra|DESCRIPCION"),
        t("V_TA_VENDEDORES", "IdVendedor|NOMBRE"),
        t("V_MA_PRECIOSCAB", "IDLISTA"),
        t("V_MV_CPTEACCIONES",
          "TC|IdComprobante|IdComplemento|Tipo_accion|FECHAHORA|Usuario|PC|SYSTEMUSER"),
        t("AUX_ERR", "Proceso|fecha|Error|Descripcion|SQL|Pc|Usuario"),
        t("V_TA_TPV",
          "CODIGO|Descripcion|Server|Dbname|Usuario|INTERNET:b|BAJA:b|OL_ExceptoArticulos:b|"
          "OL_ExceptoPrecios:b|OL_ExceptoCuentas:b|OL_ExceptoTablas:b|CONECTADO:b|"
          "ULTIMA_DETECCION:f|PEND_CLIENTES:b|PEND_PROVEEDORES:b|PEND_TABLAS:b|"
          "PEND_ARTICULOS:b|PEND_PRECIOS:b"),
    };
}

// The restricted views a user who is no administrator reads instead of the
// tables (those of the journal only when the company keeps it confidential).
QList<DB_Dll::TablaRequerida> VistasDelUsuario() {
    QList<DB_Dll::TablaRequerida> vistas{
        Tabla(QStringLiteral("SS_MA_CUENTAS"), QStringLiteral("CODIGO")),
        Tabla(QStringLiteral("SS_V_TA_CAJAS"), QStringLiteral("IdCajas|Descripcion")),
    };
    if (gConfidencialidad)
        vistas << Tabla(QStringLiteral("SS_MV_ASIENTOS"), QStringLiteral("CUENTA"));
    return vistas;
}

} // namespace

QString LineaComandos() {
    if (lineaFijada())
        return *lineaFijada();
    return QCoreApplication::arguments().mid(1).join(u' ');
}

void setLineaComandos(const std::optional<QString>& Linea) {
    lineaFijada() = Linea;
}

void setPreparaConsultas(PreparaConsultas Prepara) {
    preparaConsultas() = std::move(Prepara);
}

QString ValorParametro(const QString& Linea, const QString& Clave) {
    if (Clave.isEmpty())
        return QString();
    qsizetype desde = 0;
    for (;;) {
        const qsizetype p = Linea.indexOf(Clave, desde, Qt::CaseInsensitive);
        if (p < 0)
            return QString();
        // Only the whole key counts: "@Usuario" is not "@UsuarioLogeado".
        qsizetype igual = p + Clave.size();
        while (igual < Linea.size() && (Linea.at(igual) == u' ' || Linea.at(igual) == u'\t'))
            ++igual;
        if (igual < Linea.size() && Linea.at(igual) == u'=') {
            const qsizetype fin = Linea.indexOf(u';', igual);
            if (fin < 0)
                return QString();
            // Only the separating "=" goes: a password may hold one.
            return Linea.mid(igual + 1, fin - igual - 1).trimmed();
        }
        desde = p + 1;
    }
}

void IniciaSistema() {
    QString carpeta;
    QString linea;
    DB_Dll& datos = gDatos();

    // Every wait for another user's lock is shown while it lasts (unless
    // whoever runs the start-up installed a notice of its own).
    if (!ado::lockWaitNotice())
        ado::setLockWaitNotice(AvisoEsperaBloqueo);
    InstalaReplicacion();
    Paso([&] { carpeta = ClsUtilidades::CarpetaConBarra(vb::AppPath()); });
    Paso([&] { linea = LineaComandos(); });
    Paso([&] {
        gSeccionIni =
            ClsEntorno::NombrePC().toUpper() + u'|' + ClsEntorno::UsuarioWindows().toUpper();
    });
    Paso([&] {
        const QString plano = ClsIni::LeeIni(QStringLiteral("CN000p.INI"), gSeccionIni,
                                             QStringLiteral("FlatToolbars"), QStringLiteral("1"));
        gFlatToolbars = vb::Val(plano) != 0;
    });

    if (!datos.gOpenFlag) {
        QString servidor, base, usuario, clave;
        Paso([&] {
            gParametroAdicional = ValorParametro(linea, QStringLiteral("@ParametroAdicional"));
            gMenu = ValorParametro(linea, QStringLiteral("@Menu"));
            servidor = ValorParametro(linea, QStringLiteral("@Server"));
            base = ValorParametro(linea, QStringLiteral("@DbName"));
            usuario = ValorParametro(linea, QStringLiteral("@Usuario"));
            clave = ValorParametro(linea, QStringLiteral("@Password"));
            gUsuarioLogeado = ValorParametro(linea, QStringLiteral("@UsuarioLogeado"));
            gCaja = ValorParametro(linea, QStringLiteral("@Caja"));
        });
        Paso([&] {
            datos.gUsuario = usuario;
            datos.gDBName = base;
            datos.gUserPassWord = clave;
            datos.gServidor = servidor;
        });
        // A file that is no company database (empty, another program's, or a
        // company of another schema) fails the open itself, once, instead of
        // every query of the run.
        datos.setTablasRequeridas(TablasDeLaEmpresa());
        Paso([&] { datos.OpenServerADODB(false, ado::adUseClient, QString(), true, true); });
        // The data object has already told the operator why.
        if (!datos.gOpenFlag)
            vb::End(1);
        Paso([&] {
            datos.cnn()->CommandTimeout = 360;
            datos.cnn()->setDefaultDatabase(datos.gDBName);
        });
    }

    Paso([&] {
        gCadenaODBC = QStringLiteral("DSN=") + ado::odbcValue(datos.gDBName) +
                      QStringLiteral("; UID=") + ado::odbcValue(datos.gUsuario) +
                      QStringLiteral("; PWD=") + ado::odbcValue(datos.gUserPassWord);
    });
    Paso([&] { gReporte().CarpetaReportes(carpeta); });
    Paso([&] {
        if (const PreparaConsultas& prepara = preparaConsultas())
            prepara(datos.gConnString, true, carpeta + QStringLiteral("consultas.zub"));
    });
    Paso([&] { gUsuarioLogeado = datos.gUsuario; });
    Paso([] { IniContable(); });
    Paso([&] {
        if (datos.gEsAdmin)
            return;
        const QString falta = datos.FaltaEnLaBase(VistasDelUsuario(), true);
        if (falta.isEmpty())
            return;
        vb::MsgBox(QStringLiteral("El usuario %1 no puede trabajar en la base de datos \"%2\": %3")
                       .arg(gUsuarioLogeado, datos.gDBName, falta),
                   vb::vbOKOnly + vb::vbCritical, QStringLiteral("Aviso al Operador"));
        vb::End(1);
    });
    Paso([] { ControlaAccesoProceso(QString(), false); });
}

} // namespace CNStuffContable
