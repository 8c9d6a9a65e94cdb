#include "roster/bettor_import.h"

#include <QSet>
#include <cmath>
#include <vector>

#include "common/field_value.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/roster_file.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "roster/roster.h"

namespace qv {

QString& ImportTarget(EventSettings& event)
{
    return event.ImportTarget;
}

void chooseImportDestination(EventSettings& event, const QString& entry)
{
    ImportTarget(event) = settingsFolderPath() + QStringLiteral("\\") + entry;
}

QStringList importItems(const QString& text)
{
    QStringList items;
    ImportItemReader in(text, ImportItemReader::Separators::CommaOrTab);
    while (std::optional<FieldValue> item = in.item()) {
        try {
            items.append(item->toText());
        } catch (const RuntimeError& e) {
            if (e.number() != err::Overflow) throw;
            // A bare number too large to hold ("1e999") has no text of its
            // own: it is listed as written, for the add to refuse, and the
            // items after it are listed as usual.
            items.append(in.itemText());
        }
    }
    return items;
}

bool isTooLargeNumberItem(const QString& item)
{
    // A number begins, after blanks, with a sign, a point or a digit: any
    // other item (every name) is no number, and needs no conversion.
    for (const QChar c : item) {
        if (c == u' ' || c == u'\t') continue;
        if (!(c == u'+' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9'))) return false;
        break;
    }
    double value = 0;
    return parseNumberText(item, &value) && !std::isfinite(value);
}

QStringList listImportFile(const QString& drivePath)
{
    return underContext(importmsg::FileInput, [&] {
        QStringList items = importItems(readImportFile(drivePath));
        // The first item is dropped: it is usually the title of the first column.
        if (!items.isEmpty()) items.removeFirst();
        return items;
    });
}

BettorImport ImportBettorNames(const EventSettings& event, RosterState& roster, const QStringList& selectedItems)
{
    BettorImport result;
    if (!event.ImportTarget.endsWith(QStringLiteral("tors"))) {
        result.outcome = BettorImport::Outcome::NoDestination;
        return result;
    }
    const auto stop = [&](const RuntimeError& e) {
        result.outcome = BettorImport::Outcome::Stopped;
        result.failure = e;
        return result;
    };
    try {
        const LoadStatus read = readRoster(roster, MissingRoster::Create);
        if (read.isFailed()) return stop(read.failure());
    } catch (const RuntimeError& e) {
        return stop(e);
    }

    // Each name's log line is made as the name is walked, while it is at
    // hand; it is handed back only once the add has gone as far as the save.
    QStringList log;
    log.reserve(selectedItems.size() + 1);
    std::vector<qsizetype> addedLines;  // where each new name's line is
    QStringList newNames;
    // Names added earlier in the same walk count as taken.
    QSet<QString> taken = rosterNameSet(roster);
    // The names' letters lie wherever each was made: those of a name a few
    // places on are fetched while this one is looked at.
    constexpr qsizetype Ahead = 8;
    for (qsizetype i = 0, n = selectedItems.size(); i < n; ++i) {
        if (i + Ahead < n) __builtin_prefetch(selectedItems[i + Ahead].constData());
        const QString& item = selectedItems[i];
        if (item.isEmpty()) continue;
        if (isTooLargeNumberItem(item)) {
            log.append(importmsg::NotAdded + item + importmsg::TooLargeNumber);
            continue;
        }
        const QString name = upperBettorName(item);
        if (bettorNameProblem(name)) {
            log.append(importmsg::NotAdded + name);
        } else if (taken.contains(name)) {
            log.append(importmsg::Duplicate + name);
        } else {
            taken.insert(name);
            newNames.append(name);
            addedLines.push_back(log.size());
            log.append(importmsg::Added + name);
        }
    }
    // All or nothing: a roster that cannot take every new name takes none.
    // With no new name there is no number to find and nothing to make room
    // for: the files are rewritten and the duplicates logged as always.
    if (!newNames.isEmpty()) {
        try {
            raiseNextBettorPastNumbersInUse(roster);
        } catch (const RuntimeError& e) {
            return stop(e);
        }
        if (!rosterHasRoomFor(roster, static_cast<int>(newNames.size()))) {
            result.outcome = BettorImport::Outcome::Full;
            return result;
        }
    }
    for (const QString& name : newNames) placeBettor(roster, name);

    // The pair is rewritten as one unit: a failure leaves neither file with
    // the new names, unless the backup failed and Bettors could not be put
    // back (PairError LiveChanged): then Bettors alone has them.
    bool liveSaved = true;
    bool backupSaved = true;
    try {
        writeRosterPair(roster);
    } catch (const PairError& e) {
        liveSaved = e.liveChanged();
        backupSaved = false;
        result.pairFailure = e;
    } catch (const RuntimeError& e) {
        liveSaved = false;
        backupSaved = false;
        result.failure = e;
    }

    // A save that kept no name adds none.
    if (!liveSaved) {
        for (size_t i = 0; i < addedLines.size(); ++i) log[addedLines[i]] = importmsg::NotAdded + newNames[i];
    }
    result.log = std::move(log);
    if (!liveSaved) {
        result.log.append(importmsg::NothingSaved);
    } else if (!backupSaved) {
        result.log.append(importmsg::BackupNotSaved);
    }
    return result;
}

}  // namespace qv
