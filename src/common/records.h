#pragma once
// Record formats of the data files and the marker values their fields carry.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "common/field_value.h"

namespace qv::platform {
class AppendFile;
}

namespace qv {

class ItemReader;

// Bet kinds of a BetRecord.
namespace BetKind {
constexpr int Win = 1;
constexpr int Place = 2;
constexpr int Show = 3;
}  // namespace BetKind

// Markers, compared exactly.
constexpr int AnyBettorNumber = 1;
inline const QString AnyBettorName = QStringLiteral("AnyBettor");
constexpr int EmptySlotNumber = 0;
constexpr int DeletedBettorNumber = 999;
constexpr int RefundedBetMarker = 9898;
constexpr int EndOfBetsAmount = 9999;
inline const QString EmptySlotName = QStringLiteral("zzz");
inline const QString RemovedBettorName = QStringLiteral("zzzz");

constexpr int PostCount = 21;      // post positions of a race, and records of a horses file
constexpr int PoolTotalsRow = 22;  // the totals row of PoolTable

// One placed win, place or show bet: four numbers.
constexpr int BetRecordItems = 4;
struct BetRecord {
    float bettor = 0;
    float post = 0;
    float kind = 0;
    float amount = 0;
};
// The record line (CR LF included) of a bet: its four numbers at single precision.
QByteArray betRecordLine(const BetRecord& r);
// The same line added at the end of `out`; a record that has no line (a
// value beyond a float, error 6) leaves `out` as it was.
void appendBetRecordLine(QByteArray& out, const BetRecord& r);
// The post a bet record names when it is one of the 21 (rounded as a table
// index is); none for any other value, however large.
std::optional<int> recordPost(float post);
void writeBetRecord(platform::AppendFile& file, const BetRecord& r);

// One post of a race's field. Item kinds depend on the writer.
struct HorseRecord {
    FieldValue post;
    FieldValue pool;
    FieldValue number;
    FieldValue name;
};
enum class HorseWriter {
    Screen,       // the horses screen: four texts
    ScreenClear,  // the horses screen's clear: post as a number, then texts
    Setup,        // setup clear and file creation: post, pool number 0, "", ""
    CardImport,   // race-card import: post text, pool number, texts
    AsHeld,       // transfers between computers: every item of the kind it holds
};
// The record line (CR LF included) of a horse as this writer writes it.
QByteArray horseRecordLine(const HorseRecord& r, HorseWriter writer);
// The setup writer's record of an empty post: post, 0, "", "".
HorseRecord emptyHorseRecord(int post);
// Reads the four items as they come.
HorseRecord readHorseRecord(ItemReader& reader);

// One bettor of the roster: number and name.
struct BettorRecord {
    FieldValue number;
    FieldValue name;
};
QByteArray bettorRecordLine(const BettorRecord& r);
// The same line added at the end of `out`; on a failure `out` is as it was.
void appendBettorRecordLine(QByteArray& out, const BettorRecord& r);
// The same for a roster row's two cells.
void appendBettorRecordLine(QByteArray& out, const FieldValue& number, const FieldValue& name);
// The one record of a new or cleared roster: 1, "AnyBettor".
BettorRecord anyBettorRecord();
BettorRecord readBettorRecord(ItemReader& reader);

// One bettor as the lists, sorts and refunds take it: the number as a
// number, the name as text.
struct BettorEntry {
    double number = 0;
    QString name;

    friend bool operator==(const BettorEntry&, const BettorEntry&) = default;
};
// Roster rows as entries, in row order. A bettor number that is not a
// number is error 13.
std::vector<BettorEntry> bettorEntries(const std::vector<BettorRecord>& rows);

}  // namespace qv
