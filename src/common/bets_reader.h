#pragma once
// The one reader of a bets file's records (BetRecord: bettor, post, kind,
// amount, one record per line). Every place that reads a bets file drives
// it record by record and keeps its own journal handling, limits and
// contexts around it.
#include <QByteArray>
#include <QString>
#include <array>

#include "common/field_value.h"
#include "common/record_line.h"
#include "common/records.h"

namespace qv {

class BetsFileReader {
public:
    // WhenDone: the bets slot is closed again when the reader goes, however
    // the read ends. ByCaller: the slot is left as the read left it (the
    // race's load hands it to the journals it reopens).
    enum class Closing { WhenDone, ByCaller };

    // Opens the bets file at `path` for input on the bets slot, which must
    // be free, with `openContext` as the file context (a missing file is
    // error 53 under it). Failures pass to the caller.
    BetsFileReader(const QString& path, const QString& openContext, Closing closing = Closing::WhenDone);
    ~BetsFileReader();
    BetsFileReader(const BetsFileReader&) = delete;
    BetsFileReader& operator=(const BetsFileReader&) = delete;

    // The file's bytes as they were read in.
    const QByteArray& contents() const;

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
    float numberItem() { return singleNumber(items_.number()); }

    Closing closing_;
    ItemReader items_;
};

}  // namespace qv
