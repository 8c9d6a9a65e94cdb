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

}  // namespace

int forEachFailedStep(const std::function<void()>& prepare, const std::function<void()>& action,
                      const std::function<void(const FailedStep&, int thrownError)>& check)
{
    QStringList steps;
    {
        prepare();
        platform::FileFaultPlan counting;
        const int error = runCatching(action);
        EXPECT_EQ(error, 0) << "the undisturbed run failed";
        steps = counting.log();
    }
    EXPECT_GT(steps.size(), 0) << "the action changed no file";
    for (int n = 1; n <= steps.size(); ++n) {
        SCOPED_TRACE(QStringLiteral("failed step %1: %2").arg(n).arg(steps[n - 1]).toStdString());
        prepare();
        platform::FileFaultPlan plan;
        plan.failStep(n);
        const int error = runCatching(action);
        EXPECT_TRUE(plan.failed()) << "the step was not reached again";
        check(FailedStep{n, steps[n - 1]}, error);
    }
    return static_cast<int>(steps.size());
}

}  // namespace qv::test
