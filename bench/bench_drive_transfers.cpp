// The transfers that move whole files between the data directory and a
// removable drive, at full capacity (argument 1: 12 races of 20000 bets,
// 2000 bettors) and at ten times that (argument 10):
//  - the export disk (exportToDisk, and ExportToFloppy with its boxes),
//  - the thumb-drive transfers: the roster and fields onto the drive and
//    from it, a satellite's bets onto the drive, and the main computer's
//    addition of the drive's bets (each as its plain function, and through
//    its procedure with every box answered),
// each against its yardstick: the plain read and split of the files it
// reads and the plain write of the bytes it writes, as durable as the
// action makes them (an append synced; a whole file written beside the old
// one, synced, renamed over it and the folder synced).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <unistd.h>
#include <utility>
#include <vector>

#include "bench_event.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "plain_read.h"
#include "transfer/drive_transfers.h"
#include "transfer/floppy_export.h"
#include "transfer/screens/transfer_handlers.h"

namespace {

using qv::bench::AnsweringDialogs;

using qv::platform::Files;

constexpr int BetsPerRace = 20000;
constexpr int Bettors = 2000;

// The fixture makes folders named A and E under its temporary root for these two drives, beside
// C/Quintavel for the data directory.
const QString Floppy = QStringLiteral("A:");
const QString Thumb = QStringLiteral("E:");

QString host(const QString& drivePath) { return qv::platform::Drives::hostPath(drivePath); }
// Joins a drive and a file name with a backslash, so onDrive("E:", "X") gives "E:\X".
QString onDrive(const QString& drive, const QString& name) { return drive + u'\\' + name; }

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray contents(const QString& drivePath)
{
    QFile f(host(drivePath));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What an action moves: the files it reads, and the bytes it writes to each
// file (appended or in place of the file).
struct Moves {
    // Drive paths, passed through host before they are read.
    QStringList reads;
    // Each pair is a drive path and the bytes written to it; appends selects, for every one of
    // them, an append over a whole-file replacement in plainMoves.
    std::vector<std::pair<QString, QByteArray>> writes;
    bool appends = false;
};

struct DriveFixture {
    // The benchmark argument; the fixture is rebuilt only when it changes.
    int scale;
    int betsPerRace;
    int bettors;
    QTemporaryDir root;
    // Indexed by race - 1, so race 1 is raceBets[0]; reset puts these bytes back after an addition
    // has grown the files.
    std::vector<QByteArray> raceBets;  // the data directory's bets file of each race

    // The scale multiplies both counts, so argument 10 gives 200000 bets a race and 20000 bettors;
    // activate runs before any file is written so that qv::state(), which every path below is
    // built from, holds this event.
    explicit DriveFixture(int k) : scale(k), betsPerRace(BetsPerRace * k), bettors(Bettors * k)
    {
        for (const char* folder : {"C/Quintavel", "A", "E"}) QDir(root.path()).mkpath(QString::fromLatin1(folder));
        activate();
        qv::bench::writeNumberedRoster(bettors);
        // The backup roster starts as a copy of the roster the line above wrote.
        Files::replaceWhole(qv::dataFilePath(qv::state(), qv::names::BettorsBackup),
                            contents(qv::dataFilePath(qv::state(), qv::names::Bettors)));
        // The fixed seed makes every build at the same scale write the same bets.
        std::mt19937 rng(23);
        std::uniform_int_distribution<int> bettor(1, bettors), post(1, qv::PostCount), kind(1, 3), dollars(1, 40);
        for (int race = 1; race <= qv::RaceCount; ++race) {
            // Each race's field goes into both the field file and its backup; its multibets file
            // is left empty.
            const QByteArray field = qv::bench::diskHorseFile(race);
            Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Horses, race), field);
            Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::HorsesBackup, race), field);
            QByteArray bets;
            for (int r = 1; r <= betsPerRace; ++r)
                bets += QByteArray::number(bettor(rng)) + ',' + QByteArray::number(post(rng)) + ',' +
                        QByteArray::number(kind(rng)) + ',' + QByteArray::number(dollars(rng)) + "\r\n";
            raceBets.push_back(bets);
            Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Multibets, race), QByteArray());
        }
        // The loop above only builds raceBets; this first reset is what writes them, since a
        // missing file has size 0 and never matches the non-empty bytes of a race.
        reset();
        // The drive as the main computer leaves it for a satellite, with a
        // satellite's bets on it.
        QStringList notWritten;
        // The drive is filled by the program's own transfers, so the "in" benchmarks have files to
        // read and the "out" yardsticks can read back the bytes the transfers write.
        qv::putRosterAndFieldsOnDrive(qv::state(), qv::state(), qv::state(), Thumb, notWritten,
                                      qv::FieldsInputContext::EachRace);
        qv::putBetsOnDrive(qv::state(), Thumb);
    }
    ~DriveFixture() { qv::platform::Drives::setRoot(QString()); }

    void activate() { qv::bench::startEvent(root.path(), betsPerRace, bettors); }

    // The data directory's bets files as they were before any addition.
    void reset()
    {
        qv::closeBetJournals();
        for (int race = 1; race <= qv::RaceCount; ++race) {
            const QByteArray& bets = raceBets[static_cast<size_t>(race - 1)];
            for (const QString& name : {qv::names::Bets, qv::names::BetsBackup}) {
                const QString path = qv::raceFilePath(qv::state(), name, race);
                // An addition only appends, so a file it touched is longer than its saved bytes
                // and is rewritten, while a file of the right size is left alone and an untouched
                // race costs nothing.
                if (QFileInfo(host(path)).size() != bets.size()) Files::replaceWhole(path, bets);
            }
        }
    }

    // The moves of each action, read off the files it reads and writes.
    QStringList dataFields() const
    {
        QStringList paths;
        for (int race = 1; race <= qv::RaceCount; ++race)
            paths << qv::raceFilePath(qv::state(), qv::names::Horses, race);
        return paths;
    }
    QStringList driveFields(const QString& drive) const
    {
        QStringList paths;
        for (int race = 1; race <= qv::RaceCount; ++race)
            paths << onDrive(drive, qv::names::Horses + qv::raceSuffix(race));
        return paths;
    }
    // Reads each file as it now stands, so a yardstick writes exactly the bytes the action leaves;
    // the file must already exist or it is taken as empty.
    static std::vector<std::pair<QString, QByteArray>> asWritten(const QStringList& paths)
    {
        std::vector<std::pair<QString, QByteArray>> writes;
        for (const QString& p : paths) writes.emplace_back(p, contents(p));
        return writes;
    }

    // The roster and each race's field read from the data directory and written under the same
    // names on the drive.
    Moves rosterAndFieldsOut(const QString& drive) const
    {
        Moves m;
        m.reads << qv::dataFilePath(qv::state(), qv::names::Bettors) << dataFields();
        m.writes = asWritten(QStringList{onDrive(drive, qv::names::Bettors)} + driveFields(drive));
        return m;
    }
    // Each race's bets file read from the data directory and written to the drive under its
    // race-suffixed name.
    Moves betsOut(const QString& drive) const
    {
        Moves m;
        QStringList written;
        for (int race = 1; race <= qv::RaceCount; ++race) {
            m.reads << qv::raceFilePath(qv::state(), qv::names::Bets, race);
            written << onDrive(drive, qv::names::Bets + qv::raceSuffix(race));
        }
        m.writes = asWritten(written);
        return m;
    }
    // The export disk is both moves onto the floppy: the roster, the fields and the bets.
    Moves exportDisk() const
    {
        Moves out = rosterAndFieldsOut(Floppy);
        const Moves bets = betsOut(Floppy);
        out.reads << bets.reads;
        out.writes.insert(out.writes.end(), bets.writes.begin(), bets.writes.end());
        return out;
    }
    // The drive's roster and fields read, and the roster, each field and the backup of each
    // written in the data directory, with the bytes those files hold now.
    Moves rosterAndFieldsIn() const
    {
        Moves m;
        m.reads << onDrive(Thumb, qv::names::Bettors) << driveFields(Thumb);
        QStringList written{qv::dataFilePath(qv::state(), qv::names::Bettors),
                            qv::dataFilePath(qv::state(), qv::names::BettorsBackup)};
        for (int race = 1; race <= qv::RaceCount; ++race)
            written << qv::raceFilePath(qv::state(), qv::names::Horses, race)
                    << qv::raceFilePath(qv::state(), qv::names::HorsesBackup, race);
        m.writes = asWritten(written);
        return m;
    }
    // The drive's bets of each race appended to both the race's bets file and its backup; appends
    // makes plainMoves reset the files after each timed pass.
    Moves betsIn() const
    {
        Moves m;
        m.appends = true;
        for (int race = 1; race <= qv::RaceCount; ++race) {
            const QString drive = onDrive(Thumb, qv::names::Bets + qv::raceSuffix(race));
            m.reads << drive;
            const QByteArray bytes = contents(drive);
            for (const QString& name : {qv::names::Bets, qv::names::BetsBackup})
                m.writes.emplace_back(qv::raceFilePath(qv::state(), name, race), bytes);
        }
        return m;
    }
};

