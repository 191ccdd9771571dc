// Where each kind stands in the drawing order. Greater depth is further
// back, drawn earlier.
#pragma once

namespace zv::depth {

inline constexpr int kScenery = 700;      // studio tables and their backdrops
inline constexpr int kBoard = 600;        // the category board and its flying note
inline constexpr int kSpeech = 500;       // a contestant's words in the bubble
inline constexpr int kPanel = 400;        // the answer panel
inline constexpr int kDuelBoard = 395;    // the duel board, behind its answer buttons
inline constexpr int kButtons = 390;      // its answer buttons
inline constexpr int kReveal = 300;       // the melody reveal
inline constexpr int kPopup = 250;        // score pop-ups
inline constexpr int kHost = 200;         // the host's intermission
inline constexpr int kControls = 150;     // round controls
inline constexpr int kCard = 100;         // rules and info cards
inline constexpr int kDuelResult = 90;    // the duel result, over the whole board
// The menu screen: the menu at the back, then what it opens. An info card
// arrives behind the difficulty cards (its dimming darkens the menu only)
// and flies off in front of them.
inline constexpr int kMenu = 900;
inline constexpr int kMenuInfo = 140;
inline constexpr int kMenuCard = 130;     // difficulty cards, duel introduction, records board
inline constexpr int kMenuInfoLeaving = 120;
inline constexpr int kPrompt = 50;        // the exit prompt
inline constexpr int kFade = -1000;       // the game screen's fade overlay, over everything

}  // namespace zv::depth
