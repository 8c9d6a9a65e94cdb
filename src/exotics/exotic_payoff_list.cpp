/*
 * Prints one copy of the payoff screen's texts. exoticTypeName turns the type code into the
 * heading's name. printExoticPayoffs then writes the heading, the list and the three money boxes
 * in that order, with printBox laying out each caption and box. The print job is left open for the
 * caller.
 */
#include "exotics/exotic_payoff_list.h"

#include "exotics/multibets_file.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

// A caption with its box in the next print zone, then an empty line.
void printBox(const QString& caption, const QString& box)
{
    Printer::item(caption);
    // Moves the box into the next print zone, so the boxes line up under one another whatever the
    // caption's length.
    Printer::zone();
    Printer::item(box);
    // The second line end leaves an empty line after each box.
    Printer::endLine();
    Printer::endLine();
}

}  // namespace

QString exoticTypeName(const QString& type)
{
    if (type == ExoticBetType::DailyDouble) return QStringLiteral("DAILY DOUBLE");
    if (type == ExoticBetType::Trifecta) return QStringLiteral("TRIFECTA");
    if (type == ExoticBetType::Quinela) return QStringLiteral("QUINELA");
    if (type == ExoticBetType::Exacta) return QStringLiteral("EXACTA");
    if (type == ExoticBetType::Pick3) return QStringLiteral("PICK 3");
    // With an unknown code the heading gets two blanks in a row before " List of Winners/Refunds".
    return {};
}

void printExoticPayoffs(const ExoticPayoffSheet& sheet)
{
    Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false});
    Printer::line(sheet.banner + QLatin1Char(' ') + sheet.raceBox + QLatin1Char(' ') + exoticTypeName(sheet.type) +
              QStringLiteral(" List of Winners/Refunds"));
    Printer::line(QStringLiteral(" "));
    for (const QString& line : sheet.lines) {
        // Lines after the first empty entry are never printed, even when they hold text.
        if (line.isEmpty()) break;
        Printer::line(line);
    }
    Printer::line(QStringLiteral(" "));
    printBox(QStringLiteral("House Cut "), sheet.houseCut);
    printBox(QStringLiteral("Total Paid"), sheet.totalPaid);
    printBox(QStringLiteral("Total Pool"), sheet.totalPool);
    Printer::line(QStringLiteral("$1 Ticket Pays ") + sheet.pays);
}

}  // namespace qv
