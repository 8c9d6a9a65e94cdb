/*
 * Runs the thumb-drive, export-disk and older transfer procedures with their messages. The
 * capitalized window entries store the given drive in TransferDrive, ask the role question, and
 * only then call the matching work function. The older procedures instead check mainComputerOption
 * and pass the stored TransferDrive to the same work functions. Each work function checks the
 * drive and runs the step from the transfer modules under a busy indicator. It turns a thrown file
 * error, unwritten files or success into a TransferEnd, which tells the calling screen whether to
 * close, stay up, or treat the transfer as refused.
 */
#include "transfer/screens/transfer_handlers.h"

#include <QStringList>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/state.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "transfer/floppy_export.h"
#include "transfer/floppy_import.h"
#include "transfer/older_transfers.h"
#include "ui/busy_steps.h"
#include "ui/error_report.h"

namespace qv {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// The role question of every thumb-drive window. On Yes both flags take the
// role; on No the refusal is shown and the flags keep their values.
bool confirmRole(TransferRole role)
{
    const bool main = role == TransferRole::Main;
    const MsgAnswer answer =
        platform::msgBox(main ? transfermsg::IsMain : transfermsg::IsSatellite, MsgButtons::YesNo);
    // Only Yes takes the role; No shows the refusal box, and the callers end the transfer as
    // Refused.
    if (answer != MsgAnswer::Yes) {
        platform::msgBox(main ? transfermsg::OnlyMain : transfermsg::OnlySatellite);
        return false;
    }
    takeTransferRole(state(), role);
    return true;
}

// A file error leaves the screen up, so the same button can be pressed again.
TransferEnd reported(const RuntimeError& e)
{
    FileErrorReport(e);
    return TransferEnd::StaysUp;
}

TransferEnd refused(const QString& message)
{
    platform::msgBox(message);
    return TransferEnd::Refused;
}

// "Not everything was written - these files were not:" and the files.
void reportNotWritten(const QStringList& notWritten, const QString& title)
{
    platform::msgBox(transfermsg::NotAllWritten + u'\n' + notWritten.join(u'\n'), MsgButtons::OK, title);
}

// The end of a transfer that ran through: the closing message, or the files
// it could not write instead of it (the screen then stays up for another try).
TransferEnd finish(const QStringList& notWritten, const QString& closing, const QString& title)
{
    // Two unwritten files give one box with the heading and the two names on their own lines, and
    // the result is StaysUp rather than Finished.
    if (!notWritten.isEmpty()) {
        reportNotWritten(notWritten, title);
        return TransferEnd::StaysUp;
    }
    platform::msgBox(closing, MsgButtons::OK, title);
    return TransferEnd::Finished;
}

// The heading and the lines in one OK box; nothing when there are no lines.
void reportBadBets(const QString& heading, const QStringList& lines, const QString& title)
{
    if (lines.isEmpty()) return;
    platform::msgBox(heading + u'\n' + lines.join(u'\n'), MsgButtons::OK, title);
}

// A message with the program's title, shown as the steps meet it.
void tell(const QString& text)
{
    platform::msgBox(text);
}

}  // namespace

// An empty string stands for no drive picked; callers turn false into StaysUp.
bool driveChosen(const QString& drive)
{
    if (!drive.isEmpty()) return true;
    platform::msgBox(transfermsg::NoDrive);
    return false;
}

// ------------------------------------------------------- thumb-drive windows

TransferEnd SaveBettorsHorsesToDrive(const QString& drive)
{
    // The drive is stored before the role question, so a refusal still leaves this drive for the
    // older procedures.
    state().TransferDrive = drive;
    if (!confirmRole(TransferRole::Main)) return TransferEnd::Refused;
    platform::msgBox(transfermsg::NoMultibets);
    return saveBettorsHorsesWork(drive);
}

TransferEnd saveBettorsHorsesWork(const QString& drive)
{
    // The drive check sits in the work function, so the older procedures, which reach it with
    // TransferDrive, also get the no-drive box.
    if (!driveChosen(drive)) return TransferEnd::StaysUp;
    QStringList notWritten;
    try {
        // The busy indicator lives only inside the try block. It is destroyed before the catch
        // handler or the closing messages run, so no box appears under it.
        const platform::BusyWork busy(busystep::CopyingBettorsHorsesToDrive);
        putRosterAndFieldsOnDrive(state(), state(), state(), drive, notWritten, FieldsInputContext::EachRace);
    } catch (const RuntimeError& e) {
        return reported(e);
    }
    return finish(notWritten, transfermsg::SavedBettorsHorses, transfermsg::ExportTitle);
}

