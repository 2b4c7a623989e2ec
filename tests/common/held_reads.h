#pragma once
// The reads a save sends while its transaction is open, from the texts
// recordStatements kept: each must hold what it read until the commit, on
// every engine (the held form of SQL Server, from which the others derive).

#include "data/oracle_dicc.h"
#include "platform/sql/hold.h"

#include <QStringList>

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

} // namespace testutil