// One fixture is kept for the process and rebuilt only for a new scale; the old one is destroyed
// before the new one is built, because its destructor clears the drive root and would otherwise
// clear the new fixture's root after it was set.
DriveFixture& fixture(int scale)
{
    static std::unique_ptr<DriveFixture> f;
    if (!f || f->scale != scale) {
        f.reset();
        f = std::make_unique<DriveFixture>(scale);
    }
    // The event is started again on every fetch, so each benchmark begins from this fixture's
    // capacities whatever the previous one left in the state.
    f->activate();
    return *f;
}

// The yardstick of an action: its reads read and split, its writes made as
// durable as the action makes them: appended and synced, or each whole file
// written beside the old one, synced, renamed over it and the rename synced.
void plainMoves(benchmark::State& st, DriveFixture& f, const Moves& moves)
{
    for (auto _ : st) {
        // The counts returned by plainRead are summed and handed to DoNotOptimize, so the reads
        // and splits are not dropped as unused.
        size_t pieces = 0;
        for (const QString& path : moves.reads) pieces += bench::plainRead(host(path));
        for (const auto& [path, bytes] : moves.writes) {
            if (!(moves.appends ? bench::plainAppend(host(path), bytes) : bench::plainReplace(host(path), bytes))) {
                st.SkipWithError("cannot write");
                return;
            }
        }
        benchmark::DoNotOptimize(pieces);
        // Appended files grow on every pass; putting them back outside the timing keeps each pass
        // appending to the same starting sizes.
        if (moves.appends) {
            st.PauseTiming();
            f.reset();
            st.ResumeTiming();
        }
    }
    // Leaves the data directory's bets files as they were for the next benchmark; after whole-file
    // moves this rewrites nothing, since the sizes still match.
    f.reset();
}

