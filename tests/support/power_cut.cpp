/*
 * Checks that a program step survives a power cut at any point in its file calls. powerCutFaults
 * snapshots every file below the drive root and runs the step while a FileFaultPlan records its
 * calls. For each prefix of those calls and each of three cut models, it rebuilds the disk with
 * filesAfterCut and runs the step's load. It then compares the records found with those the step
 * must keep, save or remove. DiskModel replays the calls over the snapshot, tracking written
 * versus fsynced contents and current versus fsynced folder entries. The real files left by the
 * step are restored at the end.
 */
#include "support/power_cut.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSet>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/race_bets.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "platform/files.h"

namespace qv::test {

using platform::Drives;
using platform::FileFaultPlan;
using platform::FileStep;
using platform::RecordedCall;

QString cutModelName(CutModel model)
{
    switch (model) {
    case CutModel::CallsDone: return QStringLiteral("calls done");
    case CutModel::UnsyncedData: return QStringLiteral("unsynced data lost");
    case CutModel::UnsyncedNames: return QStringLiteral("unsynced data and names lost");
    }
    // Reached only for a value outside the three enumerators.
    return QString();
}

FolderFiles filesBelow(const QString& hostFolder)
{
    FolderFiles files;
    // Hidden and system files are included, and keys are cleaned paths so they compare equal to
    // the paths the model produces.
    QDirIterator it(hostFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        QFile f(path);
        // A file that cannot be opened is left out of the snapshot.
        if (f.open(QIODevice::ReadOnly)) files.insert(path, f.readAll());
    }
    return files;
}

void putFilesBelow(const QString& hostFolder, const FolderFiles& files)
{
    const FolderFiles now = filesBelow(hostFolder);
    // Every current file is removed first, so a file created after the snapshot does not survive;
    // folders are left in place.
    for (auto it = now.begin(); it != now.end(); ++it) QFile::remove(it.key());
    for (auto it = files.begin(); it != files.end(); ++it) {
        // mkpath creates any missing parent folder, so a file can be restored even when its folder
        // is absent.
        QDir().mkpath(QFileInfo(it.key()).path());
        QFile f(it.key());
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(it.value());
    }
}

namespace {

QString folderOf(const QString& path)
{
    // A path with no '/' gives lastIndexOf -1, and left(-1) then returns the whole string.
    return path.left(path.lastIndexOf(u'/'));
}

// Files as contents (what was written, and what the last fsync made
// durable) and names (the folders' entries now, and as their folders' last
// fsync made them durable).
struct DiskModel {
    struct Content {
        QByteArray data;
        QByteArray synced;
    };
    // Contents are never erased, so an index held by a name or descriptor stays valid after
    // renames and deletes.
    std::vector<Content> contents;
    QMap<QString, int> names;
    QMap<QString, int> syncedNames;
    QHash<int, int> fds;  // descriptor to content

    explicit DiskModel(const FolderFiles& before)
    {
        for (auto it = before.begin(); it != before.end(); ++it) {
            // Every snapshot file starts fully durable: data equals synced, and each name is
            // already a synced name.
            names.insert(it.key(), static_cast<int>(contents.size()));
            contents.push_back({it.value(), it.value()});
        }
        syncedNames = names;
    }

    Content* contentOf(int fd)
    {
        const auto it = fds.find(fd);
        // A descriptor with no recorded Open gives nullptr, and the write, cut or sync on it is
        // ignored.
        return it == fds.end() ? nullptr : &contents[static_cast<size_t>(*it)];
    }

    void apply(const RecordedCall& call)
    {
        switch (call.step) {
        case FileStep::Open: {
            auto name = names.find(call.path);
            // An unknown path gets a new content whose synced copy is empty, so a cut before its
            // first Sync loses all of its data.
            if (name == names.end()) {
                name = names.insert(call.path, static_cast<int>(contents.size()));
                contents.push_back({});
            } else if (call.empties) {
                contents[static_cast<size_t>(*name)].data.clear();
            }
            // QHash::insert replaces any earlier mapping, so a reused descriptor number points at
            // the newly opened content.
            fds.insert(call.fd, *name);
            break;
        }
        case FileStep::Write:
            if (Content* c = contentOf(call.fd)) {
                // A write past the end zero-fills the gap: 3 bytes at offset 10 of a 4-byte file
                // leave bytes 4 to 9 as zeros and make it 13 bytes long.
                const qint64 end = call.offset + call.bytes.size();
                if (c->data.size() < end) c->data.resize(end, '\0');
                c->data.replace(call.offset, call.bytes.size(), call.bytes);
            }
            break;
        case FileStep::CutBack:
            // Truncates to call.offset, or zero-extends when the offset lies past the end.
            if (Content* c = contentOf(call.fd)) c->data.resize(call.offset, '\0');
            break;
        case FileStep::Sync:
            if (Content* c = contentOf(call.fd)) c->synced = c->data;
            break;
        case FileStep::FolderSync: {
            // Replaces the durable entries of exactly that folder with its current ones: names
            // deleted since are dropped and new or renamed ones are added, while other folders
            // keep their durable state.
            for (auto it = syncedNames.begin(); it != syncedNames.end();)
                it = folderOf(it.key()) == call.path ? syncedNames.erase(it) : std::next(it);
            for (auto it = names.begin(); it != names.end(); ++it)
                if (folderOf(it.key()) == call.path) syncedNames.insert(it.key(), it.value());
            break;
        }
        case FileStep::Rename:
            // The content moves to the new name and replaces whatever the target pointed at; the
            // durable names change only at the next FolderSync of that folder.
            if (const auto from = names.find(call.from); from != names.end()) {
                const int content = *from;
                names.erase(from);
                names.insert(call.path, content);
            }
            break;
        case FileStep::Delete:
            // Only the name goes; the content stays reachable through any descriptor still mapped
            // to it.
            names.remove(call.path);
            break;
        case FileStep::Close:
            break;
        }
    }

