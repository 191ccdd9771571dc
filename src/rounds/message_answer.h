// A computer contestant's words in the speech bubble: a remark, then the song
// it names, scored once the player confirms it.
#pragma once

#include <array>
#include <string>

#include "platform/object.h"
#include "question/effects.h"

namespace zv {

// One of the contestants' 52 remarks, each with even chance.
std::string bot_phrase(World& world);

class _message_answer : public Object {
public:
    ZV_KIND(_message_answer)

    int n = 0;
    std::array<std::string, 2> mes;
    int page = 0;
    int done = 0;
    int locked = 0;
    Typewriter typing;  // its shown text is `message`, its count `mes_timer`
    bool wide_answer = false;  // the answer is drawn smaller, lower down

    void on_create() override;
    void on_countdown(int c) override;
    void on_press_anywhere(double px, double py) override;
    void on_step() override;
    void on_draw(Canvas& canvas) override;
    void report(nlohmann::json& fields) const override;

private:
    void turn_page();
};

}  // namespace zv
