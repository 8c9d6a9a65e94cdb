#include "exotics/prior_exotic_bets.h"

#include <optional>

#include "common/file_names.h"
#include "common/numbers.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {

const QString TypePicture = QStringLiteral("!@@");
const QString AmountPicture = QStringLiteral("$#,#00.00");

// One post of a line: blank-signed in the listing of a pick, plain after a
// blank in the lines of a bet just made.
QString postText(double post, ExoticLineForm form)
{
    if (form == ExoticLineForm::Listed) return signedNumberText(post, Precision::Single);
    return QLatin1Char(' ') + plainNumberText(post, Precision::Double);
}

// The live file as it stands, read for the bettor's records (none for no
// bettor); a missing one is created empty (the backup is left alone: it is
// the live file that the appends and refunds start from) and read again.
BettorMultibetsRead readLiveFile(const EventSettings& event, int race, std::optional<double> bettor)
{
    BettorMultibetsRead read = readMultibetsOfBettor(event, race, bettor);
    if (!read.status.isFailed() || read.status.error() != err::FileNotFound) return read;
    try {
        Files::replaceWhole(raceFilePath(event, names::Multibets, race), QByteArray());
    } catch (const RuntimeError& e) {
        BettorMultibetsRead failed;
        failed.status = LoadStatus::failed(e);
        return failed;
    }
    return readMultibetsOfBettor(event, race, bettor);
}

}  // namespace

QString priorExoticLine(const MultibetRecord& r, ExoticLineForm form)
{
    QString line = formatTextPicture(r.type, TypePicture) + QLatin1Char(' ') + formatPicture(r.amount, AmountPicture);
    // The listing keeps one more blank before the posts than a bet just made.
    if (form == ExoticLineForm::Listed) line += QLatin1Char(' ');
    line += postText(r.first, form) + QLatin1Char(',') + postText(r.second, form);
    if (r.third != 0) line += QLatin1Char(',') + postText(r.third, form);
    return line;
}

PriorExoticList readPriorExoticBets(const EventSettings& event, int race, double bettor)
{
    PriorExoticList list;
    const BettorMultibetsRead read = readLiveFile(event, race, bettor);
    list.status = read.status;
    list.nextBet = read.nextRecordNumber();
    try {
        for (const NumberedMultibet& r : read.records) {
            list.lines.push_back({priorExoticLine(r.record, ExoticLineForm::Listed), race, r.recordNumber, r.record});
            list.total = finiteNumber(list.total + r.record.amount);
        }
    } catch (const RuntimeError& e) {
        // A record the list cannot show: the lines before it stand.
        if (list.status.isComplete()) list.status = LoadStatus::failed(e);
    }
    return list;
}

PriorExoticList ListPriorExoticBetsOfSelectedBettor(const EventSettings& event, RaceState& raceState,
                                                    RosterState& roster)
{
    PriorExoticList list;
    try {
        const int race = event.currentRace();
        // No record belongs to an empty selection; the file is read all the
        // same, for the number of the next bet.
        const bool picked = bettorPicked(roster.SelectedBettorNumber);
        const std::optional<double> bettor =
            picked ? std::optional<double>(roster.SelectedBettorNumber.toNumber()) : std::nullopt;
        if (bettor) {
            list = readPriorExoticBets(event, race, *bettor);
        } else {
            const BettorMultibetsRead read = readLiveFile(event, race, std::nullopt);
            list.status = read.status;
            list.nextBet = read.nextRecordNumber();
        }
    } catch (const RuntimeError& e) {
        list = PriorExoticList();
        list.status = LoadStatus::failed(e);
    }
    roster.PriorBetCount = static_cast<double>(list.lines.size());
    roster.PriorBetTotal = list.total;
    raceState.NextBet = list.nextBet;
    return list;
}

}  // namespace qv
