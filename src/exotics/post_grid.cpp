/*
 * Finds the same post's boxes on the other two lines, and names the bet types that may repeat a
 * post across lines.
 */
#include "exotics/post_grid.h"

#include "exotics/multibets_file.h"

namespace qv::exotic {

std::array<int, 2> partnerBoxes(int box)
{
    switch (lineOfBox(box)) {
    case 1: return {box + GridPosts, box + 2 * GridPosts};
    case 2: return {box + GridPosts, box - GridPosts};
    default: return {box - GridPosts, box - 2 * GridPosts};
    }
}

bool allowsPostOnSeveralLines(const QString& type)
{
    return type == ExoticBetType::DailyDouble || type == ExoticBetType::Pick3;
}

}  // namespace qv::exotic
