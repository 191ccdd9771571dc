/*
 * Checks the parser that turns a script's text into steps, and the random source. A good script
 * fills a vector ordered by frame; a bad one returns false with an error that names the line.
 */
#include <gtest/gtest.h>

#include "platform/headless/script.h"
#include "platform/random.h"

namespace zv {
namespace {

TEST(Script, reads_steps_and_comments_in_frame_order) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parse_script("# a game\n\nat 130 back\nat 120 press 700 650   # buzz\n"
                             "at 200 dump\nat 200 screenshot\n",
                             steps, &error))
        << error;
    ASSERT_EQ(steps.size(), 4u);
    // The press stands after the back step in the text but comes first, as 120 is before 130. The
    // two steps at frame 200 keep their order in the text.
    EXPECT_EQ(steps[0].kind, ScriptStep::press);
    EXPECT_EQ(steps[0].frame, 120);
    EXPECT_EQ(steps[0].x, 700);
    EXPECT_EQ(steps[0].y, 650);
    EXPECT_EQ(steps[1].kind, ScriptStep::back);
    EXPECT_EQ(steps[2].kind, ScriptStep::dump);
    EXPECT_EQ(steps[3].kind, ScriptStep::screenshot);
}

TEST(Script, names_the_line_of_a_malformed_step) {
    const char* bad[] = {"at x press 1 2", "at 0 back", "at 5 press 1", "at 5 jump",
                         "press 1 2",      "at 5 back now"};
    for (const char* text : bad) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(parse_script(std::string("# ok\n") + text + "\n", steps, &error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(Random, stays_in_its_closed_range_and_reaches_both_ends) {
    Random r(5);
    bool lo = false, hi = false;
    // With 2000 draws from 7 values both ends are as good as certain to appear.
    for (int i = 0; i < 2000; ++i) {
        const int v = r.irandom_range(1, 7);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 7);
        lo |= v == 1;
        hi |= v == 7;
        const double d = r.random_range(2, 3);
        ASSERT_GE(d, 2);
        ASSERT_LT(d, 3);
    }
    EXPECT_TRUE(lo && hi);
    EXPECT_EQ(r.irandom_range(4, 4), 4);
    // Two sources with the same seed must give the same numbers, which is what makes a run with
    // --seed repeatable.
    Random a(9), b(9);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.irandom_range(0, 1000), b.irandom_range(0, 1000));
}

}  // namespace
}  // namespace zv
