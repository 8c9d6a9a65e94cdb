/*
 * Lists one bettor's bets from a race's bets file as printable lines, and deletes chosen ones with
 * a refund printout. readPriorBets scans the whole file in order and keeps, for each matching
 * record, its line, its 1-based position in the file and a copy of the record. deletePriorBets
 * takes the data directory's share lock, reads the whole file again and checks every selected line
 * against the record at its number. Only then does it rewrite the bets file pair, print the refund
 * and relist what remains. The two capitalised entry points take their inputs from RaceState and
 * RosterState and write the resulting count and total back to RosterState.
 */
#include "betting/prior_bets.h"

#include "common/bet_journals.h"
#include "common/bets_reader.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/receipt_switch.h"
#include "common/record_line.h"
#include "common/share_lock.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

const QString NumberPicture = QStringLiteral("!@@");
const QString NamePicture = QStringLiteral("!@@@@@@@@@@@@@@@");
const QString AmountPicture = QStringLiteral("$#,#00.00");
const QString KindPicture = QStringLiteral("!@@@@@");
const QString TotalPicture = QStringLiteral("$#,##0.00");
constexpr int NameRoom = 15;

// Only bettor, post, kind and amount are compared; deletePriorBets uses this to tell whether the
// record at a listed number is still the bet that was listed.
bool sameRecord(const BetRecord& a, const BetRecord& b)
{
    return a.bettor == b.bettor && a.post == b.post && a.kind == b.kind && a.amount == b.amount;
}

// The line of one record; a post outside 1 to 21 has no horse.
QString lineOf(PriorLineForm form, const BetRecord& r, const Table2<FieldValue>& horses, const QString& kindText)
{
    QString number;
    QString name;
    // With no post value, number and name stay empty, so the line still shows the amount and kind,
    // with blank padding where the horse would be.
    if (const std::optional<int> post = recordPost(r.post)) {
        number = horses(*post, 3).toText();
        name = horses(*post, 4).toText();
    }
    return priorBetLine(form, number, name, r.amount, kindText);
}

}  // namespace

// The caller passes back the text this returned for the bettor's previous line, so an unknown kind
// repeats it: a Win bet followed by a kind-0 bet lists "Win" twice.
QString betKindText(float kind, const QString& previous)
{
    if (kind == BetKind::Win) return QStringLiteral("Win");
    if (kind == BetKind::Place) return QStringLiteral("Place");
    if (kind == BetKind::Show) return QStringLiteral("Show");
    return previous;
}

QString listedHorseName(const QString& horseName)
{
    // Cutting to NameRoom before formatting means the picture never receives a longer name; a
    // 20-character name keeps only its first 15 characters.
    return formatTextPicture(horseName.left(NameRoom), NamePicture);
}

QString listedAmount(double amount)
{
    return formatPicture(amount, AmountPicture);
}

QString priorBetLine(PriorLineForm form, const QString& horseNumber, const QString& horseName, double amount,
                     const QString& kindText)
{
    const QString name = listedHorseName(horseName);
    const QString money = listedAmount(amount);
    const QString kind = formatTextPicture(kindText, KindPicture);
    if (form == PriorLineForm::Short) return name + money + QLatin1Char(' ') + kind;
    return formatTextPicture(horseNumber, NumberPicture) + QLatin1Char(' ') + name + QLatin1Char(' ') + money +
           QLatin1Char(' ') + kind;
}

PriorBetList readPriorBets(const EventSettings& event, int race, const FieldValue& bettor,
                           const Table2<FieldValue>& horses, PriorLineForm form)
{
    PriorBetList list;
    try {
        closeBetJournals();
        BetsFileReader reader(raceFilePath(event, names::Bets, race), context::BetsOpen);
        // Failures thrown while records are read are titled with the read context; a failure to
        // open comes from the reader's constructor, which was given the open context.
        underContext(context::BetsRead, [&] {
            // No record belongs to an empty selection.
            const bool picked = bettorPicked(bettor);
            // wanted is compared only when picked is true, so the 0 used for no selection never
            // matches a record.
            const double wanted = picked ? bettor.toNumber() : 0;
            QString kindText;
            // The number counts every record read, matched or not, so it is the record's position
            // in the whole file. For example, the bettor's bets at records 2 and 5 get numbers 2
            // and 5, which deletePriorBets uses as indexes into its own full read.
            int recordNumber = 1;
            while (!reader.atEnd()) {
                const BetRecord r = reader.next();
                if (picked && static_cast<double>(r.bettor) == wanted) {
                    // kindText is updated only on matched records, so an unknown kind repeats this
                    // bettor's previous kind, not the previous record in the file.
                    kindText = betKindText(r.kind, kindText);
                    list.lines.push_back({lineOf(form, r, horses, kindText), race, recordNumber, r});
                    list.total = finiteNumber(list.total + r.amount);
                }
                ++recordNumber;
            }
        });
    } catch (const RuntimeError& e) {
        list.status = LoadStatus::failed(e);
    }
    return list;
}

PriorBetList ListPriorBetsOfSelectedBettor(const EventSettings& event, const RaceState& raceState,
                                           RosterState& roster)
{
    PriorBetList list =
        readPriorBets(event, event.currentRace(), roster.SelectedBettorNumber, raceState.HorseTable,
                      PriorLineForm::Listing);
    // Each pick resets AmountTotal and PreviewTotal while recording the listed count and total,
    // even when the read failed part way.
    roster.PriorBetCount = static_cast<double>(list.lines.size());
    roster.PriorBetTotal = list.total;
    roster.AmountTotal = 0;
    roster.PreviewTotal = 0;
    return list;
}

