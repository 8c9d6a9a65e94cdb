#include "roster/bettor_import.h"

#include <QStringDecoder>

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

bool isSpace(QChar c) { return c == u' '; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool isSeparator(QChar c) { return c == u',' || c == u'\t'; }
// Line ends, blank lines and a final end-of-file mark between records.
bool isFiller(QChar c) { return isLineEnd(c) || isSpace(c) || c == QChar(0x1A); }

QString bareItem(const QString& text)
{
    double value = 0;
    if (!text.isEmpty() && parseNumberText(text, &value)) return FieldValue::number(value).toText();
    return text;
}

}  // namespace

QString& ImportTarget()
{
    return state().ImportTarget;
}

void chooseImportDestination(const QString& entry)
{
    ImportTarget() = settingsFolderPath() + QStringLiteral("\\") + entry;
}

QString decodeImportText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);  // drops a byte-order mark
    const QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

QStringList importItems(const QString& text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n && isFiller(text[p])) ++p;
    while (p < n) {
        while (p < n && isSpace(text[p])) ++p;
        if (p >= n) break;
        if (text[p] == u'"') {
            const qsizetype start = p + 1;
            qsizetype q = start;
            while (q < n && text[q] != u'"') ++q;
            items.append(text.mid(start, q - start));
            p = q < n ? q + 1 : q;
            // Anything between the closing quote and the separator is dropped.
            while (p < n && !isSeparator(text[p]) && !isLineEnd(text[p])) ++p;
        } else {
            const qsizetype start = p;
            while (p < n && !isSeparator(text[p]) && !isLineEnd(text[p])) ++p;
            qsizetype end = p;
            while (end > start && isSpace(text[end - 1])) --end;
            items.append(bareItem(text.mid(start, end - start)));
        }
        while (p < n && isSpace(text[p])) ++p;
        if (p < n && isSeparator(text[p])) {
            ++p;
            continue;
        }
        while (p < n && isFiller(text[p])) ++p;
    }
    return items;
}

QStringList listImportFile(const QString& drivePath)
{
    state().FileContext = importmsg::FileInput;
    Files::open(ImportSlot, drivePath, OpenMode::Input);
    const QByteArray bytes = Files::input(ImportSlot).data;
    Files::close(ImportSlot);
    QStringList items = importItems(decodeImportText(bytes));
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
        const LoadStatus read = readRoster(MissingRoster::Create);
        if (read.isFailed()) throw read.failure();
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
