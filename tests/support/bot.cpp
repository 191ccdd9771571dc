/*
 * Plays the game by turning what the World holds into presses and back keys. On each call act
 * counts new events, may send a stray press, a back key or a repeat, and then, unless a cooldown
 * is running, asks decide for one deliberate action. decide goes by the screen, and the handlers
 * go by which objects exist, where the first match wins. An empty Press means wait. Choices that
 * must last are stored with the id of their object. Since the random draws share one sequence,
 * adding or removing a draw changes the play that follows for a given seed.
 */
#include "support/bot.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "duel/mp.h"
#include "duel/mp_winlose.h"
#include "flow/intermission.h"
#include "flow/round_controls.h"
#include "flow/round_info.h"
#include "flow/winlose.h"
#include "menu/dif.h"
#include "menu/dif_info.h"
#include "menu/duel_start.h"
#include "menu/menu.h"
#include "menu/message.h"
#include "platform/world.h"
#include "question/button.h"
#include "question/controller.h"
#include "question/message_melody.h"
#include "question/sp.h"
#include "rounds/cat.h"
#include "rounds/message_answer.h"
#include "rounds/table.h"
#include "rounds/table_final.h"
#include "rounds/table_r3.h"
#include "state/score_board.h"

namespace zv::test {

namespace {

// A melody reveal that has come to rest and has not been sent away: the
// moment a person sees the "ДАЛЕЕ>" prompt stand still.
bool reveal_at_rest(World& w) {
    const _message_melody* r = w.find<_message_melody>();
    return r && r->landed() && r->x == r->xstart && r->hspeed == 0;
}

// Buttons still sliding in are not yet where a person would press them.
bool buttons_in_place(World& w) {
    const std::vector<_button*> buttons = w.all<_button>();
    // No buttons counts as not in place, so callers wait instead of counting an answer they could
    // not press.
    if (buttons.empty()) return false;
    for (const _button* b : buttons)
        if (std::abs(b->x - b->xstart) > 0.5) return false;
    return true;
}

}  // namespace

std::string BotTally::summary() const {
    std::ostringstream out;
    out << "presses " << presses << ", stray presses " << strays << ", repeated presses "
        << repeats << ", back keys " << backs
        << ", answers " << right << " right / " << wrong << " wrong, single-player games "
        << singles << " (furthest stage " << best_round << ", victories " << victories
        << "), duels " << duels << " (results " << duel_results << "), records board "
        << records_views << ", rules cards " << rules_views << ", exits " << exits;
    return out.str();
}

// Multiplying by an odd number keeps different seeds apart modulo 2^64, and the added 1 gives seed
// 0 a state other than zero.
Bot::Bot(BotOptions options) : options_(options), state_(options.seed * 0x2545F4914F6CDD1Dull + 1) {}

// The state only moves on by a fixed step; the mixing is done on a copy. Overflow is intended and
// well defined, because the type is unsigned.
std::uint64_t Bot::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result stays
// below 1, so chance(0) never succeeds and chance(1) always does.
double Bot::real() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

// Both ends can come up: range(1, 3) adds a remainder of 0, 1 or 2 to 1. An empty or single-value
// range gives lo without using a draw.
int Bot::range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + int(next() % std::uint64_t(hi - lo + 1));
}

Bot::Press Bot::centre_of(const Object& obj) {
    double l, t, r, b;
    // An object without an image box is pressed at its own position.
    if (!obj.sprite_box(l, t, r, b)) return at(obj.x, obj.y);
    // Somewhere in the middle half of the image, as a finger lands.
    const double w = r - l, h = b - t;
    // For a box from 100 to 300 the press falls between 150 and 250.
    return at(l + w * (0.25 + 0.5 * real()), t + h * (0.25 + 0.5 * real()));
}

Bot::Press Bot::anywhere() { return at(range(100, 1180), range(120, 560)); }

// Stays 10 inside the given limits, so the defaults give x from 10 to 1270.
Bot::Press Bot::bottom_band(double x_lo, double x_hi) {
    return at(range(int(x_lo) + 10, int(x_hi) - 10), range(632, 710));
}

