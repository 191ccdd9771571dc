// How the display's proportions set the letterbox flag and the window size.
#pragma once

#include "platform/display.h"

namespace zv {

struct DisplayRule {
    double aspect_ratio = 1;  // 16/9 * display height / display width
    int wide = 0;             // 1 when aspect_ratio is below 16/9
    Size window;              // 720 high; width 720 * aspect_ratio rounded, made even
};

DisplayRule display_rule(Size display);

}  // namespace zv
