// The victory screen that closes a single-player game that reached the final.
#pragma once

#include "platform/object.h"

namespace zv {

class _winlose : public Object {
public:
    ZV_KIND(_winlose)
};

}  // namespace zv