TransferEnd LoadBettorsHorsesFromDrive(const QString& drive)
{
    state().TransferDrive = drive;
    if (!confirmRole(TransferRole::Satellite)) return TransferEnd::Refused;
    platform::msgBox(transfermsg::NoMultibets);
    return loadBettorsHorsesWork(drive);
}

TransferEnd loadBettorsHorsesWork(const QString& drive)
{
    if (!driveChosen(drive)) return TransferEnd::StaysUp;
    QStringList notWritten;
    try {
        const platform::BusyWork busy(busystep::LoadingBettorsHorsesFromDrive);
        // If the step throws, notWritten stays empty and only the error report is shown.
        notWritten = takeBettorsHorsesFromDrive(state(), state(), state(), drive);
    } catch (const RuntimeError& e) {
        return reported(e);
    }
    return finish(notWritten, transfermsg::LoadedBettorsHorses, transfermsg::ExportTitle);
}

TransferEnd SaveBetsToDrive(const QString& drive)
{
    state().TransferDrive = drive;
    if (!confirmRole(TransferRole::Satellite)) return TransferEnd::Refused;
    return saveBetsWork(drive);
}

TransferEnd saveBetsWork(const QString& drive)
{
    if (!driveChosen(drive)) return TransferEnd::StaysUp;
    try {
        const platform::BusyWork busy(busystep::CopyingBetsToDrive);
        putBetsOnDrive(state(), drive);
    } catch (const RuntimeError& e) {
        return reported(e);
    }
    // This step reports no unwritten files, so any return without a throw counts as saved.
    platform::msgBox(transfermsg::SavedBets);
    return TransferEnd::Finished;
}

TransferEnd AddBetsFromDrive(const QString& drive)
{
    state().TransferDrive = drive;
    if (!confirmRole(TransferRole::Main)) return TransferEnd::Refused;
    return addBetsWork(drive);
}

TransferEnd addBetsWork(const QString& drive, const QString& closing, const QString& title)
{
    // This runs before the drive check, so the bet journals are closed even when the call ends
    // StaysUp for want of a drive.
    closeBetJournals();
    if (!driveChosen(drive)) return TransferEnd::StaysUp;
    QStringList badBets;
    try {
        const platform::BusyWork busy(busystep::AddingBetsFromDrive);
        addDriveBets(state(), drive, badBets);
    } catch (const RuntimeError& e) {
        // Bets rejected before the error are still listed, ahead of the error report.
        reportBadBets(transfermsg::BadBets, badBets, title);
        return reported(e);
    }
    reportBadBets(transfermsg::BadBets, badBets, title);
    platform::msgBox(closing, MsgButtons::OK, title);
    return TransferEnd::Finished;
}

// ------------------------------------------------------------ export disk

