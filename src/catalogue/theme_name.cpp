/*
 * Looks up a theme's on-screen title in a fixed table, by theme and variant.
 */
#include "catalogue/theme_name.h"

#include <array>

namespace zv {

// The reference points into static storage, so it stays valid while the program runs and callers
// need not copy it. Theme counts from 1 but variant from 0: theme 4 with variant 5 reads
// titles[3][5], "СТАРОЕ-ДОБРОЕ".
const std::string& theme_name(int theme, int variant) {
    static const std::array<std::array<std::string, 6>, 7> titles{{
        {"90-Е ГОДЫ", "ЛИХИЕ 90-Е", "НОСТАЛЬГИЯ", "НАШИ 90-Е", "МУЗЫКА ИЗ 90-Х", "20 ЛЕТ НАЗАД"},
        {"ПОПСА", "ПОПУЛЯРНАЯ МУЗЫКА", "НАША ПОП-МУЗЫКА", "ПОПУЛЯРНОЕ", "МУЗЫКА ПОП",
         "РУССКОЕ ПОП-РАДИО"},
        {"РУССКИЙ РОК", "ОТЕЧЕСТВЕННЫЙ РОК", "РУССКИЕ РОКЕРЫ", "НАШ РОК", "РОК ПО-РУССКИ",
         "НАШИ РОКЕРЫ"},
        {"ЭСТРАДА", "СТАРЫЕ ПЕСНИ О...", "РОССИЙСКАЯ ЭСТРАДА", "СТАРАЯ ПЕСНЯ", "РУССКАЯ ПЕСНЯ",
         "СТАРОЕ-ДОБРОЕ"},
        {"ЗАРУБЕЖНАЯ ПОПСА", "МИРОВАЯ ПОП-МУЗЫКА", "СО ВСЕГО МИРА", "POP-MUSIC", "ЗАГРАНИЧНОЕ",
         "ПОПУЛЯРНОЕ В МИРЕ"},
        {"ИНОСТРАННЫЙ РОК", "РОК ИЗ-ЗА КОРДОНА", "ЗАРУБЕЖНЫЕ РОКЕРЫ", "HARD & HEAVY", "HARD ROCK",
         "РОК-МУЗЫКА"},
        {"САУНДТРЕКИ", "МУЗЫКА ИЗ...", "ТЕМЫ", "ТЕМАТИЧЕСКАЯ", "SOUNDTRACK", "OST"},
    }};
    static const std::string none;
    // Both indices are checked before the table is touched, as its operator[] does no checking.
    if (theme < 1 || theme > 7 || variant < 0 || variant > 5) return none;
    return titles[std::size_t(theme - 1)][std::size_t(variant)];
}

}  // namespace zv
