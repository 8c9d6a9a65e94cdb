/*
 * Holds the payoff screen's logic that needs no widgets: the instruction texts, a roster read that
 * fills BettorTable by bettor number, the horse list line and finisher box for a post, the check
 * and conversion of the six typed track payoffs, and the "$2 bet pays" lines. The screen reads the
 * roster at its load and passes any bettor numbers left out to leftOutBettorsMessage. It builds
 * each finisher box from HorseTable after ENTER WINNER, PLACE or SHOW. printTwoDollarPayoffs only
 * adds lines to a print job, and its caller ends that job.
 */
#include "payoffs/payoff_screen.h"

#include <QRegularExpression>

#include "common/file_names.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "common/records.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

// Puts CR LF twice between parts, so each part reads as its own paragraph with a blank line
// between. Nothing follows the last part, and an empty list gives an empty string.
QString joinedByBreaks(const QStringList& parts)
{
    return parts.join(QStringLiteral("\r\n\r\n"));
}

// Moves the print position to the column before printing the text. The $2 lines use this to place
// each payoff under its Win, Place or Show title.
void at(int column, const QString& text)
{
    Printer::column(column);
    Printer::item(text);
}

}  // namespace

// Form_Load shows this text in the instruction label. It stays there until CALCULATE PAYOFF
// replaces it with payingInstructions.
QString payoffscreen::loadInstructions()
{
    return joinedByBreaks({
        QStringLiteral("If using track payoffs, enter $ amounts in payoff fields now and click Use Track Payoff"),
        QStringLiteral("Enter house percentage(optional)in House % field and press enter - e.g. enter 10 for 10 percent"),
        QStringLiteral("Click on race number"),
        QStringLiteral("Click on Winning horse and click 'ENTER WINNER'"),
        QStringLiteral("Click on Place horse and click 'ENTER PLACE'"),
        QStringLiteral("Click on Show horse and click 'ENTER SHOW'"),
        QStringLiteral("Then click 'CALCULATE PAYOFF'"),
        QStringLiteral("You can request printing of amounts bet and paid for all winning bettors when clicking Pay "
                       "Winner. Printing will occur after clicking return to Main Menu."),
    });
}

QString payoffscreen::payingInstructions()
{
    return joinedByBreaks({
        QStringLiteral("Click on a WINNING BETTOR from the WINNING BETTOR list"),
        QStringLiteral("Click on PAY WINNER to payoff the selected bettor"),
        QStringLiteral("Continue until all winning bettors are paid"),
        QStringLiteral("$BET should = $PAID, plus or minus a few cents because of rounding, when all bettors have "
                       "been paid. When using track payoff, bets made versus bets paid will usually not be equal."),
    });
}

// The box text goes into the message as typed, unchecked, so a box holding "abc" gives "House
// percentage is abc %".
QString payoffscreen::housePercentMessage(const QString& boxText)
{
    return QStringLiteral("House percentage is ") + boxText + QStringLiteral(" %");
}

LoadStatus readRosterByNumber(const EventSettings& event, RosterState& roster, QStringList* leftOut)
{
    // Both columns of every row are reset first. A number missing from the file then keeps 0 and
    // an empty name, not a value from an earlier read. This holds even when the read below fails
    // partway.
    Table2<FieldValue>& bettors = roster.BettorTable;
    for (int row = 1; row <= bettors.rows(); ++row) {
        bettors(row, 1) = FieldValue::number(0);
        bettors(row, 2) = FieldValue::text(QString());
    }
    try {
        // Capacity is the smaller of MaxBettors as an index and the table's row count, so a
        // setting larger than the table cannot index past it. For example, MaxBettors 200 with a
        // 150-row table gives 150.
        const int capacity = std::min(toIndex(event.MaxBettors.toNumber()), bettors.rows());
        // The file work runs under RosterContext, the same name Form_Load reports a failure with.
        underContext(payoffscreen::RosterContext, [&] {
            platform::InputFile file(dataFilePath(event, names::Bettors));
            ItemReader reader(file);
            // A record that throws ends the loop, and the catch below turns it into a failed
            // status. Rows filled before that record stay filled.
            while (!reader.atEnd()) {
                const BettorRecord r = readBettorRecord(reader);
                const double number = r.number.toNumber();
                // Rounded as a table index is; tested first so that no number,
                // however large, fails.
                if (!(number > 0.5 && number < capacity + 0.5)) {
                    // leftOut may be null, and then such records are skipped silently. The number
                    // is kept as its text, so the message shows it as it stood in the file. With
                    // capacity 10, the test passes 10.4 but leaves out 10.6, 0.5 and any negative
                    // number.
                    if (leftOut) leftOut->append(r.number.toText());
                    continue;
                }
                // A later record with the same number overwrites the earlier record's number and
                // name.
                const int n = toIndex(number);
                bettors(n, 1) = FieldValue::number(n);
                bettors(n, 2) = r.name;
            }
        });
    } catch (const RuntimeError& e) {
        // The failure goes back to the caller unshown. Form_Load recovers the bets files and
        // reports it.
        return LoadStatus::failed(e);
    }
    return LoadStatus::complete();
}

