#include "transfer/network_mode.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/file_names.h"
#include "common/init_record.h"
#include "common/record_line.h"
#include "common/share_lock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace qv {

using platform::Drives;
using platform::Files;

namespace {

// What a start may change, put back when it ends early: a start that fails
// must leave the computer working where it worked before, and must not
// leave NetworkPath at a share that the next start would stumble over.
class StartState {
public:
    explicit StartState(EventSettings& event)
        : event_(event), dataPath_(event.DataPath), networkPath_(event.NetworkPath), networkMode_(event.NetworkMode)
    {
    }
    void restore() const
    {
        setDataPath(event_, dataPath_);
        event_.NetworkPath = networkPath_;
        event_.NetworkMode = networkMode_;
    }

private:
    EventSettings& event_;
    QString dataPath_;
    QString networkPath_;
    FieldValue networkMode_;
};

// A folder's counter file opened for reading, or the error number of the
// opening (no file then).
struct OpenedCounter {
    std::optional<platform::InputFile> file;
    int error = 0;
};

OpenedCounter openCounter(const QString& folder)
{
    OpenedCounter opened;
    try {
        opened.file.emplace(folder + names::ShareCounter);
    } catch (const RuntimeError& e) {
        opened.error = e.number();
    }
    return opened;
}

// Reads the opened counter file and closes it.
LoadStatus readOpenCounter(OpenedCounter& opened, ShareCounterRecord* record)
{
    const LoadStatus read = readShareCounter(*opened.file, record);
    opened.file.reset();
    return read;
}

// A rewrite of the counter file that fails is passed over: the count is
// only a note of who joined, and the start or end goes on without it.
void rewriteCounterQuietly(const QString& folder, const ShareCounterRecord& record)
{
    try {
        writeShareCounter(folder, record);
    } catch (const RuntimeError&) {
    }
}

void pointAtShare(EventSettings& event, const QString& path)
{
    event.NetworkPath = path;
    setDataPath(event, path);
}

enum class CountIn { Counted, NotAvailable, InvalidName, Busy, LockFailed };

// Counts this computer in on the share DataPath points at, holding the
// share's lock. The master creates a missing counter file; a satellite
// needs one there, as it proves the name typed is the master's. A lock file
// that cannot be made is LockFailed, its failure in lockFailure.
CountIn countIn(const EventSettings& event, NetworkRole role, const QString& masterName,
                std::optional<RuntimeError>& lockFailure)
{
    const QString folder = event.DataPath;
    std::unique_ptr<ShareLock> lock;
    try {
        lock = std::make_unique<ShareLock>(folder);
    } catch (const RuntimeError& e) {
        if (e.number() == err::BadFileNameOrNumber)
            return role == NetworkRole::Master ? CountIn::NotAvailable : CountIn::InvalidName;
        lockFailure = e;
        return CountIn::LockFailed;
    }
    if (!lock->held()) return CountIn::Busy;

    OpenedCounter opened = openCounter(folder);
    if (role == NetworkRole::Master) {
        if (opened.error == err::BadFileNameOrNumber) return CountIn::NotAvailable;
        if (opened.error == err::FileNotFound) {
            rewriteCounterQuietly(folder, ShareCounterRecord{folder, masterName, 1});
            return CountIn::Counted;
        }
        // Any other failure to open it leaves the count as it is.
        if (opened.error != 0) return CountIn::Counted;
    } else if (opened.error != 0) {
        return CountIn::InvalidName;
    }
    // A count that cannot be read counts as 0; the path and name read are
    // replaced by this computer's.
    ShareCounterRecord read;
    static_cast<void>(readOpenCounter(opened, &read));
    rewriteCounterQuietly(folder, ShareCounterRecord{folder, masterName, read.count + 1});
    return CountIn::Counted;
}

// An early end: what the start changed put back, and its message.
NetworkStartOutcome endedEarly(const StartState& before, const QString& message = {})
{
    before.restore();
    NetworkStartOutcome outcome;
    outcome.stop = message;
    return outcome;
}

// The end of a start after the count: the network mode, or an early end
// with the message of the count, or the failure of the lock in its place.
NetworkStartOutcome afterCountIn(const EventSettings& event, const StartState& before, NetworkRole role,
                                 const QString& name)
{
    NetworkStartOutcome outcome;
    const CountIn counted = countIn(event, role, name, outcome.failure);
    switch (counted) {
    case CountIn::Counted: outcome.started = NetworkStart{role, name}; return outcome;
    case CountIn::NotAvailable: outcome.stop = netmsg::NotAvailable; break;
    case CountIn::InvalidName: outcome.stop = netmsg::InvalidMaster; break;
    case CountIn::Busy: outcome.stop = sharelock::BusyMessage; break;
    case CountIn::LockFailed: break;
    }
    before.restore();
    return outcome;
}

NetworkStartOutcome startMaster(EventSettings& event, const StartState& before, const NetworkStartBoxes& boxes,
                                const std::function<QString()>& computerName)
{
    event.NetworkMode = FieldValue::number(1);
    QString name;
    try {
        name = computerName();
    } catch (const RuntimeError&) {
        // No name at all is as unusable as a name that is not plain.
    }
    if (!Drives::isComputerName(name)) return endedEarly(before, netmsg::InvalidMaster);
    boxes.tell(netmsg::masterNameMessage(name));
    pointAtShare(event, sharePath(name));
    return afterCountIn(event, before, NetworkRole::Master, name);
}

NetworkStartOutcome startSatellite(EventSettings& event, const StartState& before, const NetworkStartBoxes& boxes)
{
    // The share of an earlier start in this run proposes the master's name.
    QString proposed;
    if (!event.NetworkPath.isEmpty()) {
        OpenedCounter opened = openCounter(event.NetworkPath);
        if (opened.error == err::BadFileNameOrNumber) return endedEarly(before, netmsg::NotAvailable);
        if (opened.error == 0) {
            ShareCounterRecord read;
            static_cast<void>(readOpenCounter(opened, &read));
            proposed = read.masterName;
        }
    }
    const QString name = boxes.masterName(proposed);
    if (name.isEmpty()) return endedEarly(before);
    if (!Drives::isComputerName(name)) return endedEarly(before, netmsg::InvalidMaster);
    pointAtShare(event, sharePath(name));
    return afterCountIn(event, before, NetworkRole::Satellite, name);
}

}  // namespace

