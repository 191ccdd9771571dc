#include "rounds/table_final.h"

namespace zv {

void _table_final::advance() {
    auto step = [&] {
        if (++tune > 6) {
            tune = 0;
            can_skip = 0;  // the list wrapped: no more skipping in this final
        }
    };
    step();
    for (int i = 0; i < 7 && solved[std::size_t(tune)] == 1; ++i) step();
}

}  // namespace zv
