#pragma once
// The bettor-name import: bettor names taken from a text file that an
// address book or a spreadsheet exported (comma- or tab-separated), added to
// the roster files of the data directory with the roster screen's rules.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/file_pair.h"
#include "common/import_text.h"  // decodeImportText, the files' decoding
#include "common/state_groups.h"
#include "platform/errors.h"

namespace qv {

namespace importmsg {
inline const QString MissingFileName = QStringLiteral("Missing file name");
inline const QString NoDestination = QStringLiteral("Must select destination file first");
// File context of listing an import file.
inline const QString FileInput = QStringLiteral("Import file input");
// Log lines of an add, each followed by the name.
inline const QString Added = QStringLiteral("Added         ");
inline const QString Duplicate = QStringLiteral("Duplicate Name ");
inline const QString NotAdded = QStringLiteral("Not added     ");
// Follows the item of a NotAdded line for an item that reads as a number too
// large to hold.
inline const QString TooLargeNumber = QStringLiteral(" - number too large");
// Last log line of an add whose save failed.
inline const QString NothingSaved = QStringLiteral("Bettors file not saved - no name was added");
inline const QString BackupNotSaved =
    QStringLiteral("Bettorsbackup file not saved - the names added are in the Bettors file only");
}  // namespace importmsg

// The destination chosen in the import screen's destination list:
// InitDrive & "\Quintavel\" & the entry. It is kept for the rest of the run
// (reopening the screen does not reset it); "" until one is chosen.
QString& ImportTarget(EventSettings& event);
void chooseImportDestination(EventSettings& event, const QString& entry);

// The items of a decoded import text in file order, read as the data files
// are read (a quoted item is text without its quotes; a bare item that reads
// as a number is given in its number form; blank lines hold no items),
// except that a tab ends an item as a comma does. An item that the end of
// the text cuts off (a quote never closed) is not given: the listing ends
// quietly before it. A bare item that reads as a number too large to hold
// ("1e999") is given as written.
QStringList importItems(const QString& text);

// True for an item that reads as a number too large to hold ("1e999",
// "-1E400"): the add logs it as not added, with TooLargeNumber after it.
bool isTooLargeNumberItem(const QString& item);

// The items of the import file at a drive path (decoded by
// decodeImportText), without the file's first item, read under the file
// context "Import file input": a file that cannot be opened (missing, a
// folder, unreadable) passes its error to the caller with that context.
QStringList listImportFile(const QString& drivePath);

// How an add ended, for the screen to show: a refusal or failure that
// stopped it before anything was written (with nothing logged), or the log
// lines with the failure of a save that did not write both files.
struct BettorImport {
    enum class Outcome {
        NoDestination,  // no destination chosen: importmsg::NoDestination
        Stopped,        // the roster or the bet files could not be read: `failure`
        Full,           // the roster has no room for every new name: rostermsg::Full
        Logged,         // the names were taken (or the save failed): `log`
    };
    Outcome outcome = Outcome::Logged;
    QStringList log;
    // Stopped, or a save that changed nothing. Each carries the context it
    // was met in, the title of its report.
    std::optional<RuntimeError> failure;
    // A save refused for a backup holding more bettors than Bettors, or one
    // that left the names in Bettors alone; its message says which.
    std::optional<PairError> pairFailure;
};

// "Add selected names": adds the selected items (in list order; empty ones
// are passed over) as bettors to the Bettors and Bettorsbackup files of the
// data directory and returns the log lines (an item that reads as a number
// too large to hold is never a name: it is logged as not added, with
// TooLargeNumber after it). Shows nothing. A failure before the save writes
// nothing and logs nothing; a failed save logs what it kept: when the save
// changed nothing (either file failed, or the backup holds more bettors
// than Bettors), every new name as not added and NothingSaved; when Bettors
// kept the names while its backup could not take them, the names as added
// and BackupNotSaved.
BettorImport ImportBettorNames(const EventSettings& event, RosterState& roster, const QStringList& selectedItems);

}  // namespace qv
