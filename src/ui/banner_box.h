#pragma once
// The look of the banner boxes over a screen: the event's banner and the
// race beside it shown in locked boxes with a bold font.
#include "ui/text_cell.h"

namespace qv::ui {

// Locks the box and makes its font bold at `points`.
void styleBannerBox(TextCell* box, int points);

// The banner and race boxes over a race's grid or post grid: each locked,
// bold, 12 points.
void styleBannerCells(TextCell* banner, TextCell* race);

}  // namespace qv::ui