QString leftOutBettorsMessage(const QStringList& numbers)
{
    // The numbers are listed in file order, separated by commas, duplicates included.
    return QStringLiteral("Bettor numbers outside 1 to the maximum number of bettors cannot be paid here: ") +
           numbers.join(QStringLiteral(", "));
}

QString horseListLine(const QString& number, const QString& name)
{
    // The horse number is right-aligned in three characters: "7" gives two blanks, "7", a blank,
    // then the name. Every line therefore starts with a blank, which is why the screen handles
    // Space itself.
    return formatTextPicture(number, QStringLiteral("@@@")) + QLatin1Char(' ') + name;
}

FinisherBox finisherBox(int post, const QString& selectedLine, const Table2<FieldValue>& horses)
{
    // Column 2 of the horse's row decides the case. When its leading number is 0 or less (blank or
    // text), the horse runs alone and the selected list line is shown at size 14.
    const FieldValue& pool = horses(post, 2);
    if (leadingNumber(pool.toText()) <= 0) return {selectedLine, 14};
    FinisherBox box{QString(), 8};
    // Each post whose column 2 compares equal to this post's is added, this post included, in post
    // order. Every piece ends with a comma, so the text ends with one too. For example, posts 1
    // and 3 sharing an entry give "1-name,3-name," at size 8.
    for (int j = 1; j <= PostCount; ++j) {
        if (compareValues(horses(j, 2), pool) != 0) continue;
        box.text += horses(j, 3).toText() + QLatin1Char('-') + horses(j, 4).toText() + QLatin1Char(',');
    }
    return box;
}

std::optional<std::array<double, 6>> readTrackPayoffs(const std::array<QString, 6>& boxes)
{
    // Allows digits with an optional point and further digits, or a point followed by digits, with
    // only spaces around them. "12", "12.", ".5" and " 4.20 " pass; "", "-3", "1,5" and "1.2.3"
    // fail. The expression is static, so it is built once.
    static const QRegularExpression amount(QStringLiteral("^ *(\\d+\\.?\\d*|\\.\\d+) *$"));
    std::array<double, 6> payoffs{};
    for (int i = 0; i < 6; ++i) {
        // The first box that fails the pattern ends the read, and no partial array is returned.
        if (!amount.match(boxes[i]).hasMatch()) return std::nullopt;
        // finiteNumber guards the converted value: an amount too large to hold raises an error
        // there instead of becoming a payoff.
        payoffs[i] = finiteNumber(leadingNumber(boxes[i]));
    }
    return payoffs;
}

void printTwoDollarPayoffs(const std::array<QString, 3>& finisherTexts, const std::array<QString, 6>& payoffBoxes)
{
    // The title row prints the payoff column titles at 45, 55 and 65, after the text at the line's
    // start.
    Printer::item(QStringLiteral("$2 bet pays"));
    at(45, QStringLiteral("Win"));
    at(55, QStringLiteral("Place"));
    at(65, QStringLiteral("Show"));
    Printer::endLine();
    // The boxes go in the order win-win, win-place, win-show, place-place, place-show, show-show.
    // The winner's row therefore gets three payoffs, the place horse's two and the show horse's
    // one, each under its own title.
    Printer::item(finisherTexts[0]);
    at(45, payoffBoxes[0]);
    at(55, payoffBoxes[1]);
    at(65, payoffBoxes[2]);
    Printer::endLine();
    Printer::item(finisherTexts[1]);
    at(55, payoffBoxes[3]);
    at(65, payoffBoxes[4]);
    Printer::endLine();
    Printer::item(finisherTexts[2]);
    at(65, payoffBoxes[5]);
    Printer::endLine();
}

}  // namespace qv
