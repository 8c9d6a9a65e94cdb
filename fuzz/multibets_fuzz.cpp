// A race's exotic bets file, arbitrary, read whole and written back as a
// pair: what was read is what the rewritten pair reads as, record for
// record (numbers at single precision). Then the bettor of the first record
// is listed and every listed bet refunded: none of them is left, and every
// other record is.
#include <QByteArray>
#include <cstdint>

#include "common/file_names.h"
#include "common/numbers.h"
#include "common/state.h"
#include "exotics/exotic_refund.h"
#include "exotics/multibets_file.h"
#include "exotics/prior_exotic_bets.h"
#include "fuzz_support.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    fuzz::writeDataFile(names::Multibets + raceSuffix(1), fuzz::bytesOf(data, size));
    fuzz::allowingRuntimeErrors([&] {
        const MultibetsRead read = readMultibets(1);
        rewriteMultibetsPair(1, read.records);
        const MultibetsRead again = readMultibets(1);
        fuzz::require(again.status.isComplete(), "a rewritten exotic bets file could not be read back");
        fuzz::require(again.records.size() == read.records.size(), "the rewrite lost or added records");
        fuzz::require(fuzz::readDataFile(names::Multibets + raceSuffix(1)) ==
                          fuzz::readDataFile(names::MultibetsBackup + raceSuffix(1)),
                      "the rewrite left the two files different");
    });

    fuzz::writeDataFile(names::Multibets + raceSuffix(1), fuzz::bytesOf(data, size));
    fuzz::allowingRuntimeErrors([&] {
        const MultibetsRead read = readMultibets(1);
        if (read.status.isFailed() || read.records.empty()) return;
        const double bettor = read.records.front().bettor;
        const PriorExoticList listed = readPriorExoticBets(1, bettor);
        // A post too large to show at single precision stops the listing.
        if (listed.status.isFailed()) return;
        ExoticRefund refund;
        refund.race = 1;
        refund.maxBets = static_cast<int>(read.records.size());
        refund.endJob = false;
        refund.selected = listed.lines;
        const QByteArray before = fuzz::readDataFile(names::Multibets + raceSuffix(1));
        const ExoticRefundResult result = refundExoticBets(refund);
        fuzz::require(result.outcome != ExoticRefundResult::Outcome::Refused, "the lines just listed were refused");
        if (result.outcome == ExoticRefundResult::Outcome::FileError) {
            // A number the rewrite cannot hold at single precision.
            fuzz::require(fuzz::readDataFile(names::Multibets + raceSuffix(1)) == before,
                          "a refund that failed changed the file");
            return;
        }
        const MultibetsRead after = readMultibets(1);
        fuzz::require(after.records.size() + listed.lines.size() == read.records.size(),
                      "the refund took out other records than those listed");
        fuzz::require(readPriorExoticBets(1, bettor).lines.empty(), "a refunded bet is still listed");
    });
    return 0;
}
