/*
 * Checks names and paths for the data directory screen, makes new directories under one context
 * title, and stores a chosen directory by rereading the settings file and then rewriting it.
 */
#include "setup/data_directory.h"

#include <QRegularExpression>
#include <QStringList>

#include "common/file_names.h"
#include "common/init_record.h"
#include "common/record_line.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "setup/setup_contexts.h"

namespace qv {

using platform::Files;

bool isSingleDirectoryName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (const QChar ch : name) {
        if (ch == u'\\' || ch == u'/' || ch == u':' || ch == u'"' || ch.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString childDirectory(const QString& parent, const QString& name)
{
    // "C:\" with "QV" gives "C:\QV", and "C:\DATA" with "QV" gives "C:\DATA\QV".
    return parent.endsWith(u'\\') ? parent + name : parent + u'\\' + name;
}

std::optional<QString> unstorableDirectoryProblem(const QString& path)
{
    if (std::optional<QString> problem = storableTextProblem(path, names::Init)) return problem;
    for (const QChar ch : path) {
        // Control characters beyond those storableTextProblem refuses get the same record-text
        // message.
        if (ch.category() == QChar::Other_Control) return recordTextProblemMessage();
    }
    return std::nullopt;
}

QString nearestExistingDirectory(const QString& directory)
{
    // Only a path starting with a drive letter and a colon is walked; any other path gives "".
    if (directory.size() < 2 || directory[1] != u':') return QString();
    const QString root = directory.left(2) + u'\\';
    QStringList steps = directory.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (;;) {
        const QString candidate = root + steps.join(u'\\');
        if (Files::dirExists(candidate)) return candidate;
        if (steps.isEmpty()) return QString();
        steps.removeLast();
    }
}

QString makeNewDirectory(const QString& parent, const QString& name)
{
    const QString directory = childDirectory(parent, name);
    underContext(context::DirectoryNew, [&] {
        // The name is checked inside the context, so a refused name is titled like a failed
        // creation.
        if (!isSingleDirectoryName(name)) throw RuntimeError(err::PathFileAccessError);
        Files::makeDir(directory);
    });
    return directory;
}

void storeDataDirectory(EventSettings& event, const QString& pathBoxText)
{
    // Every item the file holds comes back, the current race included.
    const LoadStatus read = rereadSettingsFile(event, StoredRace::Read);
    // A failed reread throws before the rewrite, so the settings file is left untouched.
    if (read.isFailed()) throw read.failure();
    rewriteInitFile(event, withoutFinalBackslash(pathBoxText), InitReserved::Numbered);
}

}  // namespace qv
