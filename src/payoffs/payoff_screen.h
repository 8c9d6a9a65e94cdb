#pragma once
// What the payoff screen does besides the calculation and the payments:
// its roster by bettor number, the horse lines of its list, the finisher
// boxes, the track's payoffs as typed and the "$2 bet pays" lines.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "common/field_value.h"
#include "common/load_status.h"
#include "common/state_groups.h"
#include "common/tables.h"

namespace qv {

namespace payoffscreen {
inline const QString Caption = QStringLiteral("Pay Winners");
inline const QString RosterContext = QStringLiteral("Bettors Input");
inline const QString HorsesContext = QStringLiteral("Horses Input");
inline const QString SelectHorse = QStringLiteral("Select a Horse");
inline const QString WinningBettors = QStringLiteral("WINNING BETTORS");
inline const QString MustSelectHorse = QStringLiteral("Must select horse");
inline const QString TrackTitle = QStringLiteral("Track Payoff");
inline const QString TrackQuestion = QStringLiteral("Use track payoffs?");
inline const QString TrackMissingMessage = QStringLiteral(
    "Missing entry or non-numeric entry - enter an amount in all payoff fields using only numbers and decimal points");
inline const QString Split532Question = QStringLiteral(
    "Use 532 Payoff for a 50,30,20 percent split of the win pool only - Use Calculate Payoff for a standard split");
// The screen's instructions at its load and once winners are listed.
QString loadInstructions();
QString payingInstructions();
// "House percentage is " & the box & " %".
QString housePercentMessage(const QString& boxText);
}  // namespace payoffscreen

// The roster by bettor number: BettorTable emptied, then entry n of each
// Bettors record with number n takes number and name. A record whose number
// lies outside 1 to MaxBettors is left out and its number added to
// *leftOut; the read goes on. Any other failure (a missing file, a number
// that is not a number, a short record) ends the read and is returned, not
// shown. FileContext is "Bettors Input".
LoadStatus readRosterByNumber(const EventSettings& event, RosterState& roster, QStringList* leftOut);
// The message naming the bettor numbers the roster read left out.
QString leftOutBettorsMessage(const QStringList& numbers);

// A line of the horse list: the horse number right-aligned in three
// characters, a blank, the name.
QString horseListLine(const QString& number, const QString& name);

// A finisher box after ENTER WINNER, PLACE or SHOW for post `post`: the
// selected list line in size 14, or for a horse of a coupled entry each
// horse of the entry as number "-" name "," in post order, in size 8.
struct FinisherBox {
    QString text;
    int fontSize = 14;
};
FinisherBox finisherBox(int post, const QString& selectedLine, const Table2<FieldValue>& horses);

// The six payoff boxes read as the track's $2 payoffs: each must hold digits
// with at most one decimal point, blanks around allowed. None when a box
// does not; error 6 for an amount too large to hold.
std::optional<std::array<double, 6>> readTrackPayoffs(const std::array<QString, 6>& boxes);

// The "$2 bet pays" lines MAIN MENU adds to the payments' print job: the
// title with Win, Place and Show at columns 45, 55 and 65, then each
// finisher's box text with its payoff boxes under them. The job is not
// ended.
void printTwoDollarPayoffs(const std::array<QString, 3>& finisherTexts, const std::array<QString, 6>& payoffBoxes);

}  // namespace qv
