// The printout written as a PDF, where no printer is installed, on a real
// small file system filled up: a PDF the disk cannot take whole is a
// printer failure (57, as a printer that went away), never a printout
// reported as printed, and no cut PDF is left to be taken for one.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QString>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/gui/real_printer.h"
#include "support/drive_fixture.h"
#include "support/small_disk.h"

namespace qv {
namespace {

using platform::PrintFont;
using platform::PrintJob;
using platform::PrintLine;
using platform::RealPrinter;
using test::errorOf;

const QString PrintoutsFolder = QStringLiteral("C:\\Quintavel\\Printouts");

// A job of a few pages: the page ejects of a long refund list.
PrintJob longJob()
{
    PrintJob job;
    for (int i = 0; i < 400; ++i)
        job.lines.push_back(PrintLine{{{0, QStringLiteral("SMITH-JOHN %1").arg(i), PrintFont{}},
                                       {14, QStringLiteral("$%1.00").arg(i), PrintFont{"Courier New", 10, false}}},
                                      i % 150 == 0 && i > 0});
    return job;
}

class FullDiskPrintoutTest : public test::OnSmallDisk<test::DriveFixture> {
protected:
    void SetUp() override
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            GTEST_SKIP() << "a default printer exists; a job would really be printed";
        OnSmallDisk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        folder_ = hostPath(PrintoutsFolder);
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    // Every file in the printouts folder, temporary ones too.
    std::string files() const
    {
        return QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::System).join(QStringLiteral(", ")).toStdString();
    }
    QString folder_;
};

// With room the whole PDF is written; with too little room, whether the
// disk refuses the first page or stops part-way through the file, the job
// fails as a printer does and leaves no PDF; the same on a read-only disk.
TEST_F(FullDiskPrintoutTest, APdfTheDiskCannotTakeWholeIsAPrinterFailureAndLeavesNoCutFile)
{
    RealPrinter printer([] { return PrintoutsFolder; });
    const PrintJob job = longJob();

    // The size of the whole PDF, written with room.
    disk().makeRoom();
    ASSERT_EQ(errorOf([&] { printer.printJob(job); }), 0);
    QFile whole(printer.lastPdfPath());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    whole.close();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    const qint64 pages = test::SmallDisk::pagesOf(bytes.size());
    ASSERT_GE(pages, 2) << "the job must take more than a page for a write to stop part-way";
    ASSERT_TRUE(QFile::remove(printer.lastPdfPath()));

    struct Case {
        const char* what;
        qint64 free;  // pages left free; -1: a read-only disk
    };
    const std::vector<Case> cases = {
        {"a full disk", 0},
        {"a page free", 1},
        {"all but a page free", pages - 1},
        {"a read-only disk", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disk().makeRoom();
        if (c.free < 0)
            disk().setReadOnly(true);
        else
            disk().leaveFree(c.free);

        EXPECT_EQ(errorOf([&] { printer.printJob(job); }), err::DeviceIOError);

        if (c.free < 0) disk().setReadOnly(false);
        EXPECT_EQ(files(), "") << "a cut PDF was left";
        if (c.free >= 0) {
            EXPECT_EQ(disk().freePages(), c.free);
        }
    }

    SCOPED_TRACE("room again: the next job prints whole");
    disk().makeRoom();
    EXPECT_EQ(errorOf([&] { printer.printJob(job); }), 0);
    EXPECT_EQ(files(), QFileInfo(printer.lastPdfPath()).fileName().toStdString());
}

}  // namespace
}  // namespace qv
