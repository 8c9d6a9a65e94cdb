// The import of another computer's export disk at full capacity (argument 1:
// 12 races of 20000 bets, 2000 bettors) and at ten times that (argument 10):
//  - the plain read of the bytes the import reads (the disk's roster, fields
//    and bets, this roster and fields) and the plain write of the bytes it
//    writes (the roster and each race's bets, live file and backup), without
//    and with a sync of each file written,
//  - the bettors and bets steps on their own (importBettorsAndBets),
//  - the whole import as its procedure runs it, every box answered.
// The disk's roster holds this computer's first half of the roster: every
// other bettor is known here under the same number, the rest are new and
// get new numbers, so most of the disk's bets are translated. A few bets
// name a bettor the disk's roster lacks.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <unistd.h>
#include <vector>

#include "bench_event.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "plain_read.h"
#include "transfer/floppy_import.h"
#include "transfer/screens/transfer_handlers.h"

namespace {

using qv::bench::AnsweringDialogs;

using qv::platform::Files;

constexpr int BetsPerRace = 20000;
constexpr int Bettors = 2000;
constexpr int UnknownEvery = 5000;  // one bet in so many names a bettor missing from the disk's roster

const QString DiskDrive = QStringLiteral("A:");

QByteArray bettorLine(int number, const QByteArray& name)
{
    return QByteArray::number(number) + ",\"" + name + "\"\r\n";
}

struct ImportFixture {
    int scale;
    int betsPerRace;
    int bettors;
    QTemporaryDir root;
    QByteArray localRoster;
    QStringList readPaths;   // host paths of every file the import reads
    QStringList writePaths;  // host paths of every file the import writes
    QStringList emptiedPaths;  // this computer's bets files, emptied before each import
    QStringList horsesPaths;   // host paths of the horses pairs the horses step rewrites
    QByteArray field;          // the bytes of one race's field
    int unknownBets = 0;

    explicit ImportFixture(int k) : scale(k), betsPerRace(BetsPerRace * k), bettors(Bettors * k)
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        QDir(root.path()).mkpath(QStringLiteral("A"));
        activate();

        // Here: AnyBettor and bettors 2 .. bettors/2. On the disk: the same
        // numbers, even ones under the same names, odd ones under new names.
        const int half = bettors / 2;
        QByteArray diskRoster = bettorLine(1, "AnyBettor");
        localRoster = bettorLine(1, "AnyBettor");
        for (int n = 2; n <= half; ++n) {
            const QByteArray here = "LOCAL-" + QByteArray::number(n);
            localRoster += bettorLine(n, here);
            diskRoster += bettorLine(n, n % 2 == 0 ? here : "DISK-" + QByteArray::number(n));
        }
        write(diskPath(qv::names::Bettors), diskRoster);
        readPaths << host(diskPath(qv::names::Bettors)) << host(qv::dataFilePath(qv::state(), qv::names::Bettors));
        writePaths << host(qv::dataFilePath(qv::state(), qv::names::Bettors))
                   << host(qv::dataFilePath(qv::state(), qv::names::BettorsBackup));

        std::mt19937 rng(11);
        std::uniform_int_distribution<int> bettor(1, half), post(1, qv::PostCount), kind(1, 3), dollars(1, 40);
        for (int race = 1; race <= qv::RaceCount; ++race) {
            const QString suffix = qv::raceSuffix(race);
            field = qv::bench::diskHorseFile(race);
            horsesPaths << host(qv::raceFilePath(qv::state(), qv::names::Horses, race))
                        << host(qv::raceFilePath(qv::state(), qv::names::HorsesBackup, race));
            write(qv::raceFilePath(qv::state(), qv::names::Horses, race), field);
            write(qv::raceFilePath(qv::state(), qv::names::HorsesBackup, race), field);
            write(diskPath(qv::names::Horses + suffix), field);
            QByteArray bets;
            for (int r = 1; r <= betsPerRace; ++r) {
                const int who = r % UnknownEvery == 0 ? half + 1 : bettor(rng);
                if (who > half) ++unknownBets;
                bets += QByteArray::number(who) + ',' + QByteArray::number(post(rng)) + ',' +
                        QByteArray::number(kind(rng)) + ',' + QByteArray::number(dollars(rng)) + "\r\n";
            }
            write(diskPath(qv::names::Bets + suffix), bets);
            readPaths << host(diskPath(qv::names::Horses + suffix)) << host(diskPath(qv::names::Bets + suffix))
                      << host(qv::raceFilePath(qv::state(), qv::names::Horses, race));
            for (const QString& name : {qv::names::Bets, qv::names::BetsBackup}) {
                writePaths << host(qv::raceFilePath(qv::state(), name, race));
                emptiedPaths << host(qv::raceFilePath(qv::state(), name, race));
            }
            write(qv::raceFilePath(qv::state(), qv::names::Multibets, race), QByteArray());
        }
        reset();
    }
    ~ImportFixture() { qv::platform::Drives::setRoot(QString()); }

    static QString diskPath(const QString& name) { return DiskDrive + u'\\' + name; }
    static QString host(const QString& drivePath) { return qv::platform::Drives::hostPath(drivePath); }
    static void write(const QString& drivePath, const QByteArray& bytes) { Files::replaceWhole(drivePath, bytes); }

    // Points the drives and the program-wide state at this fixture.
    void activate()
    {
        qv::bench::startEvent(root.path(), betsPerRace, bettors);
    }

