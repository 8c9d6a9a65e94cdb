#pragma once
// "DOWNLOAD HORSES FROM LOCAL FILE" on the horses screen: the fields of all
// races from the race card "derbyday.txt" in the data directory.
namespace qv {

// Reads the race card and writes the races' horses files, with its messages.
// The horses screen loads itself again afterwards.
void ImportRaceCard();

// The same import, telling how it ended: true when it read the card to its
// end (or to race 12), so the horses screen loads again to show the new
// field; false after a failure that it reported, when the screen stays.
bool RunRaceCardImport();

}  // namespace qv
