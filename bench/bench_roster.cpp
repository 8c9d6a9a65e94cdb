// The roster at full capacity (argument 1: 12 races of 20000 bets and 20000
// exotic bets, 2000 bettors, an import file of 2000 names) and at ten times
// it (argument 10). Measured against plain reads of the same bytes, split
// into lines and commas, and for the writers a plain write and sync:
//  - the roster screen's reload on a keystroke in its name list,
//  - the search of the bet files for the bettor numbers in use, which the
//    roster screen runs for the first bettor added on a visit,
//  - the delete-bettor refund and a prior bet's deletion on race 1,
//  - the bettor-name import's add path.
// The screen benchmarks drive the roster screen offscreen through its
// controls, every box answered and every print job dropped; the files an
// action changes are put back between iterations, outside the timing.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <map>
#include <memory>
#include <random>
#include <unistd.h>
#include <vector>

#include "bench_event.h"
#include "betting/prior_bets.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "plain_read.h"
#include "roster/bettor_import.h"
#include "roster/refunds.h"
#include "roster/roster.h"
#include "roster/screens/frmbettorsb.h"
#include "ui/screen_manager.h"
#include "ui/text_cell.h"

namespace {

using qv::bench::AnsweringDialogs;
using qv::bench::DroppingPrinter;

using qv::platform::Files;

// The sizes of one event: capacity times the benchmark's argument.
struct Size {
    int bettors;
    int betsPerRace;
    int importNames;
    explicit Size(int scale) : bettors(2000 * scale), betsPerRace(20000 * scale), importNames(2000 * scale) {}
};

// The bettor whose bets the refunds and deletions take.
constexpr int DeletedBettor = 7;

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
    Size size;
    QTemporaryDir root;
    AnsweringDialogs dialogs;
    DroppingPrinter printer;
    QStringList rosterNames;    // the names after AnyBettor: a full roster
    QByteArray fullRoster;      // `bettors` records
    QByteArray halfRoster;      // AnyBettor and the first half of the names
    QStringList reimportItems;  // the roster's names again, one of them twice, shuffled
    QStringList fillingItems;   // the half roster's names, as many new ones and one twice, shuffled
    QByteArray reimportFile;
    QByteArray race1Bets;       // race 1's bets pair as made
    QStringList betFiles;       // host paths of the 24 bet files

