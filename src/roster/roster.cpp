#include "roster/roster.h"

#include <algorithm>

#include "common/clear_guard.h"
#include "common/file_names.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

QString upperBettorName(const QString& name)
{
    QString out = name;
    for (QChar& ch : out) {
        const QChar upper = ch.toUpper();
        // "ÿ" and "µ" have capitals outside the code page; they stay small.
        if (ch.unicode() <= 0xFF && upper.unicode() > 0xFF) continue;
        ch = upper;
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

int findBettorRow(const QString& name)
{
    const Table2<FieldValue>& t = state().BettorTable;
    for (int row = 1; row <= t.rows(); ++row) {
        if (comparedName(t, row) == name) return row;
    }
    return 0;
}

QSet<QString> rosterNameSet()
{
    const Table2<FieldValue>& t = state().BettorTable;
    QSet<QString> names;
    names.reserve(t.rows());
    for (int row = 1; row <= t.rows(); ++row) names.insert(comparedName(t, row));
    return names;
}

bool rosterHasRoomFor(int count)
{
    const ProgramState& s = state();
    return s.NextBettor >= 1 && s.NextBettor + count - 1 <= s.BettorTable.rows();
}

void placeBettor(const QString& name)
{
    ProgramState& s = state();
    const int row = toIndex(s.NextBettor);
    s.BettorTable(row, 1) = FieldValue::number(row);
    s.BettorTable(row, 2) = FieldValue::text(name);
    s.NextBettor = row + 1;
}

QStringList rosterNames()
{
    const Table2<FieldValue>& t = state().BettorTable;
    QStringList names;
    for (int row = 1; row <= t.rows(); ++row) {
        if (isBettorRow(state(), row)) names.append(t(row, 2).toText());
    }
    return names;
}

QStringList sortedRosterNames()
{
    QStringList names = rosterNames();
    std::stable_sort(names.begin(), names.end(), bettorNameLess);
    return names;
}

bool bettorNameLess(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void clearRoster()
{
    platform::Files::makeDirIfMissing(state().DataPath, rosterclear::Title);
    underContext(rosterclear::Title, [] { clearRosterFiles(state()); });
}

}  // namespace qv
