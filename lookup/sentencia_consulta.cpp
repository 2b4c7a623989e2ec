/*
 * Writes the SQL text of the list lookup; nothing here runs it. Clauses are found with the token
 * lexer rather than by plain text search. There are two kinds of statement: a filter for a typed
 * search, added to the query's own head, and paged statements. A paged statement wraps the query
 * as the derived table Q_LISTA, bounds it past a row's values in the order of a list of keys, and
 * sorts by those keys, so reading can go on from any row forwards or backwards. OrdenDeSentencia
 * and OrdenPorColumna build the keys, while Columna, Literal and Expresion write names and values
 * for SQL Server, Oracle or SQLite.
 */
#include "lookup/sentencia_consulta.h"

#include "platform/sql/lexer.h"
#include "platform/sql/quoting.h"
#include "platform/vb/vb.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

namespace sentenciaconsulta {

namespace {

using sqltext::Token;
using sqltext::TokenKind;

bool Relleno(const Token& t) {
    return t.kind == TokenKind::Space || t.kind == TokenKind::Comment;
}

bool Contiene(const QString& texto, const char* buscado) {
    return texto.contains(QLatin1String(buscado), Qt::CaseInsensitive);
}

} // namespace

// Finds the first place where the words follow one another as word tokens, with spaces or comments
// allowed between them but not before the first word, and returns the offset of the first word or
// -1.
qsizetype PosicionClausula(const QString& sql, const QStringList& palabras) {
    if (palabras.isEmpty())
        return -1;
    const std::vector<Token> tokens = sqltext::lex(sql);
    for (size_t i = 0; i < tokens.size(); ++i) {
        size_t j = i;
        int hallada = 0;
        while (hallada < palabras.size() && j < tokens.size()) {
            if (hallada > 0 && Relleno(tokens[j])) {
                ++j;
                continue;
            }
            if (tokens[j].kind != TokenKind::Word ||
                sqltext::upperWord(sql, tokens[j]) != palabras[hallada].toUpper())
                break;
            ++hallada;
            ++j;
        }
        if (hallada == palabras.size())
            return tokens[i].begin;
    }
    return -1;
}

QString TablaDeSentencia(const QString& sql) {
    const qsizetype desde = PosicionClausula(sql, {QStringLiteral("FROM")});
    if (desde < 0)
        return QString();
    // 4 is the length of "FROM": in "SELECT a FROM clientes WHERE x" the text taken runs up to the
    // next blank and is "clientes", and without FROM the result is empty.
    qsizetype inicio = desde + 4;
    while (inicio < sql.size() && sql[inicio].isSpace())
        ++inicio;
    qsizetype fin = inicio;
    while (fin < sql.size() && !sql[fin].isSpace())
        ++fin;
    return sql.mid(inicio, fin - inicio);
}

QString EscapaLike(const QString& texto, MotorSQL motor) {
    QString salida;
    salida.reserve(texto.size());
    for (const QChar c : texto) {
        // Oracle has no character sets in LIKE and refuses an escape before
        // anything but a wildcard.
        if (c == u'%' || c == u'_' || c == QChar(kEscape) ||
            (c == u'[' && motor != MotorSQL::Oracle))
            salida += QChar(kEscape);
        salida += c;
    }
    return salida;
}

// With contiene, the text is split at spaces and anything may come between and around the words,
// so "ro pe" gives "%ro%pe%". Otherwise "*" is the wildcard and the pattern is anchored at the
// start, so "ab*cd" gives "ab%cd%". Any literal % or _ is escaped first.
QString PatronBusqueda(const QString& texto, bool contiene, MotorSQL motor) {
    QStringList partes;
    if (contiene) {
        for (const QString& palabra : texto.split(u' '))
            partes << EscapaLike(palabra, motor);
        return u'%' + partes.join(u'%') + u'%';
    }
    for (const QString& trozo : texto.split(u'*'))
        partes << EscapaLike(trozo, motor);
    return partes.join(u'%') + u'%';
}

Filtro FiltroServidor(const QString& sql, const QString& sqlActual, const QString& campo,
                      const QString& texto, bool contiene, MotorSQL motor) {
    Filtro f;
    // The given head stands when the statement has neither ORDER BY nor GROUP BY. The cut is made
    // at ORDER BY and then at the earlier GROUP BY, so with both the tail runs from GROUP BY and
    // carries the ORDER BY with it.
    f.sqlActual = sqlActual;
    const qsizetype orden = PosicionClausula(sql, {QStringLiteral("ORDER"), QStringLiteral("BY")});
    if (orden >= 0) {
        f.cola = sql.mid(orden);
        f.sqlActual = sql.left(orden);
    }
    const qsizetype grupo = PosicionClausula(sql, {QStringLiteral("GROUP"), QStringLiteral("BY")});
    if (grupo >= 0) {
        const QString g = sql.mid(grupo);
        if (!g.trimmed().isEmpty())
            f.cola = g;
        f.sqlActual = sql.left(grupo);
    }
    QString prefijo;
    // When both names appear, the v_ma_articulos prefix wins because it is checked last.
    if (Contiene(f.sqlActual, "stk_ma_articulos."))
        prefijo = QStringLiteral("stk_ma_articulos.");
    if (Contiene(f.sqlActual, "v_ma_articulos."))
        prefijo = QStringLiteral("v_ma_articulos.");
    // Any WHERE word in the statement makes the search join it with " and "; without one the
    // search opens its own WHERE. The tail is then put back after the LIKE and its ESCAPE.
    const QString union_ = PosicionClausula(sql, {QStringLiteral("WHERE")}) >= 0
                               ? QStringLiteral(" and ")
                               : QStringLiteral(" where ");
    f.sql = f.sqlActual + union_ + prefijo + campo + QStringLiteral(" like ") +
            sqltext::literal(PatronBusqueda(texto, contiene, motor)) + QStringLiteral(" ESCAPE ") +
            sqltext::literal(QString(QChar(kEscape))) + u' ' + f.cola;
    return f;
}

namespace {

// The statement's own ORDER BY: the last one outside parentheses. `orden`
// is where it starts and `claves` where its keys do; -1 without one.
void UltimoOrden(const QString& sql, qsizetype& orden, qsizetype& claves) {
    const std::vector<Token> tokens = sqltext::lex(sql);
    // Nesting is counted by parentheses, so an ORDER BY inside a subquery is passed over, and each
    // later one at depth 0 replaces the earlier, leaving the last.
    int nivel = 0;
    orden = claves = -1;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Punct && t.text(sql) == u"(")
            ++nivel;
        else if (t.kind == TokenKind::Punct && t.text(sql) == u")")
            --nivel;
        if (nivel != 0 || t.kind != TokenKind::Word || sqltext::upperWord(sql, t) != u"ORDER")
            continue;
        size_t j = i + 1;
        while (j < tokens.size() && Relleno(tokens[j]))
            ++j;
        if (j < tokens.size() && tokens[j].kind == TokenKind::Word &&
            sqltext::upperWord(sql, tokens[j]) == u"BY") {
            orden = t.begin;
            // claves is the end of BY, where the text of the keys starts.
            claves = tokens[j].end;
        }
    }
}

