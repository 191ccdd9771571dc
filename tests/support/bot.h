// A player for whole-game tests, soak runs and the bot tool. It looks at what
// a person would see (which screen and which objects are up, and where they
// are) and answers with presses and the back key only. It knows the songs:
// it reads the controller's right slot and answers right as often as its
// accuracy says. Its choices come from its own seeded source, never the
// world's, so the same seed in the same world replays exactly.
#pragma once

#include <cstdint>
#include <string>

namespace zv {
class World;
class Object;
}

namespace zv::test {

struct BotOptions {
    std::uint64_t seed = 1;
    double accuracy = 0.7;     // chance that an answer the bot gives is the right one
    double stray_rate = 0.002; // per frame: a press at a random point of the surface
    double back_rate = 0.001;  // per frame: the back key at a random moment
    double exit_confirm = 0.25;  // chance that an open exit prompt is confirmed
    double repeat_press = 0.1;   // chance that an impatient finger presses the same place again
    // Shares of the idle menu's choices: a single-player game, a duel, the
    // records board, the rate control, the exit prompt (by the back key).
    double menu_single = 0.62, menu_duel = 0.14, menu_records = 0.12, menu_rate = 0.04,
           menu_exit = 0.08;
    int min_reaction = 4, max_reaction = 30;  // frames between two deliberate presses
};

// What the bot did and saw, for summaries and for tests that need a game to
// have got somewhere.
struct BotTally {
    long presses = 0;        // deliberate presses
    long strays = 0;         // presses at random points
    long repeats = 0;        // the same press again a frame or three later
    long backs = 0;
    long right = 0, wrong = 0;  // answers given
    long singles = 0;        // single-player games started from the menu
    long duels = 0;          // duels started from the menu
    long victories = 0;      // victory screens reached
    long duel_results = 0;   // duel result screens reached
    long exits = 0;          // exit prompts confirmed
    long records_views = 0, rules_views = 0;
    int best_round = 0;      // the furthest cur_round of any single-player game

    std::string summary() const;
};

class Bot {
public:
    explicit Bot(BotOptions options = {});

    // Looks at the world as it stands between frames and gives it at most
    // one deliberate press (and perhaps a stray press or the back key) for
    // the next frame. Call once before every World::step().
    void act(World& world);

    const BotTally& tally() const { return tally_; }
    const BotOptions& options() const { return options_; }

private:
    struct Press {
        bool any = false;
        double x = 0, y = 0;
        bool back = false;  // the back key instead of a press
    };

    Press decide(World& world);
    Press on_menu(World& world);
    Press on_game(World& world);
    Press on_intermission(World& world);
    Press on_duel(World& world);
    Press on_board(World& world);
    Press on_panel(World& world);
    Press on_bidding(World& world);
    Press on_final(World& world);
    void notice(World& world);

    // The bot's own random source (splitmix64): portable and cheap.
    std::uint64_t next();
    double real();                 // [0, 1)
    int range(int lo, int hi);     // closed range
    bool chance(double p) { return real() < p; }
    Press at(double x, double y) { return Press{true, x, y}; }
    Press centre_of(const Object& obj);
    Press anywhere();              // a press a person makes just to go on
    Press bottom_band(double x_lo = 0, double x_hi = 1280);
    // A fresh choice for every new object it concerns: decided once per id.
    bool decided_for(std::uint64_t id, std::uint64_t& memo);
    Press back_key() { Press p; p.any = true; p.back = true; return p; }
    // Whether the answer to give now is the right one; counts it.
    bool answer_right();

    BotOptions options_;
    BotTally tally_;
    std::uint64_t state_;
    int cooldown_ = 0;  // frames until the next deliberate press
    int repeat_in_ = 0;  // frames until the last press comes again; 0 none
    Press last_;

    // Choices held for the object they were made for.
    std::uint64_t buzz_for_ = 0;   bool buzz_ = false;
    std::uint64_t final_for_ = 0;  bool skip_ = false;
    std::uint64_t rules_for_ = 0;  bool rules_ = false;
    std::uint64_t card_for_ = 0;   int card_plan_ = 0; int card_picks_ = 0;
    std::uint64_t duel_for_ = 0;   bool duel_answer_ = false; int duel_seat_ = 0;
    std::uint64_t duel_start_for_ = 0; bool duel_back_ = false;
    std::uint64_t bid_for_ = 0;    bool give_ = false;
    std::uint64_t seen_win_ = 0, seen_duel_result_ = 0, seen_dif_done_ = 0, seen_duel_start_ = 0;
};

}  // namespace zv::test
