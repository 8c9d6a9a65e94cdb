#include "common/init_record.h"

#include "common/file_names.h"
#include "common/record_line.h"
#include "common/slots.h"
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
    items.push_back(RecordItem::numberItem(5));
    items.push_back(RecordItem::value(event.MaxBets));
    items.push_back(RecordItem::value(event.MaxBettors));
    items.push_back(RecordItem::value(event.InitReserved14));
    return formatRecordLine(items);
}

LoadStatus readInitRecord(EventSettings& event, int slot, QString* dataDirectory)
{
    EventSettings& s = event;
    try {
        s.Banner = readItem(slot);
        const FieldValue dir = readItem(slot);
        if (dataDirectory) *dataDirectory = dir.toText();
        s.ReceiptFontIndex = readItem(slot);
        s.PrintReceipts = readItem(slot);
        s.RoundIndex = readItem(slot);
        s.CurrentRace = readItem(slot);
        s.InitReserved7 = readItem(slot);
        s.InitReserved8 = readItem(slot);
        s.InitReserved9 = readItem(slot);
        s.InitReserved10 = readItem(slot);
        (void)readItem(slot);  // item 11: reserved, discarded
        s.MaxBets = readItem(slot);
        s.MaxBettors = readItem(slot);
        s.InitReserved14 = readItem(slot);
    } catch (const RuntimeError& e) {
        return LoadStatus::failed(e);
    }
    return LoadStatus::complete();
}

LoadStatus rereadSettingsFile(EventSettings& event, StoredRace storedRace)
{
    const FieldValue race = event.CurrentRace;
    LoadStatus read = LoadStatus::complete();
    try {
        Files::close(slot::Settings);
        Files::open(slot::Settings, settingsFilePath(), platform::OpenMode::Input);
        const platform::SlotCloser closer(slot::Settings);
        read = readInitRecord(event, slot::Settings, nullptr);
    } catch (const RuntimeError& e) {
        read = LoadStatus::failed(e);
    }
    if (storedRace == StoredRace::KeepCurrent) event.CurrentRace = race;
    return read;
}

void rewriteInitFile(const EventSettings& event, const QString& dataDirectory, InitReserved rule)
{
    Files::replaceWhole(settingsFilePath(), initRecordLine(event, dataDirectory, rule));
}

}  // namespace qv
