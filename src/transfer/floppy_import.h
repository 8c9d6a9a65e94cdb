#pragma once
// The import of another computer's export disk: optionally the fields of the
// twelve races, then its bettors merged into this roster (known bettors
// recognised by name, new ones added under new numbers) and its win, place
// and show bets appended under this computer's bettor numbers. Exotic bets
// are not carried.
//
// The rules are plain functions of explicit inputs; the steps below work on
// the program-wide state and the files, and the screen shows their boxes.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/records.h"
#include "common/state_groups.h"
#include "transfer/drive_transfers.h"

namespace qv {

namespace importmsg {
inline const QString InsertDisk =
    QStringLiteral("Insert export disk from another computer into drive A. Click OK when ready or Cancel.");
inline const QString InsertTitle = QStringLiteral("Import Bettors, Bets");
inline const QString ImportHorses = QStringLiteral("Import Horses files?");
inline const QString HorsesTitle = QStringLiteral("Import Horses");
inline const QString HorsesImported = QStringLiteral("Horses files imported");
inline const QString ImportBettors = QStringLiteral("Import Bettors and Bets files?");
inline const QString BettorsTitle = QStringLiteral("Import Bettors");
inline const QString MergeTitle = QStringLiteral("Import");
inline const QString Complete = QStringLiteral("Import of Bettors, Bets files complete");
inline const QString CompleteTitle = QStringLiteral("Import Bettors,Bets");
// Opening line of the list of disk bets whose bettor the disk's roster lacks.
inline const QString UnknownBettorBets =
    QStringLiteral("These bet records name a bettor who is not on the export disk's roster and were not added:");
// "Are there two bettors named " & name (no question mark).
QString twoBettorsNamed(const QString& name);
// "Creating new bettor name " & the name created.
QString creatingBettor(const QString& name);
// Suffix & " horse files do not match - using this computer's horse file for " & suffix.
QString horsesDiffer(const QString& raceSuffix);
// Suffix & " Horse files do not match. Skipping this race. " & suffix & " bet files not imported".
QString betsRaceSkipped(const QString& raceSuffix);
// The stops for what the tables cannot hold; nothing of the bets step is
// written after them.
QString tooManyDiskBettors(int maxBettors);
QString tooManyMergedBettors(int maxBettors);
QString tooManyTranslations(int maxBettors);
QString tooManyDiskBets(const QString& fileName, int maxBets);
// A bettor number that is not a whole number from 1 to 32767 cannot be
// translated (the number table holds 16-bit numbers).
QString unusableBettorNumber(const QString& number, const QString& name);
}  // namespace importmsg

namespace context {
inline const QString DiskBettorsInput = QStringLiteral("aBettors input");
inline const QString ImportHorsesInput = QStringLiteral("Import - Horses input");
}  // namespace context

// --------------------------------------------------------------- roster merge

// One bettor-number translation: bets of the disk's bettor `disk` go to
// this computer's bettor `local`.
struct NumberTranslation {
    std::int16_t disk = 0;
    std::int16_t local = 0;
};

// The boxes of the merge: the question whether a known name is a second
// bettor (true = Yes), and the notice of a renamed bettor.
struct MergeBoxes {
    std::function<bool(const QString& name)> twoBettorsNamed;
    std::function<void(const QString& text)> tell;
};

struct RosterMerge {
    std::vector<BettorRecord> disk;   // the disk's roster, renamed bettors under their new names
    std::vector<BettorRecord> added;  // new bettors of this roster, in the order added
    std::vector<NumberTranslation> translations;  // in the order they arose
    double nextBettor = 1;
    QString stop;  // when not empty: the merge cannot be held; nothing of it applies
};

// Merges the disk's roster into this one (local, in file order), new bettors
// numbered from nextBettor. For each disk bettor (N, S):
// - the first row numbered N is named S: the same bettor, nothing to do;
// - no row is named S: S is added under the next number and N translated to it;
// - S is held here under another number (whether N is free here or held by
//   someone else): the question is asked; No translates N to that bettor,
//   Yes adds a bettor renamed S1, S2, ... (the first name held neither here,
//   among those added, nor on the disk) after the notice naming it.
// So no bet is credited to the bettor who happens to hold N here. Names and
// numbers compare exactly. A roster, merge or translation table beyond
// maxBettors rows, or a number the table cannot hold, gives `stop`.
RosterMerge mergeRosters(const std::vector<BettorRecord>& local, const std::vector<BettorRecord>& disk,
                         double nextBettor, int maxBettors, const MergeBoxes& boxes);

// ----------------------------------------------------------------- fields

// Names of a post compared exactly, as texts ("" = no horse).
bool sameHorseName(const FieldValue& a, const FieldValue& b);

// The horses step for one race: this computer's 21 posts with the disk's
// records (up to 21, in post order) taken in. A post empty on the disk keeps
// ours; a post empty here, or with the same name, takes the disk's four
// items; any differing name leaves the whole race as it is (none).
std::optional<std::vector<HorseRecord>> mergeField(const std::vector<HorseRecord>& ours,
                                                  const std::vector<HorseRecord>& disk);

// The bets step's check of one race: every post the disk has names the
// same horse here ("" against a named horse differs).
bool fieldsMatch(const std::vector<HorseRecord>& ours, const std::vector<HorseRecord>& disk);

// ------------------------------------------------------------------- bets

// One race's disk bets sorted for appending.
struct DiskBetsSorted {
    QByteArray lines;      // the bets to append, translated, as record lines
    QStringList bad;       // records that fail the record check
    QStringList unknown;   // records of a bettor not on the disk's roster
};

// Sorts a race's disk bets: a bet of bettor 0 is passed over; a record with
// an item that is not a number, or that fails the record check after its
// translation, is bad; a bet whose bettor is not on the disk's roster
// (diskNumbers) is unknown; every other bet is translated once and kept.
DiskBetsSorted sortDiskBets(const std::vector<DriveBet>& bets, const QString& fileName,
                            const std::vector<BettorRecord>& diskRoster,
                            const std::vector<NumberTranslation>& translations, double maxBettors);

// The disk's roster and the merge's translations as the sort of the disk's
// bets looks them up, made once for every race of an import.
class DiskBettorNumbers {
public:
    DiskBettorNumbers(const std::vector<BettorRecord>& diskRoster, const std::vector<NumberTranslation>& translations);
    // Whether some record of the disk's roster holds the number (a text
    // that reads as a number included), as a scan of it would find.
    bool onDisk(double bettor) const;
    // The first translation of the number, else the number itself.
    float translated(float bettor) const;

private:
    std::vector<bool> wholeOnDisk_;       // whole numbers from 0 up, by number
    std::unordered_set<double> onDisk_;   // every other number
    // The first translation of each number from the lowest translated to
    // the highest, by number - firstDisk_ (NoTranslation where there is
    // none); empty without translations.
    static constexpr std::int32_t NoTranslation = INT32_MIN;
    std::int32_t firstDisk_ = 0;
    std::vector<std::int32_t> firstTranslation_;
};

// The same sort made bet by bet as the file is read, the bets given in file
// order.
class DiskBetsSorter {
public:
    // `numbers` must outlive the sorter.
    DiskBetsSorter(const QString& fileName, const DiskBettorNumbers& numbers, double maxBettors);
    // Room for the lines of a bets file of so many bytes, made once before
    // its bets are added.
    void reserve(qsizetype fileBytes);
    void add(const DriveBet& bet);
    const DiskBetsSorted& sorted() const { return sorted_; }

private:
    QString fileName_;
    const DiskBettorNumbers& numbers_;
    double maxBettors_;
    int number_ = 0;
    DiskBetsSorted sorted_;
};

// ------------------------------------------------------------- procedure
//
// The import runs as its screen puts its boxes: the message about exotic
// bets, the disk question, "Import Horses files?" with the horses step and
// "Horses files imported", "Import Bettors and Bets files?" with the bettors
// and bets steps, then what these left (importFromDisk in the screens).

// The boxes the bettors and bets steps show between their file steps, given
// by the screen: the merge's question and notice, a message with the
// program's title (a race whose fields differ), and the report of a disk
// bets file read only in part, whose race is then passed over.
struct ImportBoxes {
    MergeBoxes merge;
    std::function<void(const QString& text)> tell;
    std::function<void(const RuntimeError& failure)> racePassedOver;
};

// The horses step from a disk (the root of a drive, or a folder): each
// race's field merged with the disk's and rewritten, live file then backup;
// a race whose names differ stays as it is after `tell` names it. A file
// failure on this computer ends the step and passes to the caller, titled
// "Horses input" whatever file failed.
void importFields(const EventSettings& event, RaceState& raceState, const QString& disk,
                  const std::function<void(const QString& text)>& tell);
// The same for one race.
void importField(const EventSettings& event, RaceState& raceState, const QString& disk, int race,
                 const std::function<void(const QString& text)>& tell);

// What the bettors and bets steps leave for the screen, shown in this
// order: the stop message under its title, the bad bets, the bets of
// bettors not on the disk's roster, then the closing message when no stop
// ended them. After a file failure the lists hold what was sorted before it.
struct BettorsImport {
    QString stop;  // what the tables cannot hold; nothing after it was written
    QString stopTitle;
    QStringList bad;
    QStringList unknown;
};

// The bettors and bets steps. The merged roster is written (with its
// backup) once, before the bets of the first race whose field matches; bets
// are appended to each race's bets file and then its backup. A file failure
// on this computer ends them and passes to the caller, `result` keeping the
// lists made until then.
void importBettorsAndBets(const EventSettings& event, RaceState& raceState, RosterState& roster, PayoffSession& payoff,
                          const QString& disk, const ImportBoxes& boxes, BettorsImport& result);

// The same steps one at a time, as importBettorsAndBets takes them: the
// bettors step, then the bets step of each race in turn while none stops.
//
// The bettors step: the disk's roster read and merged into this one, the
// merge stored in the program-wide tables and the bet journals closed. It
// gives what the bets steps share, or nothing when a stop ended the import
// (in `result`).
struct DiskBettors {
    DiskBettorNumbers numbers;
    int maxBettors = 0;  // MaxBettors and MaxBets as the import began
    int maxBets = 0;
    bool rosterWritten = false;  // set by the first race whose bets come in
};
std::optional<DiskBettors> importDiskBettors(const EventSettings& event, RosterState& roster, PayoffSession& payoff,
                                             const QString& disk, const MergeBoxes& boxes, BettorsImport& result);
// The bets step of one race. False when a stop ended the import (in `result`).
bool importRaceBets(const EventSettings& event, RaceState& raceState, const RosterState& roster, const QString& disk,
                    int race, DiskBettors& bettors, const ImportBoxes& boxes, BettorsImport& result);

}  // namespace qv
