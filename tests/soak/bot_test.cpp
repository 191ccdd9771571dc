// The bot is a player a test can rely on: the same seed plays the same game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/dump.h"
#include "support/bot.h"
#include "support/sim.h"

namespace zv {
namespace {

// The world every 30 frames, as a dump would show it: the state and every
// object with its fields.
std::vector<std::size_t> trail(std::uint64_t world_seed, std::uint64_t bot_seed, int frames) {
    test::SimOptions so;
    so.seed = world_seed;
    test::Sim sim(so);
    test::BotOptions bo;
    bo.seed = bot_seed;
    test::Bot bot(bo);
    sim.start();
    std::vector<std::size_t> out;
    for (int f = 1; f <= frames && !sim.world().ended(); ++f) {
        bot.act(sim.world());
        sim.step();
        if (f % 30 != 0) continue;
        nlohmann::json j{{"screen", screen_name(sim.world().screen())},
                         {"state", state_json(sim.state())}};
        for (Object* o : sim.world().live_objects()) {
            nlohmann::json fields = nlohmann::json::object();
            o->report(fields);
            j["objects"].push_back({{"kind", o->kind()}, {"x", o->x}, {"y", o->y}, {"fields", fields}});
        }
        out.push_back(std::hash<std::string>{}(j.dump()));
    }
    return out;
}

TEST(Bot, the_same_seeds_replay_the_same_game_and_another_seed_plays_another) {
    const int frames = 20'000;
    const auto first = trail(5, 9, frames);
    EXPECT_EQ(first.size(), std::size_t(frames / 30));
    EXPECT_EQ(trail(5, 9, frames), first);
    EXPECT_NE(trail(5, 10, frames), first);
}

}  // namespace
}  // namespace zv
