/*
 * Runs the host's scene between rounds. Creation fixes the stage, settles elimination or the final
 * score, and picks the two pages to type. Steps advance the typing and the animation, a press
 * finishes or turns a page, and the fully typed second page brings the round controls. The start
 * control then sets hspeed, and once the scene is off to the right it destroys itself and the
 * controls.
 */
#include "flow/intermission.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/ad_inter.h"
#include "depths.h"
#include "flow/round_controls.h"
#include "platform/world.h"

namespace zv {

// lose changes the text from stage 3 on; stages 1 and 2 ignore it. Whatever is outside 1 to 4 gets
// the results pages. The leading spaces are part of the layout of the lines.
std::array<std::string, 2> host_pages(int stage, int lose) {
    const std::string crlf = "\r\n";
    const std::string controls = "  <= ПРАВИЛА ТУРА  |  НАЧАТЬ =>";
    switch (stage) {
        case 1:
            return {"ПРИВЕТ! ДОБРО ПОЖАЛОВАТЬ НА" + crlf + "ПРОГРАММУ \"ЗВОНКОВЕД\"!",
                    "ПЕРВЫЙ ТУР...   И МЫ НАЧИНАЕМ!" + crlf + controls};
        case 2:
            return {"ДОБРО ПОЖАЛОВАТЬ ВО ВТОРОЙ" + crlf + "       ТУР НАШЕЙ ПРОГРАММЫ!",
                    "ВТОРОЙ ТУР...   И МЫ НАЧИНАЕМ!" + crlf + controls};
        case 3:
            if (lose)
                return {"  ПО ИТОГАМ ВТОРОГО ТУРА ВЫ" + crlf + "  ВЫБЫВАЕТЕ ИЗ ИГРЫ. УВЫ... =( ",
                        "  В ТРЕТИЙ ИДУТ 2 СИЛЬНЕЙШИХ" + crlf + " ИГРОКА. ПОПРОБУЙТЕ ЕЩЕ РАЗ!"};
            return {" ДОБРО ПОЖАЛОВАТЬ В ТРЕТИЙ" + crlf + "       ТУР НАШЕЙ ПРОГРАММЫ!",
                    "ТРЕТИЙ ТУР...   И МЫ НАЧИНАЕМ!" + crlf + controls};
        case 4:
            if (lose)
                return {"ПО ИТОГАМ ТРЕТЬЕГО ТУРА ВЫ" + crlf + "  ВЫБЫВАЕТЕ ИЗ ИГРЫ. УВЫ... =(",
                        "НИЧЕГО, В СЛЕДУЮЩИЙ РАЗ ВАМ" + crlf + "ОБЯЗАТЕЛЬНО ПОВЕЗЕТ. УДАЧИ!"};
            return {"   ПОЗДРАВЛЯЕМ! ВЫ В ФИНАЛЕ!" + crlf + "       30 СЕКУНД И 7 МЕЛОДИЙ...",
                    "...В ФИНАЛЕ ОШИБАТЬСЯ НЕЛЬЗЯ!" + crlf + controls};
        default:
            if (lose)
                return {" К СОЖАЛЕНИЮ ВЫ ПРОИГРАЛИ В" + crlf + "ФИНАЛЕ. НО НИЧЕГО СТРАШНОГО!",
                        "ВЫ ВСЕ РАВНО НАШ ПОБЕДИТЕЛЬ!" + crlf + " ВАШ РЕЗУЛЬТАТ СОХРАНЕН. УРА!"};
            return {"НЕВЕРОЯТНО! ВЫ - АБСОЛЮТНЫЙ" + crlf + "       ЧЕМПИОН В НАШЕЙ ИГРЕ!",
                    "    НАБРАННЫЕ ОЧКИ УДВОЕНЫ!" + crlf + " ВАШ РЕЗУЛЬТАТ СОХРАНЕН. УРА!"};
    }
}

void _intermission::on_create() {
    World& w = world();
    depth = depth::kHost;
    const int voice = w.audio().play("mIntro2", false, 0.7);
    (void)voice;
    GameState& s = w.state();
    stage = s.cur_round;
    // Elimination needs a score strictly below both others: 200 against 300 and 250 is out, while
    // 200 against 200 and 250 goes on.
    if (stage == 3 && s.points[1] < s.points[0] && s.points[1] < s.points[2]) s.lose = 1;
    // The final score is settled on creation, so creating this object twice at the results would
    // multiply it twice. With dif = 2, 100 points become 200 after a lost final and 400 after a
    // won one.
    if (stage < 1 || stage > 4) {
        s.points[1] *= s.dif;
        if (s.lose == 0) s.points[1] *= 2;
    }
    // The pages depend on lose, so they are chosen after the elimination test above.
    mes = host_pages(stage, s.lose);
    typing.start(mes[0], -5);
    page = 0;
    done = 0;
    alpha = 1;
    blink = 0;
    rot = rotm = 0;
    rotd = 0;
    ldir = 1;
    for (std::size_t i = 0; i < lalp.size(); ++i) lalp[i] = i % 2 == 0 ? 1 : 0;
    set_countdown(0, 100);
    ad_inter(w);
}

void _intermission::on_countdown(int n) {
    if (n != 0) return;
    // Alternates the host's two frames: frame 1 lasts 5 counts, then frame 0 lasts 100 to 200,
    // drawn anew each time so the blinking looks irregular.
    if (blink == 0) {
        blink = 1;
        set_countdown(0, 5);
    } else {
        blink = 0;
        set_countdown(0, int(std::ceil(100 + world().random().random_range(0, 100))));
    }
}

void _intermission::on_press_anywhere(double, double) {
    World& w = world();
    // The first press completes the page being typed; done is set by the next step, and a press
    // after that turns page 0. On page 1 further presses do nothing here, as the controls take
    // over.
    if (!done) {
        typing.complete(w, kLimit);
        return;
    }
    if (page == 0) {
        page = 1;
        done = 0;
        typing.start(mes[1], -1);
        w.audio().play("sClick");
    }
}

void _intermission::on_step() {
    World& w = world();
    typing.advance(w, kLimit);
    if (typing.reached(kLimit)) {
        // The limit stays reached on later steps, so done, set just below, is what keeps the
        // controls from being created again.
        if (!done && page == 1) {
            const GameState& s = w.state();
            // A lone centred start control is enough here, since no coming round has rules to
            // show.
            if (s.lose == 1 || stage < 1 || stage > 4) {  // after an elimination, and at the results
                w.create<_i_start>(640, 390);
            } else {
                w.create<_i_info>(261, 390);
                w.create<_i_start>(1019, 390);
            }
        }
        done = 1;
    }
    // rotm swings between about -0.2 and 0.2 and rot sums half of it, which makes the host sway
    // smoothly instead of reversing abruptly.
    if (rotd == 1) {
        rotm += 0.005;
        if (rotm > 0.2) rotd = 0;
    } else {
        rotm -= 0.005;
        if (rotm < -0.2) rotd = 1;
    }
    rot += rotm / 2;
    for (std::size_t i = 0; i < lalp.size(); ++i) {
        const bool even = i % 2 == 0;
        // With ldir 1 the even lamps dim and the odd ones brighten; with ldir 0 it is the reverse.
        lalp[i] += (even == (ldir == 1)) ? -0.05 : 0.05;
    }
    // Lamp 1 alone times the turn for the whole row. The limits lie beyond 0 and 1, so the lamps
    // rest briefly at full and at dark, and drawing has to clamp the values.
    if (ldir == 1 && lalp[1] > 1.1) ldir = 0;
    else if (ldir == 0 && lalp[1] < -0.1) ldir = 1;
    if (x > 1280) {
        w.destroy_all<_i_start>();
        w.destroy_all<_i_info>();
        w.destroy(this);
        return;
    }
    alpha -= 0.05;
}

void _intermission::on_destroy() {
    const GameState& s = world().state();
    // An eliminated player's game restarts once the host has left. The results stage is excluded
    // because the start control opens _winlose there.
    if (s.lose == 1 && (stage == 3 || stage == 4)) world().restart_game();
}

void _intermission::on_draw(Canvas& canvas) {
    canvas.sprite("intermission", 0, x, 0);
    static constexpr double lamps[9] = {110, 190, 270, 350, 930, 1010, 1090, 1170, 1250};
    for (std::size_t i = 0; i < 9; ++i) {
        SpriteStyle s;
        s.alpha = std::clamp(lalp[i], 0.0, 1.0);
        canvas.sprite("light3", 0, lamps[i] + x, 650, s);
    }
    SpriteStyle host;
    host.angle = rot + 2;
    canvas.sprite("grusk", blink, 640 + x, 360 + rot, host);
    canvas.sprite("grusk_table", 0, 640 + x, 720);
    TextStyle t;
    t.color = kBlack;
    canvas.text("font_tune", typing.shown(), 190 + x, 40, t);
    if (page == 0 && done) draw_next_prompt(canvas);
    draw_fade(canvas, alpha);
}

void _intermission::report(nlohmann::json& f) const {
    f["mes"] = mes;
    f["page"] = page;
    f["message"] = typing.shown();
    f["mes_timer"] = typing.count();
    f["done"] = done;
    f["alpha"] = alpha;
    f["blink"] = blink;
    f["rot"] = rot;
    f["rotm"] = rotm;
    f["rotd"] = rotd;
    f["lalp"] = lalp;
    f["ldir"] = ldir;
    f["stage"] = stage;
}

}  // namespace zv
