/*
 * Locks banner boxes and makes their font bold at a given size; the banner and race pair both use
 * 12 points.
 */
#include "ui/banner_box.h"

#include <QFont>

namespace qv::ui {

void styleBannerBox(TextCell* box, int points)
{
    box->setLocked(true);
    QFont f = box->font();
    f.setBold(true);
    f.setPointSize(points);
    box->setFont(f);
}

void styleBannerCells(TextCell* banner, TextCell* race)
{
    for (TextCell* b : {banner, race}) styleBannerBox(b, 12);
}

}  // namespace qv::ui
