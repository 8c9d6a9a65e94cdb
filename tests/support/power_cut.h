#pragma once
// Power cuts in the middle of a step. The step runs once with every file
// call on the test's drives recorded (FileFaultPlan::recordCalls); then, for
// every prefix of those calls, the drives are put as a power cut right after
// that prefix would leave them, in three models of what reached the disk,
// and the loads of the next start run on them:
//   CallsDone        every call of the prefix happened;
//   UnsyncedData     as CallsDone, but what a file was given since its last
//                    fsync is lost (a file never synced is empty);
//   UnsyncedNames    as UnsyncedData, and every name made, removed or
//                    renamed since its folder's last fsync is undone.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/testing/file_faults.h"

namespace qv::test {

enum class CutModel { CallsDone, UnsyncedData, UnsyncedNames };
QString cutModelName(CutModel model);

// Every file below a host folder (host path to bytes).
using FolderFiles = QMap<QString, QByteArray>;
FolderFiles filesBelow(const QString& hostFolder);
// Puts exactly these files below the folder: every other file is deleted.
void putFilesBelow(const QString& hostFolder, const FolderFiles& files);

// The files a power cut after the first `prefix` calls would leave, from
// the files before the first call.
FolderFiles filesAfterCut(const FolderFiles& before, const std::vector<platform::RecordedCall>& calls, int prefix,
                          CutModel model);

// What the next start finds: the records (whole lines) of the files that
// hold a kind of record and its twin, and the loads that failed ("Bets
// Race3: error 62").
struct NextStart {
    QStringList records;
    QStringList failedLoads;
};

// The next start on race `race` of the program state's event: the race's
// bets load, its exotic bets read, the roster read and its horses file's
// read, each on a fresh state (a missing exotic bets or horses file is no
// failure: a race without them has none); the records are the whole lines of the race's bets, exotic bets and
// roster files and of their backups.
NextStart nextStartOfRace(int race);

struct PowerCutStep {
    // The step; whatever it reports has been reported when it returns.
    std::function<void()> run;
    // The next start's loads, on the drives as they are.
    std::function<NextStart()> load;
    // Records there before the step that it leaves alone: found after every cut.
    QStringList kept;
    // Records the step reports saved: found after a cut once it has returned.
    QStringList saved;
    // Records the step reports removed or cleared: not back once it has returned.
    QStringList removed;
    // Changes the recorded calls before the replay (a call left out, to show
    // that the check catches it).
    std::function<void(std::vector<platform::RecordedCall>&)> editCalls;
};

// Runs the step over the drives (Drives::root()) and replays every cut.
// Returns one line for each fault found ("after 7 of 12 calls, unsynced
// names lost: 2,1,1,5 is back"), empty when none. The drives are left as the
// complete step left them.
QStringList powerCutFaults(const PowerCutStep& step);

// The lines as a file holds them, each ended by CR LF.
QByteArray linesOf(const QStringList& lines);

}  // namespace qv::test
