#include "vcl/Graphics.h"

#include <algorithm>
#include <array>

namespace vcl {

namespace {

// Fixed-pitch faces of the system the windows were designed on; a backend without them picks
// its own fixed-pitch font instead of a proportional one.
constexpr std::array<std::string_view, 6> kFixedPitch{
    "Lucida Console", "Courier New", "Courier", "Consolas", "Fixedsys", "Terminal"};

} // namespace

bool IsFixedPitchFace(std::string_view name) {
    return std::find(kFixedPitch.begin(), kFixedPitch.end(), name) != kFixedPitch.end();
}

} // namespace vcl
