#pragma once
// The printout of the exotic payoff screen: the winners or refunds of one
// bet type as the screen shows them, with its money boxes.
#include <QString>
#include <QStringList>

namespace qv {

namespace exotic_payoff {
inline const QString PrintTitle = QStringLiteral("Print Winners/Refunds");
inline const QString CopiesPrompt = QStringLiteral("Enter number of forms to print");
}  // namespace exotic_payoff

// "DAILY DOUBLE", "TRIFECTA", "QUINELA", "EXACTA" or "PICK 3" for the type
// codes; empty for anything else.
QString exoticTypeName(const QString& type);

// The texts the printout takes from the screen.
struct ExoticPayoffSheet {
    QString banner;     // the banner box
    QString raceBox;    // the race box (the race suffix, with its leading blank)
    QString type;       // the type box
    QStringList lines;  // the winners or refunds list
    QString houseCut;   // "House Cut" box
    QString totalPaid;  // "Total Paid" box
    QString totalPool;  // "Total Pool" box
    QString pays;       // the $1 payoff or refund total box
};

// One copy on the printer in "MS Sans Serif" 8, the job not ended: banner,
// blank, race box, blank, type name, " List of Winners/Refunds"; " "; the
// list up to its first empty line; " "; "House Cut ", "Total Paid" and
// "Total Pool" each with its box in the next print zone and an empty line
// after it; "$1 Ticket Pays " followed at once by its box.
void printExoticPayoffs(const ExoticPayoffSheet& sheet);

}  // namespace qv
