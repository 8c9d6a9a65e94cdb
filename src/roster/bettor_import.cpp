#include "roster/bettor_import.h"

#include "common/field_value.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "roster/roster.h"

namespace qv {

using platform::Files;
using platform::MsgButtons;
using platform::OpenMode;

namespace {

// The import reads its file on a slot of its own, apart from the numbers
// the data files use.
constexpr int ImportSlot = 7;

}  // namespace

QString& ImportTarget()
{
    return state().ImportTarget;
}

void chooseImportDestination(const QString& entry)
{
    ImportTarget() = settingsFolderPath() + QStringLiteral("\\") + entry;
}

QStringList importItems(const QString& text)
{
    QStringList items;
    ImportItemReader in(text, ImportItemReader::Separators::CommaOrTab);
    while (std::optional<FieldValue> item = in.item()) items.append(item->toText());
    return items;
}

QStringList listImportFile(const QString& drivePath)
{
    state().FileContext = importmsg::FileInput;
    QStringList items = importItems(readImportFile(ImportSlot, drivePath));
    // The first item is dropped: it is usually the title of the first column.
    if (!items.isEmpty()) items.removeFirst();
    return items;
}

QStringList ImportBettorNames(const QStringList& selectedItems)
{
    if (!ImportTarget().endsWith(QStringLiteral("tors"))) {
        platform::msgBox(importmsg::NoDestination);
        return {};
    }
    try {
        readRoster(MissingRoster::Create);
        raiseNextBettorPastNumbersInUse();
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return {};
    }

    QStringList log;
    QStringList newNames;
    for (const QString& item : selectedItems) {
        if (item.isEmpty()) continue;
        const QString name = upperBettorName(item);
        if (bettorNameProblem(name)) {
            log.append(importmsg::NotAdded + name);
        } else if (findBettorRow(name) != 0 || newNames.contains(name)) {
            log.append(importmsg::Duplicate + name);
        } else {
            newNames.append(name);
            log.append(importmsg::Added + name);
        }
    }
    // All or nothing: a roster that cannot take every new name takes none.
    // With no new name there is nothing to make room for: the files are
    // rewritten and the duplicates logged as always.
    if (!newNames.isEmpty() && !rosterHasRoomFor(static_cast<int>(newNames.size()))) {
        platform::msgBox(rostermsg::Full, MsgButtons::OK, rostermsg::NameErrorTitle);
        return {};
    }
    for (const QString& name : newNames) placeBettor(name);
    try {
        writeRosterPair();
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
    return log;
}

}  // namespace qv
