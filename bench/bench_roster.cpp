// The roster at full capacity: 12 races of 20000 bets, a roster of 2000
// bettors, a bettor-name import file of 2000 names. Measured against plain
// reads of the same bytes, split into lines and commas:
//  - the roster screen's reload on a keystroke in its name list,
//  - the search of the bet files for the bettor numbers in use, which the
//    roster screen runs for the first bettor added on a visit,
//  - the bettor-name import's add path.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <string_view>
#include <vector>

#include "bench_event.h"
#include "common/file_names.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/files.h"
#include "plain_read.h"
#include "roster/bettor_import.h"
#include "roster/roster.h"

namespace {

using qv::platform::Files;

constexpr int BetsPerRace = 20000;
constexpr int Bettors = 2000;
constexpr int ImportNames = 2000;

// Names like "KOVALENKO-MARTA", all different, in no particular order.
QStringList makeNames(int count, std::mt19937& rng)
{
    static const char* const syllables[] = {"BA", "KO", "RI", "MEN", "TAL", "SO", "VER", "LI", "DA", "NO",
                                            "GUS", "PE", "HAR", "TI", "MO", "ZEL", "AN", "CRO", "FU", "WEN"};
    std::uniform_int_distribution<int> pick(0, 19), length(2, 4);
    QStringList names;
    QSet<QString> seen;
    while (names.size() < count) {
        QString last, first;
        for (int i = length(rng); i > 0; --i) last += QLatin1String(syllables[pick(rng)]);
        for (int i = length(rng); i > 0; --i) first += QLatin1String(syllables[pick(rng)]);
        const QString name = last + u'-' + first;
        if (seen.contains(name)) continue;
        seen.insert(name);
        names.append(name);
    }
    return names;
}

QByteArray rosterBytes(const QStringList& names)
{
    QByteArray bytes = "1,\"AnyBettor\"\r\n";
    for (int i = 0; i < names.size(); ++i) bytes += QByteArray::number(i + 2) + ",\"" + names[i].toLatin1() + "\"\r\n";
    return bytes;
}

// An exported address book: a title line, then one name per line.
QByteArray importBytes(const QStringList& names)
{
    QByteArray bytes = "Name\r\n";
    for (const QString& n : names) bytes += n.toLatin1() + "\r\n";
    return bytes;
}

struct RosterFixture {
    QTemporaryDir root;
    QStringList rosterNames;    // 1999 names after AnyBettor: a full roster
    QByteArray fullRoster;      // 2000 records
    QByteArray halfRoster;      // AnyBettor and the first 999 names
    QStringList reimportItems;  // the roster's names again, one of them twice, shuffled
    QStringList fillingItems;   // the half roster's 999 names, 1000 new ones and one twice, shuffled
    QByteArray reimportFile;
    QStringList betFiles;       // host paths of the 24 bet files

    RosterFixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        std::mt19937 rng(7);
        const QStringList names = makeNames(Bettors - 1 + ImportNames / 2, rng);
        rosterNames = names.mid(0, Bettors - 1);
        fullRoster = rosterBytes(rosterNames);
        halfRoster = rosterBytes(rosterNames.mid(0, Bettors / 2 - 1));

        reimportItems = rosterNames;
        reimportItems.append(rosterNames.first());
        std::shuffle(reimportItems.begin(), reimportItems.end(), rng);
        reimportFile = importBytes(reimportItems);

        fillingItems = rosterNames.mid(0, Bettors / 2 - 1);
        fillingItems += names.mid(Bettors - 1, ImportNames / 2);
        fillingItems.append(fillingItems.last());
        std::shuffle(fillingItems.begin(), fillingItems.end(), rng);

        activate();
        // Bets of the first 1000 bettors, so a half roster still has room.
        std::uniform_int_distribution<int> bettor(1, Bettors / 2), post(1, 21), kind(1, 3), dollars(1, 40);
        for (int race = 1; race <= qv::RaceCount; ++race) {
            QByteArray bets;
            for (int r = 0; r < BetsPerRace; ++r) {
                qv::BetRecord rec{static_cast<float>(bettor(rng)), static_cast<float>(post(rng)),
                                  static_cast<float>(kind(rng)), static_cast<float>(dollars(rng))};
                bets += QByteArray::number(rec.bettor) + ',' + QByteArray::number(rec.post) + ',' +
                        QByteArray::number(rec.kind) + ',' + QByteArray::number(rec.amount) + "\r\n";
            }
            const QString betsPath = qv::raceFilePath(qv::names::Bets, race);
            const QString multibetsPath = qv::raceFilePath(qv::names::Multibets, race);
            Files::replaceWhole(betsPath, bets);
            Files::replaceWhole(multibetsPath, QByteArray());
            betFiles << qv::platform::Drives::hostPath(betsPath) << qv::platform::Drives::hostPath(multibetsPath);
        }
        writeRoster(fullRoster);
        Files::replaceWhole(importPath(), reimportFile);
    }
    ~RosterFixture() { qv::platform::Drives::setRoot(QString()); }

