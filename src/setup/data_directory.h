#pragma once
// The plain steps of the data directory screen: which names and paths it
// accepts, where it opens when the data directory is gone, and how it stores
// a chosen directory in the settings file.
#include <QString>
#include <optional>

#include "common/state_groups.h"

namespace qv {

// Whether an answer to "Enter new directory name" names one directory
// inside the current one: not empty, not "." or "..", and without "\", "/",
// ":", a double quote or a control character. Anything else is refused as
// the failed creation it would be.
bool isSingleDirectoryName(const QString& name);

// The directory inside a parent: joined with a backslash unless the parent
// (a drive's root) already ends with one.
QString childDirectory(const QString& parent, const QString& name);

// Why a directory picked in the lists cannot be the data directory: the
// message "GO TO MENU" gives for such a path box (a double quote, a line
// break, a character the settings file cannot hold), and the same message
// for any other control character. Nothing when it can be stored.
std::optional<QString> unstorableDirectoryProblem(const QString& path);

// The directory itself when it exists, else its nearest existing parent,
// down to the drive's root; "" when not even the root can be read.
QString nearestExistingDirectory(const QString& directory);

// Makes a new directory `name` inside `parent` and returns it. A name that
// is not one directory's fails as error 75; every failure is titled
// "Directory-New", which FileContext then holds.
QString makeNewDirectory(const QString& parent, const QString& name);

// Stores the path box's directory as the data directory: the settings file
// is read back into the settings (all but the data directory) and rewritten
// with item 2 the directory without its final backslash and items 7 to 11
// numbered 1 to 5. A failure of either throws qv::RuntimeError titled with
// the context it was met in; the file keeps what it held.
void storeDataDirectory(EventSettings& event, const QString& pathBoxText);

}  // namespace qv