    explicit RosterFixture(int scale) : size(scale)
    {
        QDir(root.path()).mkpath(QStringLiteral("C/Quintavel"));
        std::mt19937 rng(7);
        const QStringList names = makeNames(size.bettors - 1 + size.importNames / 2, rng);
        rosterNames = names.mid(0, size.bettors - 1);
        fullRoster = rosterBytes(rosterNames);
        halfRoster = rosterBytes(rosterNames.mid(0, size.bettors / 2 - 1));

        reimportItems = rosterNames;
        reimportItems.append(rosterNames.first());
        std::shuffle(reimportItems.begin(), reimportItems.end(), rng);
        reimportFile = importBytes(reimportItems);

        fillingItems = rosterNames.mid(0, size.bettors / 2 - 1);
        fillingItems += names.mid(size.bettors - 1, size.importNames / 2);
        fillingItems.append(fillingItems.last());
        std::shuffle(fillingItems.begin(), fillingItems.end(), rng);

        activate();
        qv::rewriteInitFile(qv::state(), qv::state().DataPath, qv::InitReserved::Constants);
        qv::bench::writeNumberedField(1, true);

        // Bets of the first half of the bettors, so a half roster still has room.
        std::uniform_int_distribution<int> bettor(1, size.bettors / 2), post(1, qv::PostCount), kind(1, 3),
            dollars(1, 40);
        for (int race = 1; race <= qv::RaceCount; ++race) {
            QByteArray bets;
            QByteArray exotic;
            for (int r = 0; r < size.betsPerRace; ++r) {
                bets += QByteArray::number(bettor(rng)) + ',' + QByteArray::number(post(rng)) + ',' +
                        QByteArray::number(kind(rng)) + ',' + QByteArray::number(dollars(rng)) + "\r\n";
                const int first = post(rng);
                exotic += qv::multibetRecordLine({double(first), double(first % qv::PostCount + 1), 0,
                                                  qv::ExoticBetType::Exacta, double(dollars(rng)),
                                                  double(bettor(rng))});
            }
            const QString betsPath = qv::raceFilePath(qv::state(), qv::names::Bets, race);
            const QString multibetsPath = qv::raceFilePath(qv::state(), qv::names::Multibets, race);
            Files::replaceWhole(betsPath, bets);
            Files::replaceWhole(multibetsPath, exotic);
            if (race == 1) {
                race1Bets = bets;
                Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::BetsBackup, race), bets);
            }
            betFiles << host(betsPath) << host(multibetsPath);
        }
        writeRoster(fullRoster);
        Files::replaceWhole(importPath(), reimportFile);
    }
    ~RosterFixture()
    {
        qv::closeBetJournals();
        qv::platform::setDialogsBackend(nullptr);
        qv::platform::setPrinterBackend(nullptr);
    }

    // Points the drives, the boxes, the printer and the program-wide state
    // at this fixture (another benchmark's fixture may have moved them).
    void activate()
    {
        qv::closeBetJournals();
        qv::bench::startEvent(root.path(), size.betsPerRace, size.bettors);
        qv::ProgramState& s = qv::state();
        s.Banner = qv::FieldValue::text(QStringLiteral("Derby"));
        s.PrintReceipts = qv::FieldValue::text(QStringLiteral("yes"));
        s.MainComputerMode = qv::FieldValue::text(QStringLiteral("no"));
        qv::chooseImportDestination(s, QStringLiteral("Bettors"));
        qv::platform::setDialogsBackend(&dialogs);
        qv::platform::setPrinterBackend(&printer);
    }
    // Race 1's bets pair back as made.
    void resetRace1Bets()
    {
        qv::closeBetJournals();
        Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::Bets, 1), race1Bets);
        Files::replaceWhole(qv::raceFilePath(qv::state(), qv::names::BetsBackup, 1), race1Bets);
    }

    static QString importPath() { return QStringLiteral("C:\\Quintavel\\club.csv"); }
    static void writeRoster(const QByteArray& bytes)
    {
        Files::replaceWhole(qv::dataFilePath(qv::state(), qv::names::Bettors), bytes);
        Files::replaceWhole(qv::dataFilePath(qv::state(), qv::names::BettorsBackup), bytes);
    }
    static QString host(const QString& drivePath) { return qv::platform::Drives::hostPath(drivePath); }
};

RosterFixture& fixture(const benchmark::State& st)
{
    static std::map<int64_t, std::unique_ptr<RosterFixture>> fixtures;
    std::unique_ptr<RosterFixture>& f = fixtures[st.range(0)];
    if (!f) f = std::make_unique<RosterFixture>(static_cast<int>(st.range(0)));
    f->activate();
    return *f;
}

using bench::plainRead;

// The bytes written whole and made durable, as a rewrite of a pair writes
// each file: the yardstick of the writers.
void plainWrite(const QString& hostPath, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0) break;
        done += n;
    }
    ::fsync(fd);
    ::close(fd);
}

QString scratchPath(const RosterFixture& f) { return f.root.path() + QStringLiteral("/plain-write"); }

// --- the roster screen's reload on a keystroke in its name list

void BM_RosterPlainRead(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    const QString path = f.host(qv::dataFilePath(qv::state(), qv::names::Bettors));
    for (auto _ : st) benchmark::DoNotOptimize(plainRead(path));
}

// What the screen's load runs: the roster read and its names sorted for the
// list. The bet files are not searched here (see BM_BetFilesSearch).
void BM_RosterKeystrokeReload(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    for (auto _ : st) {
        if (qv::readRoster(qv::state(), qv::state()).isFailed()) st.SkipWithError("the roster could not be read");
        const QStringList names = qv::sortedRosterNames(qv::state());
        benchmark::DoNotOptimize(names.size());
    }
    if (qv::rosterNames(qv::state()).size() != f.size.bettors) st.SkipWithError("the roster was not read whole");
}

// A visit of the roster screen, shown and painted.
qv::frmbettorsb* showRosterScreen()
{
    qv::bench::application();
    qv::frmbettorsb* screen = qv::ui::ScreenManager::show<qv::frmbettorsb>();
    QCoreApplication::processEvents();
    return screen;
}

QListWidget* nameList(qv::frmbettorsb* screen)
{
    return screen->findChild<QListWidget*>(QStringLiteral("cbobettornames"));
}

