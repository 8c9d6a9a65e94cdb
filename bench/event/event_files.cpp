/*
 * Generates a benchmark event's files with the program's own writers. eventShape turns a size into
 * bet counts and capacities. writeEventFiles passes those capacities to startEvent, which resets
 * the global program state on the root. It then writes the settings file, the roster and, for each
 * race, a field, a bets pair and an exotic bets pair. A fixed seed makes each call for a size
 * write the same bytes, and one buffer of each kind serves all races.
 */
#include "event_files.h"

#include <QByteArray>
#include <QDir>
#include <random>
#include <vector>

#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "platform/files.h"

namespace qv::bench {

namespace {

constexpr int DefaultBets = 20000;
constexpr int DefaultBettors = 2000;

// The exotic bets of a race: every kind, each combination of posts that
// differ, bettors all over the roster.
QByteArray exoticBets(int count, int bettors, std::mt19937& rng)
{
    static const QString types[] = {ExoticBetType::Exacta, ExoticBetType::Quinela, ExoticBetType::Trifecta,
                                    ExoticBetType::DailyDouble, ExoticBetType::Pick3};
    std::uniform_int_distribution<int> bettor(1, bettors), post(1, PostCount), type(0, 4), dollars(1, 20);
    QByteArray bytes;
    // Reserves an estimate of 24 bytes a line so the buffer seldom regrows; real lines may differ.
    bytes.reserve(count * 24);
    for (int r = 0; r < count; ++r) {
        const QString& t = types[type(rng)];
        const int first = post(rng);
        // Takes the next post and wraps after the last: first 3 gives second 4, and third 5 for a
        // trifecta or Pick3.
        const int second = first % PostCount + 1;
        const bool three = t == ExoticBetType::Trifecta || t == ExoticBetType::Pick3;
        // Only Trifecta and Pick3 get a third post; the other kinds carry 0 there.
        const int third = three ? second % PostCount + 1 : 0;
        bytes += multibetRecordLine(
            {double(first), double(second), double(third), t, double(dollars(rng)), double(bettor(rng))});
    }
    return bytes;
}

QByteArray winPlaceShowBets(int count, int bettors, std::mt19937& rng)
{
    std::uniform_int_distribution<int> bettor(1, bettors), post(1, PostCount), kind(1, 3), dollars(1, 40);
    QByteArray bytes;
    bytes.reserve(count * 16);
    for (int r = 0; r < count; ++r) {
        // Every fifth record (r = 0, 5, 10, ...) is halved, so a draw of 7 becomes 3.5 and the
        // file mixes fractional and whole amounts.
        const float amount = static_cast<float>(dollars(rng)) / (r % 5 == 0 ? 2.0f : 1.0f);
        bytes += betRecordLine({static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                static_cast<float>(kind(rng)), amount});
    }
    return bytes;
}

}  // namespace

const char* sizeName(EventSize size)
{
    switch (size) {
    case EventSize::Default: return "default";
    case EventSize::TenTimes: return "ten_times";
    case EventSize::DefaultRaisedCapacity: return "default_raised_capacity";
    }
    // Reached only for a value outside the enum, such as one cast from an integer.
    return "?";
}

EventShape eventShape(EventSize size)
{
    const bool ten = size == EventSize::TenTimes;
    EventShape shape;
    shape.betsPerRace = ten ? 10 * DefaultBets : DefaultBets;
    shape.bettors = ten ? 10 * DefaultBettors : DefaultBettors;
    // Only DefaultRaisedCapacity sets capacity apart from content: default counts, since ten is
    // false, under capacities of 1000000 and 32767. The other sizes are filled exactly, so
    // TenTimes holds 200000 bets under a MaxBets of 200000.
    shape.maxBets = size == EventSize::DefaultRaisedCapacity ? 1000000 : shape.betsPerRace;
    shape.maxBettors = size == EventSize::DefaultRaisedCapacity ? 32767 : shape.bettors;
    return shape;
}

void startEvent(const QString& root, double maxBets, double maxBettors)
{
    // The root is set first, so every path built after the reset resolves under it.
    platform::Drives::setRoot(root);
    resetState();
    ProgramState& s = state();
    s.InitDrive = QStringLiteral("C:");
    setDataPath(state(), QStringLiteral("C:\\Quintavel"));
    s.CurrentRace = FieldValue::number(1);
    for (int race = 1; race <= RaceCount; ++race) s.RaceSuffix(race) = raceSuffix(race);
    s.MaxBets = FieldValue::number(maxBets);
    s.MaxBettors = FieldValue::number(maxBettors);
    // Runs last so the tables are sized for the MaxBets and MaxBettors just stored.
    s.sizeCapacityTables();
}

void writeNumberedRoster(int count)
{
    std::vector<BettorRecord> roster;
    roster.reserve(count);
    for (int row = 1; row <= count; ++row)
        roster.push_back({FieldValue::number(row), FieldValue::text(QStringLiteral("BETTOR %1").arg(row))});
    writeRosterFile(dataFilePath(state(), names::Bettors), roster);
}

void writeEventFiles(const QString& root, EventSize size)
{
    const EventShape shape = eventShape(size);
    // Drive C's data folder is made before startEvent points the data directory into it.
    QDir(root).mkpath(QStringLiteral("C/Quintavel"));
    startEvent(root, shape.maxBets, shape.maxBettors);
    ProgramState& s = state();
    s.Banner = FieldValue::text(QStringLiteral("Derby"));
    s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
    // Written after the banner and receipts are set, so the settings file carries them with the
    // size's capacities.
    rewriteInitFile(s, s.DataPath, InitReserved::Constants);
    writeNumberedRoster(shape.bettors);

    // One generator feeds both buffers in a fixed order, so both repeat from run to run.
    std::mt19937 rng(17);
    const QByteArray bets = winPlaceShowBets(shape.betsPerRace, shape.bettors, rng);
    const QByteArray exotics = exoticBets(shape.betsPerRace, shape.bettors, rng);
    for (int race = 1; race <= RaceCount; ++race) {
        HorseRecords field;
        for (int post = 1; post <= PostCount; ++post)
            field[post - 1] = {FieldValue::text(QString::number(post)),
                               FieldValue::text(post % 4 == 0 ? QStringLiteral("1") : QStringLiteral("0")),
                               FieldValue::text(QString::number(post)),
                               FieldValue::text(QStringLiteral("HORSE %1 OF RACE %2").arg(post).arg(race))};
        WriteHorsesFile(raceFilePath(state(), names::Horses, race), field, HorseWriter::Screen);
        WriteHorsesFile(raceFilePath(state(), names::HorsesBackup, race), field, HorseWriter::Screen);
        // The same bytes go to the live file and its backup in every race.
        platform::Files::replaceWhole(raceFilePath(state(), names::Bets, race), bets);
        platform::Files::replaceWhole(raceFilePath(state(), names::BetsBackup, race), bets);
        platform::Files::replaceWhole(raceFilePath(state(), names::Multibets, race), exotics);
        platform::Files::replaceWhole(raceFilePath(state(), names::MultibetsBackup, race), exotics);
    }
}

}  // namespace qv::bench
