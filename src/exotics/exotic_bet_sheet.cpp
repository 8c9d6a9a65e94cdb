/*
 * Prints blank exotic bet sheets. PrintExoticBetSheets sets the font and hands printEachCopy the
 * receipts setting, the copy count and printCopy. printCopy writes the fixed block five times
 * over. The block's lines are built once and shared by every copy.
 */
#include "exotics/exotic_bet_sheet.h"

#include <QStringList>

#include "common/print_copies.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

// Five blocks of 13 lines make 65 printed lines a copy.
constexpr int BlocksPerCopy = 5;

// One block: the heading and the five bet types. Trifecta and exacta take
// their posts from the numbered rows around them, so their rows are bare.
const QStringList& block()
{
    // Built on the first call and kept afterwards, so every block of every copy reuses the same 13
    // strings.
    static const QStringList lines = {
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("|RACE|BET TYPE |                        HORSE POST NUMBER                   BOX      AMOUNT"),
        QStringLiteral(" "),
        QStringLiteral("|    |QUINELA  |(1) 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21  [___]    |      |"),
        QStringLiteral(" "),
        QStringLiteral("|    |TRIFECT  |                                                                    |      |"),
        QStringLiteral(" "),
        QStringLiteral("|    |DAILY D  |(2) 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21  [___]    |      |"),
        QStringLiteral(" "),
        QStringLiteral("|    |EXACTA   |                                                                    |      |"),
        QStringLiteral(" "),
        QStringLiteral("|    |PICK 3   |(3) 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21  [___]    |      |"),
    };
    return lines;
}

void printCopy()
{
    for (int i = 0; i < BlocksPerCopy; ++i) {
        for (const QString& line : block()) {
            // Each string is one item closed by its own line end, so the " " rows still take a
            // printed line and keep the rows spaced.
            Printer::item(line);
            Printer::endLine();
        }
    }
}

}  // namespace

std::optional<RuntimeError> PrintExoticBetSheets(const FieldValue& printReceipts, int copies)
{
    // Set once before any copy is printed, so every copy prints in the same font.
    Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 10, false});
    return printEachCopy(printReceipts, copies, printCopy);
}

}  // namespace qv
