#pragma once
// The names of the long steps, as the box that shows after a second of work
// names them (platform/busy.h). The screens open the steps; the work they
// call only ticks.
#include <QString>

namespace qv::busystep {

inline const QString WritingExportDisk = QStringLiteral("Writing the export disk...");
inline const QString ImportingHorses = QStringLiteral("Merging the other computer's horses...");
inline const QString MergingBettorsAndBets = QStringLiteral("Merging the other computer's bettors and bets...");
inline const QString CopyingBettorsHorsesToDrive = QStringLiteral("Copying the bettors and horses to the drive...");
inline const QString LoadingBettorsHorsesFromDrive = QStringLiteral("Loading the bettors and horses from the drive...");
inline const QString CopyingBetsToDrive = QStringLiteral("Copying the bets to the drive...");
inline const QString AddingBetsFromDrive = QStringLiteral("Adding the bets from the drive...");
inline const QString ClearingAllBetFiles = QStringLiteral("Clearing all bet files...");
inline const QString ImportingBettorNames = QStringLiteral("Importing bettor names...");

}  // namespace qv::busystep
