// The duel board: the category title for both players, the shrinking disc,
// the centre counter and both scores, and the eight answer buttons.
#pragma once

#include "platform/object.h"

namespace zv {

class _mp : public Object {
public:
    ZV_KIND(_mp)

    double yy = 0;
    int num = 0;
    double timer = 925;
    double delta_sc = 0, delta_sc1 = 0, delta_sc2 = 0;

};

}  // namespace zv
