#include "roster/bet_sheets.h"

#include <QRegularExpression>
#include <QStringList>

#include "common/banner.h"
#include "common/field_value.h"
#include "common/numbers.h"
#include "common/print_copies.h"
#include "common/records.h"
#include "common/state_groups.h"
#include "platform/errors.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

const QString Rule = QString(84, QLatin1Char('_'));
const QString NameLine = QStringLiteral("Name") + QString(39, QLatin1Char('_'));

// Number, pool and name stay left of the second print zone, so the Win,
// Place, Show and TOTAL boxes line up under their titles on every row.
constexpr int HorseTextRoom = 2 * Printer::ZoneWidth - 1;

// The four "|" boxes of a row, each at its own print zone.
void boxes()
{
    for (int i = 0; i < 4; ++i) {
        Printer::zone();
        Printer::item(QStringLiteral("|"));
    }
}

// The pool position: blank for a horse that is its own betting interest.
QString poolText(const FieldValue& pool)
{
    const QString text = pool.toText().trimmed();
    double value = 0;
    if (text.isEmpty() || (parseNumberText(text, &value) && value == 0))
        return QStringLiteral(" ");
    return formatTextPicture(text, QStringLiteral("@"));
}

void horseLine(const QString& number, const FieldValue& pool, const QString& name)
{
    QString text = formatTextPicture(number, QStringLiteral("@@@@")) + poolText(pool);
    QString namePart = formatTextPicture(name, QStringLiteral("@@@@@@@@@@@@@@"));
    // A name too long for its place is cut rather than pushing the boxes right.
    if (text.size() + namePart.size() > HorseTextRoom)
        namePart = namePart.left(std::max<qsizetype>(HorseTextRoom - text.size(), 0));
    Printer::item(text + namePart);
    boxes();
    Printer::endLine();
}

void line(const QString& text)
{
    Printer::item(text);
    Printer::endLine();
}

void printSheet(const RaceState& raceState, const QString& title, const QString& sheetMessage)
{
    Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false});

    line(title);
    line(QStringLiteral(" "));

    Printer::item(QStringLiteral("Number"));
    Printer::item(QStringLiteral("  Horse Name"));
    for (const char* heading : {"    Win", "    Place", "    Show", "TOTAL"}) {
        Printer::zone();
        Printer::item(QStringLiteral("|"));
        Printer::item(QString::fromLatin1(heading));
    }
    Printer::endLine();
    line(Rule);

    for (int post = 1; post <= PostCount; ++post) {
        // The save pads a number to two characters, so a field read back from
        // its file carries blanks that the saved-and-not-reread one has not.
        const QString number = raceState.HorseTable(post, 3).toText().trimmed();
        if (number.isEmpty())
            continue;
        horseLine(number, raceState.HorseTable(post, 2), raceState.HorseTable(post, 4).toText());
        line(Rule);
    }

    Printer::item(QStringLiteral(" "));
    Printer::zone();
    Printer::item(QStringLiteral("TOTAL BET"));
    boxes();
    Printer::endLine();
    line(Rule);
    line(QStringLiteral(" "));
    line(QStringLiteral(" "));
    line(NameLine);
    line(QStringLiteral(" "));

    // The message keeps its own lines; a printed item cannot hold a line break.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& part : sheetMessage.split(lineBreak))
        line(part);
}

}  // namespace

std::optional<RuntimeError> PrintBetSheets(const EventSettings& event, const RaceState& raceState,
                                           const QString& sheetMessage, int copies)
{
    QString title;
    try {
        title = QStringLiteral("Bet Sheet for ") + event.Banner.toText() + QStringLiteral(" ") + currentRaceSuffix(event);
    } catch (RuntimeError& e) {
        // Titled by the command, whatever step it was met in.
        e.setContext(betsheet::Title);
        return e;
    }
    // A printer that fails stops the run; the report names the command.
    std::optional<RuntimeError> failure = printEachCopy(event.PrintReceipts, copies, [&] { printSheet(raceState, title, sheetMessage); });
    if (failure) failure->setContext(betsheet::Title);
    return failure;
}

}  // namespace qv
