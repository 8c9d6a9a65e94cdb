// The shared lists and the stand-in screen without a mouse: the keys that
// pick a drive, a folder or a file do what a click does, and nothing more.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "support/access_checks.h"
#include "support/drive_fixture.h"
#include "support/key_strokes.h"
#include "ui/drive_lists.h"
#include "ui/placeholder.h"

namespace qv {
namespace {

class SharedListKeys : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("E")));
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("F")));
        window.resize(300, 300);
        drives = new ui::DriveList(&window);
        drives->setGeometry(0, 0, 200, 26);
        window.show();
        QApplication::setActiveWindow(&window);
        drives->setFocus();
        QObject::connect(drives, &ui::DriveList::driveChanged, [this](const QString& d) { picked.append(d); });
        drives->setDrive(QStringLiteral("C:"));
        picked.clear();
    }
    void TearDown() override
    {
        drives->hidePopup();
        DriveFixture::TearDown();
    }

    QWidget window;
    ui::DriveList* drives = nullptr;
    QStringList picked;
};

TEST_F(SharedListKeys, ADriveListLeftAsItIsPicksWithTheArrowKeys)
{
    EXPECT_FALSE(drives->browsesInOpenList());
    test::sendKey(drives, Qt::Key_Down);
    EXPECT_EQ(picked, QStringList{"E:"});
    EXPECT_FALSE(drives->view()->isVisible());
}

TEST_F(SharedListKeys, ADriveListThatRunsItsPickAtOnceIsBrowsedInTheOpenList)
{
    drives->setBrowseInOpenList(true);
    for (const int k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
        SCOPED_TRACE(k);
        test::sendKey(drives, k);
        QWidget* list = test::openList(drives);
        ASSERT_NE(list, nullptr) << "the key opens the list";
        test::sendKey(list, Qt::Key_Escape);
        EXPECT_FALSE(drives->view()->isVisible());
    }
    QWheelEvent wheel(QPointF(10, 10), drives->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(drives, &wheel);
    EXPECT_EQ(picked, QStringList()) << "looking through the drives picks none";
    EXPECT_EQ(drives->drive(), "C:");

    // In the open list Down moves and Enter picks, once.
    test::sendKey(drives, Qt::Key_Down);
    QWidget* list = test::openList(drives);
    ASSERT_NE(list, nullptr);
    test::sendKey(list, Qt::Key_Down);
    test::sendKey(list, Qt::Key_Down);
    test::sendKey(list, Qt::Key_Return);
    EXPECT_EQ(picked, QStringList{"F:"});
    EXPECT_FALSE(drives->view()->isVisible());

    // A drive's letter picks that drive, as a click on it does.
    test::sendKey(drives, Qt::Key_E);
    EXPECT_EQ(picked, (QStringList{"F:", "E:"}));
}

TEST_F(SharedListKeys, EnterOpensAFolderAndPicksTheFileAgain)
{
    makeFolder(QStringLiteral("C:\\Quintavel\\Sub"));
    writeFile(QStringLiteral("C:\\Quintavel\\a.csv"), "x");
    writeFile(QStringLiteral("C:\\Quintavel\\b.csv"), "x");

    // A folder: Enter on an entry opens it, as a double click does.
    auto* dirs = new ui::DirList(&window);
    dirs->setPath(QStringLiteral("C:\\Quintavel"));
    const QList<QListWidgetItem*> sub = dirs->findItems(QStringLiteral("Sub"), Qt::MatchContains);
    ASSERT_EQ(sub.size(), 1);
    dirs->setCurrentItem(sub.front());
    test::sendKey(dirs, Qt::Key_Return);
    EXPECT_EQ(dirs->path(), "C:\\Quintavel\\Sub");

    // A file: Down picks the next one; Enter picks the one picked again, as
    // a click on it does; with none picked Enter does nothing.
    auto* files = new ui::FileList(&window);
    QStringList clicked;
    QObject::connect(files, &ui::FileList::fileClicked, [&](const QString& name) { clicked.append(name); });
    files->setPath(QStringLiteral("C:\\Quintavel"));
    test::sendKey(files, Qt::Key_Return);
    EXPECT_EQ(clicked, QStringList());
    files->setCurrentRow(0);
    test::sendKey(files, Qt::Key_Down);
    test::sendKey(files, Qt::Key_Return);
    EXPECT_EQ(clicked, (QStringList{"a.csv", "b.csv", "b.csv"}));
}

// The stand-in screen: named, its caption whole however long the missing
// screen's title, and Return reached by Space and by the press action.
TEST(PlaceholderAccess, TheWayBackByKeysAndByPress)
{
    int back = 0;
    ui::PlaceholderScreen screen(QStringLiteral("The Payoff Summary of the Exotic Bets of Every Race, Bettor by Bettor"), [&] { ++back; });
    screen.show();
    QApplication::setActiveWindow(&screen);
    EXPECT_EQ(test::unnamedControls(&screen), QStringList());
    EXPECT_EQ(test::cutCaptions(&screen), QStringList());
    auto* ret = screen.findChild<QAbstractButton*>(QStringLiteral("cmdreturn"));
    ASSERT_NE(ret, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), ret) << "the one control takes the focus";

    test::sendKey(ret, Qt::Key_Space);
    EXPECT_EQ(back, 1);

    test::accessiblePress(ret);
    EXPECT_EQ(back, 2);
}

}  // namespace
}  // namespace qv
