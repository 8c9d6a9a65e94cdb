/*
 * Runs a file-changing action many times under a FileFaultPlan. The first run is undisturbed and
 * logs the action's steps; then the action runs once for each logged step with that step failing,
 * and every outcome goes to the caller's check. Each logged step reads "Kind path"; failedStep
 * splits it and looks up the error that kind usually fails with. When the log shows a cut-back
 * after the failed step, that step is failed once more with the cut-back failing too. prepare runs
 * before every run, because each run starts from whatever the previous one left.
 */
#include "support/fault_steps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/testing/file_faults.h"
#include "support/drive_fixture.h"

namespace qv::test {

namespace {

FailedStep failedStep(int number, const QString& step)
{
    // The kind is the text before the first blank and the path is all the rest, so a path that
    // contains blanks stays whole. With no blank, indexOf gives -1 and both kind and path become
    // the whole step.
    const qsizetype blank = step.indexOf(u' ');
    const QString kind = step.left(blank);
    // A kind that matches no step name keeps error 0.
    int error = 0;
    for (int i = 0; i < platform::FileStepKinds; ++i) {
        const auto k = static_cast<platform::FileStep>(i);
        if (platform::FileFaultPlan::stepName(k) == kind) error = platform::FileFaultPlan::usualError(k);
    }
    return FailedStep{number, step, step.mid(blank + 1), error, 0};
}

}  // namespace

RuntimeError FailedStep::failure() const
{
    const RuntimeError e(error, QString());
    // With no failed cut-back, the report carries the bare error. With one, a failed write adds
    // the part-record note and any other step adds the added-bytes note, both naming the step's
    // file.
    if (!cutBackFails) return e;
    const bool write = step.startsWith(platform::FileFaultPlan::stepName(platform::FileStep::Write) + u' ');
    return e.withNote(write ? platform::Files::partRecordNote(path) : platform::Files::addedBytesNote(path));
}

void expectWholeOrPart(const FailedStep& failed, const QString& path, const QByteArray& file,
                       const QByteArray& whole, const QByteArray& added)
{
    // A file other than the failed step's, or any run whose cut-back did not fail, must hold
    // exactly `whole`.
    if (!failed.cutBackFails || failed.path != path) {
        EXPECT_EQ(file, whole) << qPrintable(path);
        return;
    }
    ASSERT_TRUE(file.startsWith(whole)) << qPrintable(path);
    // What follows `whole` must be non-empty and a beginning of `added`. For example, with whole
    // "A\r\n" and added "B\r\nC\r\n", a file holding "A\r\nB" passes.
    const QByteArray left = file.mid(whole.size());
    EXPECT_FALSE(left.isEmpty()) << qPrintable(path) << ": nothing was left to cut";
    EXPECT_TRUE(added.startsWith(left)) << qPrintable(path) << ": " << left.toStdString();
}

int forEachFailedStep(const std::function<void(const FailedStep* failing)>& prepare,
                      const std::function<void()>& action,
                      const std::function<void(const FailedStep&, int thrownError)>& check)
{
    // This overload fails every step.
    return forEachFailedStep(prepare, action, check, [](const FailedStep&) { return true; });
}

int forEachFailedStep(const std::function<void(const FailedStep* failing)>& prepare,
                      const std::function<void()>& action,
                      const std::function<void(const FailedStep&, int thrownError)>& check,
                      const std::function<bool(const FailedStep&)>& only)
{
    QStringList steps;
    {
        // The plan is scoped to this block, so it no longer exists when the failing runs create
        // their own plans.
        prepare(nullptr);
        platform::FileFaultPlan counting;
        const int error = errorOf(action);
        EXPECT_EQ(error, 0) << "the undisturbed run failed";
        steps = counting.log();
    }
    EXPECT_GT(steps.size(), 0) << "the action changed no file";
    const int total = static_cast<int>(steps.size());
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE(QStringLiteral("failed step %1: %2").arg(n).arg(steps[n - 1]).toStdString());
        FailedStep failing = failedStep(n, steps[n - 1]);
        // failedStep leaves total at 0, so it is filled in here.
        failing.total = total;
        // A step that `only` skips is never run, so prepare is not called for it either.
        if (!only(failing)) continue;
        bool cutBack = false;
        {
            prepare(&failing);
            platform::FileFaultPlan plan;
            plan.failStep(n);
            const int error = errorOf(action);
            EXPECT_TRUE(plan.failed()) << "the step was not reached again";
            const QStringList after = plan.log().mid(n);
            // The cut-back is looked for only after the failed step: mid(n) drops the first n
            // entries, the failed step included.
            cutBack = std::any_of(after.begin(), after.end(), [](const QString& step) {
                return step.startsWith(platform::FileFaultPlan::stepName(platform::FileStep::CutBack) + u' ');
            });
            check(failing, error);
        }
        if (!cutBack) continue;
        SCOPED_TRACE("and the cut-back after it");
        // The copy carries the cut-back's error, so check sees cutBackFails set and the error the
        // report should then show.
        FailedStep withCutBack = failing;
        withCutBack.cutBackFails = true;
        withCutBack.error = platform::FileFaultPlan::usualError(platform::FileStep::CutBack);
        prepare(&withCutBack);
        platform::FileFaultPlan plan;
        plan.failStep(n);
        plan.alsoFailCutBack();
        const int error = errorOf(action);
        EXPECT_TRUE(plan.failed()) << "the step was not reached again";
        check(withCutBack, error);
    }
    // This counts every step of the undisturbed run, including those that `only` skipped.
    return static_cast<int>(steps.size());
}

int forEachFailedStep(const std::function<void()>& prepare, const std::function<void()>& action,
                      const std::function<void(const FailedStep&, int thrownError)>& check)
{
    // Adapts a prepare that does not need to know which step is failing.
    return forEachFailedStep([&](const FailedStep*) { prepare(); }, action, check);
}

}  // namespace qv::test