QString SinPuntoYComa(QString texto) {
    texto = texto.trimmed();
    if (texto.endsWith(u';'))
        texto.chop(1);
    return texto.trimmed();
}

// The keys' texts, split at the commas outside parentheses.
QStringList TextosDeClaves(const QString& texto) {
    QStringList claves;
    const std::vector<Token> tokens = sqltext::lex(texto);
    int nivel = 0;
    qsizetype desde = 0;
    for (const Token& t : tokens) {
        if (t.kind != TokenKind::Punct)
            continue;
        const QStringView p = t.text(texto);
        if (p == u"(")
            ++nivel;
        else if (p == u")")
            --nivel;
        else if (p == u"," && nivel == 0) {
            // "a, f(b, c) DESC" splits into "a" and "f(b, c) DESC", because the comma inside the
            // parentheses is not counted.
            claves << texto.mid(desde, t.begin - desde).trimmed();
            desde = t.end;
        }
    }
    claves << texto.mid(desde).trimmed();
    return claves;
}

} // namespace

// Returns true when the first word is SELECT and the first later word other than DISTINCT or ALL
// is TOP, as in "SELECT DISTINCT TOP 10 ..."; tokens that are not words are passed over.
bool ConTop(const QString& sql) {
    int palabras = 0;
    for (const Token& t : sqltext::lex(sql)) {
        if (t.kind != TokenKind::Word)
            continue;
        const QString w = sqltext::upperWord(sql, t);
        if (palabras++ == 0) {
            if (w != u"SELECT")
                return false;
            continue;
        }
        if (w == u"DISTINCT" || w == u"ALL")
            continue;
        return w == u"TOP";
    }
    return false;
}