    // This computer as it was before the import.
    void reset()
    {
        qv::closeBetJournals();
        write(qv::dataFilePath(qv::state(), qv::names::Bettors), localRoster);
        write(qv::dataFilePath(qv::state(), qv::names::BettorsBackup), localRoster);
        for (int race = 1; race <= qv::RaceCount; ++race) {
            write(qv::raceFilePath(qv::state(), qv::names::Bets, race), QByteArray());
            write(qv::raceFilePath(qv::state(), qv::names::BetsBackup, race), QByteArray());
        }
    }

    // Whether the last import appended every known bet to each race.
    bool importedAll() const
    {
        const qint64 lines = static_cast<qint64>(betsPerRace - betsPerRace / UnknownEvery);
        for (const QString& path : emptiedPaths) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly) || f.readAll().count('\n') != lines) return false;
        }
        return true;
    }
};

ImportFixture& fixture(int scale)
{
    static std::unique_ptr<ImportFixture> f;
    if (!f || f->scale != scale) {
        f.reset();
        f = std::make_unique<ImportFixture>(scale);
    }
    f->activate();
    return *f;
}

using bench::plainRead;

// The yardstick: every file the import reads, read and split, and every file
// it writes written with the bytes of the disk's files of the same kind;
// with `synced`, each written as durably as the import writes it: the
// roster pair each replaced whole (written beside the old file, synced,
// renamed over it and the folder synced), the emptied bets files written
// and synced, as the import's appends to them are; with `horsesStep`, each
// race's horses pair replaced whole too, as the procedure's horses step does.
void plainReadWrite(benchmark::State& st, bool synced, bool horsesStep = false)
{
    ImportFixture& f = fixture(static_cast<int>(st.range(0)));
    QByteArray roster, bets;
    {
        QFile r(f.readPaths[0]);
        QFile b(f.host(ImportFixture::diskPath(qv::names::Bets + qv::raceSuffix(1))));
        if (!r.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) st.SkipWithError("disk unreadable");
        roster = f.localRoster + r.readAll();
        bets = b.readAll();
    }
    for (auto _ : st) {
        size_t pieces = 0;
        for (const QString& path : f.readPaths) pieces += plainRead(path);
        for (int i = 0; i < f.writePaths.size(); ++i) {
            if (synced && i < 2) {
                if (!bench::plainReplace(f.writePaths[i], roster)) st.SkipWithError("cannot replace");
                continue;
            }
            QFile out(f.writePaths[i]);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) st.SkipWithError("cannot write");
            const QByteArray& bytes = i < 2 ? roster : bets;
            if (out.write(bytes) != bytes.size()) st.SkipWithError("short write");
            if (synced && (!out.flush() || ::fsync(out.handle()) != 0)) st.SkipWithError("cannot sync");
        }
        for (const QString& path : horsesStep ? f.horsesPaths : QStringList()) {
            if (!bench::plainReplace(path, f.field)) st.SkipWithError("cannot replace");
        }
        benchmark::DoNotOptimize(pieces);
    }
    f.reset();
}

void BM_FloppyImportPlainReadWrite(benchmark::State& st) { plainReadWrite(st, false); }
void BM_FloppyImportPlainReadWriteSynced(benchmark::State& st) { plainReadWrite(st, true); }
void BM_FloppyImportProcedurePlain(benchmark::State& st) { plainReadWrite(st, true, true); }

// The bettors and bets steps: the roster merged, every race's bets sorted,
// translated and appended.
void BM_FloppyImportBettorsAndBets(benchmark::State& st)
{
    ImportFixture& f = fixture(static_cast<int>(st.range(0)));
    qv::BettorsImport done;
    for (auto _ : st) {
        st.PauseTiming();
        f.reset();
        done = qv::BettorsImport();
        st.ResumeTiming();
        qv::ImportBoxes boxes;
        boxes.merge.twoBettorsNamed = [](const QString&) { return false; };
        boxes.merge.tell = [](const QString&) {};
        boxes.tell = [](const QString&) {};
        boxes.racePassedOver = [](const qv::RuntimeError&) {};
        qv::importBettorsAndBets(qv::state(), qv::state(), qv::state(), qv::state(), DiskDrive, boxes, done);
    }
    if (!done.stop.isEmpty() || !done.bad.isEmpty() || done.unknown.size() != f.unknownBets || !f.importedAll())
        st.SkipWithError("the import did not come out as expected");
    f.reset();
}

// The whole import through its procedure: horses step and bettors and bets
// steps, every box answered.
void BM_FloppyImportProcedure(benchmark::State& st)
{
    ImportFixture& f = fixture(static_cast<int>(st.range(0)));
    AnsweringDialogs dialogs;
    qv::platform::setDialogsBackend(&dialogs);
    for (auto _ : st) {
        st.PauseTiming();
        f.reset();
        st.ResumeTiming();
        qv::importFromDisk(DiskDrive);
    }
    qv::platform::setDialogsBackend(nullptr);
    if (!f.importedAll()) st.SkipWithError("the import did not come out as expected");
    f.reset();
}

}  // namespace

BENCHMARK(BM_FloppyImportPlainReadWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloppyImportPlainReadWriteSynced)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloppyImportProcedurePlain)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloppyImportBettorsAndBets)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloppyImportProcedure)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
