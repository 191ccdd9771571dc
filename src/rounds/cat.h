// The category board: four categories of four priced notes. It draws the
// whole game's board when it is created and holds it until the game ends;
// between melodies it is restarted, not recreated.
#pragma once

#include <array>

#include "platform/object.h"

namespace zv {

// [column][row], as the board is read everywhere.
using Grid = std::array<std::array<int, 4>, 4>;

class _cat : public Object {
public:
    ZV_KIND(_cat)

    // The game's board (drawn by game_gen).
    std::array<int, 4> cat1{}, catt1{}, cat2{}, catt2{};
    Grid songs1{}, songs2{}, solved1{}, solved2{}, price1{}, price2{};
    std::array<int, 13> cat3{}, songs3{};

    int mode = 0;  // 0 choosing a row, 1 choosing a note, 2 note picked, 3 someone buzzed in
    std::array<int, 4> light{}, lighth{};
    int lightN = 0;
    int xx = 0, yy = 0;  // picked column and chosen row
    double nx = 0, ny = 0, nysp = -15;  // the flying note's offset and vertical speed
    double scale = 0, interval = 0;     // its title's unrolling and wave
    int lit_column = 0;                 // where the flying note started

    void on_create() override;
    void on_countdown(int n) override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

    // Back off screen in its category-choosing mode for the next pick.
    void board_restart();
    // The marks and the note price of the current round.
    Grid& solved();
    int note_price(int column, int row) const;
    bool row_complete(int row);

private:
    void back_to_choosing();
    void pick(int column);
};

}  // namespace zv
