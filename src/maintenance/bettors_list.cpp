/*
 * Lists the bettor roster file or its backup in the file viewer and removes one bettor from it.
 * readRosterFileForViewer first blanks BettorTable, then reads the file's number and name pairs,
 * and stores them unless the file holds more records than the table has rows. DisplayBettorFile
 * turns a complete read into grid rows through bettorsList. RemoveSelectedBettor rewrites both
 * roster files without the chosen record, reads the live file back into BettorTable, and renumbers
 * the rows already shown instead of building them again.
 */
#include "maintenance/bettors_list.h"

#include <algorithm>

#include "common/banner.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "common/roster_file.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {

// The three titled columns with no rows. The caption is set to an empty string rather than left
// unset.
ViewerList emptyGrid(ViewerFile which)
{
    ViewerList l;
    l.file = which;
    l.widths = {1200, 1200, 3000};
    l.titles = {QStringLiteral("Rec Number"), QStringLiteral("Bettor Number"), QStringLiteral("Bettor Name")};
    l.caption = QString();
    return l;
}

// An empty text number marks the end of the roster. The rows readRosterFileForViewer blanks have
// exactly this value.
bool isEndOfRoster(const FieldValue& number)
{
    return number.isText() && number.rawText().isEmpty();
}

}  // namespace

ViewerList bettorsList(ViewerFile which, const std::vector<BettorRecord>& records)
{
    ViewerList l = emptyGrid(which);
    // Every record is kept, those after an end marker too, so a removal works on the whole file
    // and not just the listed rows.
    l.bettors = records;
    for (size_t i = 0; i < records.size(); ++i) {
        const BettorRecord& r = records[i];
        // The records after the first end marker get no row.
        if (isEndOfRoster(r.number)) break;
        const int k = static_cast<int>(i) + 1;
        ViewerRow row;
        row.count = 3;
        row.record = k;
        row.cells = {ViewerTexts::label(static_cast<uint32_t>(k)), l.texts.add(r.number.toText()),
                     l.texts.add(r.name.toText())};
        l.rows.push_back(row);
    }
    return l;
}

RosterFileRead readRosterFileForViewer(const EventSettings& event, RosterState& roster, ViewerFile which)
{
    const bool backup = which == ViewerFile::BettorsBackup;
    const QString& context = backup ? viewer::BettorsBackupInput : viewer::BettorsInput;
    Table2<FieldValue>& t = roster.BettorTable;
    // Rows past the records read keep these blanks. Their empty numbers read as the end of the
    // roster.
    for (int row = 1; row <= t.rows(); ++row) {
        t(row, 1) = FieldValue::text(QString());
        t(row, 2) = FieldValue::text(EmptySlotName);
    }
    RosterFileRead read;
    try {
        underContext(context, [&] {
            platform::InputFile file(dataFilePath(event, backup ? names::BettorsBackup : names::Bettors));
            ItemReader reader(file);
            // Each record is two items, a number and then a name. If an item fails partway through
            // a record, that record is not kept.
            while (!reader.atEnd()) {
                BettorRecord r;
                r.number = reader.item();
                r.name = reader.item();
                read.records.push_back(r);
            }
            // A roster larger than the table is refused before any row is filled.
            if (static_cast<int>(read.records.size()) > t.rows()) throw RuntimeError(err::SubscriptOutOfRange);
        });
    } catch (const RuntimeError& e) {
        // The records read before the failure stay in read.records.
        read.status = LoadStatus::failed(e);
    }
    const int filled = std::min(static_cast<int>(read.records.size()), t.rows());
    // A roster that is too large leaves the table blank. Any other failure still stores the
    // records read up to that point.
    if (read.status.error() != err::SubscriptOutOfRange) {
        for (int row = 1; row <= filled; ++row) {
            t(row, 1) = read.records[row - 1].number;
            t(row, 2) = read.records[row - 1].name;
        }
    }
    return read;
}

ViewerList DisplayBettorFile(const EventSettings& event, RosterState& roster, ViewerFile which)
{
    const RosterFileRead read = readRosterFileForViewer(event, roster, which);
    // An incomplete read shows only the title row, with the failure in its status.
    ViewerList l = read.status.isComplete() ? bettorsList(which, read.records) : emptyGrid(which);
    l.status = read.status;
    l.banner = event.Banner.toText();
    return l;
}

ViewerRemoval RemoveSelectedBettor(const EventSettings& event, RosterState& roster, const ViewerList& shown, int record)
{
    // The roster is shared by every race: a display made in another race
    // is still the roster's.
    if ((shown.file != ViewerFile::Bettors && shown.file != ViewerFile::BettorsBackup) || !shown.complete() ||
        record < 1 || record > static_cast<int>(shown.bettors.size()))
        return refusedRemoval(shown, viewer::RemoveBettorRefused);
    // The bettor named AnyBettorName can never be removed.
    if (shown.bettors[record - 1].name.toText() == AnyBettorName)
        return refusedRemoval(shown, viewer::CantDeleteAnyBettor);

    // Record k sits at index k - 1, so removing record 2 of 4 keeps indices 0, 2 and 3.
    std::vector<BettorRecord> kept = shown.bettors;
    kept.erase(kept.begin() + (record - 1));
    ViewerRemoval out;
    out.list = shown;
    try {
        // The backup's own records less one may go over both files.
        writeRosterPair(event, kept,
                        shown.file == ViewerFile::BettorsBackup ? PairWrite::BackupRecords : PairWrite::Records);
    } catch (const PairError& e) {
        // The shown list is returned unchanged and nothing is written.
        if (e.kind() == PairError::Kind::BackupAhead) return refusedRemoval(shown, e.message());
        // Bettors holds the removal: it is listed as it is now.
        out.warning = e;
    } catch (const RuntimeError& e) {
        // The grid stays as shown, and only its status carries the failure.
        out.outcome = ViewerRemoval::Outcome::Failed;
        out.message = fileErrorText(e);
        out.list.status = LoadStatus::failed(e);
        return out;
    }

    // The live file is read back even after a backup display, since both files now hold the kept
    // records.
    const RosterFileRead read = readRosterFileForViewer(event, roster, ViewerFile::Bettors);
    std::vector<ViewerRow> rows;
    rows.reserve(shown.rows.size());
    // The removed row is dropped and later rows shift down by one: removing record 2 of records 1
    // to 4 leaves records 1, 2 and 3, which were 1, 3 and 4.
    for (const ViewerRow& row : shown.rows) {
        if (row.record == record) continue;
        ViewerRow moved = row;
        if (moved.record > record) --moved.record;
        rows.push_back(moved);
    }
    out.list.rows = std::move(rows);
    out.list.bettors = read.records;
    out.list.status = read.status;
    out.list.banner = bannerText(event);
    out.list.caption = QString();
    // Bettors is without the bettor (and its backup too, unless the warning
    // says otherwise) even when the read back failed: the removal is done,
    // and the list's status carries that failure.
    out.outcome = ViewerRemoval::Outcome::Done;
    return out;
}

}  // namespace qv