// On false the caller must make its choice at once, because the id is already stored and the next
// call returns true. Only the latest id is remembered. The memos start at 0, so an id of 0 would
// pass as already decided.
bool Bot::decided_for(std::uint64_t id, std::uint64_t& memo) {
    if (memo == id) return true;
    memo = id;
    return false;
}

// The tally is raised by the call itself, so callers ask only after their waiting conditions have
// passed and they are about to press.
bool Bot::answer_right() {
    const bool right = chance(options_.accuracy);
    (right ? tally_.right : tally_.wrong) += 1;
    return right;
}

void Bot::act(World& world) {
    if (world.ended()) return;
    // Counting comes before the cooldown check, so a screen that comes and goes while the bot
    // waits is still counted.
    notice(world);
    // Fingers slip and people fidget: these come whatever the screen shows.
    if (chance(options_.stray_rate)) {
        world.press(range(0, 1279), range(0, 719));
        ++tally_.strays;
    }
    if (chance(options_.back_rate)) {
        world.back();
        ++tally_.backs;
    }
    // A value of 2 becomes 1 on the next call and presses on the one after. The repeat ignores the
    // cooldown and does not start another repeat.
    if (repeat_in_ > 0 && --repeat_in_ == 0) {
        world.press(last_.x, last_.y);
        ++tally_.repeats;
    }
    // A cooldown of 4 skips four calls, and the fifth decides again.
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    const Press p = decide(world);
    // Waiting sets no cooldown, so the world is looked at again on the next frame.
    if (!p.any) return;
    if (p.back) {
        world.back();
        ++tally_.backs;
    } else {
        world.press(p.x, p.y);
        ++tally_.presses;
        // Only deliberate presses are kept for repeating, not strays or back keys.
        last_ = p;
        if (chance(options_.repeat_press)) repeat_in_ = range(1, 3);
    }
    cooldown_ = range(options_.min_reaction, options_.max_reaction);
}

// Counts what came up, once per object.
void Bot::notice(World& w) {
    // A result screen stands for many frames; comparing ids keeps it from being counted in each of
    // them.
    if (const _winlose* v = w.find<_winlose>(); v && v->id() != seen_win_) {
        seen_win_ = v->id();
        ++tally_.victories;
    }
    if (const _mp_winlose* r = w.find<_mp_winlose>(); r && r->id() != seen_duel_result_) {
        seen_duel_result_ = r->id();
        ++tally_.duel_results;
    }
    for (const _dif* d : w.all<_dif>())
        if (d->done && d->id() != seen_dif_done_) {
            seen_dif_done_ = d->id();
            ++tally_.singles;
        }
    if (const _duel_start* d = w.find<_duel_start>(); d && d->done && d->id() != seen_duel_start_) {
        seen_duel_start_ = d->id();
        ++tally_.duels;
    }
    // Duels are left out by the mp test. The maximum is kept in the bot, so it outlasts a restart
    // of the game.
    if (w.screen() == Screen::game && w.state().mp == 0)
        tally_.best_round = std::max(tally_.best_round, w.state().cur_round);
}

Bot::Press Bot::decide(World& world) {
    switch (world.screen()) {
        case Screen::menu: return on_menu(world);
        case Screen::game: return on_game(world);
        default: return {};
    }
}