    // Points the drives and the program-wide state at this fixture (another
    // benchmark's fixture may have moved them).
    void activate()
    {
        qv::bench::startEvent(root.path(), BetsPerRace, Bettors);
        qv::chooseImportDestination(qv::state(), QStringLiteral("Bettors"));
    }

    static QString importPath() { return QStringLiteral("C:\\Quintavel\\club.csv"); }
    static void writeRoster(const QByteArray& bytes)
    {
        Files::replaceWhole(qv::dataFilePath(qv::names::Bettors), bytes);
        Files::replaceWhole(qv::dataFilePath(qv::names::BettorsBackup), bytes);
    }
    QString host(const QString& drivePath) const { return qv::platform::Drives::hostPath(drivePath); }
};

RosterFixture& fixture()
{
    static RosterFixture f;
    f.activate();
    return f;
}

using bench::plainRead;

// --- the roster screen's reload on a keystroke in its name list

void BM_RosterPlainRead(benchmark::State& st)
{
    RosterFixture& f = fixture();
    const QString path = f.host(qv::dataFilePath(qv::names::Bettors));
    for (auto _ : st) benchmark::DoNotOptimize(plainRead(path));
}

// What the screen's load runs: the roster read and its names sorted for the
// list. The bet files are no longer searched here (see BM_BetFilesSearch).
void BM_RosterKeystrokeReload(benchmark::State& st)
{
    fixture();
    for (auto _ : st) {
        if (qv::readRoster(qv::state()).isFailed()) st.SkipWithError("the roster could not be read");
        const QStringList names = qv::sortedRosterNames(qv::state());
        benchmark::DoNotOptimize(names.size());
    }
    if (qv::rosterNames(qv::state()).size() != Bettors) st.SkipWithError("the roster was not read whole");
}

// --- the search of the bet files for the bettor numbers in use: once a
// visit of the roster screen, at its first add, and in an import that adds
// a name

void BM_BetFilesPlainRead(benchmark::State& st)
{
    RosterFixture& f = fixture();
    for (auto _ : st) {
        size_t pieces = 0;
        for (const QString& path : f.betFiles) pieces += plainRead(path);
        benchmark::DoNotOptimize(pieces);
    }
}

void BM_BetFilesSearch(benchmark::State& st)
{
    fixture();
    double highest = 0;
    for (auto _ : st) {
        highest = qv::highestBettorInBetFiles();
        benchmark::DoNotOptimize(highest);
    }
    if (highest != Bettors / 2) st.SkipWithError("wrong highest bettor");
}

// --- the bettor-name import's add path

// The bytes the add path reads: the roster file and the import file.
void BM_ImportPlainRead(benchmark::State& st)
{
    RosterFixture& f = fixture();
    const QString roster = f.host(qv::dataFilePath(qv::names::Bettors));
    const QString import = f.host(RosterFixture::importPath());
    for (auto _ : st) benchmark::DoNotOptimize(plainRead(roster) + plainRead(import));
}

// 2000 names into a full roster of 2000 that already holds each of them:
// every name is looked up, none is new, so the bet files are not searched;
// both roster files are rewritten.
void BM_ImportIntoFullRoster(benchmark::State& st)
{
    RosterFixture& f = fixture();
    RosterFixture::writeRoster(f.fullRoster);
    QStringList log;
    for (auto _ : st) {
        log = qv::ImportBettorNames(qv::state(), qv::state(), f.reimportItems).log;
        benchmark::DoNotOptimize(log.size());
    }
    if (log.size() != ImportNames || !log.first().startsWith(qv::importmsg::Duplicate))
        st.SkipWithError("unexpected log");
}

// 2000 names into a roster of 1000: 1000 of them are new and fill it, so
// the bet files are searched for the numbers in use.
void BM_ImportFillingRoster(benchmark::State& st)
{
    RosterFixture& f = fixture();
    QStringList log;
    for (auto _ : st) {
        st.PauseTiming();
        RosterFixture::writeRoster(f.halfRoster);
        st.ResumeTiming();
        log = qv::ImportBettorNames(qv::state(), qv::state(), f.fillingItems).log;
        benchmark::DoNotOptimize(log.size());
    }
    if (log.filter(qv::importmsg::Added).size() != ImportNames / 2) st.SkipWithError("unexpected log");
    RosterFixture::writeRoster(f.fullRoster);
}

}  // namespace

BENCHMARK(BM_RosterPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterKeystrokeReload)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BetFilesPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BetFilesSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportIntoFullRoster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFillingRoster)->Unit(benchmark::kMillisecond);
