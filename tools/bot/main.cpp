// zv_bot: lets the test bot play a headless game for a number of frames and
// says what it did. Every invariant of the soak test is checked after every
// frame; the first faults are printed and the exit status is 1.
//
//   zv_bot --frames 216000 --seed 7 --accuracy 0.8
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/world.h"
#include "support/bot.h"
#include "support/fixture_catalogue.h"
#include "support/invariant_checker.h"
#include "support/sim.h"

// Exits with 0 when the invariants held, 1 when one broke and 2 when the assets are missing; CLI11
// supplies the status for bad options and for help.
int main(int argc, char** argv) {
    long frames = 36'000;
    std::uint64_t seed = 1;
    std::string catalogue, assets = ZV_DEFAULT_ASSET_DIR, data_dir;
    zv::test::BotOptions bo;

    CLI::App app{"Lets the test bot play Звонковед headless and checks every frame"};
    app.add_option("--frames", frames, "Frames to play (60 a second)")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seed of the game and of the bot");
    app.add_option("--accuracy", bo.accuracy, "Share of right answers, 0..1")->check(CLI::Range(0.0, 1.0));
    app.add_option("--stray-rate", bo.stray_rate, "Chance of a press at a random point, per frame")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--back-rate", bo.back_rate, "Chance of the back key, per frame")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--exit-confirm", bo.exit_confirm, "Chance that an open exit prompt is confirmed")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--catalogue", catalogue,
                   "Folder that holds the catalogue's data/ (default: a small made-up one)")
        ->check(CLI::ExistingDirectory);
    bool rough = false;
    app.add_flag("--rough", rough, "Play a made-up catalogue of odd titles (overrides --catalogue)");
    app.add_flag("--hasty", bo.hasty, "Press the first frame a press counts, with no pause");
    app.add_option("--data-dir", data_dir, "Folder for the settings file (default: a temporary one)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--assets", assets, "Folder of the built assets")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);
    bo.seed = seed;
    // Done after parsing, so the flag overrides the default reaction range.
    if (bo.hasty) bo.min_reaction = 0, bo.max_reaction = 1;

    // Tested before any game starts, with its own exit status, so a script can tell a missing
    // build from a broken invariant.
    if (!std::filesystem::exists(std::filesystem::path(assets) / "sprites.json")) {
        std::cerr << "zv_bot: no sprites.json in " << assets
                  << ". Build the game first, or pass --assets DIR.\n";
        return 2;
    }
    ::setenv("ZV_ASSET_DIR", assets.c_str(), 1);
    // Declared outside the loop so that the temporary folder outlives the runs that use it.
    std::unique_ptr<zv::test::TempDir> temp;
    if (data_dir.empty()) {
        temp = std::make_unique<zv::test::TempDir>("zv-bot");
        data_dir = temp->str();
    }

    // One bot serves all the runs, so its tally at the end covers the restarts too.
    zv::test::Bot bot(bo);
    const auto began = std::chrono::steady_clock::now();
    long played = 0, runs = 0;
    bool faulty = false;
    // A confirmed exit prompt ends the program; the bot starts it again.
    while (played < frames && !faulty) {
        zv::test::SimOptions so;
        // Each restart gets another seed, yet the same command repeats the same series: seed 7
        // gives 7000, 7001 and so on.
        so.seed = seed * 1000 + std::uint64_t(runs);
        // The runs share one folder, so a restarted game finds the settings the previous one left.
        so.data_dir = data_dir;
        so.catalogue = rough ? zv::test::rough_catalogue() : catalogue;
        zv::test::Sim sim(so);
        zv::test::InvariantChecker checker(sim);
        sim.start();
        ++runs;
        // Ends on the frame budget, a closed game or a fault. Only the closed game, with frames
        // left, leads to another run.
        while (played < frames && !sim.world().ended() && checker.ok()) {
            // The order matters: the bot acts on the world as it stands, the step applies that,
            // and the check then sees the finished frame.
            bot.act(sim.world());
            sim.step();
            checker.check();
            ++played;
        }
        // Printed while sim and checker still exist; a fault also stops the outer loop, so no
        // later run hides it.
        for (const std::string& f : checker.faults()) std::cout << "FAULT " << f << "\n";
        faulty = !checker.ok();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // 3600 frames make a minute at 60 a second, so the default 36000 frames are 10 minutes.
    std::cout << played << " frames (" << double(played) / 3600 << " simulated minutes) in " << seconds
              << " s over " << runs << " run" << (runs == 1 ? "" : "s") << ", seed " << seed
              << ", accuracy " << bo.accuracy << "\n"
              << bot.tally().summary() << "\n"
              << (faulty ? "invariants broken" : "every invariant held") << "\n";
    return faulty ? 1 : 0;
}
