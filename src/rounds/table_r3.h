// The bidding round against the stronger contestant.
#pragma once

#include "platform/object.h"

namespace zv {

class _table_r3 : public Object {
public:
    ZV_KIND(_table_r3)
};

}  // namespace zv
