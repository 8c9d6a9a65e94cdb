#pragma once
// A bettor's prior exotic bets: the records of the current race's exotic
// bets file that carry the picked bettor's number, one list line each, with
// the record number and the record itself so that a later refund can check
// that the file still holds what the line stands for.
#include <QString>
#include <vector>

#include "common/load_status.h"
#include "common/state_groups.h"
#include "exotics/multibets_file.h"

namespace qv {

namespace exotic {
// The title of a failure while the prior exotic bets are read.
inline const QString MultibetsInput = QStringLiteral("Multibets input");
}  // namespace exotic

// The two forms of a prior exotic bets line. Both: the type left-aligned in
// two characters ("!@@"), a blank, the amount through "$#,#00.00", then the
// posts joined by commas, the third only when it is not 0.
//  Made:   each post preceded by one blank ("EX $02.00 3, 5"), the lines
//          "MAKE THE BET" adds;
//  Listed: each post in blank-signed form after one more blank
//          ("EX $02.00  3, 5"), the lines of a pick.
enum class ExoticLineForm { Made, Listed };
QString priorExoticLine(const MultibetRecord& r, ExoticLineForm form);

// One listed prior exotic bet: its line, the race it was listed in, its
// 1-based record number among all records of that race's live file, and the
// record.
struct PriorExoticBet {
    QString text;
    int race = 0;
    int recordNumber = 0;
    MultibetRecord record;
};

// The bettor's prior exotic bets of one race, in file order.
struct PriorExoticList {
    std::vector<PriorExoticBet> lines;
    double total = 0;   // sum of the listed amounts
    int nextBet = 1;    // records in the file + 1
    // A failure keeps the lines read before it; the read is then not the
    // whole file and nextBet counts only what was read.
    LoadStatus status = LoadStatus::complete();
};

// Reads the race's live exotic bets file and lists every record whose
// bettor number equals `bettor` (numeric comparison) in the Listed form. A
// missing live file is created empty (its backup is not) and lists nothing.
PriorExoticList readPriorExoticBets(const EventSettings& event, int race, double bettor);

// The same for SelectedBettorNumber in CurrentRace; PriorBetCount,
// PriorBetTotal and NextBet follow what was listed (also after a failure).
// AmountTotal and PreviewTotal are the caller's business.
PriorExoticList ListPriorExoticBetsOfSelectedBettor(const EventSettings& event, RaceState& raceState,
                                                    RosterState& roster);

}  // namespace qv
