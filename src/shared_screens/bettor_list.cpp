/*
 * Fills the bettor finder's list from a roster listing and turns a clicked line back into the
 * picked bettor.
 */
#include "shared_screens/bettor_list.h"

#include "betting/bettor_sort.h"
#include "common/numbers.h"
#include "common/state.h"
#include "ui/line_list.h"

namespace qv {

bool fillBettorList(QListWidget* list, const QString& text)
{
    return fillBettorList(list, ListBettorsFrom(state(), state(), text));
}

bool fillBettorList(QListWidget* list, const BettorListing& listing)
{
    // Nothing qualifies: return before touching the list, so its old lines stay.
    if (!listing.found) return false;
    QStringList names;
    QList<QVariant> numbers;
    names.reserve(static_cast<qsizetype>(listing.items.size()));
    numbers.reserve(static_cast<qsizetype>(listing.items.size()));
    for (const BettorEntry& b : listing.items) {
        names << b.name;
        // Numbers go in rounded to whole 64-bit values, which pickBettorOfLine reads back with
        // toLongLong.
        numbers << QVariant(static_cast<qlonglong>(roundToWhole(b.number)));
    }
    ui::fillLineList(list, names, numbers);
    return true;
}

QString pickBettorOfLine(const QListWidgetItem& item)
{
    ProgramState& s = state();
    const QString name = item.text();
    const qlonglong number = item.data(Qt::UserRole).toLongLong();
    // Every pick, even of the bettor already picked, restarts the prior-bet total at 0.
    s.PriorBetTotal = 0;
    s.SelectedBettorName = name;
    s.SelectedBettorNumber = FieldValue::number(static_cast<double>(number));
    return name;
}

}  // namespace qv
