#include "support/fault_steps.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/testing/file_faults.h"

namespace qv::test {

namespace {

int runCatching(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// The usual error of a logged step ("Write C:\..." fails with 61).
int usualErrorOf(const QString& logged)
{
    using platform::FileFaultPlan;
    using platform::FileStep;
    const QString kind = logged.section(u' ', 0, 0);
    for (FileStep step : {FileStep::Write, FileStep::Close, FileStep::Rename, FileStep::Delete}) {
        if (FileFaultPlan::stepName(step) == kind) return FileFaultPlan::usualError(step);
    }
    ADD_FAILURE() << "unknown step " << logged.toStdString();
    return 0;
}

}  // namespace

int forEachFailedStep(const std::function<void()>& prepare, const std::function<void()>& action,
                      const std::function<void(const FailedStep&, int thrownError)>& check)
{
    return forEachFailedStep([&](const FailedStep*) { prepare(); }, action, check);
}

int forEachFailedStep(const std::function<void(const FailedStep* failing)>& prepare,
                      const std::function<void()>& action,
                      const std::function<void(const FailedStep&, int thrownError)>& check)
{
    QStringList steps;
    {
        prepare(nullptr);
        platform::FileFaultPlan counting;
        const int error = runCatching(action);
        EXPECT_EQ(error, 0) << "the undisturbed run failed";
        steps = counting.log();
    }
    EXPECT_GT(steps.size(), 0) << "the action changed no file";
    const int total = static_cast<int>(steps.size());
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE(QStringLiteral("failed step %1: %2").arg(n).arg(steps[n - 1]).toStdString());
        const FailedStep failing{n, steps[n - 1], usualErrorOf(steps[n - 1]), total};
        prepare(&failing);
        platform::FileFaultPlan plan;
        plan.failStep(n);
        const int error = runCatching(action);
        EXPECT_TRUE(plan.failed()) << "the step was not reached again";
        check(failing, error);
    }
    return total;
}

}  // namespace qv::test
