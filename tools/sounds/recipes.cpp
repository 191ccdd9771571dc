/*
 * Builds one list on first use, effects before music; lookups scan it in order, so the first of
 * two equal names wins.
 */
#include "recipes.h"

#include "effects.h"

namespace zvsounds {

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = [] {
        std::vector<Recipe> out;
        add_effect_recipes(out);
        add_music_recipes(out);
        return out;
    }();
    return all;
}

const Recipe* find_recipe(const std::string& name) {
    for (const Recipe& r : recipes())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace zvsounds
