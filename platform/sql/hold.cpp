#include "platform/sql/hold.h"

#include "platform/sql/lexer.h"

#include <QSet>
#include <optional>
#include <vector>

namespace sqltext {

namespace {

// The words that end a table's reference: no alias is spelled like them.
const QSet<QString>& clauseWords() {
    static const QSet<QString> w = {"WHERE",  "JOIN",   "INNER",     "LEFT",  "RIGHT", "FULL",
                                    "CROSS",  "OUTER",  "ON",        "GROUP", "ORDER", "HAVING",
                                    "UNION",  "EXCEPT", "INTERSECT", "WITH",  "SET",   "FOR",
                                    "OPTION", "VALUES", "SELECT",    "FROM",  "AS",    "USING"};
    return w;
}

const QSet<QString>& hintWords() {
    static const QSet<QString> w = {"NOLOCK",        "READUNCOMMITTED", "ROWLOCK", "UPDLOCK",
                                    "HOLDLOCK",      "READPAST",        "PAGLOCK", "TABLOCK",
                                    "TABLOCKX",      "XLOCK",           "NOWAIT",  "SERIALIZABLE",
                                    "REPEATABLEREAD"};
    return w;
}

const QString kHold = QStringLiteral("WITH (UPDLOCK, HOLDLOCK)");

// The statement's tokens without blanks and comments, with their text.
struct Solid {
    explicit Solid(const QString& s) : sql(s) {
        for (const Token& t : lex(s))
            if (t.kind != TokenKind::Space && t.kind != TokenKind::Comment)
                toks.push_back(t);
    }
    qsizetype size() const { return qsizetype(toks.size()); }
    bool punct(qsizetype k, QChar c) const {
        return k >= 0 && k < size() && toks[size_t(k)].kind == TokenKind::Punct &&
               toks[size_t(k)].text(sql) == QString(c);
    }
    QString upper(qsizetype k) const {
        return k >= 0 && k < size() ? upperWord(sql, toks[size_t(k)]) : QString();
    }
    bool name(qsizetype k) const {
        if (k < 0 || k >= size())
            return false;
        const TokenKind kind = toks[size_t(k)].kind;
        return kind == TokenKind::Ident ||
               (kind == TokenKind::Word && !clauseWords().contains(upper(k)));
    }
    // The ")" that closes the "(" at k; size() when none does.
    qsizetype closing(qsizetype k) const {
        int depth = 0;
        for (qsizetype j = k; j < size(); ++j) {
            if (punct(j, u'('))
                ++depth;
            else if (punct(j, u')') && --depth == 0)
                return j;
        }
        return size();
    }
    // A parenthesis holding table hints only: "(NOLOCK)", "( NOLOCK, ROWLOCK )".
    bool hintList(qsizetype open) const {
        if (!punct(open, u'('))
            return false;
        const qsizetype close = closing(open);
        if (close >= size() || close == open + 1)
            return false;
        for (qsizetype j = open + 1; j < close; ++j)
            if (!punct(j, u',') && !hintWords().contains(upper(j)))
                return false;
        return true;
    }

    const QString& sql;
    std::vector<Token> toks;
};

// One table's reference: its name's tokens, and where a hint goes or what
// hint it replaces.
struct TableRef {
    qsizetype first = 0; // the name's first token
    qsizetype last = 0;  // the name's last token
    qsizetype end = 0;   // the reference's last token (name, alias or hint)
    qsizetype hint = -1; // the first token of a hint it carries
};

std::optional<TableRef> tableAt(const Solid& s, qsizetype k) {
    if (!s.name(k))
        return std::nullopt;
    TableRef r;
    r.first = k;
    qsizetype j = k;
    // dbo.T, [db].DBO.T, db..T
    while (s.punct(j + 1, u'.')) {
        ++j;
        if (s.name(j + 1))
            ++j;
    }
    r.last = j;
    // A function that gives rows holds no table of its own.
    if (s.punct(j + 1, u'(') && !s.hintList(j + 1))
        return std::nullopt;
    r.end = j;
    if (s.upper(j + 1) == u"AS" && s.name(j + 2))
        r.end = j + 2;
    else if (s.name(j + 1))
        r.end = j + 1;
    if (s.upper(r.end + 1) == u"WITH" && s.hintList(r.end + 2)) {
        r.hint = r.end + 1;
        r.end = s.closing(r.end + 2);
    } else if (s.hintList(r.end + 1)) {
        r.hint = r.end + 1;
        r.end = s.closing(r.end + 1);
    }
    return r;
}

// The references of every FROM list and JOIN of the statement, subqueries
// included.
std::vector<TableRef> tableRefs(const Solid& s) {
    std::vector<TableRef> refs;
    // Per parenthesis depth: a FROM list is open there.
    std::vector<bool> inFrom{false};
    for (qsizetype k = 0; k < s.size(); ++k) {
        if (s.punct(k, u'(')) {
            inFrom.push_back(false);
            continue;
        }
        if (s.punct(k, u')')) {
            if (inFrom.size() > 1)
                inFrom.pop_back();
            continue;
        }
        const QString w = s.upper(k);
        bool starts = false;
        if (w == u"FROM" || w == u"JOIN") {
            inFrom.back() = true;
            starts = true;
        } else if (w == u"WHERE" || w == u"GROUP" || w == u"ORDER" || w == u"HAVING" ||
                   w == u"UNION" || w == u"EXCEPT" || w == u"INTERSECT" || w == u"SELECT" ||
                   w == u"SET" || w == u"VALUES" || w == u"OPTION" || w == u"FOR") {
            inFrom.back() = false;
        } else if (s.punct(k, u',') && inFrom.back()) {
            starts = true;
        }
        if (!starts)
            continue;
        if (const std::optional<TableRef> r = tableAt(s, k + 1)) {
            refs.push_back(*r);
            k = r->end;
        }
    }
    return refs;
}

} // namespace

QString heldRead(const QString& select) {
    const Solid s(select);
    QString out;
    qsizetype copied = 0;
    for (const TableRef& r : tableRefs(s)) {
        const Token& last = s.toks[size_t(r.end)];
        if (r.hint >= 0) {
            // The hint it had gives way: NOLOCK and UPDLOCK cannot go together.
            const qsizetype from = s.toks[size_t(r.hint)].begin;
            out += select.mid(copied, from - copied) + kHold;
        } else {
            out += select.mid(copied, last.end - copied) + u' ' + kHold;
        }
        copied = last.end;
    }
    return out + select.mid(copied);
}

QStringList tablesRead(const QString& select) {
    const Solid s(select);
    QStringList names;
    for (const TableRef& r : tableRefs(s)) {
        const QString name = select.mid(s.toks[size_t(r.first)].begin,
                                        s.toks[size_t(r.last)].end - s.toks[size_t(r.first)].begin);
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

int holdRank(const QString& table) {
    QString t = table.section(u'.', -1);
    t.remove(u'[').remove(u']').remove(u'"');
    if (t.startsWith(u"@Admin_", Qt::CaseInsensitive))
        t = t.mid(7);
    if (t.startsWith(u"SS_", Qt::CaseInsensitive))
        t = t.mid(3);
    if (t.compare(u"MA_CUENTAS", Qt::CaseInsensitive) == 0)
        return 0;
    if (t.compare(u"MV_ASIENTOS", Qt::CaseInsensitive) == 0)
        return 1;
    return 2;
}

} // namespace sqltext
