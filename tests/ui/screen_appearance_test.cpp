// How the busiest screens look when they are built and shown, before any
// load: every control's class, name, place, caption, tooltip, font, colours,
// alignment, lock and visibility, and the tab order, compared line by line
// with the record kept beside this test (ui/appearance/<screen>.txt). A
// change to how a screen is built must leave every line as it is.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QTextStream>
#include <functional>
#include <memory>

#include "betting/screens/frmsheetb.h"
#include "betting/screens/frmsummaryb.h"
#include "exotics/screens/frmmulti.h"
#include "exotics/screens/frmpaymulti.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "support/screen_fixture.h"
#include "transfer/screens/frmsheetbnw.h"
#include "ui/screen.h"

namespace qv {
namespace {

QString rectText(const QRect& r)
{
    // Position and size go in one field, e.g. QRect(10, 10, 80, 30) gives "10,10 80x30".
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString coloursOf(const QWidget* w)
{
    const QPalette& p = w->palette();
    QStringList colours;
    // Six roles, always in this order and from the Active group only, each written as #AARRGGBB so
    // that a change of alpha shows too; the record expects this order.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Window, QPalette::WindowText,
                                     QPalette::Button, QPalette::ButtonText})
        colours << p.color(QPalette::Active, role).name(QColor::HexArgb);
    return colours.join(QLatin1Char(' '));
}

// Gives a control's caption by its kind. Controls of no listed kind give "-". The casts are tried
// in turn with no else, so a later match overwrites an earlier one. A list's items are joined with
// '|'.
QString textOf(const QWidget* w)
{
    QString t = QStringLiteral("-");
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) t = b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) t = l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) t = e->text();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) t = e->toPlainText();
    if (auto* list = qobject_cast<const QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        t = items.join(QLatin1Char('|'));
    }
    // Escaping line breaks keeps a caption with several lines on one record line. Without it,
    // every later line would shift and differ.
    return t.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QString alignmentOf(const QWidget* w)
{
    // Alignment is written in hex, e.g. Qt::AlignRight | Qt::AlignVCenter (0x2 | 0x80) gives "82".
    // A read-only line edit adds " locked".
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return QString::number(int(e->alignment()), 16) + (e->isReadOnly() ? QStringLiteral(" locked") : QString());
    // Labels also give their frame shape as a number.
    if (auto* l = qobject_cast<const QLabel*>(w))
        return QString::number(int(l->alignment()), 16) + QStringLiteral(" frame ") +
               QString::number(int(l->frameShape()));
    return QStringLiteral("-");
}

// One line per control in the order the screen made them, then the tab order.
QStringList appearance(QWidget* screen)
{
    QStringList lines;
    // The screen's rectangle is taken at the origin with only its size, so where the window lands
    // on the display does not change the line.
    lines << QStringLiteral("screen %1 %2 \"%3\" font %4")
                 .arg(QString::fromLatin1(screen->metaObject()->className()), rectText(QRect(QPoint(), screen->size())),
                      screen->windowTitle(), screen->font().toString());
    for (const QWidget* w : screen->findChildren<QWidget*>()) {
        // Unnamed controls are skipped, and so are Qt's own "qt_" ones. The record then holds the
        // screen's named controls only.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        // "hidden" means hidden relative to the screen, not the display. The focus policy is a
        // number, e.g. Qt::StrongFocus is 11.
        lines << QStringLiteral("%1 %2 at %3%4 \"%5\" tip \"%6\" font %7 colours %8 fill %9 align %10 focus %11")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                          rectText(w->geometry()), w->isVisibleTo(screen) ? QString() : QStringLiteral(" hidden"),
                          textOf(w), w->toolTip(), w->font().toString(), coloursOf(w),
                          w->autoFillBackground() ? QStringLiteral("yes") : QStringLiteral("no"), alignmentOf(w))
                     .arg(int(w->focusPolicy()));
    }
    QStringList tabOrder;
    // Walks the focus chain until it returns to the screen or ends, with the same name filter as
    // the control lines.
    for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) tabOrder << w->objectName();
    lines << QStringLiteral("tab order: ") + tabOrder.join(QLatin1Char(' '));
    return lines;
}

QStringList recorded(const QString& screenName)
{
    QFile file(QStringLiteral(QV_APPEARANCE_DIR "/") + screenName + QStringLiteral(".txt"));
    // An empty list means no record. The test reports that as a failure.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    // Dropping trailing empty lines lets a record end with a newline without adding a blank line
    // to compare.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// What the screen shows now, written to the test's folder for a look when
// it differs from the record.
void keepActual(const QString& screenName, const QStringList& lines)
{
    // The path is relative, so the file lands in the working directory.
    QFile file(screenName + QStringLiteral(".actual.txt"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

class ScreenAppearanceTest : public test::ScreenFixture {};

TEST_F(ScreenAppearanceTest, BusiestScreensLookAsRecorded)
{
    const struct {
        const char* name;
        std::function<ui::Screen*()> build;
    } cases[] = {
        {"frmsheetb", [] { return new frmsheetb(); }},
        {"frmsheetbnw", [] { return new frmsheetbnw(); }},
        {"frmsummaryb", [] { return new frmsummaryb(); }},
        {"frmpaywinnersb", [] { return new frmpaywinnersb(); }},
        {"frmmulti", [] { return new frmmulti(); }},
        {"frmpaymulti", [] { return new frmpaymulti(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is deleted at the end of each pass, also when a check fails or the pass
        // continues early.
        std::unique_ptr<ui::Screen> screen(c.build());
        screen->show();
        // Lets the events queued by show() run before the controls are read.
        QApplication::processEvents();
        const QStringList actual = appearance(screen.get());
        const QStringList expected = recorded(QString::fromLatin1(c.name));
        // Written before the check for a record, so a screen with no record yet still leaves a
        // file to start one from.
        if (actual != expected) keepActual(QString::fromLatin1(c.name), actual);
        if (expected.isEmpty()) {
            ADD_FAILURE() << "no record of " << c.name;
            continue;
        }
        // Comparing up to the longer list, padded with "(none)", reports each differing line with
        // its 1-based number rather than one unequal list.
        for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
            const QString a = i < actual.size() ? actual[i] : QStringLiteral("(none)");
            const QString e = i < expected.size() ? expected[i] : QStringLiteral("(none)");
            EXPECT_EQ(a.toStdString(), e.toStdString()) << "line " << i + 1;
        }
    }
}

}  // namespace
}  // namespace qv