Bot::Press Bot::on_menu(World& w) {
    // Whatever is open over the menu is dealt with first; the menu's own choices are reached only
    // when none of these objects exists.
    if (_message* prompt = w.find<_message>()) {
        if (!prompt->start || !prompt->settled()) return {};
        const SpriteInfo* info = w.assets().sprite(prompt->sprite);
        // The fallback size serves when the sprite is not known. With 760 by 420, confirming aims
        // around 190 left of and 105 below the prompt's position, and declining aims the same
        // distances right and above.
        const double pw = info ? info->width : 760, ph = info ? info->height : 420;
        if (chance(options_.exit_confirm)) {
            ++tally_.exits;
            return at(prompt->x - pw / 4 + range(-40, 40), prompt->y + ph / 4 + range(-30, 30));
        }
        return at(prompt->x + pw / 4 + range(-40, 40), prompt->y - ph / 4 + range(-30, 30));
    }
    if (_score_board* board = w.find<_score_board>())
        return board->phase == _score_board::Phase::resting && chance(0.05) ? anywhere() : Press{};
    if (_duel_start* d = w.find<_duel_start>()) {
        if (d->done || d->yy1 != 0) return {};
        // Backing out is settled once per card. If it were drawn again each frame, the length of
        // the wait would change how often it happens.
        if (!decided_for(d->id(), duel_start_for_)) duel_back_ = chance(0.15);
        if (!chance(0.1)) return {};  // a moment to read the card
        return duel_back_ ? back_key() : bottom_band();
    }
    const std::vector<_dif*> cards = w.all<_dif>();
    if (!cards.empty()) {
        _dif* chosen = nullptr;
        for (_dif* d : cards) {
            // One card that is done or still off its place holds up the choice for the whole set.
            if (d->done || d->xx != 0) return {};
            if (d->active) chosen = d;
        }
        // 0: choose and start; 1: change the choice once, then start; 2: back out.
        if (!decided_for(cards.front()->id(), card_for_)) {
            const double r = real();
            // Gives plan 0 in 80 percent of cases, plan 1 in 13 and plan 2 in 7.
            card_plan_ = r < 0.8 ? 0 : r < 0.93 ? 1 : 2;
            card_picks_ = 0;
        }
        if (!chance(0.1)) return {};
        const bool may_pick = w.count<_dif_info>() < 2;
        std::vector<_dif*> others;
        for (_dif* d : cards)
            if (!d->active && d->sc >= 1) others.push_back(d);
        // When no card is active at first, plan 1 uses its first pick to choose and its second to
        // change; after that the card is started.
        if (!chosen || (card_plan_ == 1 && card_picks_ < 2)) {
            if (!may_pick || others.empty()) return {};
            ++card_picks_;
            return centre_of(*others[std::size_t(range(0, int(others.size()) - 1))]);
        }
        if (card_plan_ == 2) return back_key();
        return bottom_band();
    }
    _menu* menu = w.find<_menu>();
    if (!menu || menu->opt != -1 || !(menu->xx < 1)) return {};
    if (!chance(0.05)) return {};
    static constexpr double kX[4] = {1120, 1120, 160, 160};
    static constexpr double kY[4] = {160, 448, 160, 448};
    const BotOptions& o = options_;
    const double shares[5] = {o.menu_single, o.menu_duel, o.menu_records, o.menu_rate, o.menu_exit};
    double total = 0;
    // The shares need not add up to 1, since the draw is scaled by their sum.
    for (double s : shares) total += s;
    double r = real() * total;
    // Walks along the shares. With the default ones, a draw of 0.7 loses 0.62, and the remaining
    // 0.08 is below 0.14, so the choice is 1, the duel. The bound of 4 keeps the index valid if
    // rounding leaves a remainder.
    int choice = 0;
    while (choice < 4 && r >= shares[choice]) r -= shares[choice++];
    if (choice == 4) return back_key();
    if (choice == 2) ++tally_.records_views;
    return at(kX[choice] + range(-90, 90), kY[choice] + range(-90, 90));
}

