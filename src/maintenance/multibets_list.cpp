#include "maintenance/multibets_list.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "common/roster_index.h"

#include "common/banner.h"
#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "common/tables.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {


constexpr int Columns = 6;

ViewerList emptyGrid(int race)
{
    ViewerList l;
    l.file = ViewerFile::Multibets;
    l.race = race;
    l.widths = {700, 700, 2000, 1000, 1000, 1000};
    l.titles = {QStringLiteral("Rec Nbr"), QStringLiteral("Btr Nbr"), QStringLiteral("Bettor"),
                QStringLiteral("Bet Type"), QStringLiteral("Horse Nbrs"), QStringLiteral("Amount Bet")};
    return l;
}

QString signedText(double x)
{
    return signedNumberText(x, Precision::Single);
}

// The sum of the amounts: shown at the single precision of its terms, or
// in full when it has grown past what that can hold.
QString totalText(double total)
{
    try {
        return plainNumberText(total, Precision::Single);
    } catch (const RuntimeError& e) {
        if (e.number() != err::Overflow) throw;
        return plainNumberText(total, Precision::Double);
    }
}

QString horsesText(const MultibetRecord& r)
{
    if (r.first < 1 || r.first > PostCount) return signedText(r.first) + viewer::BadHorseNumber;
    if (r.second < 1 || r.second > PostCount) return signedText(r.second) + viewer::BadHorseNumber;
    if (r.third < 0 || r.third > PostCount) return signedText(r.third) + viewer::BadHorseNumber;
    return signedText(r.first) + u' ' + signedText(r.second) + u' ' + signedText(r.third);
}

QString amountText(double amount)
{
    if (amount < 0.01 || amount > 1000) return signedText(amount) + viewer::BadBetAmount;
    return signedText(amount);
}

// Each cell text of a column made once per distinct value of the records'
// fields (told apart by their bits, so -0 and 0 are never taken for one
// another): the records repeat a few thousand bettors, the combinations and
// the amounts, and the rows then share one text.
template <size_t Fields>
class CellTexts {
public:
    using Key = std::array<uint64_t, Fields>;
    template <class Make>
    const QString& of(const std::array<double, Fields>& values, Make make)
    {
        Key key{};
        std::memcpy(key.data(), values.data(), sizeof key);
        const auto [it, added] = texts_.try_emplace(key);
        if (added) it->second = make();
        return it->second;
    }

private:
    struct Hash {
        size_t operator()(const Key& key) const
        {
            size_t h = 0;
            for (const uint64_t k : key) h = h * 1000003u ^ std::hash<uint64_t>()(k);
            return h;
        }
    };
    std::unordered_map<Key, QString, Hash> texts_;
};

// Lists the race's live file into a grid, as the display and the removal
// both leave it.
ViewerList listRace(const EventSettings& event, RaceState& raceState, RosterState& roster, int race,
                    const QString& openContext, const QString& banner)
{
    sizeRefundTables(event, raceState);
    const int tableRows = raceState.RefundRows.rows();
    for (int row = 1; row <= tableRows; ++row) {
        putInRefundRow(raceState, row, MultibetRecord{0, 0, 0, QString(), EndOfBetsAmount, 0});
    }
    roster.AmountTotal = 0;

    const MultibetsListing read = readMultibetsListing(race, openContext);
    ViewerList l;
    if (!read.opened) {
        // The file could not be opened: no rows at all. A missing file is
        // no bets yet, not something to report.
        l = emptyGrid(race);
        l.quiet = read.status.error() == err::FileNotFound;
    } else {
        l = multibetsList(race, read.records, viewerRoster(roster));
        double total = 0;
        for (const MultibetRecord& r : read.records) total = finiteNumber(total + r.amount);
        roster.AmountTotal = total;
        // More records than the work tables hold are all listed, but the
        // list may not be written back: the tables would lose the rest.
        const int count = static_cast<int>(read.records.size());
        for (int k = 1; k <= count && k <= tableRows; ++k) putInRefundRow(raceState, k, read.records[k - 1]);
        l.wholeRecords = read.wholeRecords && count <= tableRows;
    }
    l.status = read.status;
    l.banner = banner;
    return l;
}

}  // namespace

