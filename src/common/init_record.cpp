#include "common/init_record.h"

#include "common/file_names.h"
#include "common/record_line.h"
#include "common/slots.h"
#include "common/state.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

QByteArray initRecordLine(const QString& dataDirectory, InitReserved rule)
{
    const ProgramState& s = state();
    std::vector<RecordItem> items;
    items.reserve(14);
    items.push_back(RecordItem::textItem(s.Banner.toText()));
    items.push_back(RecordItem::textItem(dataDirectory));
    items.push_back(RecordItem::value(s.ReceiptFontIndex));
    items.push_back(RecordItem::value(s.PrintReceipts));
    items.push_back(RecordItem::value(s.RoundIndex));
    items.push_back(RecordItem::value(s.CurrentRace));
    switch (rule) {
    case InitReserved::Constants:
        for (double d : {0.25, 1.0, 5.0, 10.0}) items.push_back(RecordItem::numberItem(d));
        break;
    case InitReserved::AsRead:
        for (const FieldValue* v : {&s.InitReserved7, &s.InitReserved8, &s.InitReserved9, &s.InitReserved10})
            items.push_back(RecordItem::value(*v));
        break;
    case InitReserved::Numbered:
        for (double d : {1.0, 2.0, 3.0, 4.0}) items.push_back(RecordItem::numberItem(d));
        break;
    }
    items.push_back(RecordItem::numberItem(5));
    items.push_back(RecordItem::value(s.MaxBets));
    items.push_back(RecordItem::value(s.MaxBettors));
    items.push_back(RecordItem::value(s.InitReserved14));
    return formatRecordLine(items);
}

LoadStatus readInitRecord(int slot, QString* dataDirectory)
{
    ProgramState& s = state();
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

LoadStatus rereadSettingsFile(StoredRace storedRace)
{
    ProgramState& s = state();
    const FieldValue race = s.CurrentRace;
    LoadStatus read = LoadStatus::complete();
    try {
        Files::close(slot::Settings);
        Files::open(slot::Settings, settingsFilePath(), platform::OpenMode::Input);
        const platform::SlotCloser closer(slot::Settings);
        read = readInitRecord(slot::Settings, nullptr);
    } catch (const RuntimeError& e) {
        read = LoadStatus::failed(e);
    }
    if (storedRace == StoredRace::KeepCurrent) s.CurrentRace = race;
    return read;
}

void rewriteInitFile(const QString& dataDirectory, InitReserved rule)
{
    Files::replaceWhole(settingsFilePath(), initRecordLine(dataDirectory, rule));
}

}  // namespace qv