Bot::Press Bot::on_game(World& w) {
    // A duel has its own handler, so the tests below concern the single-player game only.
    if (w.state().mp == 1) return on_duel(w);
    if (_winlose* v = w.find<_winlose>())
        return v->round_end == 0 && v->x >= 0 && chance(1.0 / 90) ? bottom_band() : Press{};
    // The order matters where several of these objects exist together: the first one found takes
    // the press.
    if (w.exists<_intermission>()) return on_intermission(w);
    if (w.exists<_sp>()) return on_panel(w);
    if (_message_answer* speech = w.find<_message_answer>()) {
        if (!speech->done) return chance(1.0 / 40) ? anywhere() : Press{};
        if (speech->page == 0) return chance(1.0 / 20) ? anywhere() : Press{};
        if (speech->locked) return {};
        // The "ДАЛЕЕ>" prompt at the lower right confirms what was said.
        return chance(0.2) ? at(range(1000, 1260), range(640, 700)) : Press{};
    }
    if (w.exists<_table_r3>()) return on_bidding(w);
    if (w.exists<_table_final>()) return on_final(w);
    if (w.exists<_cat>()) return on_board(w);
    return {};
}

Bot::Press Bot::on_duel(World& w) {
    if (_mp_winlose* r = w.find<_mp_winlose>())
        return r->cover_alpha >= 1 && !r->done && chance(1.0 / 30) ? anywhere() : Press{};
    _mp* board = w.find<_mp>();
    _controller* c = controller(w);
    if (!board || !c || c->ready != 1 || c->done != 0 || !(board->yy > 200) || !buttons_in_place(w))
        return {};
    if (!decided_for(c->id(), duel_for_)) {
        // In 8 percent of questions nobody answers, which lets the duel go on without a press.
        duel_answer_ = chance(0.92);
        duel_seat_ = range(0, 1);
    }
    if (!duel_answer_ || !chance(1.0 / 25)) return {};
    // Adding 1 to 3 modulo 4 cannot come back to the right slot: from 2 it gives 3, 0 or 1.
    const int n = answer_right() ? c->right : (c->right + range(1, 3)) % 4;
    // The number alone is not enough, because revert tells the two seats' buttons apart.
    for (_button* b : w.all<_button>())
        if (b->n == n && b->revert == duel_seat_) return centre_of(*b);
    return {};
}

Bot::Press Bot::on_intermission(World& w) {
    if (_round_info* card = w.find<_round_info>())
        return card->start && !card->dismissed && chance(1.0 / 30) ? anywhere() : Press{};
    // on_game comes here only when an _intermission exists, so the pointer is not tested.
    _intermission* host = w.find<_intermission>();
    if (host->hspeed != 0) return {};
    if (!host->done) return chance(1.0 / 15) ? anywhere() : Press{};
    if (host->page == 0) return chance(0.2) ? anywhere() : Press{};
    _i_start* start = w.find<_i_start>();
    if (!start || start->slide.xx != 0 || !controls_take_presses(w)) return {};
    if (!decided_for(host->id(), rules_for_)) rules_ = chance(0.25);
    if (!chance(0.1)) return {};
    if (_i_info* info = w.find<_i_info>(); info && rules_ && info->slide.xx == 0) {
        // Cleared once the rules are opened, so the next deliberate press on this host goes to the
        // start control.
        rules_ = false;
        ++tally_.rules_views;
        return centre_of(*info);
    }
    return centre_of(*start);
}

Bot::Press Bot::on_panel(World& w) {
    _sp* panel = w.find<_sp>();
    _controller* c = controller(w);
    if (!c || panel->yy < 0 || panel->finish || c->done != 0 || !buttons_in_place(w)) return {};
    if (!chance(1.0 / 20)) return {};
    // Six slots here, so a wrong answer adds 1 to 5 modulo 6.
    const int n = answer_right() ? c->right : (c->right + range(1, 5)) % 6;
    for (_button* b : w.all<_button>())
        if (b->n == n) return centre_of(*b);
    return {};
}

