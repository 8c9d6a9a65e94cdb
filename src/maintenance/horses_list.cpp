/*
 * Builds the file viewer's grid of the current race's horses file or its backup. DisplayHorsesFile
 * reads the chosen file under its input context, the live one through ReadHorsesFile and the
 * backup through readBackup. Each read stores every record into HorseTable and collects it, and
 * horsesList turns the collected records into rows. A read that fails leaves only the titled empty
 * grid, with the failure in its status.
 */
#include "maintenance/horses_list.h"

#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {

// The backup grid has three titled columns and zero widths after them; the live grid adds the
// horse number as a fourth titled column.
ViewerList emptyGrid(ViewerFile which, int race)
{
    ViewerList l;
    l.file = which;
    l.race = race;
    if (which == ViewerFile::HorsesBackup) {
        l.widths = {1200, 1200, 2000, 0, 0};
        l.titles = {QStringLiteral("Rec Number"), QStringLiteral("Horse Number"), QStringLiteral("Horse Name")};
    } else {
        l.widths = {1200, 1200, 2000, 1200, 0};
        l.titles = {QStringLiteral("Rec Number"), QStringLiteral("Post Number"), QStringLiteral("Horse Name"),
                    QStringLiteral("Horse Number")};
    }
    l.caption = QString();
    return l;
}

// The backup's 21 records into HorseTable, as ReadHorsesFile reads the live
// file.
LoadStatus readBackup(const EventSettings& event, RaceState& raceState, int race, std::vector<HorseRecord>& records)
{
    // Any error, at the open or partway through the records, becomes the returned status;
    // HorseTable keeps the rows stored before it.
    try {
        platform::InputFile file(raceFilePath(event, names::HorsesBackup, race));
        titledWith(file.context(), [&] {
            ItemReader reader(file);
            for (int post = 1; post <= PostCount; ++post) {
                const HorseRecord r = readHorseRecord(reader);
                StoreHorseRow(raceState, post, r);
                records.push_back(r);
            }
        });
    } catch (const RuntimeError& e) {
        return LoadStatus::failed(e);
    }
    return LoadStatus::complete();
}

}  // namespace

ViewerList horsesList(ViewerFile which, int race, const std::vector<HorseRecord>& records)
{
    ViewerList l = emptyGrid(which, race);
    const bool backup = which == ViewerFile::HorsesBackup;
    for (size_t i = 0; i < records.size(); ++i) {
        const HorseRecord& r = records[i];
        // The row label counts from 1, so the third record is labelled "3".
        const QString k = plainNumberText(static_cast<double>(i + 1), Precision::Single);
        if (backup) {
            // Backup records end at the first empty name and live ones at the first empty-slot
            // name; no record after that one is listed.
            if (r.name.toText().isEmpty()) break;
            l.appendRow({k, r.post.toText(), r.name.toText()});
        } else {
            if (isEmptySlotName(r.name)) break;
            l.appendRow({k, r.post.toText(), r.name.toText(), r.number.toText()});
        }
    }
    return l;
}

ViewerList DisplayHorsesFile(const EventSettings& event, RaceState& raceState, ViewerFile which)
{
    const int race = event.currentRace();
    std::vector<HorseRecord> records;
    LoadStatus status = LoadStatus::complete();
    if (which == ViewerFile::HorsesBackup) {
        status = underContext(viewer::HorsesBackupInput, [&] { return readBackup(event, raceState, race, records); });
    } else {
        status = underContext(viewer::HorsesInput, [&] {
            return ReadHorsesFile(event, raceState, race, [&](int, const HorseRecord& r) { records.push_back(r); });
        });
    }
    // A read that did not complete shows no rows, even when some records were collected before the
    // failure.
    ViewerList l = status.isComplete() ? horsesList(which, race, records) : emptyGrid(which, race);
    l.status = status;
    l.banner = event.Banner.toText();
    return l;
}

}  // namespace qv