// The same on the screen: a letter typed in the name list, its box
// answered, and the screen built and loaded again.
void BM_RosterKeystrokeReloadScreen(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    qv::frmbettorsb* screen = showRosterScreen();
    for (auto _ : st) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("M"));
        QCoreApplication::sendEvent(nameList(screen), &press);
        QCoreApplication::processEvents();
        screen = dynamic_cast<qv::frmbettorsb*>(qv::ui::ScreenManager::current());
        if (!screen) {
            st.SkipWithError("the roster screen is gone");
            break;
        }
    }
    if (screen && nameList(screen)->count() != f.size.bettors) st.SkipWithError("the list was not filled");
    qv::ui::ScreenManager::unloadAll();
}

// --- the search of the bet files for the bettor numbers in use: once a
// visit of the roster screen, at its first add, and in an import that adds
// a name

void BM_BetFilesPlainRead(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    for (auto _ : st) {
        size_t pieces = 0;
        for (const QString& path : f.betFiles) pieces += plainRead(path);
        benchmark::DoNotOptimize(pieces);
    }
}

void BM_BetFilesSearch(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    double highest = 0;
    for (auto _ : st) {
        highest = qv::highestBettorInBetFiles(qv::state());
        benchmark::DoNotOptimize(highest);
    }
    if (highest != f.size.bettors / 2) st.SkipWithError("wrong highest bettor");
}

// The first bettor added on a visit of the roster screen (a half roster):
// the name typed and Enter pressed, the bet files searched, the name listed
// and its box answered. The visit itself is outside the timing.
void BM_FirstAddScreen(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    RosterFixture::writeRoster(f.halfRoster);
    int added = 0;
    for (auto _ : st) {
        st.PauseTiming();
        qv::frmbettorsb* screen = showRosterScreen();
        auto* box = screen->findChild<qv::ui::TextCell*>(QStringLiteral("txtbettorname"));
        box->setText(QStringLiteral("NEWCOMER-%1").arg(++added));
        const int before = nameList(screen)->count();
        st.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(box, &press);
        QCoreApplication::processEvents();
        if (nameList(screen)->count() != before + 1) {
            st.SkipWithError("the name was not added");
            break;
        }
    }
    qv::ui::ScreenManager::unloadAll();
    RosterFixture::writeRoster(f.fullRoster);
}

// --- the delete-bettor refund: race 1's bets loaded, the bettor's bets
// refunded on a printed list and the pair rewritten without them

// The bytes the refund moves: race 1's bets file read, then the pair
// written and synced.
void BM_RefundPlainReadWrite(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    const QString bets = f.host(qv::raceFilePath(qv::state(), qv::names::Bets, 1));
    for (auto _ : st) {
        benchmark::DoNotOptimize(plainRead(bets));
        plainWrite(scratchPath(f), f.race1Bets);
        plainWrite(scratchPath(f), f.race1Bets);
    }
}

void BM_DeleteBettorRefund(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    for (auto _ : st) {
        const qv::RefundResult result =
            qv::DeleteBettorBets(qv::state(), qv::state(), DeletedBettor, QStringLiteral("BETTOR 7"));
        if (result.outcome != qv::RefundResult::Outcome::Done || result.reloadWarning || result.printWarning) {
            st.SkipWithError("the refund failed");
            break;
        }
        st.PauseTiming();
        f.resetRace1Bets();
        st.ResumeTiming();
    }
}

// The same through the roster screen: the bettor selected in the name
// list, DELETE A BETTOR clicked and its question answered.
void BM_DeleteBettorScreen(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    const QString name = f.rosterNames.at(DeletedBettor - 2);
    for (auto _ : st) {
        st.PauseTiming();
        f.resetRace1Bets();
        qv::frmbettorsb* screen = showRosterScreen();
        QListWidget* list = nameList(screen);
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        if (found.size() != 1) {
            st.SkipWithError("the bettor is not listed");
            break;
        }
        list->setCurrentItem(found.first());
        const int before = list->count();
        auto* button = screen->findChild<QAbstractButton*>(QStringLiteral("cmddelete"));
        st.ResumeTiming();
        button->click();
        QCoreApplication::processEvents();
        if (list->count() != before - 1) {
            st.SkipWithError("the bettor was not deleted");
            break;
        }
    }
    qv::ui::ScreenManager::unloadAll();
    f.resetRace1Bets();
}