Bot::Press Bot::on_board(World& w) {
    _cat* board = w.find<_cat>();
    _controller* c = controller(w);
    _table* table = w.find<_table>();
    const bool round2 = w.state().cur_round == 2;
    if (board->mode == 0 && board->x >= 0) {
        if (!chance(0.1)) return {};
        // Prefers rows that still have something to play, but one time in twenty takes any row, so
        // presses on completed ones are tried as well.
        std::vector<int> open;
        for (int r = 0; r < 4; ++r)
            if (!board->row_complete(r)) open.push_back(r);
        const int row = open.empty() || chance(0.05) ? range(0, 3)
                                                     : open[std::size_t(range(0, int(open.size()) - 1))];
        const double px = round2 ? range(20, 1260) : range(30, 500);
        // Rows are 155 high and the press keeps away from their edges: row 2 gives y from 330 to
        // 445.
        return at(px, 155 * row + range(20, 135));
    }
    if (board->mode == 1 && !round2) {
        if (!chance(0.1)) return {};
        std::vector<int> open;
        for (int col = 0; col < 4; ++col)
            if (!board->solved1[std::size_t(col)][std::size_t(board->yy)]) open.push_back(col);
        const int col = open.empty() || chance(0.05) ? range(0, 3)
                                                     : open[std::size_t(range(0, int(open.size()) - 1))];
        // Columns are 184 wide from x 544, so column 3 gives x from 1116 to 1260. The row is the
        // one already chosen, held in yy.
        return at(544 + 184 * col + range(20, 164), 155 * board->yy + range(20, 135));
    }
    if (!table) return {};
    if (board->mode == 2 && c && c->ready == 1 && !table->answered) {
        // Decided once per table. Without a buzz the bot sends no deliberate press here and lets
        // the tune run on.
        if (!decided_for(table->id(), buzz_for_)) buzz_ = chance(0.6);
        // The buzzer is the lower right, under "ОТВЕТИТЬ>".
        return buzz_ && chance(1.0 / 20) ? bottom_band(660, 1280) : Press{};
    }
    if (board->mode != 2 && !table->round_end && reveal_at_rest(w))
        return chance(0.1) ? at(range(1000, 1260), range(640, 700)) : Press{};
    return {};
}

Bot::Press Bot::on_bidding(World& w) {
    _table_r3* t = w.find<_table_r3>();
    if (t->xx != 0 || t->round_end) return {};
    if (t->page == 0) return chance(0.1) ? bottom_band() : Press{};
    if (t->page == 1) {
        // Packs the id, song and tune into one number so that giving up is decided anew after each
        // bid. The 1 is added because tune can be -1 before the first bid. The parts stay apart
        // while song and tune + 1 are below 8.
        const std::uint64_t key = t->id() * 64 + std::uint64_t(t->song) * 8 + std::uint64_t(t->tune + 1);
        if (!decided_for(key, bid_for_)) give_ = !t->answer.empty() && chance(0.3);
        if (!chance(0.08)) return {};
        std::vector<int> open;
        for (int k = t->tune + 1; k < _table_r3::kRows; ++k)
            if (t->line[std::size_t(k)] == 0) open.push_back(k);
        // With no row left to bid on, giving the answer is the only move, and it needs a non-empty
        // answer.
        if ((give_ || open.empty()) && !t->answer.empty())
            return at(range(80, 810), range(495, 575));
        if (open.empty()) return {};
        // Mostly a step or two below the bid, sometimes straight to the bottom.
        const int k = open[std::size_t(std::min(int(open.size()) - 1, chance(0.2) ? 4 : range(0, 1)))];
        return at(range(920, 1260), 10 + 120 * k + range(15, 105));
    }
    if (t->page == 3 && reveal_at_rest(w)) return chance(0.1) ? bottom_band() : Press{};
    return {};
}

Bot::Press Bot::on_final(World& w) {
    _table_final* f = w.find<_table_final>();
    if (f->ready != 1 || f->round_end) return {};
    // The key includes the tune, so skipping is considered afresh for each one. Keys stay distinct
    // while tune is from 0 to 15.
    if (!decided_for(f->id() * 16 + std::uint64_t(f->tune), final_for_)) skip_ = chance(0.2);
    if (!chance(1.0 / 25)) return {};
    // A wish to skip counts only while can_skip is 1; otherwise the press goes to the bottom band.
    if (skip_ && f->can_skip == 1) return at(range(300, 980), range(340, 420));
    return bottom_band();
}

}  // namespace zv::test
