#include "ui/line_list.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/key_strokes.h"

namespace qv {
namespace {

QStringList shownLines(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
    return texts;
}

// A source of these lines, its longest unknown.
ui::LineSource sourceOf(const QStringList& lines)
{
    return {lines.size(), [lines](qsizetype i) { return lines[i]; }, -1};
}

// The first of the widest lines, each line measured.
qsizetype measuredWidest(const QFont& font, const QStringList& lines)
{
    const QFontMetrics metrics(font);
    qsizetype widest = -1;
    int widestAdvance = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int advance = metrics.horizontalAdvance(lines[i]);
        if (advance > widestAdvance) {
            widestAdvance = advance;
            widest = i;
        }
    }
    return widest;
}

// Lines as the listings and the bettor lists hold them: names, amounts and
// columns of spaces, thousands of them of nearly one width.
QStringList listingLines(int count, unsigned seed)
{
    std::mt19937 rng(seed);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz0123456789$.,-'/()");
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1), length(10, 40);
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QString line;
        for (int n = length(rng); n > 0; --n) line += alphabet[pick(rng)];
        lines << line;
    }
    return lines;
}

// Fonts of varying pitch, and the ways a font widens its characters.
std::vector<QFont> proportionalFonts()
{
    std::vector<QFont> fonts{QApplication::font(), QFont(QStringLiteral("DejaVu Serif"), 14, QFont::Bold),
                             QFont(QStringLiteral("Liberation Sans"), 9)};
    fonts[2].setItalic(true);
    QFont spaced(QStringLiteral("DejaVu Sans"), 11);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    spaced.setWordSpacing(4);
    fonts.push_back(spaced);
    QFont capitals(QStringLiteral("Liberation Serif"), 12);
    capitals.setCapitalization(QFont::AllUppercase);
    fonts.push_back(capitals);
    return fonts;
}