namespace {

// A column named in a key: its bare name, without brackets, quotes or table.
QString NombreDeClave(QString expresion) {
    // "t.col" gives "col" and "dbo.t.[Nombre]" gives "Nombre", while "[a.b]" keeps its dot and
    // gives "a.b" because its bracket opens at the start.
    expresion = expresion.trimmed();
    const qsizetype punto = expresion.lastIndexOf(u'.');
    if (punto >= 0 && !expresion.endsWith(u']') && !expresion.endsWith(u'"'))
        expresion = expresion.mid(punto + 1);
    else if (punto >= 0) {
        const qsizetype abre = std::max(expresion.lastIndexOf(u'['), expresion.lastIndexOf(u'"'));
        if (abre > 0 && expresion[abre - 1] == u'.')
            expresion = expresion.mid(abre);
    }
    if ((expresion.startsWith(u'[') && expresion.endsWith(u']')) ||
        (expresion.startsWith(u'"') && expresion.endsWith(u'"')))
        expresion = expresion.mid(1, expresion.size() - 2);
    return expresion;
}

// A key's column as the conditions and the order compare it, and a value
// as its literal there.
bool PorInstante(const Clave& k, MotorSQL motor) {
    // On SQLite a date key is compared through julianday on both the column and the literal, so
    // two texts of the same instant, with or without milliseconds, compare as equal numbers.
    return k.fecha && motor == MotorSQL::SQLite;
}
QString Expresion(const QString& nombre, const Clave& k, MotorSQL motor) {
    const QString c = Columna(nombre, motor);
    return PorInstante(k, motor) ? QStringLiteral("julianday(") + c + u')' : c;
}
QString LiteralDe(const Clave& k, const QVariant& v, MotorSQL motor) {
    const QString l = Literal(v, motor);
    return PorInstante(k, motor) ? QStringLiteral("julianday(") + l + u')' : l;
}

// Rows after `v` in the key's direction (the engines sort NULL first).
QString Mayor(const QString& c, const Clave& k, const QVariant& v, MotorSQL motor) {
    // NULL sorts first in ascending order, so every non-null row follows it there; in descending
    // order it is last and nothing follows it, while a value is followed by smaller values and by
    // NULL.
    if (vb::IsNull(v) || !v.isValid())
        return k.descendente ? QStringLiteral("1 = 0") : c + QStringLiteral(" IS NOT NULL");
    const QString l = LiteralDe(k, v, motor);
    return k.descendente ? u'(' + c + QStringLiteral(" < ") + l + QStringLiteral(" OR ") + c +
                               QStringLiteral(" IS NULL)")
                         : c + QStringLiteral(" > ") + l;
}

QString Igual(const QString& c, const Clave& k, const QVariant& v, MotorSQL motor) {
    if (vb::IsNull(v) || !v.isValid())
        return c + QStringLiteral(" IS NULL");
    return c + QStringLiteral(" = ") + LiteralDe(k, v, motor);
}

QString MayorOIgual(const QString& c, const Clave& k, const QVariant& v, MotorSQL motor) {
    // In ascending order nothing is below NULL, so no bound is needed, and the empty text tells
    // Posteriores to leave the bound out.
    if (vb::IsNull(v) || !v.isValid())
        return k.descendente ? c + QStringLiteral(" IS NULL") : QString();
    const QString l = LiteralDe(k, v, motor);
    return k.descendente ? u'(' + c + QStringLiteral(" <= ") + l + QStringLiteral(" OR ") + c +
                               QStringLiteral(" IS NULL)")
                         : c + QStringLiteral(" >= ") + l;
}

// The rows after the row `v` (or at it too) in the keys' order, the first
// key bounded on its own so that an index on it serves.
QString Posteriores(const QStringList& nombres, const std::vector<Clave>& claves,
                    const std::vector<QVariant>& v, bool incluida, MotorSQL motor) {
    // Built from the last key inward. For ascending keys a and b at 1 and 2, excluding the row,
    // this gives (a > 1 OR (a = 1 AND (b > 2 OR (b = 2 AND 1 = 0)))), led by a >= 1 (names shown
    // unquoted). With incluida, 1 = 1 lets the row itself in. claves must not be empty.
    QString resto = incluida ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0");
    for (size_t i = claves.size(); i-- > 0;) {
        const Clave& k = claves[i];
        const QString c = Expresion(nombres[k.columna], k, motor);
        const QVariant& valor = v[size_t(k.columna)];
        resto = u'(' + Mayor(c, k, valor, motor) + QStringLiteral(" OR (") +
                Igual(c, k, valor, motor) + QStringLiteral(" AND ") + resto + QStringLiteral("))");
    }
    const QString cota =
        MayorOIgual(Expresion(nombres[claves.front().columna], claves.front(), motor),
                    claves.front(), v[size_t(claves.front().columna)], motor);
    return cota.isEmpty() ? resto : cota + QStringLiteral(" AND ") + resto;
}

} // namespace

