#include "shared_screens/bettor_list.h"

#include "betting/bettor_sort.h"
#include "common/numbers.h"
#include "common/state.h"

namespace qv {

bool fillBettorList(QListWidget* list, const QString& text)
{
    return fillBettorList(list, ListBettorsFrom(state(), state(), text));
}

bool fillBettorList(QListWidget* list, const BettorListing& listing)
{
    if (!listing.found) return false;
    list->clear();
    for (const BettorEntry& b : listing.items) {
        auto* item = new QListWidgetItem(b.name, list);
        item->setData(Qt::UserRole, static_cast<qlonglong>(roundToWhole(b.number)));
    }
    return true;
}

QString pickBettorOfLine(const QListWidgetItem& item)
{
    ProgramState& s = state();
    const QString name = item.text();
    const qlonglong number = item.data(Qt::UserRole).toLongLong();
    s.PriorBetTotal = 0;
    s.SelectedBettorName = name;
    s.SelectedBettorNumber = FieldValue::number(static_cast<double>(number));
    return name;
}

}  // namespace qv
