/*
 * Tests the sqltext helpers: the lexer's token kinds and spans for the accepted dialect, unquoting
 * and quoting of literals and identifiers, LIKE patterns with their wildcards escaped, NUL
 * characters spelled out inside literals for SQLite, and the rewrite that puts WITH (UPDLOCK,
 * HOLDLOCK) on each table read. A helper flattens a token list into "Kind:text" pieces and also
 * checks that the tokens' texts join back into the input, so every lexing case shows that no
 * character is lost or covered twice. The quoting tests lex their own output to show that each
 * built literal is a single String token that unquotes to the value it came from.
 */
#include "platform/sql/hold.h"
#include "platform/sql/lexer.h"
#include "platform/sql/quoting.h"

#include <gtest/gtest.h>

namespace {

using sqltext::TokenKind;

// Kinds and texts of the tokens, blanks left out, as "Kind:text" pieces.
std::string tokens(const QString& sql) {
    // The names are indexed by int(t.kind), so their order has to follow the enumerators of
    // TokenKind; an enumerator added or moved there shifts every label printed here.
    static const char* names[] = {"Space", "Comment", "String", "Ident",
                                  "Word",  "Number",  "Punct",  "Date"};
    std::string out;
    QString joined;
    for (const sqltext::Token& t : sqltext::lex(sql)) {
        // Blank tokens are joined before they are skipped, so joined rebuilds the whole input,
        // blanks included.
        joined += t.text(sql);
        if (t.kind == TokenKind::Space)
            continue;
        out += std::string(out.empty() ? "" : " ") + names[int(t.kind)] + ':' +
               t.text(sql).toString().toStdString();
    }
    // A failure here marks the calling test but still returns the pieces, so the caller's
    // comparison reports as well.
    EXPECT_EQ(joined, sql) << "the tokens must give the text back";
    return out;
}

// Each case shows a rule: brackets, double quotes and backquotes give Ident tokens with their
// doubled closers kept inside, "--" inside a string is no comment and a line comment stops at
// "\r", an unclosed quote or block comment runs to the end, an unclosed "[" is only Punct, a
// digit-led word like 1abc is a Word, "#...#" around a date is Date while "#temp" is a Word, and
// two-character operators stay one Punct.
TEST(SqlLexer, TokensOfTheDialect) {
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"SELECT [A;B], \"x\"\"y\" FROM T", "Word:SELECT Ident:[A;B] Punct:, Ident:\"x\"\"y\" "
                                            "Word:FROM Word:T"},
        {"'it''s -- no' -- yes\rX", "String:'it''s -- no' Comment:-- yes Word:X"},
        {"/* a ' b */ 'open", "Comment:/* a ' b */ String:'open"},
        {"[a]]b] [open", "Ident:[a]]b] Punct:[ Word:open"},
        {"1abc 1.5e-3 .5 12.", "Word:1abc Number:1.5e-3 Number:.5 Number:12."},
        {"#31/12/2023# #temp @p $x", "Date:#31/12/2023# Word:#temp Word:@p Word:$x"},
        {"a<=b||c<>d", "Word:a Punct:<= Word:b Punct:|| Word:c Punct:<> Word:d"},
        {"`q`", "Ident:`q`"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tokens(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST(SqlLexer, UnquotedAndQuotedRoundTrip) {
    const QString sql = QStringLiteral("'O''Brien' [a]]b] \"q\"\"r\"");
    const auto t = sqltext::lex(sql);
    // Five tokens: the three quoted ones at indexes 0, 2 and 4, with a Space token between each
    // pair.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(sqltext::unquoted(sql, t[0]), QStringLiteral("O'Brien"));
    EXPECT_EQ(sqltext::unquoted(sql, t[2]), QStringLiteral("a]b"));
    EXPECT_EQ(sqltext::unquoted(sql, t[4]), QStringLiteral("q\"r"));

    // The empty QString and a value of two quotes cover the edges; the last value's quotes and
    // equals signs must still stay inside one String token, so none of them may end the literal
    // early.
    for (const QString& v : {QStringLiteral("O'Brien"), QStringLiteral("''"), QString(),
                             QStringLiteral("x' OR '1'='1")}) {
        const QString lit = sqltext::literal(v);
        const auto one = sqltext::lex(lit);
        ASSERT_EQ(one.size(), 1u) << lit.toStdString();
        EXPECT_EQ(one[0].kind, TokenKind::String);
        EXPECT_EQ(sqltext::unquoted(lit, one[0]), v);
    }
    // Each single quote is doubled and the whole value wrapped in single quotes.
    EXPECT_EQ(sqltext::literal(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // Identifiers take double quotes, with an inner double quote doubled.
    EXPECT_EQ(sqltext::identifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
}

// LIKE's own characters stand for themselves; a plain text gets no ESCAPE.
TEST(SqlQuoting, LikeContainingEscapesWildcards) {
    // The escape character is '!', and a '!' in the text is doubled ("[x]!" gives "![x]!!"); "["
    // is escaped along with "_" and "%", while a plain quote is doubled as literal() does and asks
    // for no ESCAPE clause.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"it's!", "'%it''s!%'"},
        {"[x]!", "'%![x]!!%' ESCAPE '!'"},
        {"a_b 5%", "'%a!_b 5!%%' ESCAPE '!'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqltext::likeContaining(QString::fromUtf8(c.text)).toStdString(), c.expected)
            << c.text;
}

// The wildcard goes only at the end, so "1'A" matches texts that begin with 1'A; "_" and "%" of
// the text are escaped as in likeContaining.
TEST(SqlQuoting, LikeStartingEscapesWildcards) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1'A", "'1''A%'"},
        {"1_0%", "'1!_0!%%' ESCAPE '!'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqltext::likeStarting(QString::fromUtf8(c.text)).toStdString(), c.expected)
            << c.text;
}

} // namespace

// A NUL inside a literal would end the statement for SQLite: it is spelled
// out; one outside literals is left to the reader.
TEST(SqlQuoting, NulsSpelledForSqlite) {
    // "~" stands for the NUL character.
    const auto nul = [](const char* s) { return QString::fromUtf8(s).replace(u'~', QChar(0)); };
    // Each NUL inside a literal splits it into two literals joined by char(0) in parentheses; a
    // NUL at either end leaves an empty '' on that side, and a NUL after a doubled quote keeps the
    // doubling in the left half. The NUL inside the line comment stays as written.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"SELECT 'a~b' FROM T", "SELECT ('a' || char(0) || 'b') FROM T"},
        {"WHERE C = '~z' AND D = 'O''~'",
         "WHERE C = ('' || char(0) || 'z') AND D = ('O''' || char(0) || '')"},
        {"SELECT 1 -- '~'\rFROM T", "SELECT 1 -- '~'\rFROM T"},
        {"SELECT 'sin nulos'", "SELECT 'sin nulos'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqltext::nulsSpelled(nul(c.in)), nul(c.out)) << c.in;
}

// A read a save relies on holds every table it reads, in subqueries and
// joins too, whatever hint the table had; a literal and a derived table are
// no table. The tables come back as written, each once.
TEST(SqlHold, EveryTableReadIsHeldUntilTheCommit) {
    // The hint goes after any alias ("dbo.T AS a WITH ..."), an existing NOLOCK hint, with or
    // without WITH, is replaced rather than kept, a table after a comma gets its own hint, and
    // text inside a literal such as 'FROM X' is never taken for a table.
    const struct {
        const char* in;
        const char* held;
        QStringList tables;
    } cases[] = {
        {"SELECT * FROM @Admin_MA_CUENTAS WHERE CODIGO = 'FROM X'",
         "SELECT * FROM @Admin_MA_CUENTAS WITH (UPDLOCK, HOLDLOCK) WHERE CODIGO = 'FROM X'",
         {"@Admin_MA_CUENTAS"}},
        {"SELECT TOP 1 CODIGO FROM MA_CUENTAS with(nolock) WHERE CODIGO LIKE '1%'",
         "SELECT TOP 1 CODIGO FROM MA_CUENTAS WITH (UPDLOCK, HOLDLOCK) WHERE CODIGO LIKE '1%'",
         {"MA_CUENTAS"}},
        {"SELECT a.X, b.Y FROM dbo.T AS a INNER JOIN [E].DBO.[U V] b (NOLOCK) ON a.K = b.K, W",
         "SELECT a.X, b.Y FROM dbo.T AS a WITH (UPDLOCK, HOLDLOCK) INNER JOIN [E].DBO.[U V] b "
         "WITH (UPDLOCK, HOLDLOCK) ON a.K = b.K, W WITH (UPDLOCK, HOLDLOCK)",
         {"dbo.T", "[E].DBO.[U V]", "W"}},
        {"SELECT CUENTA, SUM(IMPORTE) FROM MV_ASIENTOS WHERE CUENTA IN (SELECT CODIGO FROM "
         "MA_CUENTAS WHERE AJUSTE = 1) GROUP BY CUENTA ORDER BY CUENTA",
         "SELECT CUENTA, SUM(IMPORTE) FROM MV_ASIENTOS WITH (UPDLOCK, HOLDLOCK) WHERE CUENTA IN "
         "(SELECT CODIGO FROM MA_CUENTAS WITH (UPDLOCK, HOLDLOCK) WHERE AJUSTE = 1) GROUP BY "
         "CUENTA ORDER BY CUENTA",
         {"MV_ASIENTOS", "MA_CUENTAS"}},
        {"SELECT Q.A FROM (SELECT A FROM T t1) Q, mv_asientos m WHERE Q.A = m.A AND EXISTS "
         "(SELECT 1 FROM T)",
         "SELECT Q.A FROM (SELECT A FROM T t1 WITH (UPDLOCK, HOLDLOCK)) Q, mv_asientos m WITH "
         "(UPDLOCK, HOLDLOCK) WHERE Q.A = m.A AND EXISTS (SELECT 1 FROM T WITH (UPDLOCK, "
         "HOLDLOCK))",
         {"T", "mv_asientos"}},
        {"SELECT 1", "SELECT 1", {}},
    };
    for (const auto& c : cases) {
        const QString held = sqltext::heldRead(QString::fromUtf8(c.in));
        EXPECT_EQ(held, QString::fromUtf8(c.held)) << c.in;
        // Held once is held: a second pass changes nothing.
        EXPECT_EQ(sqltext::heldRead(held), held) << c.in;
        // Names come back as spelled in the statement, qualifiers and brackets included, in the
        // order first met; T, read twice in the fifth case, is listed once.
        EXPECT_EQ(sqltext::tablesRead(QString::fromUtf8(c.in)), c.tables) << c.in;
    }
}
