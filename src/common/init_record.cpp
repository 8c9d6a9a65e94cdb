#include "common/init_record.h"

#include "common/file_names.h"
#include "common/record_line.h"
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

LoadStatus readInitRecord(platform::InputFile& file, QString* dataDirectory)
{
    ProgramState& s = state();
    ItemReader reader(file);
    try {
        s.Banner = reader.item();
        const FieldValue dir = reader.item();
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

LoadStatus rereadSettingsFile(StoredRace storedRace)
{
    ProgramState& s = state();
    const FieldValue race = s.CurrentRace;
    LoadStatus read = LoadStatus::complete();
    try {
        platform::InputFile file(settingsFilePath());
        read = readInitRecord(file, nullptr);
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