void ExportToFloppy()
{
    platform::msgBox(transfermsg::NoMultibets);
    platform::msgBox(floppy::InsertDisk, MsgButtons::OK, floppy::Title);
    try {
        const platform::BusyWork busy(busystep::WritingExportDisk);
        // The disk drive is fixed by floppy::Drive rather than taken from TransferDrive. The
        // function returns nothing, so an error ends with its report alone.
        const QStringList notWritten = exportToDisk(state(), state(), state(), floppy::Drive, tell);
        if (notWritten.isEmpty())
            platform::msgBox(floppy::AllWritten, MsgButtons::OK, floppy::Title);
        else
            reportNotWritten(notWritten, floppy::Title);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

void ImportFromFloppy() { importFromDisk(floppy::Drive); }

void importFromDisk(const QString& disk)
{
    platform::msgBox(transfermsg::NoMultibets);
    // Any answer but OK ends the import without another box.
    if (platform::msgBox(importmsg::InsertDisk, MsgButtons::OKCancel, importmsg::InsertTitle) != MsgAnswer::OK)
        return;
    ImportBoxes boxes;
    boxes.merge.twoBettorsNamed = [](const QString& name) {
        return platform::msgBox(importmsg::twoBettorsNamed(name), MsgButtons::YesNo, importmsg::MergeTitle) ==
               MsgAnswer::Yes;
    };
    boxes.merge.tell = [](const QString& text) { platform::msgBox(text, MsgButtons::OK, importmsg::MergeTitle); };
    boxes.tell = tell;
    boxes.racePassedOver = [](const RuntimeError& e) { FileErrorReport(e); };

    BettorsImport done;
    // Captures done by reference, so after a throw it lists the bad and unknown-bettor bets
    // gathered up to that point.
    const auto showLists = [&done] {
        reportBadBets(transfermsg::BadBets, done.bad, importmsg::CompleteTitle);
        reportBadBets(importmsg::UnknownBettorBets, done.unknown, importmsg::CompleteTitle);
    };
    try {
        // The horse import is optional: No skips straight to the bettors question.
        if (platform::msgBox(importmsg::ImportHorses, MsgButtons::YesNo, importmsg::HorsesTitle) == MsgAnswer::Yes) {
            const platform::BusyWork busy(busystep::ImportingHorses);
            importFields(state(), state(), disk, tell);
            platform::msgBox(importmsg::HorsesImported, MsgButtons::OK, importmsg::HorsesTitle);
        }
        // Declining the bettors ends here, after any horse import, with no completion box.
        if (platform::msgBox(importmsg::ImportBettors, MsgButtons::YesNo, importmsg::BettorsTitle) != MsgAnswer::Yes)
            return;
        const platform::BusyWork busy(busystep::MergingBettorsAndBets);
        importBettorsAndBets(state(), state(), state(), state(), disk, boxes, done);
    } catch (const RuntimeError& e) {
        showLists();
        FileErrorReport(e);
        return;
    }
    // A stop message comes first, then the lists; the completion box shows only when the merge set
    // no stop.
    if (!done.stop.isEmpty()) platform::msgBox(done.stop, MsgButtons::OK, done.stopTitle);
    showLists();
    if (done.stop.isEmpty()) platform::msgBox(importmsg::Complete, MsgButtons::OK, importmsg::CompleteTitle);
}

// ------------------------------------------------------- older procedures

TransferEnd ImportSatelliteBets()
{
    // The older procedures check the stored option instead of asking, and refuse with their own
    // message.
    if (!mainComputerOption(state())) return refused(oldtransfer::MustBeMain);
    return addBetsWork(state().TransferDrive);
}

TransferEnd LoadSatelliteFiles()
{
    if (mainComputerOption(state())) return refused(oldtransfer::MustBeSatellite);
    return loadBettorsHorsesWork(state().TransferDrive);
}

TransferEnd ExportSatelliteBets()
{
    if (mainComputerOption(state())) return refused(oldtransfer::MustBeSatellite);
    return saveBetsWork(state().TransferDrive);
}

TransferEnd ExportMainFiles()
{
    // Shown before the role check, so a refused call still shows this box.
    platform::msgBox(transfermsg::NoMultibets);
    if (!mainComputerOption(state())) return refused(oldtransfer::OnlyMain);
    return saveBettorsHorsesWork(state().TransferDrive);
}

TransferEnd exportMainFilesToDrive()
{
    platform::msgBox(transfermsg::NoMultibets);
    platform::msgBox(oldtransfer::InsertDrive, MsgButtons::OK, transfermsg::ExportTitle);
    // Unlike ExportMainFiles, there is no role check here; the insert prompt comes before the
    // drive check.
    return saveBettorsHorsesWork(state().TransferDrive);
}

TransferEnd exportRaceBetsToDrive()
{
    // Without this check the files would land in the working directory.
    const QString drive = state().TransferDrive;
    if (!driveChosen(drive)) return TransferEnd::StaysUp;
    try {
        const platform::BusyWork busy(busystep::CopyingBetsToDrive);
        exportBetsOfRaces(state(), drive, tell);
    } catch (const RuntimeError& e) {
        return reported(e);
    }
    platform::msgBox(oldtransfer::SavedRaceBets, MsgButtons::OK, transfermsg::ExportTitle);
    return TransferEnd::Finished;
}

TransferEnd importBetsFromDrive()
{
    // The same add as the window's, with the older screen's closing message and title in place of
    // the ones AddBetsFromDrive gets.
    return addBetsWork(state().TransferDrive, oldtransfer::ImportedBets, oldtransfer::ImportBettorsBetsTitle);
}

}  // namespace qv
