#pragma once
// What the walks over the windows share beyond the engine: a choice from a
// table, the keys a user presses by name, the command a function key gives,
// and the demo company's databases read through the test's own connections
// with what changed in them since the last look.

#include "common/paseo.h"
#include "common/tempdb.h"

#include "platform/ui/paxtor.h"
#include "platform/vb/vb.h"

#include <QApplication>
#include <QRegularExpression>
#include <QtTest/QTest>
#include <array>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace walk {

template <typename T, size_t N> const T& pick(const T (&t)[N], std::mt19937& g) {
    return t[g() % N];
}

inline bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A custom column (its name begins with "P_" in any letter case), which the
// windows show as a row of their "Campo" / "Valor" grid.
inline bool isCustom(const QString& column) {
    return column.startsWith(u"p_", Qt::CaseInsensitive);
}

// A number as the user reads it (decimal comma, points only between groups
// of three digits, at most four decimals), to the ten-thousandth; none for
// anything else ("1.5" is no number).
inline std::optional<vb::Currency> typedAmount(const QString& shown) {
    static const QRegularExpression number(
        QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d{1,4})?$"));
    const QString t = shown.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    try {
        return vb::Currency::parse(QString(t).remove(u'.'), u',');
    } catch (const std::exception&) { // past the money type's ends
        return std::nullopt;
    }
}

// A number as a database keeps it (an integer, a double, or a text with a
// decimal point), to the ten-thousandth.
inline std::optional<vb::Currency> storedAmount(const QVariant& stored) {
    try {
        switch (stored.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            return vb::Currency::parse(QString::number(stored.toLongLong()), u'.');
        case QMetaType::Double:
            return vb::Currency::fromDouble(stored.toDouble());
        case QMetaType::QString:
            return vb::Currency::parse(stored.toString().trimmed(), u'.');
        default:
            return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// An amount shown against the one stored: the same to the ten-thousandth.
inline bool sameAmount(const QString& shown, const QVariant& stored) {
    const std::optional<vb::Currency> a = typedAmount(shown);
    const std::optional<vb::Currency> b = storedAmount(stored);
    return a && b && *a == *b;
}

// A key by its name ("Tab", "Backtab", "Enter", "Escape", "Up", "Down", "F2"
// to "F9") on the focused control of `window`, or on the window itself.
inline void pressKey(QWidget* window, const std::string& name) {
    static const std::map<std::string, std::pair<Qt::Key, Qt::KeyboardModifiers>> kKeys{
        {"Tab", {Qt::Key_Tab, {}}},      {"Backtab", {Qt::Key_Backtab, Qt::ShiftModifier}},
        {"Enter", {Qt::Key_Return, {}}}, {"Escape", {Qt::Key_Escape, {}}},
        {"Up", {Qt::Key_Up, {}}},        {"Down", {Qt::Key_Down, {}}},
        {"F2", {Qt::Key_F2, {}}},        {"F3", {Qt::Key_F3, {}}},
        {"F4", {Qt::Key_F4, {}}},        {"F5", {Qt::Key_F5, {}}},
        {"F6", {Qt::Key_F6, {}}},        {"F7", {Qt::Key_F7, {}}},
        {"F8", {Qt::Key_F8, {}}},        {"F9", {Qt::Key_F9, {}}}};
    const auto k = kKeys.find(name);
    if (k == kKeys.end())
        throw std::runtime_error("no key " + name);
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f && window->isAncestorOf(f) ? f : window, k->second.first, k->second.second);
}

// The command-bar key a function key presses ("F2" NUEVO ... "F9" CANCELAR).
inline std::optional<QString> barKeyOf(const std::string& key) {
    if (key.size() != 2 || key[0] != 'F' || key[1] < '2' || key[1] - '2' >= Paxtor::Claves().size())
        return std::nullopt;
    return Paxtor::Claves().at(key[1] - '2');
}

// The company, group and point-of-sale databases as a walk watches them.
class Databases {
public:
    Databases(const std::array<const testutil::TempDatabase*, 3>& files,
              const std::array<Snapshot, 3>& built, std::vector<Table> tables)
        : snapshots_(built), tables_(std::move(tables)) {
        for (size_t i = 0; i < 3; ++i) {
            dbs_[i].open(files[i]->path());
            versions_[i] = dbs_[i].version();
        }
    }
    DbReader& operator[](size_t i) { return dbs_[i]; }
    // The rows each database gained or lost since the last call.
    std::array<std::vector<Change>, 3> changed() {
        std::array<std::vector<Change>, 3> c;
        for (size_t i = 0; i < 3; ++i)
            if (const qint64 v = dbs_[i].version(); v != versions_[i]) {
                versions_[i] = v;
                Snapshot now = snapshot(dbs_[i], tables_);
                c[i] = changes(snapshots_[i], now);
                snapshots_[i] = std::move(now);
            }
        return c;
    }

private:
    std::array<DbReader, 3> dbs_;
    std::array<qint64, 3> versions_{};
    std::array<Snapshot, 3> snapshots_;
    std::vector<Table> tables_;
};

} // namespace walk
