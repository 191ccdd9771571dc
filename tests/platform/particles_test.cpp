// The particle system: bursts, gravity, lifetimes and additive drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/particles.h"
#include "platform/random.h"

namespace zv {
namespace {

// A canvas that keeps each sprite call and ignores other drawing, so a test can look at what the
// particle system draws without a window.
struct SpriteLog : Canvas {
    struct Call {
        std::string name;
        int frame;
        double x, y;
        SpriteStyle style;
    };
    std::vector<Call> calls;
    void sprite(std::string_view name, int frame, double x, double y,
                const SpriteStyle& style) override {
        // The name is copied into a string because a string_view may point at text that is gone by
        // the time the test looks at it.
        calls.push_back({std::string(name), frame, x, y, style});
    }
    void text(std::string_view, std::string_view, double, double, const TextStyle&) override {}
    double text_width(std::string_view, std::string_view) override { return 0; }
    double text_height(std::string_view, std::string_view) override { return 0; }
    void rect(double, double, double, double, Color, double, Blend) override {}
    void triangle_fan(const std::vector<Point>&, Color, double) override {}
};

TEST(Particles, a_burst_makes_n_sparks_at_the_point_with_the_types_ranges) {
    Random random(7);
    ParticleSystem fw(firework_type());
    fw.burst(random, 300, 100, 40);
    ASSERT_EQ(fw.count(), 40);
    for (const Particle& p : fw.particles()) {
        EXPECT_EQ(p.x, 300);
        EXPECT_EQ(p.y, 100);
        EXPECT_GE(p.size, 0.5);
        EXPECT_LE(p.size, 1);
        EXPECT_GE(p.speed, 2);
        EXPECT_LE(p.speed, 6);
        EXPECT_GE(p.life, 20);
        EXPECT_LE(p.life, 60);
    }
    // A burst of none at another point must add nothing and leave the 40 living sparks alone.
    fw.burst(random, 0, 0, 0);
    EXPECT_EQ(fw.count(), 40);
}

TEST(Particles, a_spark_flies_along_its_direction_slows_and_falls_under_gravity) {
    ParticleType t = firework_type();
    // Setting the minimum and maximum equal takes chance out of the burst, so the positions below
    // can be worked out exactly.
    t.speed_min = t.speed_max = 2;
    t.dir_min = t.dir_max = 0;  // to the right
    // The spark is stepped 48 times in all, so with a life of 60 it is still there for the last
    // check.
    t.life_min = t.life_max = 60;
    Random random(1);
    ParticleSystem fw(t);
    fw.burst(random, 0, 0, 1);
    fw.step();
    const Particle& p = fw.particles()[0];
    // Speed drops by 0.05 before the spark moves, so the first step covers 1.95 and not 2. At that
    // rate a speed of 2 lasts 2 / 0.05 = 40 frames.
    EXPECT_NEAR(p.speed, 1.95, 1e-12);
    EXPECT_NEAR(p.x, 1.95, 1e-12);
    EXPECT_NEAR(p.y, 0.1, 1e-12);  // gravity pulls down: y grows
    fw.step();
    // The fall grows by 0.1 a frame: 0.1 after the first step, then 0.1 + 0.2 = 0.3.
    EXPECT_NEAR(fw.particles()[0].y, 0.3, 1e-12);
    // After 40 frames the speed has run out: it comes to rest, it does not fly back.
    for (int i = 0; i < 45; ++i) fw.step();
    const Particle& q = fw.particles()[0];
    EXPECT_EQ(q.speed, 0);
    const double x = q.x;
    fw.step();
    // Only x is compared, since gravity acts on y.
    EXPECT_EQ(fw.particles()[0].x, x);
}

TEST(Particles, sparks_die_after_their_life_with_their_opacity_falling_to_zero) {
    ParticleType t = firework_type();
    t.life_min = t.life_max = 20;
    Random random(3);
    ParticleSystem fw(t);
    fw.burst(random, 0, 0, 5);
    EXPECT_DOUBLE_EQ(fw.particles()[0].alpha(t), 0.5);  // at birth
    for (int i = 0; i < 10; ++i) fw.step();
    EXPECT_DOUBLE_EQ(fw.particles()[0].alpha(t), 1.0);  // mid-life
    for (int i = 0; i < 5; ++i) fw.step();
    EXPECT_DOUBLE_EQ(fw.particles()[0].alpha(t), 0.5);
    // These steps make 10 + 5 + 4 = 19 frames, the last one on which the sparks must still exist.
    for (int i = 0; i < 4; ++i) fw.step();
    EXPECT_EQ(fw.count(), 5);
    fw.step();  // the 20th frame ends them
    EXPECT_EQ(fw.count(), 0);
}

TEST(Particles, drawing_is_additive_in_the_colour_set_before_the_burst) {
    Random random(5);
    ParticleSystem fw(firework_type());
    fw.set_color(hue_color(85));
    fw.burst(random, 10, 20, 3);
    fw.set_color(hue_color(170));  // later bursts only
    fw.burst(random, 10, 20, 1);
    SpriteLog canvas;
    fw.draw(canvas);
    ASSERT_EQ(canvas.calls.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& c = canvas.calls[i];
        EXPECT_EQ(c.name, "part_fw");
        EXPECT_EQ(c.frame, 0);
        EXPECT_EQ(c.style.blend, Blend::additive);
        // Comparing with the particle of the same index also checks that sparks are drawn in the
        // order in which they are stored.
        EXPECT_EQ(c.style.xscale, fw.particles()[i].size);
        // The first three sparks stay green although the colour was changed before drawing, so the
        // colour belongs to the spark and not to the system.
        EXPECT_EQ(c.style.tint, i < 3 ? kGreen : (Color{0, 0, 255}));
    }
}

TEST(Particles, hues_run_round_the_colour_circle_at_full_saturation) {
    struct Case {
        double hue;
        Color want;
    };
    // The circle is 255 long, so each sixth is 42.5: yellow lies at 42.5, green at 85. 0 and 255
    // are the same red, which checks that the circle closes.
    const Case cases[] = {
        {0, {255, 0, 0}},     {42.5, {255, 255, 0}}, {85, {0, 255, 0}},
        {127.5, {0, 255, 255}}, {170, {0, 0, 255}},  {212.5, {255, 0, 255}},
        {255, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        const Color got = hue_color(c.hue);
        EXPECT_EQ(got, c.want) << "hue " << c.hue << " gave " << int(got.r) << "," << int(got.g)
                               << "," << int(got.b);
    }
}

}  // namespace
}  // namespace zv