QString OrdenServidor(const QString& sql, int columna, bool descendente) {
    qsizetype orden = -1, claves = -1;
    UltimoOrden(sql, orden, claves);
    // The new key comes first and the statement's own keys follow as tie-breakers: "SELECT a, b
    // FROM t ORDER BY b;" with columna 1 descending becomes "SELECT a, b FROM t ORDER BY 1 DESC,
    // b". Without an ORDER BY the clause is appended.
    QString nueva = QStringLiteral("ORDER BY ") + QString::number(columna) +
                    (descendente ? QStringLiteral(" DESC") : QString());
    if (orden < 0)
        return sql.trimmed() + u' ' + nueva;
    const QString propias = SinPuntoYComa(sql.mid(claves));
    if (!propias.isEmpty())
        nueva += QStringLiteral(", ") + propias;
    return sql.left(orden) + nueva;
}

QString Columna(const QString& nombre, MotorSQL motor) {
    // A name holding a double quote or "]" is not escaped here; OrdenDeSentencia refuses names
    // with "]".
    if (motor == MotorSQL::Oracle)
        return u'"' + nombre + u'"';
    return u'[' + nombre + u']';
}

QString Literal(const QVariant& valor, MotorSQL motor) {
    if (vb::isCurrency(valor))
        return valor.value<vb::Currency>().toString(u'.');
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return QString::number(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits let a double be read back as the same value, so a bound on it
        // meets the row it came from.
        return QString::number(valor.toDouble(), 'g', 17);
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        // A server's time keeps its milliseconds: without them the row read
        // last would come after its own literal.
        if (motor == MotorSQL::SqlServer)
            return sqltext::literal(d.toString(QStringLiteral("yyyyMMdd HH:mm:ss.zzz")));
        if (motor == MotorSQL::Oracle)
            return QStringLiteral("TO_DATE('") + d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                   QStringLiteral("','YYYY-MM-DD HH24:MI:SS')");
        // Other engines get milliseconds only when the time has any.
        return sqltext::literal(d.toString(d.time().msec()
                                               ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                               : QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    default:
        // A Unicode column compared with a plain literal loses what the
        // code page cannot hold.
        if (motor == MotorSQL::SqlServer)
            return u'N' + sqltext::literal(valor.toString());
        return sqltext::literal(valor.toString());
    }
}

namespace {

// The blanks the list trims from a value, in the order of their codes.
const QString& Blancos() {
    // Built once, on first use: every code point below 0xFFFF that Qt counts as white space, in
    // ascending order, the space among them.
    static const QString blancos = [] {
        QString r;
        for (char16_t c = 1; c < 0xFFFF; ++c)
            if (QChar(c).isSpace())
                r += QChar(c);
        return r;
    }();
    return blancos;
}

// The rows whose text in column `c` starts with a blank, which the list's
// comparison passes over, by their first character.
QString EmpiezaConBlanco(const QString& c, MotorSQL motor) {
    const QString& blancos = Blancos();
    if (motor == MotorSQL::SQLite) {
        QStringList codigos;
        for (const QChar b : blancos)
            codigos << QString::number(b.unicode());
        return QStringLiteral("unicode(%1) IN (%2)").arg(c, codigos.join(QStringLiteral(", ")));
    }
    if (motor == MotorSQL::SqlServer)
        return c + QStringLiteral(" LIKE N") +
               sqltext::literal(u'[' + blancos + QStringLiteral("]%"));
    // The last branch checks only the ASCII blanks: the space and codes 9 to 13.
    return QStringLiteral("SUBSTR(%1, 1, 1) IN (' ', CHR(9), CHR(10), CHR(11), CHR(12), CHR(13))")
        .arg(c);
}

QString Prefijo(const QString& c, const QString& texto, bool esTexto, MotorSQL motor) {
    const QString plegado = texto.toCaseFolded();
    // Folded "ab" gives the range from 'ab' up to, but not including, 'ac'. The range is not used
    // when the last character is a surrogate, when its successor would be a surrogate or not above
    // a space, or when the successor folds below it. LIKE with the escaped prefix and % serves in
    // those cases and on the other engines.
    if (esTexto && motor == MotorSQL::SQLite && !plegado.isEmpty() &&
        !plegado.back().isSurrogate()) {
        // Every text that starts with it sorts from it up to its last
        // character's successor, as the engine's collation folds letter case.
        const char16_t ultimo = plegado.back().unicode();
        const QChar siguiente(char16_t(ultimo + 1));
        if (ultimo < 0xD7FF && siguiente.unicode() > u' ' &&
            siguiente.toCaseFolded().unicode() > ultimo) {
            const QString cota = plegado.left(plegado.size() - 1) + siguiente;
            const QString k = c + QStringLiteral(" COLLATE SQLSRV");
            return k + QStringLiteral(" >= ") + sqltext::literal(plegado) +
                   QStringLiteral(" AND ") + k + QStringLiteral(" < ") + sqltext::literal(cota);
        }
    }
    return c + QStringLiteral(" LIKE ") + sqltext::literal(EscapaLike(texto, motor) + u'%') +
           QStringLiteral(" ESCAPE ") + sqltext::literal(QString(QChar(kEscape)));
}

} // namespace

QString CondicionValores(const QString& nombre, const QStringList& valores, MotorSQL motor) {
    // Each row is compared with each value: past this many the database
    // would take longer than reading the rows.
    constexpr qsizetype kMaximo = 32;
    // No values, more than 32 values, or Oracle give an empty condition, which leaves every row to
    // the list.
    if (motor == MotorSQL::Oracle || valores.isEmpty() || valores.size() > kMaximo)
        return {};
    const QString c = Columna(nombre, motor);
    QStringList literales;
    // Each value is trimmed before it is written as a literal.
    for (const QString& v : valores)
        literales << Literal(v.trimmed(), motor);
    // Otherwise the values "a" and "b" give UPPER(RTRIM([c])) IN (UPPER(N'a'), UPPER(N'b')). The
    // two LIKE sets also let through any row that starts with a blank or holds a blank other than
    // the space anywhere.
    if (motor == MotorSQL::SQLite)
        return QStringLiteral("qz_trimmed_in(%1, %2) = 1")
            .arg(c, literales.join(QStringLiteral(", ")));
    // Equal but for letter case and trailing spaces; a value with another
    // blank at either end is left to the list to judge.
    // The space is left out of the second: the server's equality already
    // ignores it at a text's end.
    return QStringLiteral("(UPPER(RTRIM(%1)) IN (UPPER(%2)) OR %1 LIKE N%3 OR %1 LIKE N%4)")
        .arg(c, literales.join(QStringLiteral("), UPPER(")),
             sqltext::literal(u'[' + Blancos() + QStringLiteral("]%")),
             sqltext::literal(QStringLiteral("%[") + QString(Blancos()).remove(u' ') +
                              QStringLiteral("]%")));
}

QString MismasClaves(const QStringList& nombres, const std::vector<Clave>& claves,
                     const std::vector<QVariant>& valores, MotorSQL motor) {
    QStringList iguales;
    // Every key is compared by equality, with NULL matched by IS NULL, so the condition picks out
    // the rows with exactly these key values.
    for (const Clave& k : claves)
        iguales << Igual(Expresion(nombres[k.columna], k, motor), k, valores[size_t(k.columna)],
                         motor);
    return u'(' + iguales.join(QStringLiteral(" AND ")) + u')';
}

std::optional<std::vector<Clave>> OrdenDeSentencia(const QString& sql, const QStringList& nombres,
                                                   const std::vector<bool>& ordenables) {
    QSet<QString> vistos;
    for (const QString& n : nombres) {
        // A blank name, a name with "]", a name repeated regardless of letter case, or an empty
        // list gives no keys, because such columns could not be told apart in the statement.
        if (n.trimmed().isEmpty() || n.contains(u']') || vistos.contains(n.toUpper()))
            return std::nullopt;
        vistos.insert(n.toUpper());
    }
    if (nombres.isEmpty())
        return std::nullopt;
    std::vector<Clave> claves;
    std::vector<bool> usada(size_t(nombres.size()), false);
    qsizetype orden = -1, inicio = -1;
    UltimoOrden(sql, orden, inicio);
    if (orden >= 0) {
        for (QString texto : TextosDeClaves(SinPuntoYComa(sql.mid(inicio)))) {
            Clave k;
            const QStringList palabras = texto.split(u' ', Qt::SkipEmptyParts);
            // A trailing ASC or DESC sets the direction and is cut off the key's text.
            if (palabras.size() > 1 &&
                (palabras.back().compare(u"DESC", Qt::CaseInsensitive) == 0 ||
                 palabras.back().compare(u"ASC", Qt::CaseInsensitive) == 0)) {
                k.descendente = palabras.back().compare(u"DESC", Qt::CaseInsensitive) == 0;
                texto = texto.left(texto.lastIndexOf(palabras.back())).trimmed();
            }
            bool numero = false;
            // A number is a 1-based position, so "ORDER BY 2 DESC" makes column 1 the first key,
            // descending.
            const int posicion = texto.toInt(&numero);
            if (numero) {
                k.columna = posicion - 1;
            } else {
                const QString nombre = NombreDeClave(texto);
                k.columna = -1;
                for (int c = 0; c < nombres.size(); ++c)
                    if (nombres[c].compare(nombre, Qt::CaseInsensitive) == 0)
                        k.columna = c;
            }
            // A key that names no column of the list, such as an expression, means the order
            // cannot be reproduced, so no keys are returned.
            if (k.columna < 0 || k.columna >= nombres.size())
                return std::nullopt;
            // A column named twice keeps its first direction.
            if (usada[size_t(k.columna)])
                continue;
            usada[size_t(k.columna)] = true;
            claves.push_back(k);
        }
    }
    // Every other sortable column follows, ascending, so rows that differ in any of them are told
    // apart; a column beyond the ordenables vector counts as sortable.
    for (int c = 0; c < nombres.size(); ++c)
        if (!usada[size_t(c)] && (size_t(c) >= ordenables.size() || ordenables[size_t(c)]))
            claves.push_back({c, false});
    return claves;
}

std::vector<Clave> OrdenPorColumna(const std::vector<Clave>& claves, int columna,
                                   bool descendente) {
    // Keys 2 ascending and 0 ascending become 0 descending and then 2 ascending when column 0 is
    // chosen descending.
    std::vector<Clave> nuevas{{columna, descendente}};
    for (const Clave& k : claves)
        if (k.columna != columna)
            nuevas.push_back(k);
    return nuevas;
}

namespace {

// The statement to read from as a derived table: without TOP its order
// chooses nothing, and a server refuses ORDER BY in a derived table without
// TOP.
QString Derivada(const QString& sql) {
    QString base = SinPuntoYComa(sql);
    // With TOP the ORDER BY stays, since it decides which rows the TOP keeps.
    if (!ConTop(base)) {
        qsizetype orden = -1, inicio = -1;
        UltimoOrden(base, orden, inicio);
        if (orden >= 0)
            base = base.left(orden).trimmed();
    }
    return base;
}

// " ORDER BY" the keys. Oracle sorts NULL last; the conditions take it
// first, as the other engines sort it.
QString OrdenPor(const QStringList& nombres, const std::vector<Clave>& orden, MotorSQL motor) {
    QStringList terminos;
    // On Oracle an ascending key gets NULLS FIRST and a descending one NULLS LAST, matching the
    // NULL-first rule of Mayor and MayorOIgual.
    for (const Clave& k : orden)
        terminos << Expresion(nombres[k.columna], k, motor) +
                        (k.descendente ? QStringLiteral(" DESC") : QString()) +
                        (motor != MotorSQL::Oracle ? QString()
                         : k.descendente           ? QStringLiteral(" NULLS LAST")
                                                   : QStringLiteral(" NULLS FIRST"));
    return QStringLiteral(" ORDER BY ") + terminos.join(QStringLiteral(", "));
}

} // namespace

QString SentenciaSinOrden(const QString& sql) {
    return QStringLiteral("SELECT * FROM (") + Derivada(sql) + QStringLiteral(") Q_LISTA");
}

QString SentenciaPorClaves(const QString& sql, const QStringList& nombres,
                           const std::vector<Clave>& claves, Desde desde,
                           const std::vector<QVariant>& valores, MotorSQL motor,
                           const QString& condicion, int top) {
    const QString base = Derivada(sql);
    // Antes, AntesEn and Final read backwards with every direction flipped, so the rows nearest
    // the given row or the end come first.
    std::vector<Clave> inversas = claves;
    for (Clave& k : inversas)
        k.descendente = !k.descendente;
    const bool haciaAtras =
        desde == Desde::Antes || desde == Desde::AntesEn || desde == Desde::Final;
    const std::vector<Clave>& orden = haciaAtras ? inversas : claves;
    QStringList condiciones;
    // Principio and Final read from an end and take no bound. Hasta bounds with the flipped keys
    // but reads forwards, giving the rows before the row in list order. En and AntesEn let the row
    // itself in, and any other start reads the rows after it.
    if (desde != Desde::Principio && desde != Desde::Final)
        condiciones << Posteriores(nombres, desde == Desde::Hasta || haciaAtras ? inversas : claves,
                                   valores, desde == Desde::En || desde == Desde::AntesEn, motor);
    // A caller's condition, such as a prefix, is joined to the bound with AND.
    if (!condicion.isEmpty())
        condiciones << condicion;
    QString s = QStringLiteral("SELECT ");
    // top keeps only the first rows in the chosen order.
    if (top > 0)
        s += QStringLiteral("TOP ") + QString::number(top) + u' ';
    s += QStringLiteral("* FROM (") + base + QStringLiteral(") Q_LISTA");
    if (!condiciones.isEmpty())
        s += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    return s + OrdenPor(nombres, orden, motor);
}

QString SentenciaPorPrefijo(const QString& sql, const QStringList& nombres,
                            const std::vector<Clave>& claves, int columna, const QString& texto,
                            bool esTexto, MotorSQL motor) {
    const QString c = Columna(nombres[columna], motor);
    const QString prefijo = Prefijo(c, texto, esTexto, motor);
    // A column that is not text takes the LIKE prefix alone, read from the start in the keys'
    // order.
    if (!esTexto)
        return SentenciaPorClaves(sql, nombres, claves, Desde::Principio, {}, motor, prefijo);
    // The list compares a value without its blanks at the start.
    const bool ordenada = !claves.empty() && claves.front().columna == columna;
    if (motor != MotorSQL::SQLite || !ordenada ||
        std::any_of(claves.begin(), claves.end(),
                    [&](const Clave& k) { return PorInstante(k, motor); }))
        return SentenciaPorClaves(
            sql, nombres, claves, Desde::Principio, {}, motor,
            QStringLiteral("(%1 OR %2)").arg(prefijo, EmpiezaConBlanco(c, motor)));
    // In the column's own order each range is read apart, as an index
    // serves it, and the engine merges them in the list's order: as one
    // condition the engine would read them all and sort them first. The
    // ASCII blanks sort before "!", the others among the letters past
    // ASCII, which then come too (a row may come twice: the first counts).
    const QString& blancos = Blancos();
    // The first blank at or above 0x80 starts the third range, which ends one code point past the
    // last blank.
    const auto otros =
        std::find_if(blancos.begin(), blancos.end(), [](QChar b) { return b.unicode() >= 0x80; });
    const QString rama =
        QStringLiteral("SELECT * FROM (") + Derivada(sql) + QStringLiteral(") Q_LISTA WHERE ");
    // The three branches are the prefix range, every text below "!" (where the ASCII blanks fall),
    // and the range of the other blanks; the ORDER BY after the last branch sorts the whole union.
    const QStringList condiciones{
        prefijo, c + QStringLiteral(" < '!'"),
        QStringLiteral("%1 >= %2 AND %1 < %3")
            .arg(c, sqltext::literal(QString(*otros)),
                 sqltext::literal(QString(QChar(char16_t(blancos.back().unicode() + 1)))))};
    return rama + condiciones.join(QStringLiteral(" UNION ALL ") + rama) +
           OrdenPor(nombres, claves, motor);
}

} // namespace sentenciaconsulta
