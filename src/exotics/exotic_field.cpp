#include "exotics/exotic_field.h"

#include "common/file_names.h"
#include "common/horses_file.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::OpenMode;
using platform::SlotCloser;

ExoticField readExoticField(RaceState& raceState, int race, ExoticFieldRead mode)
{
    ExoticField field;
    try {
        Files::close(HorsesSlot);
        SlotCloser closer(HorsesSlot);
        Files::open(HorsesSlot, raceFilePath(names::Horses, race), OpenMode::Input);
        for (int post = 1; post <= PostCount; ++post) {
            const HorseRecord r = readHorseRecord(HorsesSlot);
            ExoticFieldPost& p = field.posts[post - 1];
            p.read = true;
            QString name = r.name.toText();
            if (isEmptySlotName(r.name)) {
                if (mode == ExoticFieldRead::StopAtEmptySlot) break;
                name.clear();
            }
            p.hasHorse = !name.isEmpty();
            p.listed = true;
            p.post = r.post.toText();
            p.number = r.number.toText();
            p.name = name;
            raceState.HorseTable(post, 2) = r.pool;
        }
    } catch (const RuntimeError& e) {
        field.status = LoadStatus::failed(e);
    }
    return field;
}

}  // namespace qv
