/*
 * Steps the event's bet and bettor capacities through fixed cycles, resizing their tables after
 * each step, and reads or replaces the help text kept in the event's settings folder.
 */
#include "transfer/capacity_help.h"

#include "common/file_names.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {

const QString HelpFile = QStringLiteral("Horsehelp.txt");

QString helpPath(const EventSettings& event)
{
    return settingsFolderPath(event) + QLatin1Char('\\') + HelpFile;
}

double stepped(double value, double step, double wrapAt, double wrapTo)
{
    const double next = value + step;
    // Wraps only on an exact hit, e.g. bets 5000 + 500 = 5500 go back to 1000, while 5200 steps on
    // to 5700.
    return next == wrapAt ? wrapTo : next;
}

}  // namespace

QString CycleMaxBets(EventSettings& event, RaceState& raceState)
{
    const double bets = stepped(event.MaxBets.toNumber(), 500, 5500, 1000);
    event.MaxBets = FieldValue::number(bets);
    sizeBetTables(event, raceState);
    return QStringLiteral("Number of Bets ") + signedNumberText(bets, Precision::Double);
}

QString CycleMaxBettors(EventSettings& event, RosterState& roster, PayoffSession& payoff)
{
    // Bettors step by 100, and 1000 goes back to 200.
    const double bettors = stepped(event.MaxBettors.toNumber(), 100, 1100, 200);
    event.MaxBettors = FieldValue::number(bettors);
    sizeBettorTables(event, roster, payoff);
    return QStringLiteral("Number of Bettors ") + signedNumberText(bettors, Precision::Double);
}

HelpText ReadHelpText(const EventSettings& event)
{
    HelpText help;
    // The text starts with one space and items are joined with nothing between them; numbers are
    // written out as text.
    QString text = QStringLiteral(" ");
    try {
        // Every failure of the read carries the help file's title.
        underContext(help::Context, [&] {
            platform::InputFile file(helpPath(event));
            ItemReader reader(file);
            while (!reader.atEnd()) {
                const FieldValue item = reader.item();
                text += item.isNumber() ? signedNumberText(item.rawNumber(), Precision::Double) : item.toText();
            }
        });
    } catch (const RuntimeError& e) {
        // On failure the partly read text is dropped.
        help.status = LoadStatus::failed(e);
        return help;
    }
    help.text = text;
    return help;
}

void WriteHelpText(const EventSettings& event, const QString& text)
{
    // The whole text goes out as a single text item, replacing the file.
    Files::replaceWhole(helpPath(event), formatRecordLine({RecordItem::textItem(text)}));
}

}  // namespace qv
