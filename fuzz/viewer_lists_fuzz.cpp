// The file viewer's lists over one arbitrary file taken as a race's exotic
// bets file, the roster and a race's horses file and its backup: no list
// throws, each row shows the record it names, and a whole list writes back
// and lists again less the one record removed.
#include <QByteArray>
#include <cstdint>

#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "maintenance/bettors_list.h"
#include "maintenance/horses_list.h"
#include "maintenance/multibets_list.h"

using namespace qv;

namespace {

template <class F>
ViewerList listing(F&& f)
{
    try {
        return f();
    } catch (const RuntimeError&) {
        fuzz::require(false, "a display threw instead of failing in its status");
    }
    return ViewerList();
}

void exoticList()
{
    const ViewerList l = listing([] { return DisplayMultibetFile(state(), state(), state()); });
    if (l.rows.empty()) {
        fuzz::require(l.status.isFailed(), "an exotic list with no rows, not even the total");
        return;
    }
    const size_t n = l.multibets.size();
    fuzz::require(l.rows.size() == n + 2, "not one row per record between the empty row and the total");
    for (size_t k = 1; k <= n; ++k)
        fuzz::require(l.rows[k].record == static_cast<int>(k) && l.rows[k].count == 6,
                      "a row that does not show its record");
    if (!l.complete() || n == 0) return;
    const ViewerRemoval r = RemoveSelectedMultibet(state(), state(), state(), l, 1);
    fuzz::require(r.outcome == ViewerRemoval::Outcome::Done, "a whole list could not be written back");
    fuzz::require(r.list.complete(), "the rewritten file could not be listed whole");
    fuzz::require(r.list.multibets.size() == n - 1, "the removal took out other records than the one");
    fuzz::require(fuzz::readDataFile(names::Multibets + raceSuffix(1)) ==
                      fuzz::readDataFile(names::MultibetsBackup + raceSuffix(1)),
                  "the removal left the two files different");
}

// Whether the roster file and the roster in the state are other than the
// display left them (a removal was written).
bool rosterList(const QByteArray& bytes)
{
    const ViewerList l = listing([] { return DisplayBettorFile(state(), state(), ViewerFile::Bettors); });
    if (l.status.isFailed()) {
        fuzz::require(l.rows.empty(), "a failed roster display shows rows");
        return false;
    }
    const size_t n = l.bettors.size();
    fuzz::require(l.rows.size() <= n, "more rows than records");
    for (size_t i = 0; i < l.rows.size(); ++i)
        fuzz::require(l.rows[i].record == static_cast<int>(i) + 1, "a row that does not show its record");
    if (l.rows.size() < 2 || l.bettors[1].name.toText() == AnyBettorName) return false;
    // The display leaves the file as it was written.
    const QByteArray& before = bytes;
    const ViewerRemoval r = RemoveSelectedBettor(state(), state(), l, 2);
    if (r.outcome == ViewerRemoval::Outcome::Failed) {
        // A bettor number that is not a number, or a number too large for
        // one, cannot be written.
        fuzz::require(r.list.status.error() == err::TypeMismatch || r.list.status.error() == err::Overflow,
                      "a whole roster could not be written back");
        fuzz::require(fuzz::readDataFile(names::Bettors) == before, "a failed removal changed the roster");
        return false;
    }
    fuzz::require(r.outcome == ViewerRemoval::Outcome::Done, "a whole roster could not be written back");
    fuzz::require(r.list.bettors.size() == n - 1, "the removal took out other bettors than the one");
    fuzz::require(r.list.rows.size() == l.rows.size() - 1, "the removal took out other rows than the one");
    fuzz::require(fuzz::readDataFile(names::Bettors) == fuzz::readDataFile(names::BettorsBackup),
                  "the removal left the two roster files different");
    return true;
}

void horsesLists()
{
    for (ViewerFile which : {ViewerFile::Horses, ViewerFile::HorsesBackup}) {
        const ViewerList l = listing([which] { return DisplayHorsesFile(state(), state(), which); });
        fuzz::require(l.rows.size() <= static_cast<size_t>(PostCount), "more rows than posts");
        fuzz::require(l.status.isComplete() || l.rows.empty(), "a failed horses display shows rows");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    fuzz::sizeTables(20, 30);
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeDataFile(names::Multibets + raceSuffix(1), bytes);
    fuzz::writeDataFile(names::Bettors, bytes);
    fuzz::writeDataFile(names::Horses + raceSuffix(1), bytes);
    fuzz::writeDataFile(names::HorsesBackup + raceSuffix(1), bytes);

    // The exotic list names bettors from what the roster display left: shown
    // again from the same bytes when a removal changed them (a display of
    // the same file leaves the same roster).
    if (rosterList(bytes)) {
        fuzz::writeDataFile(names::Bettors, bytes);
        static_cast<void>(listing([] { return DisplayBettorFile(state(), state(), ViewerFile::Bettors); }));
    }
    exoticList();
    horsesLists();
    return 0;
}
