#include "ui/line_list.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qv {
namespace {

QStringList shownLines(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
}

// The rows keep one height, and the widest line, wherever it stands, can
// still be scrolled to its end; a refill starts afresh.
TEST(LineListTest, EveryLineShownAndTheWidestReachableByTheScroll)
{
    QListWidget list;
    list.resize(200, 120);
    list.show();
    const QString widest = QStringLiteral("W").repeated(120);
    const QStringList lines = {QStringLiteral("short"), QString(), QStringLiteral("a bit longer line"), widest,
                               QStringLiteral("last")};
    ui::fillLineList(&list, lines);
    QApplication::processEvents();  // the list lays its rows out later
    EXPECT_EQ(shownLines(list), lines);
    const QFontMetrics metrics(list.font());
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), metrics.horizontalAdvance(widest));
    const int rowHeight = list.visualItemRect(list.item(0)).height();
    EXPECT_GE(rowHeight, metrics.height());
    for (int i = 1; i < list.count(); ++i) {
        EXPECT_EQ(list.visualItemRect(list.item(i)).height(), rowHeight) << i;
        EXPECT_EQ(list.visualItemRect(list.item(i)).top(), list.visualItemRect(list.item(i - 1)).bottom() + 1) << i;
    }

    ui::fillLineList(&list, {QStringLiteral("x"), QStringLiteral("y")});
    QApplication::processEvents();
    EXPECT_EQ(shownLines(list), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);

    ui::fillLineList(&list, {});
    EXPECT_EQ(list.count(), 0);
}

// In a font of fixed pitch the longest line is taken for the widest without
// measuring each line: the scroll still reaches its end.
TEST(LineListTest, InAFixedPitchFontTheLongestLineIsReachable)
{
    QListWidget list;
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    list.setFont(courier);
    if (!QFontInfo(list.font()).fixedPitch()) GTEST_SKIP() << "no font of fixed pitch on this machine";
    list.resize(200, 120);
    list.show();
    const QString longest = QStringLiteral("iiii ").repeated(30);
    ui::fillLineList(&list, {QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), longest, QStringLiteral("x")});
    QApplication::processEvents();
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(),
              QFontMetrics(list.font()).horizontalAdvance(longest));
}

}  // namespace
}  // namespace qv
