#pragma once
// What a load of a data or settings file came to: every record read, or the
// failure that stopped it part way. The tables keep what was read before a
// failure, so an action that would work on what a load left checks its
// status first and is refused after a failed one.
#include <QString>
#include <optional>

#include "platform/errors.h"

namespace qv {

class [[nodiscard]] LoadStatus {
public:
    static LoadStatus complete() { return LoadStatus(std::nullopt); }
    static LoadStatus failed(const RuntimeError& failure) { return LoadStatus(failure); }

    bool isComplete() const { return !failure_.has_value(); }
    bool isFailed() const { return failure_.has_value(); }
    // The failure that stopped the load; only for a failed load.
    const RuntimeError& failure() const { return failure_.value(); }
    // Its error number, 0 for a complete load.
    int error() const { return failure_ ? failure_->number() : 0; }

    // What the load found besides its records, complete or not, for the
    // screen to show: a backup twin holding more records than the live file
    // (see file_pair.h). Nothing is refused for it: the records read stand.
    const std::optional<QString>& notice() const { return notice_; }
    LoadStatus withNotice(const QString& notice) const
    {
        LoadStatus s = *this;
        s.notice_ = notice;
        return s;
    }

    // A part record at the end of an appended file (common/appended_lines.h):
    // the load read every whole record before it and left it out of its
    // count, and reports it as a failure titled by the load's read step, for
    // the screen to show. Nothing is refused for it.
    const std::optional<RuntimeError>& partRecord() const { return partRecord_; }
    LoadStatus withPartRecord(const RuntimeError& report) const
    {
        LoadStatus s = *this;
        s.partRecord_ = report;
        return s;
    }

private:
    explicit LoadStatus(std::optional<RuntimeError> failure) : failure_(std::move(failure)) {}
    std::optional<RuntimeError> failure_;
    std::optional<QString> notice_;
    std::optional<RuntimeError> partRecord_;
};

// What the refusal names, in "The <what> could not be read completely".
namespace loaded {
inline const QString RaceBets = QStringLiteral("bets of this race");
inline const QString RaceHorses = QStringLiteral("horses of this race");
inline const QString RaceExoticBets = QStringLiteral("exotic bets of this race");
inline const QString Settings = QStringLiteral("settings file");
}  // namespace loaded

// The message of an action refused after a failed load:
// "The bets of this race could not be read completely - nothing was changed".
QString incompleteLoadMessage(const QString& what);

}  // namespace qv
