#pragma once
// The post grid of the exotic screens: 63 post boxes txtnum_0..62 in three
// lines of 21 with their line labels txtgroup_0..2. A box is marked while it
// is magenta and unmarked while it is yellow; the colour is the only record.
// The grid is one Tab stop; the arrow keys move within it, and Enter or
// Space clicks a box.
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "exotics/exotic_field.h"
#include "exotics/post_grid.h"
#include "ui/text_cell.h"

namespace qv {

class ExoticGrid {
public:
    // Builds the boxes and labels with their top left corner at `at`; a
    // click on box k calls onClick(k).
    ExoticGrid(QWidget* parent, QPoint at, const std::function<void(int box)>& onClick);

    bool isMarked(int box) const;
    void setMarked(int box, bool marked);
    void unmarkAll();
    // A click on a box: marked becomes unmarked and unmarked marked; a box
    // newly marked whose post is marked on another line is refused with
    // "Duplicate horse post number" and unmarked again, unless the bet type
    // lets one post stand on several lines.
    void toggle(int box, const QString& type);
    // The boxes of a post on all three lines: shown, or hidden and unmarked
    // (a hidden post can neither be left marked nor count).
    void showPost(int post, bool shown);
    // Shows the posts of a read of the race's field that have a horse and
    // hides those without; a read that failed part way also hides the posts
    // it never reached. Posts a complete read stopped before keep their state.
    void showField(const ExoticField& field);
    // The posts marked on each line, ascending; shown and hidden boxes alike.
    std::array<std::vector<int>, exotic::GridLines> markedPosts() const;

    ui::TextCell* box(int k) const { return txtnum_[static_cast<size_t>(k)]; }
    // The boxes of each line, post 1 first, for the tab order of the
    // screens (the grid's place in it).
    QList<QList<QWidget*>> lines() const;
    QLabel* label(int line) const { return txtgroup_[static_cast<size_t>(line - 1)]; }

    // Horizontal position of a post's column and vertical position of a line.
    int columnX(int post) const;
    int lineY(int line) const;

private:
    QPoint at_;
    std::array<ui::TextCell*, exotic::GridBoxes> txtnum_{};
    std::array<QLabel*, exotic::GridLines> txtgroup_{};
};

// The boxed captions and locked boxes both exotic screens are built of.
QLabel* exoticCaption(QWidget* parent, const QString& name, const QString& text, QRect geometry);
ui::TextCell* lockedBox(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                        const QString& tooltip = {});
// A locked box that acts as a button: Space and Enter click it too.
ui::TextCell* buttonBox(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                        const QString& tooltip = {});
// A box acting as a button is announced by what it shows, as a button is by
// its caption: `prefix` and the box's text, followed as the text changes.
void nameByText(ui::TextCell* box, const QString& prefix = {});


// The five bet-type buttons in a row from `at`, with their captions and
// tooltips (cmdexacta, cmdquinela, cmdtrifecta, cmddouble, cmdpick3).
struct BetTypeButtons {
    QPushButton* exacta = nullptr;
    QPushButton* quinela = nullptr;
    QPushButton* trifecta = nullptr;
    QPushButton* dailyDouble = nullptr;
    QPushButton* pick3 = nullptr;
};
BetTypeButtons makeBetTypeButtons(QWidget* parent, QPoint at);
// Horizontal distance between two of them.
constexpr int BetTypeButtonStep = 76;

}  // namespace qv
