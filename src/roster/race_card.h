#pragma once
// "DOWNLOAD HORSES FROM LOCAL FILE" on the horses screen: the fields of all
// races from the race card "derbyday.txt" in the data directory.
namespace qv {

// Reads the race card and writes the races' horses files, with its messages.
// The horses screen loads itself again afterwards.
void ImportRaceCard();

}  // namespace qv
