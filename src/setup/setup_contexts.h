#pragma once
// The file contexts of the setup screen's load and commands and of
// "GO TO MENU": the titles of their file error reports.
#include <QString>

namespace qv::context {

inline const QString InitDirectorySetup = QStringLiteral("Init directory-Setup");
inline const QString InitOpenSetup = QStringLiteral("Init open-Setup");
inline const QString ClearHorses = QStringLiteral("Clear Horses");

inline const QString BetsDirectorySetup = QStringLiteral("Bets drivedir-Setup");
inline const QString BetsInputSetup = QStringLiteral("Bets input-Setup");
inline const QString BetsBackupOutputSetup = QStringLiteral("Betsbackup output-Setup");
inline const QString MultibetsInputSetup = QStringLiteral("Multibets input-Setup");
inline const QString MultibetsBackupOutputSetup = QStringLiteral("Multibetsbackup output-Setup");
inline const QString HorsesDirectorySetup = QStringLiteral("Horses directory-Setup");
inline const QString HorsesInputSetup = QStringLiteral("Horses input-Setup");
inline const QString HorsesOutputSetup = QStringLiteral("Horses output-Setup");
inline const QString HorsesBackupOutputSetup = QStringLiteral("Horsesbackup output-Setup");
inline const QString BettorsInputSetup = QStringLiteral("Bettors input-Setup");
inline const QString BettorsOutputSetup = QStringLiteral("Bettors output-Setup");
inline const QString BettorsBackupOutputSetup = QStringLiteral("Bettorsbackup output-Setup");

}  // namespace qv::context

namespace qv::context {

// Creating a directory on the data directory screen.
inline const QString DirectoryNew = QStringLiteral("Directory-New");

}  // namespace qv::context
