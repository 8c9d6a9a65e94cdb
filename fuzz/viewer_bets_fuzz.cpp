// The file viewer's display of a bets file or its backup, arbitrary, with
// a horses file, arbitrary too, and the removal of one record from what it
// showed. After its first byte, which picks the file shown and the row
// removed, the input is the bets file, then "~~" and the horses file (a good
// field of 21 horses when there is no "~~").
#include <cstdint>

#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "maintenance/bets_list.h"

using namespace qv;

namespace {

// Made once: the same bytes serve every input without "~~".
const QByteArray& goodField()
{
    static const QByteArray bytes = [] {
        QByteArray b;
        for (int post = 1; post <= PostCount; ++post) {
            const QByteArray p = QByteArray::number(post);
            b += "\"" + p + "\",0,\"" + p + "\",\"HORSE " + p + "\"\r\n";
        }
        return b;
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    ProgramState& s = state();
    fuzz::sizeTables(100, 6);
    const char* names[] = {"AnyBettor", "SMITH", "JONES", "SMITH AGAIN"};
    const double numbers[] = {1, 2, 3, 2};
    for (int row = 1; row <= 6; ++row) {
        s.BettorTable(row, 1) = row <= 4 ? FieldValue::number(numbers[row - 1]) : FieldValue::text("");
        s.BettorTable(row, 2) = FieldValue::text(row <= 4 ? QString::fromLatin1(names[row - 1]) : "zzz");
    }
    const QByteArray whole = fuzz::bytesOf(data, size);
    const int pick = whole.isEmpty() ? 0 : static_cast<unsigned char>(whole[0]);
    const QByteArray input = whole.mid(1);
    const qsizetype cut = input.indexOf("~~");
    const QByteArray bets = cut < 0 ? input : input.left(cut);
    const QByteArray horses = cut < 0 ? goodField() : input.mid(cut + 2);
    const ViewerFile file = pick % 2 ? ViewerFile::BetsBackup : ViewerFile::Bets;
    fuzz::writeDataFile((file == ViewerFile::Bets ? names::Bets : names::BetsBackup) + raceSuffix(1), bets);
    fuzz::writeDataFile(names::Horses + raceSuffix(1), horses);

    const ViewerList shown = DisplayBetFile(state(), state(), state(), file);
    if (!shown.complete()) {
        fuzz::require(shown.rows.empty(), "a failed display shows the titles only");
        const ViewerRemoval refused = RemoveSelectedBet(state(), state(), state(), shown, 1);
        fuzz::require(refused.outcome == ViewerRemoval::Outcome::Refused, "a failed display removes nothing");
        return 0;
    }
    fuzz::require(shown.rows.size() == shown.bets.size() + 2, "one row per record, an empty row and the totals");
    for (size_t i = 0; i < shown.bets.size(); ++i)
        fuzz::require(shown.rows[i].record == static_cast<int>(i) + 1, "row k shows record k");

    const int record = pick / 2 % (static_cast<int>(shown.bets.size()) + 2);
    const ViewerRemoval removal = RemoveSelectedBet(state(), state(), state(), shown, record);
    fuzz::require(removal.outcome == ViewerRemoval::Outcome::Done, "a complete display's record can be removed");
    fuzz::require(fuzz::readDataFile(names::Bets + raceSuffix(1)) == fuzz::readDataFile(names::BetsBackup + raceSuffix(1)),
                  "both files hold the records kept");
    const size_t expected = shown.bets.size() - (record >= 1 && record <= static_cast<int>(shown.bets.size()) ? 1 : 0);
    fuzz::require(removal.list.bets.size() == expected, "the redisplay shows the records kept");
    return 0;
}
