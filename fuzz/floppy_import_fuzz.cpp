// The export disk of another computer, arbitrary: the same bytes as its
// roster, the field of race 1 and the bets of race 1, imported with every
// question answered Yes. The import must never crash, and what it appends
// must be whole: the bets file equal to its backup, only bets within their
// ranges, and only bettors of the roster it wrote. The steps for races 2 to
// 12 are left out: the disk holds no file of theirs, so they read nothing of
// the input.
#include <cstdint>
#include <optional>
#include <set>

#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "transfer/floppy_import.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    fuzz::sizeTables(100, 10);
    fuzz::writeDataFile(names::Bettors, QByteArrayLiteral("1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n"));
    const QString disk = fuzz::writeTransferFolder(QStringLiteral("Disk"), fuzz::bytesOf(data, size));

    fuzz::allowingRuntimeErrors([&] {
        ImportBoxes boxes;
        boxes.merge.twoBettorsNamed = [](const QString&) { return true; };
        boxes.merge.tell = [](const QString&) {};
        boxes.tell = [](const QString&) {};
        boxes.racePassedOver = [](const RuntimeError&) {};
        importField(state(), state(), disk, 1, boxes.tell);
        BettorsImport done;
        std::optional<DiskBettors> bettors = importDiskBettors(state(), state(), state(), disk, boxes.merge, done);
        if (bettors) importRaceBets(state(), state(), state(), disk, 1, *bettors, boxes, done);
    });
    fuzz::allowingRuntimeErrors([&] {
        const QByteArray live = fuzz::readDataFile(names::Bets + raceSuffix(1));
        fuzz::require(live == fuzz::readDataFile(names::BetsBackup + raceSuffix(1)), "the bets and their backup differ");
        if (live.isEmpty()) return;
        fuzz::require(fuzz::readDataFile(names::Bettors) == fuzz::readDataFile(names::BettorsBackup),
                      "bets were appended without the roster and its backup written alike");
        std::set<double> numbers;
        for (const BettorRecord& r : readRosterRecords(QStringLiteral("C:\\Quintavel\\") + names::Bettors))
            numbers.insert(r.number.toNumber());
        fuzz::requireRaceOneBetsInRange(10, "a bet out of range was appended");
        for (const BetRecord& r : readBetsFile(state(), 1).records)
            fuzz::require(numbers.count(r.bettor) == 1, "a bet was appended for a bettor not on the roster");
    });
    return 0;
}
