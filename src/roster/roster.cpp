/*
 * Holds the roster rules that work on BettorTable in memory. Names are normalised by
 * upperBettorName, checked by bettorNameProblem and findBettorRow, and placed by placeBettor once
 * rosterHasRoomFor agrees. rosterNames and sortedRosterNames feed the name list. Rows count from
 * 1, so 0 can mean no row.
 */
#include "roster/roster.h"

#include <algorithm>

#include "common/clear_guard.h"
#include "common/file_names.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

QString upperBettorName(const QString& name)
{
    // The name is copied only once a letter changes: an imported name is
    // often in capitals already.
    QString out = name;
    // Stays null until the first change. out.data() then detaches out from name, which is why the
    // letters are still read from name.
    QChar* changed = nullptr;
    const QChar* const letters = name.constData();
    for (qsizetype i = 0, n = name.size(); i < n; ++i) {
        const char16_t u = letters[i].unicode();
        QChar upper;
        // ASCII letters shift by a fixed offset: 'b' (0x62) minus 0x20 gives 'B' (0x42). Every
        // other ASCII character is kept as it is.
        if (u < 0x80) {
            if (u < u'a' || u > u'z') continue;
            upper = QChar(static_cast<char16_t>(u - (u'a' - u'A')));
        } else {
            upper = letters[i].toUpper();
            // "ÿ" and "µ" have capitals outside the code page; they stay small.
            if (upper == letters[i] || (u <= 0xFF && upper.unicode() > 0xFF)) continue;
        }
        if (!changed) changed = out.data();
        changed[i] = upper;
    }
    return out;
}

std::optional<QString> bettorNameProblem(const QString& name)
{
    return storableTextProblem(name, names::Bettors);
}

namespace {

// A row's name as the duplicate test compares it.
QString comparedName(const Table2<FieldValue>& t, int row)
{
    return t(row, 2).toText();
}

}  // namespace

int findBettorRow(const RosterState& roster, const QString& name)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    for (int row = 1; row <= t.rows(); ++row) {
        // The scan runs from row 1 and returns at the first match, so a repeated name finds its
        // lowest row.
        if (comparedName(t, row) == name) return row;
    }
    return 0;
}

QStringList rosterComparedNames(const RosterState& roster)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    QStringList names;
    names.reserve(t.rows());
    for (int row = 1; row <= t.rows(); ++row) names.append(comparedName(t, row));
    return names;
}

bool rosterHasRoomFor(const RosterState& roster, int count)
{
    // Rows NextBettor to NextBettor + count - 1 must exist. With NextBettor 98 and 100 rows, 3
    // bettors fit (98 + 3 - 1 = 100) but 4 do not.
    return roster.NextBettor >= 1 && roster.NextBettor + count - 1 <= roster.BettorTable.rows();
}

void placeBettor(RosterState& roster, const QString& name)
{
    const int row = toIndex(roster.NextBettor);
    // The number written equals the row, so a placed bettor's number and row match.
    roster.BettorTable(row, 1) = FieldValue::number(row);
    roster.BettorTable(row, 2) = FieldValue::text(name);
    roster.NextBettor = row + 1;
}

QStringList rosterNames(const RosterState& roster)
{
    const Table2<FieldValue>& t = roster.BettorTable;
    QStringList names;
    for (int row = 1; row <= t.rows(); ++row) {
        if (isBettorRow(roster, row)) names.append(t(row, 2).toText());
    }
    return names;
}

QStringList sortedRosterNames(const RosterState& roster)
{
    QStringList names = rosterNames(roster);
    std::stable_sort(names.begin(), names.end(), bettorNameLess);
    return names;
}

bool bettorNameLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Case is ignored first, and exact code units only break ties, so the order stays strict.
    // "Ann" and "ann" are not equal, and "Ann" (0x41) sorts before "ann" (0x61).
    return c != 0 ? c < 0 : a < b;
}

void clearRoster(const EventSettings& event, RosterState& roster)
{
    // The directory is made before the clear writes into it.
    platform::Files::makeDirIfMissing(event.DataPath, rosterclear::Title);
    underContext(rosterclear::Title, [&] { clearRosterFiles(event, roster); });
}

}  // namespace qv
