#pragma once
// The one reader of a bets file's records (BetRecord: bettor, post, kind,
// amount, one record per line). Every place that reads a bets file drives
// it record by record and keeps its own journal handling, limits and
// contexts around it.
#include <QByteArray>
#include <QString>
#include <array>
#include <utility>

#include "common/field_value.h"
#include "common/record_line.h"
#include "common/records.h"

namespace qv {

class BetsFileReader {
public:
    // Opens the bets file at `path` for input with `openContext` as the
    // file context (a missing file is error 53 under it). Failures pass to
    // the caller. The file is closed again when the reader goes, however
    // the read ends, unless the caller takes it first (takeFile). A part
    // record at the end of the file (common/appended_lines.h) is left out:
    // the records end before it.
    BetsFileReader(const QString& path, const QString& openContext);
    BetsFileReader(const BetsFileReader&) = delete;
    BetsFileReader& operator=(const BetsFileReader&) = delete;

    // The file's bytes as they were read in, up to a part record at its end.
    const QByteArray& contents() const { return file_.data(); }
    // Whether a part record at the end was left out.
    bool leftOutPartRecord() const { return partRecord_; }

    // Hands the open file to the caller (the race's load keeps the file a
    // failed read leaves open); the reader is not used afterwards.
    platform::InputFile takeFile() { return std::move(file_); }

    // Whether only blank lines are left: the test made before each record.
    bool atEnd() { return items_.atEnd(); }

    // Reads the next record into `into`, item by item, each converted to a
    // single-precision number (13 for a text that is not a number, 6 for one
    // beyond the range of a float, 62 past the end); the items read before a
    // failure stay in `into`. `afterFirstItem` runs once the bettor number
    // is read, before the other three items (the load checks its row there).
    template <typename AfterFirstItem>
    void next(BetRecord& into, AfterFirstItem&& afterFirstItem)
    {
        into.bettor = numberItem();
        afterFirstItem();
        into.post = numberItem();
        into.kind = numberItem();
        into.amount = numberItem();
    }
    // The same straight into four table cells, for the load: the bettor
    // number is read, then `rowFor()` gives the row (the load checks it
    // there) and each other item is stored as soon as it is read, so a
    // failure leaves the items read before it in the row and the cells
    // after them as they were.
    template <typename RowFor>
    void nextIntoRow(RowFor&& rowFor)
    {
        const float bettor = numberItem();
        float* const row = rowFor();
        row[0] = bettor;
        row[1] = numberItem();
        row[2] = numberItem();
        row[3] = numberItem();
    }
    BetRecord next()
    {
        BetRecord r;
        next(r, [] {});
        return r;
    }

    // Reads the next record's four items as they are written (a text stays
    // a text), for a reader that reports records it cannot take.
    std::array<FieldValue, 4> nextItems();

private:
    [[gnu::always_inline]] float numberItem() { return singleNumber(items_.number()); }

    platform::InputFile file_;
    bool partRecord_ = false;
    ItemReader items_;
};

}  // namespace qv
