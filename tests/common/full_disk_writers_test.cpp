// Every writer of whole files and every rewrite of a file pair, run on a
// real small file system left with no page, one page or three pages free,
// and made read-only. Whatever the room, a writer either succeeds with every
// file as it would be on a roomy disk, or reports the full disk (61) or the
// read-only file system (70); every file is then whole, old or new, never
// cut; no temporary file stays; a pair never loses a record from both of its
// twins; and the closing message of a writer is never shown after a
// failure.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/init_record.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "maintenance/bettors_list.h"
#include "maintenance/screens/maintenance_dialogs.h"
#include "maintenance/viewer_list.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "roster/horses.h"
#include "setup/screens/setup_dialogs.h"
#include "support/drive_fixture.h"
#include "support/recorded_boxes.h"
#include "support/small_disk.h"
#include "support/values.h"
#include "transfer/capacity_help.h"
#include "transfer/drive_transfers.h"
#include "transfer/floppy_export.h"
#include "transfer/floppy_import.h"
#include "transfer/network_mode.h"
#include "transfer/screens/transfer_handlers.h"

namespace qv {
namespace {

using test::SmallDisk;
using Snapshot = std::map<QString, QByteArray>;  // path below the drive root -> bytes
using Pair = std::pair<QString, QString>;         // live, backup

// Race is the race that the event visits and whose bets, exotic bets and horses the single-race
// pair writers rewrite; it gets 60 bets where every other race r gets r bets.
constexpr int Race = 3;
constexpr int RosterSize = 250;  // a roster of two pages
// It can never be a page count, so in Levels it marks the run where the disk is made read-only
// instead of being left with free pages.
constexpr int ReadOnly = -1;  // the fill level of a read-only file system
// After its roomy run, each writer runs once per level. startOver rebuilds the disk before each
// one, so the order of the levels has no effect on any run.
const std::vector<int> Levels = {0, 1, 3, ReadOnly};

// Builds the path of a file in the same folder that writeEvent puts in DataPath.
QString dataFile(const QString& name)
{
    return QStringLiteral("C:\\Quintavel\\") + name;
}

// Adds raceSuffix(race) to the base name before the folder is put in front, so each race has its
// own file.
QString raceFile(const QString& base, int race)
{
    return dataFile(base + raceSuffix(race));
}

// The path below the drive root of a data file, as SmallDisk::files() names it.
QString onDisk(const QString& name)
{
    // These keys are compared with the keys of SmallDisk::files() snapshots, so the spelling must
    // match exactly; a mismatch makes contentsOf answer "<missing>" and recordsOf an empty set.
    return QStringLiteral("C/Quintavel/") + name;
}

// The live file comes first and the backup second, the order in which the pair check reads
// twins.first and twins.second.
Pair racePair(const QString& live, const QString& backup, int race)
{
    return {onDisk(live + raceSuffix(race)), onDisk(backup + raceSuffix(race))};
}

std::vector<Pair> everyRace(const QString& live, const QString& backup)
{
    // One pair per race, from 1 to RaceCount in race order, for the writers that touch every race.
    std::vector<Pair> pairs = {};
    for (int race = 1; race <= RaceCount; ++race) pairs.push_back(racePair(live, backup, race));
    return pairs;
}

// The bettors file and its backup, watched by the three roster writers, the floppy import and the
// load from a drive.
const Pair RosterPair = {onDisk(names::Bettors), onDisk(names::BettorsBackup)};

std::vector<BettorRecord> roster(int count, const QString& prefix = QStringLiteral("BETTOR-NUMBER-"))
{
    // Record 1 is always anyBettorRecord(); roster(3) adds 2 "BETTOR-NUMBER-0002" and 3
    // "BETTOR-NUMBER-0003", and a count of 1 or less leaves the first record alone.
    std::vector<BettorRecord> records{anyBettorRecord()};
    for (int n = 2; n <= count; ++n) {
        // rightJustified pads to four digits without cutting longer numbers, so every name made
        // here is distinct.
        const QString name = prefix + QString::number(n).rightJustified(4, u'0');
        records.push_back({FieldValue::number(n), FieldValue::text(name)});
    }
    return records;
}

QByteArray rosterBytes(const std::vector<BettorRecord>& records)
{
    // Each record's line in order, the bytes a roster file holds; an empty list gives an empty
    // array.
    QByteArray bytes;
    for (const BettorRecord& r : records) bytes += bettorRecordLine(r);
    return bytes;
}

std::vector<BetRecord> bets(int count, int firstBettor = 2)
{
    // Bet i goes to bettor firstBettor + i % 40, with the other fields cycling 1–12, 1–3 and 2–8.
    // From bettor 2, bet 0 is {2,1,1,2} and bet 41 is {3,6,3,8}. The cycles line up again only
    // after 840 bets, so each count used here gives bets with distinct fields, which matters
    // because recordsOf keeps lines in a set.
    std::vector<BetRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back({float(firstBettor + i % 40), float(1 + i % 12), float(1 + i % 3), float(2 + i % 7)});
    return records;
}

QByteArray betsBytes(const std::vector<BetRecord>& records)
{
    QByteArray bytes;
    for (const BetRecord& r : records) bytes += betRecordLine(r);
    return bytes;
}

std::vector<MultibetRecord> exotics(int count)
{
    // The last field cycles over 30 values, so the 30 records made for Race each differ.
    std::vector<MultibetRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back({double(1 + i % 9), double(2 + i % 9), 0, QStringLiteral("EX"), double(2 + i % 5),
                           double(2 + i % 30)});
    return records;
}

QByteArray exoticBytes(const std::vector<MultibetRecord>& records)
{
    QByteArray bytes;
    // Every record is written at single precision, one line after another, for both the live and
    // the backup exotic file.
    for (const MultibetRecord& r : records) bytes += multibetRecordLine(r, Precision::Single);
    return bytes;
}

// A field of horses named prefix & post on posts 1 to named, empty posts
// after them.
QByteArray fieldBytes(const QString& prefix, int named = PostCount)
{
    // Every post gets its number and "0". Named posts also get the post number and prefix plus
    // post, while posts after named stay blank: fieldBytes("HORSE ", 14) leaves posts 15 to
    // PostCount empty.
    QByteArray bytes;
    for (int post = 1; post <= PostCount; ++post) {
        const bool empty = post > named;
        bytes += horseRecordLine({FieldValue::text(QString::number(post)), FieldValue::text(QStringLiteral("0")),
                                  FieldValue::text(empty ? QString() : QString::number(post)),
                                  FieldValue::text(empty ? QString() : prefix + QString::number(post))},
                                 HorseWriter::Screen);
    }
    return bytes;
}

HorseRows newRows()
{
    // Rows are indexed by post minus one, and every post is named "NEW HORSE n", so saving them
    // changes each record of the old "HORSE n" field.
    HorseRows rows;
    for (int post = 1; post <= PostCount; ++post)
        rows[post - 1] = {QString::number(post), QStringLiteral("0"), QString::number(post),
                          QStringLiteral("NEW HORSE ") + QString::number(post)};
    return rows;
}

QSet<QByteArray> recordsOf(const Snapshot& files, const QString& path)
{
    // Lines are split on '\n' and trimmed, so "\r\n" endings and blank lines drop out. A missing
    // file gives an empty set, and as a set it ignores order and duplicates: the pair check asks
    // only whether each record is still somewhere.
    QSet<QByteArray> lines;
    const auto it = files.find(path);
    if (it == files.end()) return lines;
    for (const QByteArray& line : it->second.split('\n')) {
        const QByteArray record = line.trimmed();
        if (!record.isEmpty()) lines.insert(record);
    }
    return lines;
}

QByteArray contentsOf(const Snapshot& files, const QString& path)
{
    // A file absent from a snapshot never equals real bytes, yet two snapshots that both lack it
    // compare equal, so a file deleted in both the roomy run and a failed run counts as matching.
    const auto it = files.find(path);
    return it == files.end() ? QByteArrayLiteral("<missing>") : it->second;
}

// One case of the test: the call under test plus what the checks may expect of it.
struct Writer {
    const char* name;
    std::function<void()> write;
    // The message that says the writer is done ("" when it shows none).
    QString done = {};
    // It writes one file, whose pages either fit the free ones or not.
    bool oneFile = false;
    // It writes a new file with data: it cannot succeed on a full disk. An
    // append may still fit in the room left in a file's last page, and an
    // empty file takes no page.
    bool needsRoom = true;
    // Live and backup files whose records, taken together, must not shrink when a run fails; empty
    // when the writer has no pair to watch.
    std::vector<Pair> pairs = {};
    // Damage or extra files laid down by startOver, so the roomy run and every level start from
    // the same bytes.
    std::function<void()> arrange = {};  // after the event is written
};

class FullDiskWritersTest : public test::OnSmallDisk<test::DriveFixture, 192> {
protected:
    // Returns at once when the base set-up was skipped or failed, so no folder or share is made on
    // a disk that was never prepared.
    void SetUp() override
    {
        OnSmallDisk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The A and E folders under the root back drive A: and drive E:, which the floppy writers
        // and the drive transfers read and write.
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("A")));
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("E")));
        makeShare(QStringLiteral("MASTER"));
    }

    // The event as this computer holds it, with a drive E: from a satellite:
    // the old contents that every writer is to change.
    void writeEvent()
    {
        // Resetting first keeps a field changed by an earlier writer's run out of the next event.
        resetState();
        ProgramState& s = state();
        s.InitDrive = QStringLiteral("C:");
        s.DataPath = QStringLiteral("C:\\Quintavel\\");
        test::visitRace(Race);
        s.MaxBets = FieldValue::number(100);
        s.MaxBettors = FieldValue::number(300);
        s.sizeCapacityTables();
        s.BetsCleared = QStringLiteral("yes");

        s.Banner = FieldValue::text(QStringLiteral("Old Banner"));
        writeFile(dataFile(names::Init), initRecordLine(s, s.DataPath, InitReserved::Constants));
        test::visitRace(Race);
        writeFile(dataFile(QStringLiteral("Horsehelp.txt")), "\"Old help\"\r\n");
        // The count starts at 1 and the share counter writer writes 2, so that writer always
        // changes the file.
        writeFile(QStringLiteral("\\\\MASTER\\Qshare\\") + names::ShareCounter,
                  shareCounterLine({QStringLiteral("\\\\MASTER\\Qshare\\"), QStringLiteral("MASTER"), 1}));

        // The live roster and its backup get the same bytes, so each pair starts in step.
        const QByteArray ours = rosterBytes(roster(RosterSize));
        writeFile(dataFile(names::Bettors), ours);
        writeFile(dataFile(names::BettorsBackup), ours);
        for (int race = 1; race <= RaceCount; ++race) {
            const QByteArray field = fieldBytes(QStringLiteral("HORSE "));
            writeFile(raceFile(names::Horses, race), field);
            writeFile(raceFile(names::HorsesBackup, race), field);
            const QByteArray placed = betsBytes(bets(race == Race ? 60 : race));
            writeFile(raceFile(names::Bets, race), placed);
            writeFile(raceFile(names::BetsBackup, race), placed);
        }
        writeFile(raceFile(names::Multibets, Race), exoticBytes(exotics(30)));
        writeFile(raceFile(names::MultibetsBackup, Race), exoticBytes(exotics(30)));

        // A satellite's drive: its roster and fields, and its bets on
        // bettors of its own roster.
        const QString drive = QStringLiteral("E:\\");
        // The satellite's names carry their own prefix, so loading its roster changes every name
        // past the first record.
        writeFile(drive + names::Bettors, rosterBytes(roster(RosterSize, QStringLiteral("SATELLITE-"))));
        for (int race = 1; race <= RaceCount; ++race) {
            writeFile(drive + names::Horses + raceSuffix(race), fieldBytes(QStringLiteral("SAT HORSE ")));
            // Race 1's bets take more than the room left in the last page
            // of its bets files.
            writeFile(drive + names::Bets + raceSuffix(race), betsBytes(bets(race == 1 ? 450 : race + 2, 100)));
        }
    }

    // Every file off the disk, the filler too, and the event written anew.
    void startOver(const Writer& w)
    {
        // Every file, filler included, is removed only after room is made, then the event and the
        // writer's arrangement are written again. This makes each run start from the snapshot
        // taken before the roomy run.
        disk().makeRoom();
        for (const auto& [path, bytes] : disk().files()) {
            ASSERT_TRUE(QFile::remove(root() + u'/' + path)) << path.toStdString();
        }
        writeEvent();
        if (w.arrange) w.arrange();
    }

    struct Run {
        int thrown = 0;
        QStringList shown;
        QSet<int> reported;
    };

    Run run(const Writer& w)
    {
        // The recorder lives only for this call, so it catches just the messages shown while the
        // writer runs. errorOf gives 0 when nothing is thrown.
        Run r;
        test::RecordedBoxes boxes;
        r.thrown = test::errorOf(w.write);
        // Bet journals are closed after every run, roomy or not, so each run ends in the same
        // state before the disk is read.
        closeBetJournals();
        r.shown = boxes.shown();
        r.reported = boxes.reportedErrors();
        return r;
    }

    static std::vector<Writer> writers()
    {
        // A oneFile writer must change exactly one file on the roomy run; a done message must show
        // on the roomy run and never after a failure.
        const QString share = QStringLiteral("\\\\MASTER\\Qshare\\");
        return {
            {.name = "settings file",
             .write = [] { rewriteInitFile(state(), state().DataPath, InitReserved::Constants); },
             .oneFile = true},
            {.name = "help text", .write = [] { WriteHelpText(state(), QString(6000, u'h')); }, .oneFile = true},
            {.name = "share counter",
             .write = [share] { writeShareCounter(share, {share, QStringLiteral("MASTER"), 2}); },
             .oneFile = true},
            {.name = "one roster file (drive transfers)",
             .write =
                 [] {
                     std::vector<BettorRecord> kept = roster(RosterSize);
                     // Drops the eleventh record, bettor 11, so the written file is one line
                     // shorter than the one on disk.
                     kept.erase(kept.begin() + 10);
                     writeRosterFile(dataFile(names::Bettors), kept);
                 },
             .oneFile = true},
            {.name = "cleared horses file (CLEAR HORSES)", .write = [] { WriteClearedField(state(), state()); }, .oneFile = true},
            {.name = "roster pair, a bettor added",
             .write =
                 [] {
                     std::vector<BettorRecord> records = roster(RosterSize);
                     records.push_back(
                         {FieldValue::number(RosterSize + 1), FieldValue::text(QStringLiteral("NEW-BETTOR"))});
                     writeRosterPair(state(), records);
                 },
             .pairs = {RosterPair}},
            {.name = "roster pair, a bettor removed (Fix Files)",
             .write =
                 [] {
                     const ViewerList shown = DisplayBettorFile(state(), state(), ViewerFile::Bettors);
                     // Removes row 11 of the shown list. A Failed outcome is rethrown as its error
                     // so that run() records its number, and any outcome other than Done stops the
                     // case.
                     const ViewerRemoval removal = RemoveSelectedBettor(state(), state(), shown, 11);
                     if (removal.outcome == ViewerRemoval::Outcome::Failed) throw removal.list.status.failure();
                     ASSERT_EQ(removal.outcome, ViewerRemoval::Outcome::Done);
                 },
             .pairs = {RosterPair}},
            {.name = "roster pair cleared", .write = [] { clearRosterFiles(state(), state()); }, .pairs = {RosterPair}},
            {.name = "horses pair (horses screen)",
             .write = [] { SaveHorseRows(state(), state(), newRows(), {}); },
             .pairs = {racePair(names::Horses, names::HorsesBackup, Race)}},
            {.name = "bets pair, a bet deleted",
             .write =
                 [] {
                     std::vector<BetRecord> kept = bets(60);
                     // Deletes the eighth of the 60 bets of Race, so both files of the pair are
                     // rewritten one record shorter.
                     kept.erase(kept.begin() + 7);
                     rewriteBetsPair(state(), Race, kept);
                 },
             .pairs = {racePair(names::Bets, names::BetsBackup, Race)}},
            {.name = "exotic bets pair, a bet deleted",
             .write =
                 [] {
                     std::vector<MultibetRecord> kept = exotics(30);
                     // Deletes the fourth of the 30 exotic bets of Race.
                     kept.erase(kept.begin() + 3);
                     rewriteMultibetsPair(state(), Race, kept);
                 },
             .pairs = {racePair(names::Multibets, names::MultibetsBackup, Race)}},
            {.name = "backups put back (Use Backup Files)",
             .write = [] { runUseBackupFiles(); },
             .done = QStringLiteral("Backup: Multibets file replaced with Multibetsbackup file"),
             // Each live file damaged: short of its backup.
             .arrange =
                 [] {
                     // Each live file is left short of its backup (59 of 60 bets, the first 200
                     // bytes of the field, one bettor fewer, 29 of 30 exotic bets), so putting the
                     // backups back changes every one.
                     writeFile(raceFile(names::Bets, Race), betsBytes(bets(59)));
                     writeFile(raceFile(names::Horses, Race), fieldBytes(QStringLiteral("HORSE ")).left(200));
                     writeFile(dataFile(names::Bettors), rosterBytes(roster(RosterSize - 1)));
                     writeFile(raceFile(names::Multibets, Race), exoticBytes(exotics(29)));
                 }},
            {.name = "floppy export",
             .write = [] { ExportToFloppy(); },
             .done = floppy::Title + QStringLiteral(": ") + floppy::AllWritten},
            {.name = "floppy import",
             .write = [] { importFromDisk(floppy::Drive); },
             .done = importmsg::CompleteTitle + QStringLiteral(": ") + importmsg::Complete,
             .pairs =
                 [] {
                     std::vector<Pair> pairs = everyRace(names::Horses, names::HorsesBackup);
                     const std::vector<Pair> bets = everyRace(names::Bets, names::BetsBackup);
                     pairs.insert(pairs.end(), bets.begin(), bets.end());
                     pairs.push_back(RosterPair);
                     return pairs;
                 }(),
             // A satellite's export disk in drive A:: its fields name the
             // horses of the posts still empty here; 29 of our bettors and
             // ten of its own, and their bets.
             .arrange =
                 [] {
                     // Here the horses are named only on posts 1 to 14, so the disk's fields,
                     // named on every post, have empty posts to fill.
                     for (int race = 1; race <= RaceCount; ++race) {
                         const QByteArray field = fieldBytes(QStringLiteral("HORSE "), 14);
                         writeFile(raceFile(names::Horses, race), field);
                         writeFile(raceFile(names::HorsesBackup, race), field);
                     }
                     // Bettors 1 to 30 match ours; 31 to 40 are named without padding, so they are
                     // new here.
                     std::vector<BettorRecord> theirs = roster(30);
                     for (int n = 31; n <= 40; ++n) {
                         const QString name = QStringLiteral("SATELLITE-%1").arg(n);
                         theirs.push_back({FieldValue::number(n), FieldValue::text(name)});
                     }
                     const QString disk = floppy::Drive;
                     writeFile(disk + names::Bettors, rosterBytes(theirs));
                     for (int race = 1; race <= RaceCount; ++race) {
                         writeFile(disk + names::Horses + raceSuffix(race), fieldBytes(QStringLiteral("HORSE ")));
                         // Race 1 gets 100 bets and each other race race+2, all starting at bettor
                         // 1, so they cycle over bettors 1 to 40, every one on the disk's roster.
                         writeFile(disk + names::Bets + raceSuffix(race), betsBytes(bets(race == 1 ? 100 : race + 2, 1)));
                     }
                 }},
            {.name = "bettors and horses to a drive",
             .write = [] { saveBettorsHorsesWork(QStringLiteral("E:")); },
             .done = transfermsg::ExportTitle + QStringLiteral(": ") + transfermsg::SavedBettorsHorses},
            {.name = "bets to a drive",
             .write = [] { saveBetsWork(QStringLiteral("E:")); },
             .done = platform::programTitle() + QStringLiteral(": ") + transfermsg::SavedBets},
            {.name = "bettors and horses from a drive",
             .write = [] { loadBettorsHorsesWork(QStringLiteral("E:")); },
             .done = transfermsg::ExportTitle + QStringLiteral(": ") + transfermsg::LoadedBettorsHorses,
             .pairs =
                 [] {
                     std::vector<Pair> pairs = everyRace(names::Horses, names::HorsesBackup);
                     pairs.push_back(RosterPair);
                     return pairs;
                 }()},
            {.name = "bets added from a drive (appends)",
             .write = [] { addBetsWork(QStringLiteral("E:")); },
             .done = transfermsg::ImportBetsTitle + QStringLiteral(": ") + transfermsg::AddedBets,
             .needsRoom = false,
             .pairs = everyRace(names::Bets, names::BetsBackup)},
            {.name = "all horse files cleared (setup)",
             .write = [] { runClearAllHorseFiles(); },
             .done = QStringLiteral("Initialize Players: All Horse files cleared and initialized"),
             .pairs = everyRace(names::Horses, names::HorsesBackup)},
            // Deleted and made again empty: an empty file takes no page.
            {.name = "all bet files cleared (setup)",
             .write = [] { runClearAllBetFiles(); },
             .done = QStringLiteral("Initialize Bets: All Bet files cleared and initialized"),
             .needsRoom = false,
             .pairs = everyRace(names::Bets, names::BetsBackup)},
        };
    }
};

