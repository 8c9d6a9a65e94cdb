#pragma once
// Every file name of the event, in one place. Per-race files are a base name
// followed by the race suffix (" Race1" .. " Race12"); names are appended to
// the data directory directly, so DataPath ends with a backslash whenever a
// data file is opened. Every path is built on the folders of the event it
// is handed (its DataPath or InitDrive), never on another event's.
#include <QString>

#include "common/state_groups.h"

namespace qv {

namespace names {
inline const QString Bets = QStringLiteral("Bets");
inline const QString BetsBackup = QStringLiteral("Betsbackup");
inline const QString Multibets = QStringLiteral("Multibets");
inline const QString MultibetsBackup = QStringLiteral("Multibetsbackup");
inline const QString Horses = QStringLiteral("Horses");
inline const QString HorsesBackup = QStringLiteral("Horsesbackup");
inline const QString Bettors = QStringLiteral("Bettors");
inline const QString BettorsBackup = QStringLiteral("Bettorsbackup");
inline const QString RaceCard = QStringLiteral("derbyday.txt");
// The counter of the computers betting on a shared folder, in that folder.
inline const QString ShareCounter = QStringLiteral("res");
// The settings folder on the settings drive and the settings file in it.
inline const QString SettingsFolder = QStringLiteral("\\Quintavel");
inline const QString Init = QStringLiteral("Init");
// Folder beside the settings file that takes printouts when no printer is installed.
inline const QString Printouts = QStringLiteral("Printouts");
}  // namespace names

constexpr int RaceCount = 12;

// " Race" followed by the race number, with its leading blank. Error 9 for a
// race outside 1..12.
QString raceSuffix(int race);

// A directory with exactly one final backslash added when it lacks one, so
// that file names can be appended to it.
QString withFinalBackslash(const QString& directory);

// A directory as the settings file stores it (item 2) and the screens show
// it: one final backslash taken off, so a drive's root "D:\" is "D:".
QString withoutFinalBackslash(const QString& directory);

// Makes a directory the event's data directory: its DataPath becomes it with
// its final backslash; an empty text leaves no data directory (every data
// file then fails with error 76). The program assigns DataPath nowhere else.
// The first time in the run that a folder becomes a data directory, the
// program's leftovers in it are removed (removeLeftoversOnce, share_lock.h).
void setDataPath(EventSettings& event, const QString& directory);

// The event's DataPath & base & RaceSuffix(race).
QString raceFilePath(const EventSettings& event, const QString& base, int race);
// The event's DataPath & name, for the files that are not per race.
QString dataFilePath(const EventSettings& event, const QString& name);

// The settings folder and file on the event's settings drive:
// InitDrive & "\Quintavel" and InitDrive & "\Quintavel\Init".
QString settingsFolderPath(const EventSettings& event);
QString settingsFilePath(const EventSettings& event);
// The printouts folder beside the settings file: InitDrive & "\Quintavel\Printouts".
QString printoutsFolderPath(const EventSettings& event);

}  // namespace qv
