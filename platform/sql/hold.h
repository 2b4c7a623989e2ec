#pragma once
// A read a save relies on, in SQL Server's dialect: every table it reads is
// held until the transaction ends. The other engines take this form from
// there (the SQLite rewriting drops the hints, whose lock SQLite's BEGIN
// already holds; the Oracle rewriting turns them into FOR UPDATE).

#include <QString>
#include <QStringList>

namespace sqltext {

// Every table named after FROM or JOIN, at any depth, read
// WITH (UPDLOCK, HOLDLOCK): the update lock makes a second save wait at its
// read, the hold keeps it, a key range with no row yet included, to the end
// of the transaction. A hint the table had (with(nolock)) gives way.
QString heldRead(const QString& select);

// The tables such a read names, as written (owner and brackets kept), each
// once, in the order they come.
QStringList tablesRead(const QString& select);

// The one order in which saves take their holds, so that two saves never
// wait on each other crosswise: the chart (0), then the journal (1), then
// the rest (2); owner, brackets, the administrator's marker and a
// restricted view's prefix aside.
int holdRank(const QString& table);

} // namespace sqltext
