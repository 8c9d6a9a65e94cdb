#pragma once
// The file numbers every part of the program keeps to.
namespace qv::slot {

constexpr int Bets = 1;        // the current race's bets file (the journal), exotic bets on the exotic screens
constexpr int Data = 2;        // horses and roster files, the settings file in "GO TO MENU", created files
constexpr int BetsBackup = 3;  // the current race's bets backup (the journal)
constexpr int Settings = 4;    // the settings file
constexpr int CardHorses = 5;  // horses files written by the race-card import
constexpr int RaceCard = 6;    // the race-card file
constexpr int Reread = 7;      // a file read whole once more (a pair's file for its bytes or record count,
                               // an appended file for what stands) and closed at once

}  // namespace qv::slot
