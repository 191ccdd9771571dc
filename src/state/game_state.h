// The one record of game-wide state. Every screen reads and writes it
// directly; start-up (and every restart of the game) gives it its start values.
#pragma once

#include <array>

namespace zv {

struct GameState {
    int cur_round = 1;                       // 1, 2 board rounds; 3 bidding; 4 final; 5 results
    std::array<double, 3> points{0, 0, 0};   // by seat: 0 left contestant, 1 player, 2 right contestant
    std::array<double, 2> score3{0, 0};      // bidding round: 0 contestant, 1 player
    std::array<double, 2> sc{0, 0};          // duel: 0 bottom player, 1 top player
    int dif = 3;                             // difficulty 1..3
    std::array<int, 2> pl{4, 5};             // face frames of the left and right contestants
    int mp = 0;                              // 1 while a duel is played
    int lose = 0;                            // the player is out or lost the final
    int wide = 0;                            // letterbox mode of the game screen
    double aspect_ratio = 1.0;               // 16/9 * display height / display width
    int useads = 1;                          // interstitial adverts switched on
    double adtimer = 3500;                   // frames until an advert may be shown
    double adwait = 6000;                    // what adtimer is set to after an advert

    bool operator==(const GameState&) const = default;
};

// 16/9 as the game's arithmetic uses it everywhere.
inline constexpr double kSixteenNinths = 1.7777777777777777;

// The face frames that follow from a difficulty: left 2*dif-2, right 2*dif-1.
inline int left_face_for(int dif) { return 2 * dif - 2; }
inline int right_face_for(int dif) { return 2 * dif - 1; }

}  // namespace zv
