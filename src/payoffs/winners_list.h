#pragma once
// The last stage of a payoff: each winning bettor's payout from the six
// rates, rounded to the event's step, the rows of PayoffList, the winners
// list of the payoff screen with its total, and the printed winners list.
#include <QString>
#include <QStringList>
#include <vector>

#include "common/field_value.h"
#include "common/tables.h"
#include "payoffs/payoff_calc.h"

namespace qv {

namespace winners {
inline const QString AmountPicture = QStringLiteral("##00.00");
constexpr int NameWidth = 20;  // the payout of a list line starts after it
inline const QString BlankLine = QStringLiteral(" ");
inline const QString PrintFontName = QStringLiteral("Courier New");
constexpr double PrintFontSize = 8.5;
}  // namespace winners

// A bettor's payout before rounding: WinningTickets columns 2 to 7 of row n
// times their rates, added in double precision, kept in single precision.
float bettorPayout(const Table2<float>& tickets, int n, const PayoffRates& rates);

// The name a winner is listed under: the roster's name of the bettor, or
// "Bettor " and the number when the roster has no name for it (nothing, or
// only blanks).
QString winnerName(int bettor, const QString& rosterName);

// A winners-list line: the name padded with blanks to 20 characters (a
// longer name is not cut), then the payout in "##00.00".
QString winnerLineText(const QString& name, double payout);
// The list's last line: "TOTAL", ten blanks and the total in "##00.00".
QString winnersTotalLine(double total);

struct WinnerLine {
    int bettor = 0;    // the bettor number: PAY WINNER finds the bettor by it
    QString name;      // as listed
    float payout = 0;  // the rounded payout
    QString text;      // the list line
};

struct WinnersList {
    // The bettors whose rounded payout is above 0, in ascending order of
    // payout; of equal payouts the higher bettor number comes first.
    std::vector<WinnerLine> winners;
    double total = 0;   // the sum of their rounded payouts
    QString totalLine;  // winnersTotalLine(total)

    // Every line of the list: the winners, a line of one blank, the total.
    QStringList lines() const;
};

// Builds PayoffList afresh (every row 0, "", 0; then for each bettor number
// n holding a winning ticket: 1, the listed name, the rounded payout) and
// the winners list from it. bettors is the roster with entry n holding
// bettor n (BettorTable as the payoff screen fills it: name in column 2).
// A bettor whose payout rounds to 0 keeps its PayoffList row but is not
// listed.
WinnersList listWinners(const Table2<float>& tickets, const PayoffRates& rates, int roundIndex,
                        const Table2<FieldValue>& bettors, Table2<FieldValue>& payoffList);

// Prints the winners list, whatever the receipts setting: "Courier New" 8.5,
// "BETTOR NAME" with "AMOUNT" at column 20, the winners' lines, the list's
// blank line, another blank line, "TOTAL PAID" with the total at column 20,
// and the end of the job (with any payments' blocks left open before it).
// A printer failure passes to the caller.
void printWinnersList(const WinnersList& list);

}  // namespace qv