    FolderFiles files(CutModel model) const
    {
        FolderFiles out;
        // CallsDone gives current names with written data, UnsyncedData gives current names with
        // synced data, and UnsyncedNames gives synced names with synced data.
        const QMap<QString, int>& entries = model == CutModel::UnsyncedNames ? syncedNames : names;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const Content& c = contents[static_cast<size_t>(it.value())];
            out.insert(it.key(), model == CutModel::CallsDone ? c.data : c.synced);
        }
        return out;
    }
};

}  // namespace

FolderFiles filesAfterCut(const FolderFiles& before, const std::vector<RecordedCall>& calls, int prefix,
                          CutModel model)
{
    DiskModel disk(before);
    // Replays only the first prefix calls, clamped to the number recorded; prefix 0 returns the
    // snapshot unchanged.
    for (int i = 0; i < prefix && i < static_cast<int>(calls.size()); ++i) disk.apply(calls[static_cast<size_t>(i)]);
    return disk.files(model);
}

NextStart nextStartOfRace(int race)
{
    NextStart found;
    const ProgramState& s = state();
    // A failed load is listed unless its error equals allowed, which lets a missing optional file
    // pass.
    const auto failed = [&](const QString& what, const LoadStatus& status, int allowed = 0) {
        if (status.isFailed() && status.error() != allowed)
            found.failedLoads << what + QStringLiteral(": error ") + QString::number(status.error());
    };
    {
        // Loads run on a copy, so checking the disk leaves the live program state untouched.
        ProgramState fresh = s;
        failed(QStringLiteral("bets"), LoadRaceBets(fresh, fresh));
        closeBetJournals();
    }
    // A race without exotic bets has no file of them.
    failed(QStringLiteral("exotic bets"), readMultibets(s, race).status, err::FileNotFound);
    {
        ProgramState fresh = s;
        failed(QStringLiteral("roster"), readRoster(fresh, fresh));
        // A race not set up yet has no horses file.
        failed(QStringLiteral("horses"), ReadHorsesFile(fresh, fresh, race), err::FileNotFound);
    }
    QStringList paths;
    for (const QString& base : {names::Bets, names::BetsBackup, names::Multibets, names::MultibetsBackup})
        paths << raceFilePath(s, base, race);
    paths << dataFilePath(s, names::Bettors) << dataFilePath(s, names::BettorsBackup);
    for (const QString& path : paths) {
        QFile f(Drives::hostPath(path));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = f.readAll();
        // Only lines ending in "\r\n" count as records, so a last line cut off before its line end
        // shows up as a lost record.
        for (const QByteArray& line : bytes.split('\n'))
            if (line.endsWith('\r')) found.records << QString::fromLatin1(line.chopped(1));
    }
    return found;
}

QStringList powerCutFaults(const PowerCutStep& step)
{
    // The root is cleaned so that it matches the cleaned keys filesBelow produces.
    const QString root = QDir::cleanPath(Drives::root());
    // Journals are closed before each snapshot and after each load, so no file stays open while
    // files below the root are replaced.
    closeBetJournals();
    const FolderFiles before = filesBelow(root);
    std::vector<RecordedCall> calls;
    {
        FileFaultPlan plan;
        plan.recordCalls();
        step.run();
        // The calls are taken out before the plan is destroyed at the closing brace.
        calls = plan.calls();
    }
    closeBetJournals();
    const FolderFiles after = filesBelow(root);
    if (step.editCalls) step.editCalls(calls);

    QStringList faults;
    // An empty recording is reported, because then only the unchanged snapshot would be checked.
    if (calls.empty()) faults << QStringLiteral("the step made no file call");
    const int total = static_cast<int>(calls.size());
    // prefix runs from 0 to total inclusive: 3 calls give cuts after 0, 1, 2 and 3 calls, each
    // under three models, for 12 loads.
    for (int prefix = 0; prefix <= total; ++prefix) {
        for (CutModel model : {CutModel::CallsDone, CutModel::UnsyncedData, CutModel::UnsyncedNames}) {
            putFilesBelow(root, filesAfterCut(before, calls, prefix, model));
            const NextStart found = step.load();
            closeBetJournals();
            const QString where = QStringLiteral("after %1 of %2 calls, %3: ").arg(prefix).arg(total).arg(cutModelName(model));
            for (const QString& failed : found.failedLoads) faults << where + QStringLiteral("load failed: ") + failed;
            const QSet<QString> records(found.records.begin(), found.records.end());
            for (const QString& r : step.kept)
                if (!records.contains(r)) faults << where + r + QStringLiteral(" is lost");
            // Kept records must survive every cut, while saved and removed records are checked
            // only once all calls are done. That includes the unsynced models, so a step that
            // never fsyncs loses its saved records.
            if (prefix < total) continue;
            for (const QString& r : step.saved)
                if (!records.contains(r)) faults << where + r + QStringLiteral(" is lost");
            for (const QString& r : step.removed)
                if (records.contains(r)) faults << where + r + QStringLiteral(" is back");
        }
    }
    // The files as the step left them are put back, so the test continues from the real outcome.
    putFilesBelow(root, after);
    return faults;
}

QByteArray linesOf(const QStringList& lines)
{
    QByteArray bytes;
    // Each line gets "\r\n", the line end nextStartOfRace requires before it counts a record.
    for (const QString& l : lines) bytes += l.toLatin1() + "\r\n";
    return bytes;
}

}  // namespace qv::test
