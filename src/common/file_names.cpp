/*
 * Builds the event's file and folder paths by plain concatenation onto the DataPath or InitDrive
 * it is handed, so every data path relies on setDataPath having left DataPath ending in a
 * backslash.
 */
#include "common/file_names.h"

#include "common/share_lock.h"
#include "platform/errors.h"

namespace qv {

QString raceSuffix(int race)
{
    // Only 1..RaceCount pass: raceSuffix(3) gives " Race3", so raceFilePath with base "Bets"
    // yields DataPath + "Bets Race3".
    if (race < 1 || race > RaceCount) throw RuntimeError(err::SubscriptOutOfRange);
    return QStringLiteral(" Race") + QString::number(race);
}

QString withFinalBackslash(const QString& directory)
{
    return directory.endsWith(u'\\') ? directory : directory + u'\\';
}

QString withoutFinalBackslash(const QString& directory)
{
    // Only one backslash is chopped: "D:\" becomes "D:".
    return directory.endsWith(u'\\') ? directory.chopped(1) : directory;
}

void setDataPath(EventSettings& event, const QString& directory)
{
    // An empty directory clears DataPath and removes nothing.
    event.DataPath = directory.isEmpty() ? QString() : withFinalBackslash(directory);
    // Every data folder of the run comes in here.
    if (!directory.isEmpty()) removeLeftoversOnce(directory);
}

QString raceFilePath(const EventSettings& event, const QString& base, int race)
{
    return event.DataPath + base + raceSuffix(race);
}

QString dataFilePath(const EventSettings& event, const QString& name)
{
    return event.DataPath + name;
}

QString settingsFolderPath(const EventSettings& event)
{
    return event.InitDrive + names::SettingsFolder;
}

QString settingsFilePath(const EventSettings& event)
{
    return settingsFolderPath(event) + QStringLiteral("\\") + names::Init;
}

QString printoutsFolderPath(const EventSettings& event)
{
    return settingsFolderPath(event) + QStringLiteral("\\") + names::Printouts;
}

}  // namespace qv