MultibetsListing readMultibetsListing(int race, const QString& openContext)
{
    MultibetsListing out;
    try {
        // The exotic bets file takes the live bets journal's place.
        closeLiveBetJournal();
        platform::InputFile file(raceFilePath(names::Multibets, race), openContext);
        out.opened = true;
        underContext(viewer::MultibetsRecords, [&] {
            ItemReader reader(file);
            // An item that is not a number, or one too large for the single
            // precision the files are rewritten at, keeps the field's 0; the
            // record is still listed.
            const auto number = [&](double& field) {
                try {
                    const double v = reader.number();
                    static_cast<void>(singleNumber(v));
                    field = v;
                } catch (const RuntimeError& e) {
                    if (e.number() != err::TypeMismatch && e.number() != err::Overflow) throw;
                    out.wholeRecords = false;
                }
            };
            try {
                while (!reader.atEnd()) {
                    MultibetRecord r;
                    number(r.first);
                    number(r.second);
                    number(r.third);
                    r.type = reader.item().toText();
                    number(r.amount);
                    number(r.bettor);
                    out.records.push_back(r);
                }
            } catch (const RuntimeError& e) {
                // A last record cut off by the end of the file ends the list.
                if (e.number() != err::InputPastEndOfFile) throw;
                out.wholeRecords = false;
            }
        });
    } catch (const RuntimeError& e) {
        out.status = LoadStatus::failed(e);
    }
    return out;
}

ViewerList multibetsList(int race, const std::vector<MultibetRecord>& records, const std::vector<BettorRecord>& roster)
{
    ViewerList l = emptyGrid(race);
    l.multibets = records;

    const RosterIndex names(roster);

    l.rows.reserve(records.size() + 2);
    l.rows.push_back(ViewerRow{});
    double total = 0;
    CellTexts<1> bettors, bettorTexts, amounts;
    CellTexts<3> horses;
    for (size_t i = 0; i < records.size(); ++i) {
        const MultibetRecord& r = records[i];
        const int k = static_cast<int>(i) + 1;
        const QString& bettor = bettors.of({r.bettor}, [&] { return signedText(r.bettor); });
        const QString& bettorText = bettorTexts.of({r.bettor}, [&] {
            const BettorRecord* found = r.bettor == 0 ? nullptr : names.find(r.bettor);
            return bettor + (found ? u' ' + found->name.toText() : viewer::BadBettorNumber);
        });
        l.rows.push_back(ViewerRow{{plainNumberText(k + 1, Precision::Single), bettor, bettorText, r.type,
                                    horses.of({r.first, r.second, r.third}, [&] { return horsesText(r); }),
                                    amounts.of({r.amount}, [&] { return amountText(r.amount); })},
                                   k});
        total = finiteNumber(total + r.amount);
    }
    QStringList totals;
    for (int c = 0; c < Columns - 2; ++c) totals << QString();
    totals << viewer::TotalBets << totalText(total);
    l.rows.push_back(ViewerRow{totals, 0});
    return l;
}

ViewerList DisplayMultibetFile(const EventSettings& event, RaceState& raceState, RosterState& roster)
{
    const int race = event.currentRace();
    return listRace(event, raceState, roster, race, viewer::MultibetsOpenDisplay, bannerText(event));
}

ViewerRemoval RemoveSelectedMultibet(const EventSettings& event, RaceState& raceState, RosterState& roster,
                                     const ViewerList& shown, int record)
{
    ViewerRemoval out;
    const int race = event.currentRace();
    // Only a whole list of this race's live file may be written back: a
    // missing file's display (failed) would otherwise empty the backup too.
    if (shown.file != ViewerFile::Multibets || !shown.complete() || shown.race != race) {
        out.outcome = ViewerRemoval::Outcome::Refused;
        out.message = viewer::RemoveMultibetRefused;
        out.list = shown;
        return out;
    }
    std::vector<MultibetRecord> kept = shown.multibets;
    if (record >= 1 && record <= static_cast<int>(kept.size())) kept.erase(kept.begin() + (record - 1));
    try {
        rewriteMultibetsPair(race, kept);
    } catch (const PairError& e) {
        if (e.kind() == PairError::Kind::BackupAhead) {
            out.outcome = ViewerRemoval::Outcome::Refused;
            out.message = e.message();
            out.list = shown;
            return out;
        }
        // The live file holds the removal: it is listed as it is now.
        out.warning = e;
    } catch (const RuntimeError& e) {
        out.outcome = ViewerRemoval::Outcome::Failed;
        out.message = fileErrorText(e);
        out.list = emptyGrid(race);
        out.list.status = LoadStatus::failed(e);
        out.list.banner = event.Banner.toText();
        return out;
    }
    out.outcome = ViewerRemoval::Outcome::Done;
    out.list = listRace(event, raceState, roster, race, viewer::MultibetsOpenRelist, event.Banner.toText());
    return out;
}

}  // namespace qv