// The widest line is the first of those that measure widest in the font,
// also where it is not the line of most characters, among kerned pairs,
// equal widths, characters beyond Latin and thousands of lines of nearly
// one width.
TEST(LineListTest, TheWidestLineIsTheFirstThatMeasuresWidest)
{
    struct Case {
        const char* what;
        QStringList lines;
    };
    const QString accents = QStringLiteral("e") + QString(QChar(0x301)).repeated(12);
    const std::vector<Case> cases = {
        {"narrow letters outnumber wide ones",
         {QStringLiteral("iiiiiiiiiiiiiiiiiii"), QStringLiteral("WWWWWWW"), QStringLiteral("llllllllll")}},
        {"kerned pairs", {QStringLiteral("AVAVAVAVAVAV"), QStringLiteral("AXAXAXAXAXAX"), QStringLiteral("To To To To"),
                          QStringLiteral("Tx Tx Tx Tx"), QStringLiteral("LT'Y.P,")}},
        {"equal widths", {QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("cab"), QStringLiteral("bca")}},
        {"empty and blank lines", {QString(), QStringLiteral(" "), QStringLiteral("  "), QString()}},
        {"one line", {QStringLiteral("x")}},
        {"one empty line", {QString()}},
        {"beyond Latin",
         {QStringLiteral("ffffffffffff"), QString(QChar(0xFB03)).repeated(4), QString::fromUtf8("日本語日本語"),
          accents, QStringLiteral("a\tb\tc"), QString::fromUtf8("مرحبا بالعالم"), QString(QChar(0xAD)).repeated(30),
          QString::fromUtf8("ÀÉÎõü ÿ ß ¤ ± µ ¶")}},
        {"listing lines", listingLines(3000, 7)},
        {"listing lines with the widest set apart",
         [] {
             QStringList lines = listingLines(2000, 8);
             lines[1234] = QStringLiteral("W").repeated(60);
             lines[1500] = QStringLiteral("i").repeated(70);
             return lines;
         }()},
    };
    for (const QFont& font : proportionalFonts()) {
        if (QFontInfo(font).fixedPitch()) continue;
        for (const Case& c : cases) {
            EXPECT_EQ(ui::widestLine(font, c.lines), measuredWidest(font, c.lines))
                << c.what << " in " << font.toString().toStdString();
        }
    }
    const QFont font = QApplication::font();
    EXPECT_EQ(ui::widestLine(font, {}), -1);
    if (!QFontInfo(font).fixedPitch()) {
        EXPECT_EQ(ui::widestLine(font, cases[0].lines), 1) << "the line of fewer but wider characters";
    }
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

// Rows put in cells, by a fill, an append or an insert, take a click
// anywhere across the list, also right of a short line's end; an insert or
// append of a line wider than every row widens the cells to it.
TEST(LineListTest, RowsTakeClicksAcrossTheListAndWiderLinesWidenTheCells)
{
    QListWidget list;
    list.resize(300, 200);
    list.show();
    ui::fillLineList(&list, {QStringLiteral("x"), QStringLiteral("yy")}, {QVariant(7), QVariant(8)});
    QApplication::processEvents();
    EXPECT_EQ(list.item(1)->data(Qt::UserRole), QVariant(8));
    const QPoint rightOfFirst(list.viewport()->width() - 3, list.visualItemRect(list.item(0)).center().y());
    EXPECT_EQ(list.indexAt(rightOfFirst).row(), 0);

    const QFontMetrics metrics(list.font());
    const QString wide = QStringLiteral("W").repeated(60);
    QListWidgetItem* inserted = ui::insertLine(&list, 1, wide);
    EXPECT_EQ(list.row(inserted), 1);
    QApplication::processEvents();
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), metrics.horizontalAdvance(wide));
    const QString wider = QStringLiteral("W").repeated(90);
    ui::appendLines(&list, {QStringLiteral("z"), wider}, {QVariant(1), QVariant(2)});
    QApplication::processEvents();
    EXPECT_EQ(shownLines(list), QStringList({QStringLiteral("x"), wide, QStringLiteral("yy"), QStringLiteral("z"), wider}));
    EXPECT_EQ(list.item(4)->data(Qt::UserRole), QVariant(2));
    EXPECT_FALSE(list.item(1)->data(Qt::UserRole).isValid());
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), metrics.horizontalAdvance(wider));
    // A cleared list filled again starts from its new rows.
    list.clear();
    ui::appendLines(&list, {QStringLiteral("a"), QStringLiteral("b")});
    QApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

// A view filled through its line model shows the lines as a list widget
// filled with them does: the same rows, texts, flags and cells, the widest
// line reachable by the scroll, nothing to edit; a refill replaces every
// row, an empty one leaves none.
TEST(LineListTest, AViewOfLinesShowsThemAsAListWidgetDoes)
{
    QListWidget widget;
    QListView view;
    for (QListView* list : {static_cast<QListView*>(&widget), &view}) {
        list->resize(200, 120);
        list->show();
    }
    const QStringList fills[] = {
        {QStringLiteral("short"), QString(), QStringLiteral("a bit longer line"), QStringLiteral("W").repeated(120),
         QStringLiteral("last")},
        {QStringLiteral("x"), QStringLiteral("y")},
        {},
    };
    for (const QStringList& lines : fills) {
        SCOPED_TRACE(lines.size());
        ui::fillLineList(&widget, lines);
        ui::fillLineView(&view, sourceOf(lines));
        QApplication::processEvents();
        ASSERT_EQ(view.model()->rowCount(), lines.size());
        EXPECT_EQ(view.gridSize(), widget.gridSize());
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), widget.horizontalScrollBar()->maximum());
        EXPECT_EQ(view.verticalScrollBar()->maximum(), widget.verticalScrollBar()->maximum());
        for (int row = 0; row < lines.size(); ++row) {
            SCOPED_TRACE(row);
            const QModelIndex shown = view.model()->index(row, 0);
            const QModelIndex item = widget.model()->index(row, 0);
            EXPECT_EQ(shown.data(Qt::DisplayRole), item.data(Qt::DisplayRole));
            EXPECT_EQ(shown.data(Qt::EditRole), item.data(Qt::EditRole));
            EXPECT_FALSE(shown.data(Qt::ToolTipRole).isValid());
            EXPECT_EQ(shown.flags(), item.flags());
            EXPECT_EQ(view.visualRect(shown), widget.visualRect(item));
        }
        if (!lines.isEmpty()) {
            view.edit(view.model()->index(0, 0));
            EXPECT_TRUE(view.findChildren<QLineEdit*>().isEmpty()) << "a row opened for editing";
        }
    }
}

