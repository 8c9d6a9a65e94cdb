#pragma once
// The payoff list grid: every winning bettor of the last payoff calculation
// with the rounded payout, and a total row, sortable by name or by amount
// and printable as a two-column list.
#include <QString>
#include <vector>

#include "common/field_value.h"
#include "common/tables.h"

namespace qv {

namespace payoffgrid {
inline const QString Caption = QStringLiteral("frmprint");
inline const QString TotalName = QStringLiteral("ZZ-TOTAL");
}  // namespace payoffgrid

// One row of the grid below its title row: bettor number, name, amount.
struct PayoffGridRow {
    QString number;
    QString name;
    QString amount;

    friend bool operator==(const PayoffGridRow&, const PayoffGridRow&) = default;
};

// The rows as the grid loads them: a blank row, the bettors whose
// PayoffList column 1 is 1 in ascending bettor number (amount "###0.00"),
// then the total row ("ZZ-TOTAL" and the sum of the amounts).
std::vector<PayoffGridRow> payoffGridRows(const Table2<FieldValue>& payoffList, int maxBettors);

// "Alpha Sort": by name, then by amount; a cell that reads as a number
// (cellNumber) compares as one, before the texts, and an empty cell comes
// first.
void sortGridByName(std::vector<PayoffGridRow>& rows);
// "$ Sort": by amount as a number, an empty amount counting 0; equal
// amounts keep their order.
void sortGridByAmount(std::vector<PayoffGridRow>& rows);

// "Print List": "BETTOR NAME" with "AMOUNT" at column 30, then every row in
// its order, the name with the amount at column 30 ("MS Sans Serif" 8).
// The job is ended unless PrintReceipts is "no".
void printPayoffGrid(const FieldValue& printReceipts, const std::vector<PayoffGridRow>& rows);

}  // namespace qv
