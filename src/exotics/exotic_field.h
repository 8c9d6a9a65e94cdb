#pragma once
// The current race's field as the exotic bet screen shows it: which posts
// show their boxes on the post grid, the lines of the horse list and the
// pool number of each post (HorseTable column 2).
#include <QString>
#include <array>

#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

// How a read of the field treats the posts it meets.
enum class ExoticFieldRead {
    // The screen's load: reading stops at the first post named "zzz", which
    // counts as read but is neither listed nor stored; later posts are not
    // read at all.
    StopAtEmptySlot,
    // A race button and the trifecta and pick-three buttons: all 21 posts,
    // a post named "zzz" read as one without a name.
    AllPosts,
};

struct ExoticFieldPost {
    bool read = false;      // the post's record was reached
    bool hasHorse = false;  // its name is neither empty nor "zzz"
    bool listed = false;    // it has a line in the horse list
    QString post;           // the post item as read
    QString number;         // the horse number as read
    QString name;           // "" for a post without a horse ("zzz" included)
};

struct ExoticField {
    std::array<ExoticFieldPost, PostCount> posts;  // [0] = post 1
    // A failure (error 53 for a missing file, 62 for a short one) ends the
    // read; the posts before it keep what was read.
    LoadStatus status = LoadStatus::complete();
};

// Reads the race's horses file (closed again however the read ends) and puts
// the pool number of every post read and kept into HorseTable column 2.
// Nothing else of HorseTable changes.
ExoticField readExoticField(const EventSettings& event, RaceState& raceState, int race, ExoticFieldRead mode);

}  // namespace qv
