// The help window the setup screen's help procedure opens, and its write.
#include "transfer/screens/frmhelpb.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QTextEdit>

#include "common/file_error.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "setup/screens/frminitb.h"
#include "support/screen_fixture.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

// The help file the setup screen reads; the first two tests write it themselves, and the third
// writes none so that reading it fails.
const QString HelpPath = QStringLiteral("C:\\Quintavel\\Horsehelp.txt");

class HelpWindowTest : public test::ScreenFixture {};

TEST_F(HelpWindowTest, ShowHelpTextOpensTheWindowAndItsButtonWritesTheTextBack)
{
    // The file holds one quoted string and a CRLF; the window shows it without quotes, and its
    // button writes the box text back quoted, followed by a CRLF.
    writeFile(HelpPath, "\"Click a race\"\r\n");
    frminitb setup;
    setup.ShowHelpText();
    ASSERT_EQ(ui::ScreenManager::windows().size(), 1);
    auto* window = qobject_cast<frmhelpb*>(ui::ScreenManager::windows().front());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "QUINTAVEL Help");
    auto* box = window->findChild<QTextEdit*>(QStringLiteral("Text1"));
    // The quotes are dropped and one space is added in front, so "\"Click a race\"" shows as "
    // Click a race".
    EXPECT_EQ(box->toPlainText(), " Click a race");
    auto* write = window->findChild<QAbstractButton*>(QStringLiteral("cmdwrite"));
    // The write button's caption is Command1, while its object name is cmdwrite.
    EXPECT_EQ(write->text(), "Command1");
    box->setPlainText(QStringLiteral(" Click a race, then a bettor"));
    write->click();
    // The edited box text keeps its leading space inside the quotes, and the line ends with a
    // CRLF.
    EXPECT_EQ(readFile(HelpPath), QByteArray("\" Click a race, then a bettor\"\r\n"));
}

// A second call brings the one help window forward with the file read
// again, so its button cannot write the old text back.
TEST_F(HelpWindowTest, ASecondShowHelpTextRefreshesTheOneWindow)
{
    writeFile(HelpPath, "\"Old help\"\r\n");
    frminitb setup;
    setup.ShowHelpText();
    ASSERT_EQ(ui::ScreenManager::windows().size(), 1);
    auto* first = qobject_cast<frmhelpb*>(ui::ScreenManager::windows().front());
    ASSERT_NE(first, nullptr);
    first->findChild<QTextEdit*>(QStringLiteral("Text1"))->setPlainText(QStringLiteral(" Old help, edited"));

    // The file changes behind the open window, so only a fresh read can show "New help".
    writeFile(HelpPath, "\"New help\"\r\n");
    setup.ShowHelpText();

    ASSERT_EQ(ui::ScreenManager::windows().size(), 1);
    // The manager still lists one window, and it is the same object: no second window was opened.
    EXPECT_EQ(ui::ScreenManager::windows().front(), first);
    EXPECT_TRUE(first->isVisible());
    auto* box = first->findChild<QTextEdit*>(QStringLiteral("Text1"));
    EXPECT_EQ(box->toPlainText(), " New help");
    first->findChild<QAbstractButton*>(QStringLiteral("cmdwrite"))->click();
    // The edit " Old help, edited" is gone, and the write sends back the reread text.
    EXPECT_EQ(readFile(HelpPath), QByteArray("\" New help\"\r\n"));
}

TEST_F(HelpWindowTest, AMissingHelpFileIsReportedAndNothingShown)
{
    // Under the title "Help Input", the expected text is whatever fileErrorText gives for
    // RuntimeError(53); the dialog fake answers OK.
    dialogs().expectMessage("Help Input", fileErrorText(RuntimeError(53)), platform::MsgButtons::OK,
                            platform::MsgAnswer::OK);
    frminitb setup;
    setup.ShowHelpText();
    // No help file was written for this test, so the read fails and no window is left open.
    EXPECT_TRUE(ui::ScreenManager::windows().isEmpty());
}

}  // namespace
}  // namespace qv
