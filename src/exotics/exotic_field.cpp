/*
 * Reads the race's horses file post by post into an ExoticField and copies each kept post's pool
 * into HorseTable. A RuntimeError ends the read and is stored in the status, and the posts filled
 * before it stay as they are.
 */
#include "exotics/exotic_field.h"

#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/record_line.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

ExoticField readExoticField(const EventSettings& event, RaceState& raceState, int race, ExoticFieldRead mode)
{
    ExoticField field;
    try {
        platform::InputFile file(raceFilePath(event, names::Horses, race));
        titledWith(file.context(), [&] {
            ItemReader reader(file);
            for (int post = 1; post <= PostCount; ++post) {
                const HorseRecord r = readHorseRecord(reader);
                ExoticFieldPost& p = field.posts[post - 1];
                p.read = true;
                QString name = r.name.toText();
                if (isEmptySlotName(r.name)) {
                    // The break comes after read is set but before listed and the pool store. For
                    // example, a "zzz" at post 7 leaves posts 8 to 21 unread.
                    if (mode == ExoticFieldRead::StopAtEmptySlot) break;
                    name.clear();
                }
                p.hasHorse = !name.isEmpty();
                p.listed = true;
                p.post = r.post.toText();
                p.number = r.number.toText();
                p.name = name;
                // The row is the 1-based post number, not the array slot.
                raceState.HorseTable(post, 2) = r.pool;
            }
        });
    } catch (const RuntimeError& e) {
        field.status = LoadStatus::failed(e);
    }
    return field;
}

}  // namespace qv