// A view of many lines makes only the lines it shows, and its longest line
// can be scrolled to its end; in a font of varying pitch, every line is
// measured for the widest.
TEST(LineListTest, AViewMakesOnlyTheLinesItShows)
{
    constexpr int Count = 20000;
    const QString longest = QStringLiteral("iiii ").repeated(30);
    int made = 0;
    const ui::LineSource source{Count, [&](qsizetype i) {
                                    ++made;
                                    return i == Count / 2 ? longest : QStringLiteral("line %1").arg(i);
                                },
                                Count / 2};
    QListView view;
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    view.setFont(courier);
    view.resize(200, 120);
    view.show();
    if (QFontInfo(view.font()).fixedPitch()) {
        ui::fillLineView(&view, source);
        QApplication::processEvents();
        EXPECT_LT(made, 1000);
        EXPECT_GE(view.horizontalScrollBar()->maximum() + view.viewport()->width(),
                  QFontMetrics(view.font()).horizontalAdvance(longest));
        EXPECT_EQ(view.model()->index(Count - 1, 0).data().toString(), QStringLiteral("line %1").arg(Count - 1));
    }

    view.setFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    made = 0;
    ui::fillLineView(&view, source);
    QApplication::processEvents();
    EXPECT_GE(made, Count);
    EXPECT_GE(view.horizontalScrollBar()->maximum() + view.viewport()->width(),
              QFontMetrics(view.font()).horizontalAdvance(longest));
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

// Left and Right scroll a view of lines sideways, eight characters a press,
// from its start to the end of its longest line and back, with the current
// row kept; with Shift, Ctrl or Alt they do not scroll.
TEST(LineListTest, LeftAndRightScrollAViewOfLinesSideways)
{
    QListView view;
    view.resize(200, 120);
    view.show();
    const QStringList lines{QStringLiteral("short"), QStringLiteral("W").repeated(120), QStringLiteral("last")};
    ui::fillLineView(&view, sourceOf(lines));
    QApplication::processEvents();
    view.setFocus();
    view.setCurrentIndex(view.model()->index(1, 0));
    QScrollBar* across = view.horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    const int step = 8 * QFontMetrics(view.font()).averageCharWidth();

    for (const Qt::KeyboardModifiers held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        test::sendKey(&view, Qt::Key_Right, held);
        EXPECT_EQ(across->value(), 0) << "with modifiers " << int(held);
    }
    test::sendKey(&view, Qt::Key_Right);
    EXPECT_EQ(across->value(), std::min(step, across->maximum()));
    int presses = 1;
    while (across->value() < across->maximum() && presses < 1000) {
        test::sendKey(&view, Qt::Key_Right);
        ++presses;
    }
    EXPECT_EQ(across->value(), across->maximum());
    EXPECT_EQ(presses, (across->maximum() + step - 1) / step);
    test::sendKey(&view, Qt::Key_Right);
    EXPECT_EQ(across->value(), across->maximum());
    EXPECT_EQ(view.currentIndex().row(), 1);

    test::sendKey(&view, Qt::Key_Left);
    EXPECT_EQ(across->value(), across->maximum() - step);
    for (int i = 0; i < presses; ++i) test::sendKey(&view, Qt::Key_Left);
    EXPECT_EQ(across->value(), 0);
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_TRUE(view.hasFocus());
}

}  // namespace
}  // namespace qv