// --- a prior bet's deletion on the bet sheet: race 1's bets file read, the
// pair rewritten without the bet, the refund printed and the bettor's
// remaining bets listed again

void BM_PriorBetDeletion(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    qv::ProgramState& s = qv::state();
    if (qv::ReadHorsesFile(qv::state(), s, 1).isFailed()) {
        st.SkipWithError("the field could not be read");
        return;
    }
    s.SelectedBettorNumber = qv::FieldValue::number(DeletedBettor);
    s.SelectedBettorName = QStringLiteral("BETTOR 7");
    for (auto _ : st) {
        st.PauseTiming();
        f.resetRace1Bets();
        const qv::PriorBetList listed = qv::ListPriorBetsOfSelectedBettor(s, s, s);
        if (listed.status.isFailed() || listed.lines.empty()) {
            st.SkipWithError("no prior bets");
            break;
        }
        const std::vector<qv::PriorBet> selected = {listed.lines.front()};
        st.ResumeTiming();
        const qv::PriorBetDeletionResult result = qv::DeleteSelectedPriorBets(s, s, s, selected);
        if (result.outcome != qv::PriorBetDeletionResult::Outcome::Done) {
            st.SkipWithError("the deletion failed");
            break;
        }
    }
    f.resetRace1Bets();
}

// --- the bettor-name import's add path

// The bytes the add path reads (the roster file and the import file) and
// writes (the roster pair, each replaced whole as durably as the import
// replaces it: written beside the old file, synced, renamed over it and the
// folder synced); the import that adds a name also searches the bet files
// (BM_BetFilesPlainRead).
void BM_ImportPlainRead(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    const QString roster = f.host(qv::dataFilePath(qv::state(), qv::names::Bettors));
    const QString import = f.host(RosterFixture::importPath());
    for (auto _ : st) {
        benchmark::DoNotOptimize(plainRead(roster) + plainRead(import));
        if (!bench::plainReplace(scratchPath(f), f.fullRoster) || !bench::plainReplace(scratchPath(f), f.fullRoster))
            st.SkipWithError("cannot replace");
    }
}

// Every name into a full roster that already holds each of them: every
// name is looked up, none is new, so the bet files are not searched; both
// roster files are rewritten.
void BM_ImportIntoFullRoster(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    RosterFixture::writeRoster(f.fullRoster);
    QStringList log;
    for (auto _ : st) {
        log = qv::ImportBettorNames(qv::state(), qv::state(), f.reimportItems).log;
        benchmark::DoNotOptimize(log.size());
    }
    if (log.size() != f.size.importNames || !log.first().startsWith(qv::importmsg::Duplicate))
        st.SkipWithError("unexpected log");
}

// Every name into a half roster: half of them are new and fill it, so the
// bet files are searched for the numbers in use.
void BM_ImportFillingRoster(benchmark::State& st)
{
    RosterFixture& f = fixture(st);
    QStringList log;
    for (auto _ : st) {
        st.PauseTiming();
        RosterFixture::writeRoster(f.halfRoster);
        st.ResumeTiming();
        log = qv::ImportBettorNames(qv::state(), qv::state(), f.fillingItems).log;
        benchmark::DoNotOptimize(log.size());
    }
    if (log.filter(qv::importmsg::Added).size() != f.size.importNames / 2) st.SkipWithError("unexpected log");
    RosterFixture::writeRoster(f.fullRoster);
}

}  // namespace

#define ROSTER_BENCHMARK(name) BENCHMARK(name)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)
ROSTER_BENCHMARK(BM_RosterPlainRead);
ROSTER_BENCHMARK(BM_RosterKeystrokeReload);
ROSTER_BENCHMARK(BM_RosterKeystrokeReloadScreen);
ROSTER_BENCHMARK(BM_BetFilesPlainRead);
ROSTER_BENCHMARK(BM_BetFilesSearch);
ROSTER_BENCHMARK(BM_FirstAddScreen);
ROSTER_BENCHMARK(BM_RefundPlainReadWrite);
ROSTER_BENCHMARK(BM_DeleteBettorRefund);
ROSTER_BENCHMARK(BM_DeleteBettorScreen);
ROSTER_BENCHMARK(BM_PriorBetDeletion);
ROSTER_BENCHMARK(BM_ImportPlainRead);
ROSTER_BENCHMARK(BM_ImportIntoFullRoster);
ROSTER_BENCHMARK(BM_ImportFillingRoster);
