#pragma once
// The settings file InitDrive & "\Quintavel\Init": one record of 14 items.
//  1 Banner (text)         2 data directory (text)   3 ReceiptFontIndex
//  4 PrintReceipts         5 RoundIndex              6 CurrentRace
//  7-10 reserved numbers   11 reserved (read and discarded)
//  12 MaxBets              13 MaxBettors             14 InitReserved14
namespace qv {


// What a writer puts in items 7 to 11.
enum class InitReserved {
    Constants,  // 0.25, 1, 5, 10, 5: the load, the receipt switches and race buttons
    AsRead,     // InitReserved7 to 10 as last read, then 5: "GO TO MENU", the banner box
    Numbered,   // 1, 2, 3, 4, 5: the data directory screen
};

}  // namespace qv

#include <QByteArray>
#include <QString>

#include "common/load_status.h"
#include "common/state_groups.h"
#include "platform/files.h"

namespace qv {

// The settings record line: item 1 from Banner, item 2 the given data
// directory, items 3 to 6 and 12 to 14 as held (an empty value is written
// empty), items 7 to 11 by the rule.
QByteArray initRecordLine(const EventSettings& event, const QString& dataDirectory, InitReserved rule);

// Reads the 14 items from a file open for input into the settings mirror,
// each assigned as soon as it is read. A failure ends the read and is
// returned, not reported: a short file fails with error 62 and keeps the
// items read before its end. Item 2 goes to *dataDirectory.
LoadStatus readInitRecord(EventSettings& event, platform::InputFile& file, QString* dataDirectory);

// What a read of the settings file does with the current race it holds.
enum class StoredRace { KeepCurrent, Read };

// A screen's read of the settings file: the 14 items into the settings
// mirror, except that the data directory (item 2) is discarded and, with
// KeepCurrent, CurrentRace keeps the value the program holds whatever the
// file says. A file that cannot be opened or is short is returned, not
// reported, with the items read before the failure kept; FileContext is
// left as it is.
LoadStatus rereadSettingsFile(EventSettings& event, StoredRace race = StoredRace::KeepCurrent);

// Replaces the settings file by the settings record in one whole-file
// replace; a failure leaves the old file whole.
void rewriteInitFile(const EventSettings& event, const QString& dataDirectory, InitReserved rule);

}  // namespace qv
