#include "roster/bettor_import.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/field_value.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/roster_file.h"
#include "common/step_result.h"
#include "platform/busy.h"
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
    ImportTarget(event) = settingsFolderPath(event) + QStringLiteral("\\") + entry;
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

namespace {

// The names taken, for the duplicate test of many names at once: each
// name's letters kept one after the other in one pool (its length first),
// found through a table of slots that holds a part of the name's hash
// beside the place of its letters, so that a look-up reads one slot and,
// nearly always, only the letters of the one name equal to it.
class TakenNames {
public:
    explicit TakenNames(qsizetype expected)
    {
        qsizetype room = 16;
        while (room < 2 * expected) room *= 2;
        slots_.assign(static_cast<size_t>(room), 0);
    }
    bool contains(QStringView name) const { return find(name, hashOf(name)) != nullptr; }
    // Adds a name (one taken already stays as it was).
    void insert(QStringView name)
    {
        const std::uint32_t hash = hashOf(name);
        if (find(name, hash)) return;
        if (2 * (count_ + 1) > static_cast<qsizetype>(slots_.size())) grow();
        place(hash, static_cast<std::uint32_t>(pool_.size()));
        pool_.push_back(static_cast<char16_t>(name.size() & 0xFFFF));
        pool_.push_back(static_cast<char16_t>(name.size() >> 16));
        pool_.insert(pool_.end(), name.utf16(), name.utf16() + name.size());
        ++count_;
    }

private:
    static std::uint32_t hashOf(QStringView name) { return static_cast<std::uint32_t>(qHash(name, 0)); }
    size_t mask() const { return slots_.size() - 1; }
    // Slot: the hash in the high half, the place of the name in the pool + 1
    // in the low half (0 for an empty slot).
    const char16_t* find(QStringView name, std::uint32_t hash) const
    {
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            const std::uint64_t slot = slots_[i];
            if (slot == 0) return nullptr;
            if (static_cast<std::uint32_t>(slot >> 32) != hash) continue;
            const char16_t* at = pool_.data() + (static_cast<std::uint32_t>(slot) - 1);
            const qsizetype length = static_cast<qsizetype>(at[0]) | (static_cast<qsizetype>(at[1]) << 16);
            if (length == name.size() && std::equal(at + 2, at + 2 + length, name.utf16())) return at;
        }
    }
    void place(std::uint32_t hash, std::uint32_t at)
    {
        size_t i = hash & mask();
        while (slots_[i] != 0) i = (i + 1) & mask();
        slots_[i] = (static_cast<std::uint64_t>(hash) << 32) | (static_cast<std::uint64_t>(at) + 1);
    }
    void grow()
    {
        std::vector<std::uint64_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        for (const std::uint64_t slot : old) {
            if (slot != 0) place(static_cast<std::uint32_t>(slot >> 32), static_cast<std::uint32_t>(slot) - 1);
        }
    }

    std::vector<std::uint64_t> slots_;
    std::vector<char16_t> pool_;
    qsizetype count_ = 0;
};

}  // namespace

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
    const auto stop = [](const RuntimeError& e) {
        return failedResult<BettorImport>(e, BettorImport::Outcome::Stopped);
    };
    try {
        const LoadStatus read = readRoster(event, roster, MissingRoster::Create);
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
    TakenNames taken(roster.BettorTable.rows() + selectedItems.size());
    for (const QString& name : rosterComparedNames(roster)) taken.insert(name);
    // The names' letters lie wherever each was made: those of a name a few
    // places on are fetched while this one is looked at.
    constexpr qsizetype Ahead = 8;
    for (qsizetype i = 0, n = selectedItems.size(); i < n; ++i) {
        if (i + Ahead < n) __builtin_prefetch(selectedItems[i + Ahead].constData());
        platform::busyTickEvery(i);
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
            raiseNextBettorPastNumbersInUse(event, roster);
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
        writeRosterPair(event, roster);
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
