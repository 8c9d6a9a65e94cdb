#pragma once
// The exotic post grids (the exotic bet screen's and the exotic payoff
// screen's): three lines of 21 post boxes, box k = 21 x (line - 1) + post - 1,
// and the rule that one post may not be marked on two lines.
#include <QString>
#include <array>

namespace qv::exotic {

inline const QString DuplicatePostMessage = QStringLiteral("Duplicate horse post number");

constexpr int GridLines = 3;
constexpr int GridPosts = 21;
constexpr int GridBoxes = GridLines * GridPosts;

constexpr int gridBox(int line, int post) { return GridPosts * (line - 1) + post - 1; }
constexpr int lineOfBox(int box) { return box / GridPosts + 1; }
constexpr int postOfBox(int box) { return box % GridPosts + 1; }

// The boxes of the same post on the two other lines, in the order they are
// looked at: for line 1 lines 2 and 3, for line 2 lines 3 and 1, for line 3
// lines 2 and 1.
std::array<int, 2> partnerBoxes(int box);

// Daily double and pick 3 bet on separate legs, so one post may be marked on
// several lines; every other type (and no type) refuses it.
bool allowsPostOnSeveralLines(const QString& type);

}  // namespace qv::exotic
