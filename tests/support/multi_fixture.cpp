/*
 * Test helpers for the exotic bet screen frmmulti, built on fixed drive paths for race 3's exotic
 * bets file, its backup and the settings file. Writers and checkers treat the live file and its
 * backup as one pair with identical bytes. Widget helpers reach controls by name. Post boxes are
 * named from "txtnum" and exotic::gridBox(line, post), so marking, reading marks and checking
 * visibility all address the same box. multi() and marked() expect showMulti() to have made
 * frmmulti the current screen.
 */
#include "support/multi_fixture.h"

#include <QCheckBox>
#include <QListWidget>

#include "ui/controls.h"
#include "ui/screen_manager.h"

namespace qv::test {

// The names carry "Race3" because the fixture works on race 3.
const QString MultiFixture::MultibetsPath = QStringLiteral("C:\\Quintavel\\Multibets Race3");
const QString MultiFixture::MultibetsBackupPath = QStringLiteral("C:\\Quintavel\\Multibetsbackup Race3");
const QString MultiFixture::InitPath = QStringLiteral("C:\\Quintavel\\Init");

frmmulti* MultiFixture::showMulti()
{
    return ui::ScreenManager::show<frmmulti>();
}

frmmulti* MultiFixture::multi()
{
    // qobject_cast gives nullptr when the current screen is any other type, so call showMulti()
    // first.
    return qobject_cast<frmmulti*>(ui::ScreenManager::current());
}

QByteArray MultiFixture::multibetsBytes(const std::vector<MultibetRecord>& records)
{
    QByteArray bytes;
    // Records are joined in order with nothing between them beyond what multibetRecordLine
    // produces; an empty vector gives an empty file.
    for (const MultibetRecord& r : records) bytes += multibetRecordLine(r);
    return bytes;
}

void MultiFixture::writeMultibets(const std::vector<MultibetRecord>& records)
{
    // Both files get the same bytes, so a test starts with the pair in agreement.
    writeFile(MultibetsPath, multibetsBytes(records));
    writeFile(MultibetsBackupPath, multibetsBytes(records));
}

void MultiFixture::expectMultibets(const std::vector<MultibetRecord>& records)
{
    // EXPECT rather than ASSERT, so a mismatch in the live file still lets the backup be checked
    // and reported too.
    EXPECT_EQ(readFile(MultibetsPath), multibetsBytes(records));
    EXPECT_EQ(readFile(MultibetsBackupPath), multibetsBytes(records));
}

ui::TextCell* MultiFixture::postBox(int line, int post)
{
    return control<ui::TextCell>(ui::controlName("txtnum", exotic::gridBox(line, post)));
}

void MultiFixture::mark(int line, int post)
{
    // The box is pressed like a user would press it, so the screen's own handling decides what a
    // mark does.
    press(ui::controlName("txtnum", exotic::gridBox(line, post)));
}

void MultiFixture::mark(int line, const std::vector<int>& posts)
{
    // Posts are pressed in the given order, and a post listed twice is pressed twice.
    for (int post : posts) mark(line, post);
}

std::vector<int> MultiFixture::marked(int line)
{
    std::vector<int> posts;
    // Scans posts 1 to exotic::GridPosts, so the result is ascending whatever order the boxes were
    // marked in.
    for (int post = 1; post <= exotic::GridPosts; ++post) {
        if (multi()->isMarked(exotic::gridBox(line, post))) posts.push_back(post);
    }
    return posts;
}

std::vector<int> MultiFixture::shownPosts(int line)
{
    std::vector<int> posts;
    for (int post = 1; post <= exotic::GridPosts; ++post) {
        if (!postBox(line, post)->isHidden()) posts.push_back(post);
    }
    return posts;
}

void MultiFixture::tick(int line, bool on)
{
    auto* box = control<QCheckBox>(ui::controlName("chkbox", line - 1));
    // It clicks only on a mismatch, so the call can be repeated safely, and click() raises the
    // same signals a user's click does.
    if (box->isChecked() != on) box->click();
}

QStringList MultiFixture::previewLines()
{
    QStringList texts;
    auto* list = control<QListWidget>(QStringLiteral("lstbets"));
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

QStringList MultiFixture::horseLines()
{
    QStringList texts;
    auto* list = control<QListWidget>(QStringLiteral("lsthorses"));
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

QStringList MultiFixture::settingsItems()
{
    // The settings file holds one comma-separated line. trimmed() drops surrounding whitespace and
    // the line end, so the last item carries no "\r\n".
    return QString::fromLatin1(readFile(InitPath)).trimmed().split(QLatin1Char(','));
}

}  // namespace qv::test
