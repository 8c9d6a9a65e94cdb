#pragma once
// The bet sheet's current amount: the signed amount one click on a win,
// place or show cell adds, the sign box beside it and the picture the amount
// box shows it with. Every amount control is a rule on this value.
#include <QString>

namespace qv {

namespace amount {
inline const QString Plus = QStringLiteral("+");
inline const QString Minus = QStringLiteral("-");
// The amount box's pictures: the grouped one of most controls, and the
// plain one the +1 box uses ("$.00" for 0, "$1234.00").
inline const QString GroupedPicture = QStringLiteral("$#,##0.00");
inline const QString PlainPicture = QStringLiteral("$##.00");
// The quick amounts $1 to $20, left to right.
inline constexpr float Quick[] = {1, 2, 3, 5, 10, 20};
// The add-amount boxes, left to right, and the texts they show.
inline constexpr int FirstAddBox = 64;
inline const QString AddTexts[] = {QStringLiteral("0.25"), QStringLiteral("1"), QStringLiteral("5"),
                                   QStringLiteral("10")};
}  // namespace amount

struct BetAmount {
    float value = 1;              // CurrentBetAmount
    QString sign = amount::Plus;  // what the sign box shows; typing may put anything there
    bool red = false;             // the sign and amount boxes show red text
    bool plainPicture = false;    // the amount box shows it with the plain picture

    friend bool operator==(const BetAmount&, const BetAmount&) = default;
};

// The amount box's text: the value through its picture, a negative value
// with a leading minus ("-$5.00").
QString betAmountText(const BetAmount& a);

// A quick amount: the value becomes it, always positive; sign and colour stay.
BetAmount pickQuickAmount(BetAmount a, float quick);
// An add-amount box, or the +1 box with step 1 and the plain picture: the
// step is added under the sign "+", taken off under "-"; with any other sign
// text the value stays (only the amount box is shown again).
BetAmount addToAmount(BetAmount a, float step, bool plainPicture = false);
// The sign box: the value is negated; a box showing anything but "+" turns
// "+" with black text, else "-" with red text.
BetAmount toggleSign(BetAmount a);
// "Clear Bet Amount": 0, sign "+", black text.
BetAmount clearAmount(BetAmount a);

}  // namespace qv
