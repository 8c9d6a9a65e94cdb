#include "common/file_names.h"

#include "common/share_lock.h"
#include "common/state.h"
#include "platform/errors.h"

namespace qv {

QString raceSuffix(int race)
{
    if (race < 1 || race > RaceCount) throw RuntimeError(err::SubscriptOutOfRange);
    return QStringLiteral(" Race") + QString::number(race);
}

QString withFinalBackslash(const QString& directory)
{
    return directory.endsWith(u'\\') ? directory : directory + u'\\';
}

QString withoutFinalBackslash(const QString& directory)
{
    return directory.endsWith(u'\\') ? directory.chopped(1) : directory;
}

void setDataPath(const QString& directory)
{
    state().DataPath = directory.isEmpty() ? QString() : withFinalBackslash(directory);
    // Every data folder of the run comes in here.
    if (!directory.isEmpty()) removeLeftoversOnce(directory);
}

QString raceFilePath(const QString& base, int race)
{
    return state().DataPath + base + raceSuffix(race);
}

QString dataFilePath(const QString& name)
{
    return state().DataPath + name;
}

QString settingsFolderPath()
{
    return state().InitDrive + names::SettingsFolder;
}

QString settingsFilePath()
{
    return settingsFolderPath() + QStringLiteral("\\") + names::Init;
}

QString printoutsFolderPath()
{
    return settingsFolderPath() + QStringLiteral("\\") + names::Printouts;
}

}  // namespace qv
