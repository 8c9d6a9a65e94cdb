#pragma once
// "DOWNLOAD HORSES FROM LOCAL FILE" on the horses screen: the fields of all
// races from the race card "derbyday.txt" in the data directory.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/state_groups.h"
#include "platform/errors.h"

namespace qv {

namespace racecard {
// The title of the import's messages.
inline const QString MessageTitle = QStringLiteral("Horses");
inline const QString MissingCardMessage = QStringLiteral(
    "Race card file derbyday.txt not found in the data directory. "
    "Check \"Download Horses\" on our web site for how to get it.");
}  // namespace racecard

// How an import of the race card ended, for the screen to show in this
// order: the messages, each titled racecard::MessageTitle (a card that is
// missing, the invalid posts of each race as far as the import came, or
// the character that refused the whole card), then the failure that ended
// it (titled by the step it was met in), or else the closing message of a
// card read to its end.
struct RaceCardImport {
    QStringList messages;
    std::optional<RuntimeError> failure;
    std::optional<QString> done;
    // Read to its end (or to race 12): the horses screen loads again to show
    // the new field.
    bool completed() const { return done.has_value(); }
};

// Reads the race card of the event's data directory and writes the races'
// horses files there, each replaced whole; shows nothing. A card that cannot
// be read, or that holds a character the horses files cannot store, changes
// no race; a failure while writing race r's field leaves races 1 to r - 1
// with their new fields and the others with their old ones.
RaceCardImport importRaceCard(const EventSettings& event);

}  // namespace qv
