#pragma once
// What the main menu's load does beyond showing texts: the pool colours that
// the horses screen, the bet sheet and the race summary read, the clear
// button's caption and the reopening of the bets backup journal.
#include <QString>
#include <cstdint>

namespace qv {

// Background colours of a horse's name by betting pool, as 0xRRGGBB.
namespace colours {
constexpr std::uint32_t Cyan = 0x00FFFF;
constexpr std::uint32_t Green = 0x00FF00;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t Magenta = 0xFF00FF;
constexpr std::uint32_t Red = 0xFF0000;
}  // namespace colours

// Fills PoolColours 0..9: cyan for a horse's own betting interest, then
// green, yellow, magenta and red for pools 4 to 9.
void FillPoolColours();

// RaceSuffix(CurrentRace); error 9 or 13 when CurrentRace is no race.
QString currentRaceSuffix();

// "Clear/Refund " & RaceSuffix(CurrentRace) & " Bets" (two blanks before
// the race, as the suffix starts with one).
QString clearBetsCaption();

// Closes the bets backup journal slot, whichever file it held, and opens the
// current race's "Betsbackup" file in DataPath for appending on it, creating
// the file empty when it is missing. The file stays open. Failures pass to
// the caller (the slot stays closed).
void ReopenBetsBackupJournal();

}  // namespace qv