// The message callback of exportToDisk; every message is dropped.
void tellNothing(const QString&) {}

// ------------------------------------------------------------- export disk

void BM_FloppyExportPlainReadWrite(benchmark::State& st)
{
    DriveFixture& f = fixture(static_cast<int>(st.range(0)));
    // One real export first, so the floppy holds the files exportDisk reads back as the bytes to
    // write.
    qv::exportToDisk(qv::state(), qv::state(), qv::state(), Floppy, tellNothing);
    plainMoves(st, f, f.exportDisk());
}

void BM_FloppyExport(benchmark::State& st)
{
    fixture(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        const QStringList notWritten = qv::exportToDisk(qv::state(), qv::state(), qv::state(), Floppy, tellNothing);
        if (!notWritten.isEmpty()) st.SkipWithError("the export left files out");
    }
}

void BM_FloppyExportProcedure(benchmark::State& st)
{
    fixture(static_cast<int>(st.range(0)));
    AnsweringDialogs dialogs;
    // Every box the procedure raises is answered without being shown, and the previous backend is
    // restored after the loop.
    qv::platform::setDialogsBackend(&dialogs);
    for (auto _ : st) qv::ExportToFloppy();
    qv::platform::setDialogsBackend(nullptr);
}

// -------------------------------------------- the roster and fields out, in

void BM_DriveRosterFieldsOutPlainReadWrite(benchmark::State& st)
{
    DriveFixture& f = fixture(static_cast<int>(st.range(0)));
    plainMoves(st, f, f.rosterAndFieldsOut(Thumb));
}

void BM_DriveRosterFieldsOut(benchmark::State& st)
{
    fixture(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        QStringList notWritten;
        qv::putRosterAndFieldsOnDrive(qv::state(), qv::state(), qv::state(), Thumb, notWritten,
                                      qv::FieldsInputContext::EachRace);
        if (!notWritten.isEmpty()) st.SkipWithError("the transfer left files out");
    }
}