QString netmsg::masterNameMessage(const QString& name)
{
    return QStringLiteral("Master computer name is ") + name +
           QStringLiteral(" Make a note - you will need to enter this name on satellite computers");
}

QString sharePath(const QString& computer)
{
    return QStringLiteral("\\\\") + computer + u'\\' + platform::ShareFolder + u'\\';
}

QByteArray shareCounterLine(const ShareCounterRecord& record)
{
    return formatRecordLine({RecordItem::textItem(record.dataPath), RecordItem::textItem(record.masterName),
                             RecordItem::numberItem(record.count)});
}

LoadStatus readShareCounter(platform::InputFile& file, ShareCounterRecord* record)
{
    ItemReader reader(file);
    try {
        record->dataPath = reader.item().toText();
        record->masterName = reader.item().toText();
        const double count = reader.number();
        // Only the program writes it, as a whole number of computers; any
        // other number would not be counted up or down as one.
        if (count < 0 || count > MaxShareCount || count != std::floor(count)) throw RuntimeError(err::TypeMismatch);
        record->count = count;
    } catch (const RuntimeError& e) {
        return LoadStatus::failed(e);
    }
    return LoadStatus::complete();
}

void writeShareCounter(const QString& folder, const ShareCounterRecord& record)
{
    Files::replaceWhole(folder + names::ShareCounter, shareCounterLine(record));
}

QString GetCompName()
{
    const QString name = platform::computerName();
    if (name.isEmpty()) throw RuntimeError(err::InvalidProcedureCall);
    return name;
}

QString networkCaption(NetworkRole role)
{
    return role == NetworkRole::Master ? netmsg::MasterCaption : netmsg::SatelliteCaption;
}

NetworkStartOutcome beginNetworkMode(EventSettings& event, const NetworkStartBoxes& boxes,
                                     const std::function<QString()>& computerName)
{
    const StartState before(event);
    event.NetworkMode = FieldValue::number(0);
    const std::optional<NetworkRole> role = boxes.role();
    if (!role) return endedEarly(before);
    return *role == NetworkRole::Master ? startMaster(event, before, boxes, computerName)
                                        : startSatellite(event, before, boxes);
}

NetworkEndOutcome leaveNetworkMode(EventSettings& event)
{
    NetworkEndOutcome outcome;
    {
        const QString folder = event.DataPath;
        std::unique_ptr<ShareLock> lock;
        try {
            lock = std::make_unique<ShareLock>(folder);
        } catch (const RuntimeError&) {
            // A share that is gone has no counter to count this computer out of.
        }
        if (lock && !lock->held()) {
            outcome.busy = true;
            return outcome;
        }
        event.NetworkMode = FieldValue::number(0);
        // Counted out only from a record read whole: a file that cannot be
        // read (or none, after an end without a start) is left as it is.
        ShareCounterRecord read;
        OpenedCounter opened;
        if (lock) opened = openCounter(folder);
        if (lock && opened.error == 0 && readOpenCounter(opened, &read).isComplete())
            rewriteCounterQuietly(folder, ShareCounterRecord{read.dataPath, read.masterName,
                                                             std::max(0.0, read.count - 1)});
    }
    setDataPath(event, settingsFolderPath(event));
    try {
        rewriteInitFile(event, event.DataPath, InitReserved::Constants);
    } catch (const RuntimeError& e) {
        outcome.failure = e;
    }
    return outcome;
}

}  // namespace qv
