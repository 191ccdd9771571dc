/*
 * Derives the letterbox flag and window size from the display's proportions: 1024x768 gives ratio
 * 1.333, so wide is 1 and the window is 960x720.
 */
#include "state/display_rule.h"

#include <cmath>

#include "state/game_state.h"

namespace zv {

DisplayRule display_rule(Size display) {
    DisplayRule r;
    if (display.w <= 0 || display.h <= 0) display = {1280, 720};  // no usable report: assume the design surface
    r.aspect_ratio = kSixteenNinths * double(display.h) / double(display.w);
    r.wide = r.aspect_ratio < kSixteenNinths ? 1 : 0;
    int width = int(std::lround(720.0 * r.aspect_ratio));
    if (width % 2 != 0) width += 1;
    r.window = {width, 720};
    return r;
}

}  // namespace zv
