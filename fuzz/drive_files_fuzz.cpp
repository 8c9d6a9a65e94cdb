// The files of a thumb drive, arbitrary: the same bytes as its roster, the
// field of race 1 and the bets of race 1, loaded as a satellite does and
// added as the main computer does. What reaches the data directory must be
// whole: each file equal to its backup twin, a field of exactly 21 posts,
// and only bets within their ranges. The transfers' steps for races 2 to 12
// are left out: the drive holds no file of theirs, so they read nothing of
// the input.
#include <cstdint>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "transfer/drive_transfers.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    fuzz::sizeTables(100, 10);
    const QString drive = fuzz::writeTransferFolder(QStringLiteral("Drive"), fuzz::bytesOf(data, size));

    fuzz::allowingRuntimeErrors([&] {
        takeTransferRole(state(), TransferRole::Satellite);
        takeBettorsFromDrive(state(), state(), drive);
        QStringList notWritten;
        takeFieldFromDrive(state(), state(), drive, 1, notWritten);
        if (!notWritten.isEmpty()) return;
        fuzz::require(fuzz::readDataFile(names::Bettors) == fuzz::readDataFile(names::BettorsBackup),
                      "the roster and its backup differ");
        const QByteArray field = fuzz::readDataFile(names::Horses + raceSuffix(1));
        fuzz::require(field == fuzz::readDataFile(names::HorsesBackup + raceSuffix(1)),
                      "the field and its backup differ");
        fuzz::require(field.count("\r\n") == 21, "the field is not 21 posts");
    });
    fuzz::allowingRuntimeErrors([&] {
        takeTransferRole(state(), TransferRole::Main);
        closeBetJournals();
        QStringList badBets;
        try {
            addRaceDriveBets(state(), drive, 1, badBets);
        } catch (const RuntimeError&) {
            // A failed addition is checked as it left the files.
        }
        const QByteArray live = fuzz::readDataFile(names::Bets + raceSuffix(1));
        fuzz::require(live == fuzz::readDataFile(names::BetsBackup + raceSuffix(1)), "the bets and their backup differ");
        if (live.isEmpty()) return;
        fuzz::requireRaceOneBetsInRange(10, "a bet out of range was added");
    });
    return 0;
}
