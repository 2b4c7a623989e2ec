/*
 * Converts an account between the window's values and its stored columns: payment-method and
 * currency positions to and from their codes, the configuration keys that tell shared codes apart,
 * and user columns named P_…. A user value passes two stages. RechazoPersonalizado returns a
 * message text for a value its column cannot hold, and ValorPersonalizado turns an accepted value
 * into a SQL text with its quoting mark. ArmaSentenciaCuenta adds every column through AgregaCampo
 * to the shared CNStuffContable::gCamposSQL list. It then has ArmaSentenciaSQL build an insert or
 * a code-keyed update into Sentencias.
 */
#include "accounts/core/cuenta.h"

#include "accounts/core/codigos.h"
#include "accounts/core/interno.h"
#include "accounts/core/mensajes.h"
#include "accounts/core/niveles.h"
#include "data/db_dll.h"
#include "data/instances.h"
#include "platform/ado/engine.h"
#include "platform/sql/quoting.h"
#include "platform/vb/vb.h"
#include "platform/win/clsutilidades.h"
#include "startup/core/cnstuffcontable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace cuentas {

namespace {

// Stored code of each list position; positions 10 and 11 share theirs with
// 9 and 3 and are told apart by configuration keys.
const std::array<const char*, 12> kCodigosMedio = {"",   "EF", "CH", "TJ", "DB", "DC",
                                                   "RI", "RB", "RG", "RO", "RO", "TJ"};

// One key per account, with the code's "-" removed.
QString ClaveRetencionOtra(const QString& Codigo) {
    return QStringLiteral("CTA_RET_OTRA_") + CodigoSinGuiones(Codigo);
}

const QString kClaveSolicitudCredito = QStringLiteral("CtaSolicitudCredito");

QString Bandera(bool valor) {
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

// The data-conversion error carries the column in Source, so the failure names the cell that
// caused it.
[[noreturn]] void NoConvierte(const QString& columna) {
    vb::Error e = ado::adoError(ado::adErrDataConversion);
    e.Source = columna;
    throw ado::Exception(e);
}

// Integer types, signed and unsigned. A value with a fraction is refused for these.
bool EsEntero(int tipo) {
    switch (tipo) {
    case ado::adSmallInt:
    case ado::adInteger:
    case ado::adTinyInt:
    case ado::adUnsignedTinyInt:
    case 18: // unsigned small int
    case 19: // unsigned int
    case ado::adBigInt:
    case 21: // unsigned big int
        return true;
    default:
        return false;
    }
}

// Bounds of an integer column, by its ADO type.
struct Rango {
    qint64 Minimo;
    quint64 Maximo;
};
// Any type not listed, adBigInt among them, gets the signed 64-bit bounds.
Rango RangoEntero(int tipo) {
    switch (tipo) {
    case ado::adTinyInt:
        return {-128, 127};
    case ado::adUnsignedTinyInt:
        return {0, 255};
    case ado::adSmallInt:
        return {-32768, 32767};
    case 18: // unsigned small int
        return {0, 65535};
    case ado::adInteger:
        return {-2147483648LL, 2147483647ULL};
    case 19: // unsigned int
        return {0, 4294967295ULL};
    case 21: // unsigned big int
        return {0, std::numeric_limits<quint64>::max()};
    default:
        return {std::numeric_limits<qint64>::min(), quint64(std::numeric_limits<qint64>::max())};
    }
}

// Whether a signed magnitude of decimal digits lies within the bounds.
bool DentroDe(bool negativo, const QString& digitos, const Rango& r) {
    // Empty digits count as zero. More than 20 digits, or a number toULongLong cannot hold, lies
    // outside. A negative is tested as m-1 against -(Minimo+1) so that -Minimo is never computed:
    // for smallint, "-32768" gives 32767 <= 32767 and passes, while "-32769" fails. Unsigned types
    // refuse every negative.
    if (digitos.isEmpty())
        return true;
    bool ok = false;
    const quint64 m = digitos.size() > 20 ? 0 : digitos.toULongLong(&ok);
    if (!ok)
        return false;
    if (!negativo)
        return m <= r.Maximo;
    return r.Minimo < 0 && m - 1 <= quint64(-(r.Minimo + 1));
}

// Money columns: ten-thousandths, by the column's size (smallmoney 4).
Rango RangoMoneda(long largo) {
    // A size of 4 gives the 32-bit range, so its largest amount is 214748.3647. Any other size
    // gets the 64-bit range.
    if (largo == 4)
        return {-2147483648LL, 2147483647ULL};
    return RangoEntero(ado::adBigInt);
}

// A money bound in a range message, in the regional form.
QString EnDiezMilesimos(qint64 n) {
    // n is read as ten-thousandths: 2147483647 is shown as 214748.3647, with the regional
    // separators.
    return vb::Currency::fromRaw(n).toString();
}

// Points between thousands only where they group them: "1.5" would be read
// as 15, not as what the user sees.
bool MilesAgrupados(const QString& valor) {
    // Only the part before the decimal separator is checked. With "." grouping, "1.234" passes,
    // while "12.34" fails because a later group holds two digits.
    const vb::Regional& r = vb::regional();
    const QString entero = valor.section(r.decimalSeparator, 0, 0);
    if (!entero.contains(r.thousandsSeparator))
        return true;
    const QStringList grupos = entero.split(r.thousandsSeparator);
    // "1234.567" is no grouping: the first group holds at most three digits.
    QString primero = grupos.first().trimmed();
    if (primero.startsWith(u'-') || primero.startsWith(u'+'))
        primero.remove(0, 1);
    if (primero.isEmpty() || primero.size() > 3)
        return false;
    for (qsizetype i = 1; i < grupos.size(); ++i)
        if (grupos[i].size() != 3)
            return false;
    return true;
}

bool EsDecimal(int tipo) {
    return tipo == ado::adNumeric || tipo == ado::adDecimal || tipo == 139; // varnumeric
}

// A column name as the statement needs it: bracketed when it holds more
// than letters, digits and "_".
QString NombreColumna(const QString& nombre) {
    // "P_Nro Cliente" becomes "[P_Nro Cliente]", and a "]" inside the name is doubled. Any Unicode
    // letter or digit counts, not only ASCII.
    for (const QChar c : nombre)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return u'[' + QString(nombre).replace(u']', QStringLiteral("]]")) + u']';
    return nombre;
}

} // namespace

// The text at index i and kCodigosMedio[i] describe the same list position.
const QStringList& TextosMedioDePago() {
    static const QStringList textos = {
        QStringLiteral("Ninguno"),
        QStringLiteral("Efectivo"),
        QStringLiteral("Cheque"),
        QStringLiteral("Tarjetas de Credito"),
        QStringLiteral("Debitos/Creditos Bancario"),
        QStringLiteral("Documentos varios"),
        QStringLiteral("Retenciones/Percep IVA"),
        QStringLiteral("Retención/Percep Ingresos Brutos"),
        QStringLiteral("Retención/Percep Ganancias"),
        QStringLiteral("Retención/Percep Varias"),
        QStringLiteral("Retención/Percep SUSS"),
        QStringLiteral("Solicitud de crédito"),
    };
    return textos;
}

// Out-of-range positions give an empty text, and so does position 0, whose stored code is empty.
QString CodigoMedioDePago(int Posicion) {
    if (Posicion < 0 || Posicion >= int(kCodigosMedio.size()))
        return QString();
    return QString::fromLatin1(kCodigosMedio[size_t(Posicion)]);
}

// A blank value is MedioNinguno. TJ becomes the credit-request position only when the configured
// CtaSolicitudCredito equals this code. RO becomes SUSS only when the account's key holds "SU".
// Any other code is found by a scan from position 1, and an unknown code gives MedioNinguno.
int PosicionMedioDePago(const QVariant& MedioDePago, const QString& Codigo) {
    const QString medio = ClsUtilidades::ValorCampo(MedioDePago).trimmed().toUpper();
    if (medio.isEmpty())
        return MedioNinguno;
    const QString codigo = CodigoSinGuiones(Codigo);
    if (medio == u"TJ") {
        const QString solicitud = CNStuffContable::Cfg(kClaveSolicitudCredito).trimmed();
        return solicitud.compare(codigo, Qt::CaseInsensitive) == 0 ? MedioSolicitudCredito
                                                                   : MedioTarjetas;
    }
    if (medio == u"RO") {
        const QString tipo = CNStuffContable::Cfg(ClaveRetencionOtra(codigo)).trimmed();
        return tipo.compare(u"SU", Qt::CaseInsensitive) == 0 ? MedioRetencionSUSS
                                                             : MedioRetencionVarias;
    }
    for (int i = 1; i < int(kCodigosMedio.size()); ++i)
        if (medio == QLatin1String(kCodigosMedio[size_t(i)]))
            return i;
    return MedioNinguno;
}

// Brings the configuration into line with the chosen position. SUSS writes "SU" into the account's
// key, and any other position clears the key, but only when it holds something.
// CtaSolicitudCredito names one account at a time: choosing credit request writes this code there,
// and otherwise the key is cleared only when it names this account, so another account's setting
// is kept.
void GrabaClavesMedioDePago(int Posicion, const QString& Codigo) {
    const QString codigo = CodigoSinGuiones(Codigo);
    const QString grupo = QStringLiteral("DATOS");
    const QString retencion = ClaveRetencionOtra(codigo);
    if (Posicion == MedioRetencionSUSS)
        CNStuffContable::GrabaDfg(retencion, QStringLiteral("SU"), QString(), false, grupo);
    else if (!CNStuffContable::Cfg(retencion).trimmed().isEmpty())
        CNStuffContable::GrabaDfg(retencion, QString(), QString(), false, grupo);
    if (Posicion == MedioSolicitudCredito)
        CNStuffContable::GrabaDfg(kClaveSolicitudCredito, codigo, QString(), false, grupo);
    else if (CNStuffContable::Cfg(kClaveSolicitudCredito)
                 .trimmed()
                 .compare(codigo, Qt::CaseInsensitive) == 0)
        CNStuffContable::GrabaDfg(kClaveSolicitudCredito, QString(), QString(), false, grupo);
}

// Position 0 is stored as code 1, padded by RellenaCeros to width 4.
QString CodigoMoneda(int Posicion) {
    return ClsUtilidades::RellenaCeros(QString::number(Posicion + 1), 4);
}

// The inverse of CodigoMoneda: "0003" gives 2. A blank or non-numeric value gives -1.
int PosicionMoneda(const QVariant& Moneda) {
    const QString texto = ClsUtilidades::ValorCampo(Moneda).trimmed();
    if (texto.isEmpty() || !ClsUtilidades::EsCodigoNumerico(texto))
        return -1;
    bool ok = false;
    const int numero = texto.toInt(&ok);
    return ok ? numero - 1 : -1;
}

QString CodigoGuardado(const Cuenta& C) {
    return CodigoSinGuiones(C.Codigo);
}

// Codigo, VistaRango and MonedaAnterior are not compared. User fields are compared pair by pair in
// order, so the same fields in another order count as different data.
bool MismosDatos(const Cuenta& A, const Cuenta& B) {
    const auto datos = [](const Cuenta& c) {
        return std::tie(c.Descripcion, c.CodigoOpcional, c.CuentaPrincipal, c.CodTarjeta_ConcAuto,
                        c.Titulo, c.Ajuste, c.Indice, c.Bloqueo, c.Bienes, c.PideVencimiento,
                        c.MedioDePago, c.NoPideDatosTarjeta, c.UsaCCostos, c.CajayBanco, c.Moneda);
    };
    if (datos(A) != datos(B) || A.Personalizados.size() != B.Personalizados.size())
        return false;
    for (size_t i = 0; i < A.Personalizados.size(); ++i)
        if (A.Personalizados[i].Campo != B.Personalizados[i].Campo ||
            A.Personalizados[i].Valor != B.Personalizados[i].Valor)
            return false;
    return true;
}

// A bank debit/credit account always gets the banks view, whatever VistaRango holds.
QString TipoVistaDeCuenta(const Cuenta& C) {
    if (C.MedioDePago == MedioDebitosBancarios)
        return VistaBancos;
    return C.VistaRango.trimmed();
}

// Returns the SQL text and the mark SQLValue and AgregaCampo take: "'" for text, "@" for booleans,
// and empty for money, numbers and dates, whose text is written out here. Text and unknown types
// keep Valor untrimmed.
ValorSQL ValorPersonalizado(int Tipo, const QString& Columna, const QString& Valor) {
    const QString valor = Valor.trimmed();
    const QString texto = QStringLiteral("'");
    const QString numero = QStringLiteral("@");
    // A blank value, or the word NULL in any case, becomes Null.
    if (ClsUtilidades::EsVacio(Valor) || valor.compare(u"NULL", Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Null"), texto};
    if (DB_Dll::ADOText(Tipo))
        return {Valor, texto};
    if (DB_Dll::ADOCurrency(Tipo)) {
        std::optional<vb::Currency> monto;
        try {
            // An amount beyond the type's range raises overflow_error, which is taken as a value
            // that does not convert.
            monto = vb::Currency::parse(valor);
        } catch (const std::overflow_error&) {
        }
        if (!monto)
            NoConvierte(Columna);
        // Written out from its ten-thousandths, digit for digit: read back
        // it is the amount typed, however near the type's limits.
        return {monto->toString(u'.'), QString()};
    }
    if (DB_Dll::ADONumeric(Tipo)) {
        const std::optional<vb::ExactNumber> n = vb::ParseExactNumber(valor);
        // Both parsers must accept the text, or the column does not convert.
        if (!n || !ClsUtilidades::EsNumero(valor))
            NoConvierte(Columna);
        // Written out here, digit for digit, not as money: money keeps four
        // decimals and stops short of a large integer. An integer column
        // takes no fraction and nothing past its range: the server would
        // store another number than the one shown.
        if (EsEntero(Tipo) && (!n->fractionDigits.isEmpty() ||
                               !DentroDe(n->negative, n->integerDigits, RangoEntero(Tipo))))
            NoConvierte(Columna);
        // An empty integer part is written as 0, so a fraction of 5 with no integer digits becomes
        // "0.5".
        QString literal = n->negative ? QStringLiteral("-") : QString();
        literal += n->integerDigits.isEmpty() ? QStringLiteral("0") : n->integerDigits;
        if (!n->fractionDigits.isEmpty())
            literal += u'.' + n->fractionDigits;
        return {literal, QString()};
    }
    // The Spanish and English words are checked first. Then any number other than 0 becomes 1, so
    // "2" is written as 1, although RechazoPersonalizado refuses "2" before
    // AgregaCampoPersonalizado gets here.
    if (DB_Dll::ADOBoolean(Tipo)) {
        for (const char* si : {"verdadero", "true"})
            if (valor.compare(QLatin1String(si), Qt::CaseInsensitive) == 0)
                return {Bandera(true), numero};
        for (const char* no : {"falso", "false"})
            if (valor.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
                return {Bandera(false), numero};
        if (!ClsUtilidades::EsNumero(valor))
            NoConvierte(Columna);
        return {Bandera(vb::CDbl(QVariant(valor)) != 0), numero};
    }
    if (DB_Dll::adodate(Tipo)) {
        const std::optional<QDateTime> fecha = vb::ParseDate(valor);
        if (!fecha)
            NoConvierte(Columna);
        // The engine's own date literal, taken as it stands.
        return {ClsUtilidades::FechaHoraParaSQL(*fecha), QString()};
    }
    return {Valor, texto};
}

// A Null value is returned bare. Anything else is rendered by SQLValue with its mark.
QString LiteralPersonalizado(int Tipo, const QString& Columna, const QString& Valor) {
    const ValorSQL v = ValorPersonalizado(Tipo, Columna, Valor);
    if (v.Valor.toUpper() == u"NULL")
        return QStringLiteral("Null");
    return vb::CStr(gDatos().SQLValue(v.Valor, v.Marca));
}

ColumnaPersonalizada ColumnaDe(const ado::Field& Campo) {
    return {Campo.Type(), Campo.DefinedSize(), Campo.Precision(), Campo.NumericScale()};
}

// An empty text means the value is accepted. Blank and NULL are always accepted, and the checks
// follow the column's type in the same order as ValorPersonalizado.
QString RechazoPersonalizado(const ColumnaPersonalizada& Columna, const QString& Valor) {
    const QString valor = Valor.trimmed();
    if (ClsUtilidades::EsVacio(Valor) || valor.compare(u"NULL", Qt::CaseInsensitive) == 0)
        return QString();
    const int tipo = Columna.Tipo;
    if (DB_Dll::ADOText(tipo)) {
        // The long types say no length of their own.
        if (Columna.Largo > 0 && Columna.Largo < 1073741823 && Valor.size() > Columna.Largo)
            return MsgValorLargo(Columna.Largo);
        return QString();
    }
    if (DB_Dll::adodate(tipo)) {
        const std::optional<QDateTime> fecha = vb::ParseDate(valor);
        if (!fecha)
            return MsgValorFecha;
        // A datetime column holds these years only: a day outside them would
        // fail the whole save instead of this cell.
        const int anio = fecha->date().year();
        if (anio < 1753 || anio > 9999)
            return MsgValorRango(QStringLiteral("01/01/1753"), QStringLiteral("31/12/9999"));
        return QString();
    }
    if (DB_Dll::ADOBoolean(tipo)) {
        for (const char* palabra : {"verdadero", "true", "falso", "false"})
            if (valor.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0)
                return QString();
        // A bit keeps 0 or 1: any other number would be stored as 1.
        return valor == u"0" || valor == u"1" ? QString() : MsgValorBooleano;
    }
    const bool moneda = DB_Dll::ADOCurrency(tipo);
    // Any other type is accepted without a check.
    if (!moneda && !DB_Dll::ADONumeric(tipo))
        return QString();
    const std::optional<vb::ExactNumber> n = vb::ParseExactNumber(valor);
    // The value must pass the exact parser, the general number test and the thousands grouping.
    if (!n || !ClsUtilidades::EsNumero(valor) || !MilesAgrupados(valor))
        return MsgValorNumero;
    if (EsEntero(tipo)) {
        if (!n->fractionDigits.isEmpty())
            return MsgValorEntero;
        const Rango r = RangoEntero(tipo);
        if (!DentroDe(n->negative, n->integerDigits, r))
            return MsgValorRango(QString::number(r.Minimo), QString::number(r.Maximo));
        return QString();
    }
    if (moneda) {
        if (n->fractionDigits.size() > 4)
            return MsgValorDecimales(4);
        const Rango r = RangoMoneda(Columna.Largo);
        // The amount is turned into whole ten-thousandths: "12,5" becomes "12" + "5000" =
        // "125000". Leading zeros are then dropped, so "0,0001" is tested as "1" against
        // RangoMoneda.
        QString diezMilesimos = n->integerDigits + n->fractionDigits.leftJustified(4, u'0');
        while (diezMilesimos.startsWith(u'0'))
            diezMilesimos.remove(0, 1);
        if (!DentroDe(n->negative, diezMilesimos, r))
            return MsgValorRango(EnDiezMilesimos(r.Minimo), EnDiezMilesimos(qint64(r.Maximo)));
        return QString();
    }
    if (EsDecimal(tipo) && Columna.Precision > 0) {
        // The scale is clamped into 0..precision. For decimal(5,2), "123,45" passes, "1,234" is
        // refused for three decimals, and "1234,5" is refused for four integer digits when only
        // three fit.
        const int escala = std::clamp(Columna.Escala, 0, Columna.Precision);
        if (n->fractionDigits.size() > escala)
            return escala == 0 ? MsgValorEntero : MsgValorDecimales(escala);
        if (n->integerDigits.size() > Columna.Precision - escala)
            return MsgValorEnteros(Columna.Precision - escala);
        return QString();
    }
    // Floating columns take any number they can hold.
    return std::isfinite(vb::CDbl(QVariant(valor))) ? QString() : MsgValorNumero;
}

// Names the first column of the account's row that cannot be read, or gives an empty text. The
// whole row is tried first, and success ends the search. Otherwise the column names come from an
// empty query and each column is read alone: with three columns of which one fails, that one is
// returned.
QString ColumnaIlegible(const QString& Tabla, const QString& Codigo) {
    const QString donde = QStringLiteral(" FROM ") + Tabla + QStringLiteral(" WHERE CODIGO = ") +
                          sqltext::literal(Codigo.trimmed());
    // Read on the engine itself: the data object would put each failure to
    // the operator.
    const auto lee = [&](const QString& columnas) {
        ado::RecordsetPtr rs = ado::Recordset::create();
        try {
            rs->Open(QStringLiteral("SELECT ") + columnas + donde, gDatos().cnn(),
                     ado::adOpenForwardOnly, ado::adLockReadOnly);
            if (rs->State() == ado::adStateOpen)
                rs->Close();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    if (lee(QStringLiteral("*")))
        return QString();
    ado::RecordsetPtr columnas = interno::Consulta(QStringLiteral("SELECT * FROM ") + Tabla +
                                                   QStringLiteral(" WHERE 1 = 0"));
    QStringList nombres;
    // When the names query did not open, there are no names, nothing is tried and the result is
    // empty.
    for (int i = 0; columnas->State() == ado::adStateOpen && i < columnas->fieldCount(); ++i)
        nombres << columnas->Fields(i).Name();
    interno::Cierra(columnas);
    QStringList ilegibles;
    for (const QString& n : nombres)
        if (!lee(NombreColumna(n)))
            ilegibles << n.trimmed();
    // Every column failing is the read's own failure, not a value's.
    return ilegibles.size() < nombres.size() ? ilegibles.value(0) : QString();
}

// A refusal is raised as a data-conversion error naming the column. The column name is bracketed
// when needed before it joins gCamposSQL.
void AgregaCampoPersonalizado(const QString& Columna, const ColumnaPersonalizada& Tipo,
                              const QString& Valor) {
    const QString columna = Columna.trimmed();
    if (!RechazoPersonalizado(Tipo, Valor).isEmpty())
        NoConvierte(columna);
    const ValorSQL v = ValorPersonalizado(Tipo.Tipo, columna, Valor);
    CNStuffContable::AgregaCampo(NombreColumna(columna), v.Valor, v.Marca, false);
}

// Returns no rows, only the columns' names and types.
ado::RecordsetPtr ColumnasCuentas() {
    return interno::Consulta(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE 1 = 0"));
}

// Returns false only when the code without "-" exceeds LargoMaximoCodigo, before any field is
// added. An open Columnas from the caller is reused, and otherwise one is opened and closed here.
bool ArmaSentenciaCuenta(const Cuenta& C, bool Nueva, QStringList& Sentencias,
                         ado::RecordsetPtr Columnas) {
    using CNStuffContable::AgregaCampo;
    const QString codigo = CodigoGuardado(C);
    if (codigo.size() > LargoMaximoCodigo)
        return false;
    const bool propio = !Columnas || Columnas->State() != ado::adStateOpen;
    if (propio)
        Columnas = ColumnasCuentas();

    const QString q = QStringLiteral("'");
    const QString bare = QStringLiteral("@");
    QString descripcion = QStringLiteral("DESCRIPCION");
    // The description goes in through the column's own metadata. The line that follows may replace
    // the value it added.
    CNStuffContable::AgregaCampoRecordset(Columnas, descripcion, C.Descripcion, true);
    // A name that reads NULL is the account's name, not the SQL word.
    if (C.Descripcion.trimmed().compare(u"NULL", Qt::CaseInsensitive) == 0)
        CNStuffContable::gCamposSQL.back().Valor =
            vb::CStr(gDatos().SQLValue(C.Descripcion.trimmed(), q));
    // Codes go in as typed, without "-": never filled to the column's width.
    AgregaCampo(QStringLiteral("Codigo"), codigo, q, false);
    AgregaCampo(QStringLiteral("CodigoOpcional"), CodigoSinGuiones(C.CodigoOpcional), q, false);
    AgregaCampo(QStringLiteral("CuentaPrincipal"), C.CuentaPrincipal.trimmed(), q, false);
    AgregaCampo(QStringLiteral("CodTarjeta_ConcAuto"), C.CodTarjeta_ConcAuto.trimmed(), q, false);

    // A title always stores AJUSTE and INDICE as 0.
    AgregaCampo(QStringLiteral("TITULO"), Bandera(C.Titulo), q, false);
    if (C.Titulo) {
        AgregaCampo(QStringLiteral("AJUSTE"), QStringLiteral("0"), q, false);
        AgregaCampo(QStringLiteral("INDICE"), QStringLiteral("0"), q, false);
    } else {
        AgregaCampo(QStringLiteral("AJUSTE"), Bandera(C.Ajuste), q, false);
        // No series chosen reads as position -1, whose absolute value is
        // taken: the list always has one chosen when the box is ticked.
        AgregaCampo(QStringLiteral("INDICE"),
                    C.Ajuste ? QString::number(std::abs(C.Indice) + 1) : QStringLiteral("0"), q,
                    false);
    }
    AgregaCampo(QStringLiteral("BLOQUEO"), Bandera(C.Bloqueo), q, false);
    // Every save writes dv and Dada_De_Baja as 0, so an update of a dropped account sets it active
    // again.
    AgregaCampo(QStringLiteral("dv"), QStringLiteral("0"), q, false);
    AgregaCampo(QStringLiteral("Bienes"), Bandera(C.Bienes), q, false);
    AgregaCampo(QStringLiteral("Dada_De_Baja"), QStringLiteral("0"), q, false);

    // The IVA book flags come from the view, not from the LibroCompras or LibroDulvar read with
    // the account.
    const QString vista = TipoVistaDeCuenta(C);
    AgregaCampo(QStringLiteral("LIBRO_IVA_COMPRAS"), Bandera(vista == VistaProveedores), q, false);
    AgregaCampo(QStringLiteral("LIBRO_IVA_DULVAR"), Bandera(vista == VistaClientes), q, false);
    AgregaCampo(QStringLiteral("PideVencimiento"), Bandera(C.PideVencimiento), q, false);

    // No position stores Null. A position with no code adds no MedioDePago column, so an update
    // keeps the stored one. The keys that tell positions 10 and 11 apart are written by
    // GrabaClavesMedioDePago, not here.
    if (C.MedioDePago == MedioNinguno) {
        AgregaCampo(QStringLiteral("MedioDePago"), QStringLiteral("Null"), q, false);
    } else {
        const QString medio = CodigoMedioDePago(C.MedioDePago);
        if (!medio.isEmpty())
            AgregaCampo(QStringLiteral("MedioDePago"), medio, q, false);
        if (C.MedioDePago == MedioTarjetas)
            AgregaCampo(QStringLiteral("NoPideDatosTarjeta"), Bandera(C.NoPideDatosTarjeta), bare,
                        false);
    }

    // A title stores a Null view.
    AgregaCampo(QStringLiteral("TipoVista"), C.Titulo ? QStringLiteral("Null") : vista, q, false);
    AgregaCampo(QStringLiteral("UsaCCostos"), Bandera(C.UsaCCostos), bare, false);
    AgregaCampo(QStringLiteral("CajayBanco"), Bandera(C.CajayBanco), q, false);
    // With no list position, a valid MonedaAnterior is written back, Null as Null, so a stored
    // value the list cannot place survives the save. Otherwise CodigoMoneda of the position is
    // stored.
    if (C.Moneda < 0 && C.MonedaAnterior.isValid())
        AgregaCampo(QStringLiteral("Moneda"),
                    vb::IsNull(C.MonedaAnterior) ? QStringLiteral("Null")
                                                 : ClsUtilidades::ValorCampo(C.MonedaAnterior),
                    q, false);
    else
        AgregaCampo(QStringLiteral("Moneda"), CodigoMoneda(C.Moneda), q, false);

    // Only P_ columns are accepted, and any other name raises item-not-found. The column's stored
    // name and type come from Columnas.
    for (const CampoPersonalizado& p : C.Personalizados) {
        const QString nombre = p.Campo.trimmed();
        if (!nombre.startsWith(QStringLiteral("P_"), Qt::CaseInsensitive))
            ado::throwAdo(ado::adErrItemNotFound);
        const ado::Field columna = Columnas->Fields(nombre);
        AgregaCampoPersonalizado(columna.Name(), ColumnaDe(columna), p.Valor);
    }
    if (propio)
        interno::Cierra(Columnas);

    // An existing account is updated on its code without "-"; a new one is inserted into
    // @Admin_MA_Cuentas.
    QString condicion;
    if (!Nueva)
        condicion = QStringLiteral(" CODIGO = ") + vb::CStr(gDatos().SQLValue(codigo, q));
    CNStuffContable::ArmaSentenciaSQL(CNStuffContable::gCamposSQL, Sentencias,
                                      QStringLiteral("@Admin_MA_Cuentas"), !Nueva, condicion);
    return true;
}

} // namespace cuentas