PriorBetDeletionResult deletePriorBets(const EventSettings& event, const PriorBetDeletion& d)
{
    // A line of another race says nothing about this race's file.
    for (const PriorBet& line : d.selected) {
        // This check runs before the lock is taken, so a refused request touches neither the lock
        // nor the files.
        if (line.race != d.race) return refusedResult<PriorBetDeletionResult>(prior::OtherRaceMessage);
    }

    // Held from the read to the rewrite, so that no record another computer
    // appends in between is lost by the rewrite.
    std::optional<ShareLock> lock;
    try {
        // Constructing the lock can throw, which is reported as Failed; a lock that was built but
        // is not held means it is busy, which is a refusal.
        lock.emplace(event.DataPath);
    } catch (const RuntimeError& e) {
        return failedResult<PriorBetDeletionResult>(e);
    }
    if (!lock->held()) return refusedResult<PriorBetDeletionResult>(sharelock::BusyMessage);

    BetsFileRead all;
    QString titleLine;
    try {
        titleLine = d.bettorName + QStringLiteral(" for ") + raceSuffix(d.race);
        all = readBetsFile(event, d.race, d.maxBets);
    } catch (const RuntimeError& e) {
        return failedResult<PriorBetDeletionResult>(e);
    }
    // The too-many refusal comes before any line is compared, so nothing is written or printed.
    if (all.tooMany) return refusedResult<PriorBetDeletionResult>(prior::TooManyBetsMessage);

    // Every selected line must still describe the record of its number; a
    // rewrite elsewhere renumbers the file, and only what the cashier sees
    // may be removed.
    std::vector<bool> dropped(all.records.size(), false);
    // The refund sums the amounts of the file's records; sameRecord has already shown that they
    // equal the listed ones.
    double refund = 0;
    for (const PriorBet& line : d.selected) {
        const int r = line.recordNumber;
        // Any stale line refuses the whole deletion before anything is written. A number beyond
        // the file's size means the file shrank; a number already dropped means two selected lines
        // name the same record, for example two lines with record number 3.
        if (r < 1 || r > static_cast<int>(all.records.size()) || dropped[r - 1] ||
            !sameRecord(all.records[r - 1], line.record))
            return refusedResult<PriorBetDeletionResult>(prior::ChangedMessage);
        dropped[r - 1] = true;
        refund += all.records[r - 1].amount;
    }

    std::vector<BetRecord> kept;
    // The kept records stay in file order; only the dropped positions are skipped.
    for (size_t i = 0; i < all.records.size(); ++i) {
        if (!dropped[i]) kept.push_back(all.records[i]);
    }
    PriorBetDeletionResult result;
    try {
        rewriteBetsPair(event, d.race, kept);
    } catch (const PairError& e) {
        // Only BackupAhead is a refusal. Any other PairError lets the deletion go on with the
        // error kept as the warning, so the refund is still printed.
        if (e.kind() == PairError::Kind::BackupAhead) return refusedResult<PriorBetDeletionResult>(e.message());
        // The bets file holds the bets without the refunded ones, its
        // backup could not take it: the refund is printed for what left
        // the file the payoffs read, and the warning says what the backup
        // still holds.
        result.warning = e;
    } catch (const RuntimeError& e) {
        // Nothing changed: both files still hold the bets.
        return failedResult<PriorBetDeletionResult>(e);
    }
    // The lock is released right after the rewrite, so printing and relisting run without holding
    // it.
    lock.reset();

    // The bets file holds the bets without the refunded ones: the refund is
    // printed only now, so no refund slip exists for a bet still saved.
    Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false});
    Printer::line(QStringLiteral("Refund Bets"));
    Printer::line(titleLine);
    Printer::line(QStringLiteral(" "));
    for (const PriorBet& line : d.selected) Printer::line(line.text);
    // The total is printed when either flag is set, but the job is ended only with printTotal;
    // with receipts off the printout stays open.
    if (d.printTotal || d.totalWithReceiptsOff) {
        Printer::line(QStringLiteral(" "));
        Printer::line(QStringLiteral("Total Refund ") + formatPicture(refund, TotalPicture));
    }
    if (d.printTotal) Printer::endDoc();

    result.outcome = PriorBetDeletionResult::Outcome::Done;
    result.refundTotal = refund;
    // The relisting reads the file again without the lock; a failure there shows in
    // remaining.status while the outcome stays Done.
    result.remaining = readPriorBets(event, d.race, d.bettor, *d.horses, PriorLineForm::Short);
    return result;
}

PriorBetDeletionResult DeleteSelectedPriorBets(const EventSettings& event, const RaceState& raceState,
                                               RosterState& roster, const std::vector<PriorBet>& selected,
                                               bool totalWithReceiptsOff)
{
    PriorBetDeletion d;
    try {
        // currentRace and toIndex can throw, so a failure here returns before the deletion is
        // built.
        d.race = event.currentRace();
        d.maxBets = toIndex(event.MaxBets.toNumber());
    } catch (const RuntimeError& e) {
        return failedResult<PriorBetDeletionResult>(e);
    }
    d.bettor = roster.SelectedBettorNumber;
    d.bettorName = roster.SelectedBettorName;
    d.horses = &raceState.HorseTable;
    d.printTotal = receiptsOn(event.PrintReceipts);
    d.totalWithReceiptsOff = totalWithReceiptsOff;
    d.selected = selected;
    PriorBetDeletionResult result = deletePriorBets(event, d);
    // Refused or failed results leave the roster's count and total as the last listing set them.
    if (result.outcome == PriorBetDeletionResult::Outcome::Done) {
        roster.PriorBetCount = static_cast<double>(result.remaining.lines.size());
        roster.PriorBetTotal = result.remaining.total;
    }
    return result;
}

}  // namespace qv
