#pragma once
// The background colours of a horse's name by betting pool, which the
// horses screen, the bet sheet and the race summary read from PoolColours.
#include <cstdint>

#include "common/state_groups.h"

namespace qv {

// As 0xRRGGBB.
namespace colours {
constexpr std::uint32_t Cyan = 0x00FFFF;
constexpr std::uint32_t Green = 0x00FF00;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t Magenta = 0xFF00FF;
constexpr std::uint32_t Red = 0xFF0000;
}  // namespace colours

// Fills PoolColours 0..9: cyan for a horse's own betting interest, then
// green, yellow, magenta and red for pools 4 to 9.
void FillPoolColours(EventSettings& event);

}  // namespace qv
