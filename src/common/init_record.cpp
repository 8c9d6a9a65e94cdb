/*
 * Writes and reads the 14-item settings record. initRecordLine lays out the items in record order,
 * with items 7 to 10 chosen by the rule. readInitRecord assigns them in the same order straight
 * into EventSettings, so the two must change together. rereadSettingsFile wraps the read with the
 * file open and the CurrentRace rule, and rewriteInitFile formats the line and replaces the file
 * whole.
 */
#include "common/init_record.h"

#include "common/file_names.h"
#include "common/record_line.h"

#include "platform/files.h"

namespace qv {

using platform::Files;

QByteArray initRecordLine(const EventSettings& event, const QString& dataDirectory, InitReserved rule)
{
    std::vector<RecordItem> items;
    items.reserve(14);
    items.push_back(RecordItem::textItem(event.Banner.toText()));
    items.push_back(RecordItem::textItem(dataDirectory));
    items.push_back(RecordItem::value(event.ReceiptFontIndex));
    items.push_back(RecordItem::value(event.PrintReceipts));
    items.push_back(RecordItem::value(event.RoundIndex));
    items.push_back(RecordItem::value(event.CurrentRace));
    switch (rule) {
    case InitReserved::Constants:
        for (double d : {0.25, 1.0, 5.0, 10.0}) items.push_back(RecordItem::numberItem(d));
        break;
    case InitReserved::AsRead:
        for (const FieldValue* v :
             {&event.InitReserved7, &event.InitReserved8, &event.InitReserved9, &event.InitReserved10})
            items.push_back(RecordItem::value(*v));
        break;
    case InitReserved::Numbered:
        for (double d : {1.0, 2.0, 3.0, 4.0}) items.push_back(RecordItem::numberItem(d));
        break;
    }
    // Item 11 is written as 5 under every rule; the reader discards it.
    items.push_back(RecordItem::numberItem(5));
    items.push_back(RecordItem::value(event.MaxBets));
    items.push_back(RecordItem::value(event.MaxBettors));
    items.push_back(RecordItem::value(event.InitReserved14));
    return formatRecordLine(items);
}

LoadStatus readInitRecord(EventSettings& event, platform::InputFile& file, QString* dataDirectory)
{
    EventSettings& s = event;
    ItemReader reader(file);
    try {
        s.Banner = reader.item();
        const FieldValue dir = reader.item();
        // Item 2 is read even when no target is given, so that item 3 onward stay in place.
        if (dataDirectory) *dataDirectory = dir.toText();
        s.ReceiptFontIndex = reader.item();
        s.PrintReceipts = reader.item();
        s.RoundIndex = reader.item();
        s.CurrentRace = reader.item();
        s.InitReserved7 = reader.item();
        s.InitReserved8 = reader.item();
        s.InitReserved9 = reader.item();
        s.InitReserved10 = reader.item();
        (void)reader.item();  // item 11: reserved, discarded
        s.MaxBets = reader.item();
        s.MaxBettors = reader.item();
        s.InitReserved14 = reader.item();
    } catch (const RuntimeError& e) {
        return LoadStatus::failed(e);
    }
    return LoadStatus::complete();
}

LoadStatus rereadSettingsFile(EventSettings& event, StoredRace storedRace)
{
    // Saved before the open so that KeepCurrent restores it even after a failed or partial read,
    // which may already have overwritten CurrentRace.
    const FieldValue race = event.CurrentRace;
    LoadStatus read = LoadStatus::complete();
    try {
        platform::InputFile file(settingsFilePath(event));
        // A failure to open the file throws out of the InputFile constructor and is caught below,
        // while a short read comes back already as a status.
        read = readInitRecord(event, file, nullptr);
    } catch (const RuntimeError& e) {
        read = LoadStatus::failed(e);
    }
    if (storedRace == StoredRace::KeepCurrent) event.CurrentRace = race;
    return read;
}

void rewriteInitFile(const EventSettings& event, const QString& dataDirectory, InitReserved rule)
{
    Files::replaceWhole(settingsFilePath(event), initRecordLine(event, dataDirectory, rule));
}

}  // namespace qv
