#pragma once
// The reads a save sends while its transaction is open, from the texts
// recordStatements kept: each must hold what it read until the commit, on
// every engine (the held form of SQL Server, from which the others derive).

#include "data/oracle_dicc.h"
#include "platform/sql/hold.h"
#include "platform/sql/lexer.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace testutil {

inline QStringList readsInTransaction(const QStringList& sent) {
    QStringList reads;
    bool open = false;
    for (const QString& s : sent) {
        const QString t = s.trimmed();
        if (t.startsWith(u"BEGIN TRAN", Qt::CaseInsensitive))
            open = true;
        else if (t.startsWith(u"COMMIT", Qt::CaseInsensitive) ||
                 t.startsWith(u"ROLLBACK", Qt::CaseInsensitive))
            open = false;
        else if (open && t.startsWith(u"SELECT", Qt::CaseInsensitive))
            reads << s;
    }
    return reads;
}

// Oracle keeps the rows of the read for update, or locks every table it
// reads before it.
inline bool heldOnOracle(const QString& read) {
    const QStringList statements = oracle::heldReadStatements(read, false);
    return statements.last().endsWith(u" FOR UPDATE") ||
           statements.filter(QStringLiteral("LOCK TABLE ")).size() ==
               sqltext::tablesRead(read).size();
}

// Those that leave a table they read unheld, on SQL Server or on Oracle.
inline QStringList unheldReads(const QStringList& sent) {
    QStringList unheld;
    for (const QString& s : readsInTransaction(sent))
        if (sqltext::heldRead(s) != s || !heldOnOracle(s))
            unheld << s;
    return unheld;
}

// A read holds first the earliest-ranked table it names.
inline int readRank(const QString& read) {
    int rank = 2;
    for (const QString& t : sqltext::tablesRead(read))
        rank = std::min(rank, sqltext::holdRank(t));
    return rank;
}

// The held reads that come, in their transaction, after one of a later
// rank: two saves holding in crossed orders wait on each other.
inline QStringList readsOutOfOrder(const QStringList& sent) {
    QStringList late;
    bool open = false;
    int highest = 0;
    for (const QString& s : sent) {
        const QString t = s.trimmed();
        if (t.startsWith(u"BEGIN TRAN", Qt::CaseInsensitive)) {
            open = true;
            highest = 0;
        } else if (t.startsWith(u"COMMIT", Qt::CaseInsensitive) ||
                   t.startsWith(u"ROLLBACK", Qt::CaseInsensitive)) {
            open = false;
        } else if (open && t.startsWith(u"SELECT", Qt::CaseInsensitive)) {
            const int rank = readRank(s);
            if (rank < highest)
                late << s;
            highest = std::max(highest, rank);
        }
    }
    return late;
}

// A condition that passes a column through a function (LTRIM(RTRIM(CODIGO)),
// CAST(PERIODO AS INT), LEN(CODIGO)): the server reads, and holds, every row
// it scans to find the match instead of seeking its key.
inline bool filtersThroughFunction(const QString& read) {
    static const QSet<QString> notFunctions = {
        "AND", "OR",  "NOT",  "IN",   "EXISTS", "WHERE", "ON",   "SELECT", "LIKE",   "IS",
        "ANY", "ALL", "SOME", "WITH", "WHEN",   "THEN",  "ELSE", "CASE",   "BETWEEN"};
    // A type named by CONVERT or CAST is no column.
    static const QSet<QString> types = {"INT",   "BIGINT",   "SMALLINT", "NUMERIC", "DECIMAL",
                                        "FLOAT", "MONEY",    "CHAR",     "VARCHAR", "NVARCHAR",
                                        "DATE",  "DATETIME", "AS"};
    std::vector<sqltext::Token> toks;
    for (const sqltext::Token& t : sqltext::lex(read))
        if (t.kind != sqltext::TokenKind::Space && t.kind != sqltext::TokenKind::Comment)
            toks.push_back(t);
    const auto punct = [&](size_t k, QChar c) {
        return k < toks.size() && toks[k].kind == sqltext::TokenKind::Punct &&
               toks[k].text(read) == QString(c);
    };
    bool inWhere = false;
    int depth = 0;
    for (size_t k = 0; k < toks.size(); ++k) {
        const QString w = sqltext::upperWord(read, toks[k]);
        if (w == u"WHERE")
            inWhere = true;
        else if (depth == 0 && (w == u"ORDER" || w == u"GROUP" || w == u"HAVING"))
            inWhere = false;
        if (punct(k, u'('))
            ++depth;
        else if (punct(k, u')'))
            --depth;
        if (!inWhere || toks[k].kind != sqltext::TokenKind::Word || notFunctions.contains(w) ||
            !punct(k + 1, u'('))
            continue;
        // Its arguments name a column.
        for (size_t j = k + 2, open = 1; j < toks.size() && open > 0; ++j) {
            if (punct(j, u'('))
                ++open;
            else if (punct(j, u')'))
                --open;
            else if (toks[j].kind == sqltext::TokenKind::Ident ||
                     (toks[j].kind == sqltext::TokenKind::Word && !punct(j + 1, u'(') &&
                      !types.contains(sqltext::upperWord(read, toks[j]))))
                return true;
        }
    }
    return false;
}

// The held reads of a save that name their rows through a function of a
// column.
inline QStringList readsThroughFunctions(const QStringList& sent) {
    QStringList found;
    for (const QString& s : readsInTransaction(sent))
        if (filtersThroughFunction(s))
            found << s;
    return found;
}

// Everything the held reads of a save must be: held on every engine, taken
// in the one order, naming rows by their key.
inline QStringList heldReadFaults(const QStringList& sent) {
    QStringList faults;
    for (const QString& s : unheldReads(sent))
        faults << QStringLiteral("unheld: ") + s;
    for (const QString& s : readsOutOfOrder(sent))
        faults << QStringLiteral("out of order: ") + s;
    for (const QString& s : readsThroughFunctions(sent))
        faults << QStringLiteral("through a function: ") + s;
    return faults;
}

} // namespace testutil
