// The start-up screen's one object: on its creation it gives GameState its
// start values, seeds the random source, prepares the display, loads the
// records table and goes on to the menu, all in that frame.
#pragma once

#include "platform/object.h"

namespace zv {

class _loader : public Object {
public:
    ZV_KIND(_loader)
    void on_create() override;
};

}  // namespace zv
