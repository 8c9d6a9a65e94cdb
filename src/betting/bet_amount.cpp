/*
 * Implements the bet sheet's amount controls as functions that take the current amount by value
 * and hand back the changed copy. The caller keeps the returned value as the new current amount.
 */
#include "betting/bet_amount.h"

#include "common/numbers.h"

namespace qv {

QString betAmountText(const BetAmount& a)
{
    return formatPicture(a.value, a.plainPicture ? amount::PlainPicture : amount::GroupedPicture);
}

BetAmount pickQuickAmount(BetAmount a, float quick)
{
    a.value = quick;
    a.plainPicture = false;
    return a;
}

BetAmount addToAmount(BetAmount a, float step, bool plainPicture)
{
    // A sign text that is neither "+" nor "-" leaves the value as it was, but the picture below is
    // still applied.
    if (a.sign == amount::Plus)
        a.value = singleNumber(double(a.value) + step);
    else if (a.sign == amount::Minus)
        a.value = singleNumber(double(a.value) - step);
    a.plainPicture = plainPicture;
    return a;
}

BetAmount toggleSign(BetAmount a)
{
    a.value = -a.value;
    // Read before the sign changes, so any text other than "+" (such as "x") turns into "+" with
    // black text.
    const bool wasPlus = a.sign == amount::Plus;
    a.sign = wasPlus ? amount::Minus : amount::Plus;
    a.red = wasPlus;
    a.plainPicture = false;
    return a;
}

BetAmount clearAmount(BetAmount a)
{
    a.value = 0;
    a.sign = amount::Plus;
    a.red = false;
    a.plainPicture = false;
    return a;
}

}  // namespace qv
