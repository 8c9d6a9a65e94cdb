// The export disk of another computer, arbitrary: the same bytes as its
// roster, the field of race 1 and the bets of race 1, imported with every
// question answered Yes. The import must never crash, and what it appends
// must be whole: the bets file equal to its backup, only bets within their
// ranges, and only bettors of the roster it wrote.
#include <cstdint>
#include <set>

#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "transfer/floppy_import.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    ProgramState& s = state();
    s.MaxBets = FieldValue::number(100);
    s.MaxBettors = FieldValue::number(10);
    s.sizeCapacityTables();
    const QString disk = QStringLiteral("C:\\Quintavel\\Disk");
    fuzz::allowingRuntimeErrors([&] { platform::Files::makeDirIfMissing(disk); });
    fuzz::writeDataFile(names::Bettors, QByteArrayLiteral("1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n"));
    const QByteArray bytes = fuzz::bytesOf(data, size);
    // Host paths below the data folder: "/" is what the host takes as a separator.
    fuzz::writeDataFile(QStringLiteral("Disk/") + names::Bettors, bytes);
    fuzz::writeDataFile(QStringLiteral("Disk/") + names::Horses + raceSuffix(1), bytes);
    fuzz::writeDataFile(QStringLiteral("Disk/") + names::Bets + raceSuffix(1), bytes);

    fuzz::allowingRuntimeErrors([&] { importFromDisk(disk); });
    fuzz::allowingRuntimeErrors([&] {
        const QByteArray live = fuzz::readDataFile(names::Bets + raceSuffix(1));
        fuzz::require(live == fuzz::readDataFile(names::BetsBackup + raceSuffix(1)), "the bets and their backup differ");
        if (live.isEmpty()) return;
        fuzz::require(fuzz::readDataFile(names::Bettors) == fuzz::readDataFile(names::BettorsBackup),
                      "bets were appended without the roster and its backup written alike");
        std::set<double> numbers;
        for (const BettorRecord& r : readRosterRecordsAt(QStringLiteral("C:\\Quintavel\\") + names::Bettors))
            numbers.insert(r.number.toNumber());
        for (const BetRecord& r : readBetsFile(1).records) {
            fuzz::require(r.bettor >= 1 && r.bettor <= 10 && r.post >= 1 && r.post <= 21 && r.kind >= 1 &&
                              r.kind <= 3 && r.amount >= 0.01f && r.amount <= 1000,
                          "a bet out of range was appended");
            fuzz::require(numbers.count(r.bettor) == 1, "a bet was appended for a bettor not on the roster");
        }
    });
    return 0;
}