void BM_DriveRosterFieldsOutProcedure(benchmark::State& st)
{
    fixture(static_cast<int>(st.range(0)));
    AnsweringDialogs dialogs;
    qv::platform::setDialogsBackend(&dialogs);
    for (auto _ : st) {
        if (qv::SaveBettorsHorsesToDrive(Thumb) != qv::TransferEnd::Finished) st.SkipWithError("not finished");
    }
    qv::platform::setDialogsBackend(nullptr);
}

void BM_DriveRosterFieldsInPlainReadWrite(benchmark::State& st)
{
    DriveFixture& f = fixture(static_cast<int>(st.range(0)));
    plainMoves(st, f, f.rosterAndFieldsIn());
}

void BM_DriveRosterFieldsIn(benchmark::State& st)
{
    fixture(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        if (!qv::takeBettorsHorsesFromDrive(qv::state(), qv::state(), qv::state(), Thumb).isEmpty())
            st.SkipWithError("the transfer left files out");
    }
}

void BM_DriveRosterFieldsInProcedure(benchmark::State& st)
{
    fixture(static_cast<int>(st.range(0)));
    AnsweringDialogs dialogs;
    qv::platform::setDialogsBackend(&dialogs);
    for (auto _ : st) {
        if (qv::LoadBettorsHorsesFromDrive(Thumb) != qv::TransferEnd::Finished) st.SkipWithError("not finished");
    }
    qv::platform::setDialogsBackend(nullptr);
}

// ---------------------------------------------------- the bets out and in

void BM_DriveBetsOutPlainReadWrite(benchmark::State& st)
{
    DriveFixture& f = fixture(static_cast<int>(st.range(0)));
    plainMoves(st, f, f.betsOut(Thumb));
}

void BM_DriveBetsOut(benchmark::State& st)
{
    fixture(static_cast<int>(st.range(0)));
    for (auto _ : st) qv::putBetsOnDrive(qv::state(), Thumb);
}

void BM_DriveBetsOutProcedure(benchmark::State& st)
{
    fixture(static_cast<int>(st.range(0)));
    AnsweringDialogs dialogs;
    qv::platform::setDialogsBackend(&dialogs);
    for (auto _ : st) {
        if (qv::SaveBetsToDrive(Thumb) != qv::TransferEnd::Finished) st.SkipWithError("not finished");
    }
    qv::platform::setDialogsBackend(nullptr);
}

void BM_DriveBetsInPlainReadWrite(benchmark::State& st)
{
    DriveFixture& f = fixture(static_cast<int>(st.range(0)));
    plainMoves(st, f, f.betsIn());
}

void BM_DriveBetsIn(benchmark::State& st)
{
    DriveFixture& f = fixture(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        QStringList bad;
        // The files of the bad transfers are collected here; any entry fails the benchmark.
        qv::addDriveBets(qv::state(), Thumb, bad);
        if (!bad.isEmpty()) st.SkipWithError("bets were left out");
        st.PauseTiming();
        // Each addition must start from the original bets, or every pass would append to a longer
        // file than the last.
        f.reset();
        st.ResumeTiming();
    }
}

void BM_DriveBetsInProcedure(benchmark::State& st)
{
    DriveFixture& f = fixture(static_cast<int>(st.range(0)));
    AnsweringDialogs dialogs;
    qv::platform::setDialogsBackend(&dialogs);
    for (auto _ : st) {
        if (qv::AddBetsFromDrive(Thumb) != qv::TransferEnd::Finished) st.SkipWithError("not finished");
        st.PauseTiming();
        f.reset();
        st.ResumeTiming();
    }
    qv::platform::setDialogsBackend(nullptr);
}

}  // namespace

BENCHMARK(BM_FloppyExportPlainReadWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloppyExport)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloppyExportProcedure)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveRosterFieldsOutPlainReadWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveRosterFieldsOut)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveRosterFieldsOutProcedure)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveRosterFieldsInPlainReadWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveRosterFieldsIn)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveRosterFieldsInProcedure)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveBetsOutPlainReadWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveBetsOut)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveBetsOutProcedure)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveBetsInPlainReadWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveBetsIn)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DriveBetsInProcedure)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