QString levelName(int level)
{
    // Names a level for traces and the summary: -1 gives "read-only", 3 gives "3 pages free".
    return level == ReadOnly ? QStringLiteral("read-only") : QString::number(level) + QStringLiteral(" pages free");
}

TEST_F(FullDiskWritersTest, EveryWriterSucceedsWholeOrReportsTheFullDiskLeavingEveryFileWhole)
{
    // A roomy run first records the files before and after the writer; each level must then leave
    // every file equal to one of those two.
    QStringList outcomes;
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        // On a roomy disk: what the writer leaves.
        startOver(w);
        const Snapshot before = disk().files();
        const Run roomy = run(w);
        // The roomy run must throw nothing, report no error box and show its done message, or the
        // later checks have no good result to compare with.
        ASSERT_EQ(roomy.thrown, 0);
        ASSERT_TRUE(roomy.reported.isEmpty()) << roomy.shown.join(u'\n').toStdString();
        if (!w.done.isEmpty()) {
            ASSERT_TRUE(roomy.shown.contains(w.done)) << roomy.shown.join(u'\n').toStdString();
        }
        const Snapshot after = disk().files();
        ASSERT_NE(before, after) << "the writer changes nothing";
        // A file counts as changed when its bytes differ or it is new; a file the writer deleted
        // is not listed.
        QStringList changed;
        for (const auto& [path, bytes] : after) {
            if (contentsOf(before, path) != bytes) changed << path;
        }
        // A oneFile writer changes exactly one file, whose page count decides below whether a
        // level can hold it.
        ASSERT_TRUE(!w.oneFile || changed.size() == 1) << changed.join(u' ').toStdString();

        QString line = QString::fromLatin1(w.name) + QStringLiteral(":");
        for (const int level : Levels) {
            SCOPED_TRACE(levelName(level).toStdString());
            startOver(w);
            // Each level starts from the same bytes as the roomy run.
            ASSERT_EQ(disk().files(), before);
            if (level == ReadOnly)
                disk().setReadOnly(true);
            else
                disk().leaveFree(level);

            const Run r = run(w);

            // The disk is made writable again before the next startOver, so it can remove files.
            if (level == ReadOnly) disk().setReadOnly(false);
            const Snapshot now = disk().files();
            const QSet<int>& reported = r.reported;
            // A failure is either a thrown error or an error reported in a box.
            const bool failed = r.thrown != 0 || !reported.isEmpty();
            // Read-only runs must report PermissionDenied and the others DiskFull; any other
            // number fails the case.
            const int expected = level == ReadOnly ? err::PermissionDenied : err::DiskFull;
            if (r.thrown != 0) {
                EXPECT_EQ(r.thrown, expected);
            }
            EXPECT_TRUE(reported.isEmpty() || reported == QSet<int>{expected}) << r.shown.join(u'\n').toStdString();
            EXPECT_EQ(disk().temporaryFiles(), QStringList());

            // Every file old or new, whole; none other made.
            QStringList renewed;
            // A file holding neither its old nor its roomy bytes, a cut file or one never made
            // before, is flagged, as is any file that was there before and is gone.
            for (const auto& [path, bytes] : now) {
                const bool old = contentsOf(before, path) == bytes;
                const bool made = contentsOf(after, path) == bytes;
                EXPECT_TRUE(old || made) << path.toStdString() << " holds " << bytes.size() << " bytes";
                if (made && !old) renewed << path;
            }
            for (const auto& [path, bytes] : before) {
                if (!now.count(path)) ADD_FAILURE() << path.toStdString() << " is gone";
            }
            if (!failed) {
                // Success must leave exactly what the roomy run left, not just whole files.
                EXPECT_EQ(now, after) << "success is reported while files differ from a roomy run";
            } else {
                EXPECT_TRUE(w.done.isEmpty() || !r.shown.contains(w.done)) << "failure reported as done";
                // A pair may stand half rewritten, but every record the two files held before must
                // still be in one of them: a bet gone from the live file but kept in the backup
                // passes.
                for (const Pair& twins : w.pairs) {
                    // A pair that the writer finished before the disk ran out
                    // holds what it holds after a roomy run.
                    if (contentsOf(now, twins.first) == contentsOf(after, twins.first) &&
                        contentsOf(now, twins.second) == contentsOf(after, twins.second))
                        continue;
                    const QSet<QByteArray> had = recordsOf(before, twins.first) + recordsOf(before, twins.second);
                    const QSet<QByteArray> has = recordsOf(now, twins.first) + recordsOf(now, twins.second);
                    EXPECT_TRUE(has.contains(had)) << twins.first.toStdString() << " and its backup lost records";
                }
            }
            // Read-only runs must fail and change nothing.
            if (level == ReadOnly) {
                EXPECT_TRUE(failed) << "a read-only file system took the writes";
                EXPECT_EQ(now, before);
            } else if (w.oneFile) {
                // A one-file writer fails exactly when its new file needs more pages than are
                // free: a two-page settings file fails with one page free and fits with three, and
                // a failure leaves the old file.
                EXPECT_EQ(failed, SmallDisk::pagesOf(after.at(changed[0]).size()) > level);
                if (failed) {
                    EXPECT_EQ(now, before);
                }
            } else if (level == 0 && w.needsRoom) {
                EXPECT_TRUE(failed) << "a full disk took new data";
            }
            // The summary gives the reported number (the thrown one, else the first reported), how
            // many files hold roomy-run bytes, and how many the roomy run changed.
            line += QStringLiteral(" %1: %2").arg(levelName(level),
                                                 failed ? QStringLiteral("%1 reported, %2 of %3 files new")
                                                              .arg(r.thrown ? r.thrown : *reported.begin())
                                                              .arg(renewed.size())
                                                              .arg(changed.size())
                                                        : QStringLiteral("written"));
        }
        outcomes << line;
    }
    // All the summary lines are printed once, after every writer has run, as a table of outcomes
    // by level.
    std::cout << outcomes.join(u'\n').toStdString() << std::endl;
}

}  // namespace
}  // namespace qv
