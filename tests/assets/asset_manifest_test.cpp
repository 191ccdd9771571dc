// Checks the built art and fonts against their manifests: every sprite is a PNG
// strip of the size the manifest states, every image and font the game draws by
// name is there, and the press regions of the screens fall on their art.
// (The sounds have their own test beside this one.)
//
// The asset folder comes from ZV_ASSET_DIR (the build's assets/ folder).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads sprites.json and fonts.json from the folder in ZV_ASSET_DIR and holds them against the
// files on disk and against tables written into the tests. read_manifest reports its own failures
// and then returns an empty object, so a test that gets one stops at its next ASSERT. png_size and
// looks_like_font read just the first bytes of a file; no image or font is decoded. The tests
// share no state: each loads its manifest afresh and can run alone.
fs::path asset_dir() {
  const char* dir = std::getenv("ZV_ASSET_DIR");
  return dir ? fs::path(dir) : fs::path();
}

// Reads a manifest; fails the test with a message saying what to do when it
// is missing or not JSON.
json read_manifest(const std::string& name) {
  const fs::path dir = asset_dir();
  // An empty path stands for an unset variable. Without this stop, dir / name would be looked up
  // relative to the working directory.
  if (dir.empty()) {
    // ADD_FAILURE marks the test as failed and carries on, so a value can still be returned; the
    // ASSERT macros work only in functions that return void.
    ADD_FAILURE() << "ZV_ASSET_DIR is not set; run the tests through ctest or set it to build/assets";
    return json::object();
  }
  std::ifstream in(dir / name);
  if (!in) {
    ADD_FAILURE() << (dir / name) << " is missing; build the 'assets' target first";
    return json::object();
  }
  // With exceptions off, bad JSON comes back as a discarded value. An array or a bare number
  // parses well but is refused too, because the tests look entries up by name.
  json j = json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    ADD_FAILURE() << (dir / name) << " is not a JSON object";
    return json::object();
  }
  return j;
}

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Width and height from the IHDR chunk, which a valid PNG must have first.
std::optional<PngSize> png_size(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, the chunk type at 12,
  // the width at 16 and the height at 20.
  std::array<unsigned char, 24> head{};
  // A file that cannot be opened and one shorter than 24 bytes both fail this read and end as
  // nullopt.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
  if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
  // PNG stores numbers high byte first: 00 00 05 00 gives 5 << 8 = 1280. Each byte is widened to
  // unsigned 32 bits before its shift, so a top byte of 0x80 or more does not run into a sign bit.
  auto be32 = [&](std::size_t at) {
    return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
           std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
  };
  return PngSize{be32(16), be32(20)};
}

TEST(AssetManifest, every_sprite_is_a_png_strip_of_its_stated_frames_and_size) {
  const json sprites = read_manifest("sprites.json");
  // A manifest of {} is valid JSON, and the loop below would pass over it without checking a
  // single sprite.
  ASSERT_FALSE(sprites.empty());
  for (const auto& [name, s] : sprites.items()) {
    SCOPED_TRACE(name);
    // sprites is const, and operator[] on a const json must not be given a missing key, so
    // contains comes first and && stops there when it fails. The type checks keep the conversions
    // below from throwing.
    ASSERT_TRUE(s.contains("file") && s["file"].is_string());
    ASSERT_TRUE(s.contains("frames") && s["frames"].is_number_integer());
    ASSERT_TRUE(s.contains("width") && s["width"].is_number_integer());
    ASSERT_TRUE(s.contains("height") && s["height"].is_number_integer());
    ASSERT_TRUE(s.contains("origin") && s["origin"].is_array() && s["origin"].size() == 2);
    const int frames = s["frames"];
    const int width = s["width"];
    const int height = s["height"];
    EXPECT_GE(frames, 1);
    const auto size = png_size(asset_dir() / s["file"].get<std::string>());
    ASSERT_TRUE(size) << s["file"] << " is missing or not a PNG";
    // The frames lie side by side: 4 frames 100 wide need a PNG 400 wide, while the height is that
    // of one frame.
    EXPECT_EQ(size->width, std::uint32_t(frames * width));
    EXPECT_EQ(size->height, std::uint32_t(height));
  }
}

// The table works one way: a name in it must be in the manifest with exactly that count, while
// further sprites in the manifest pass unremarked.
TEST(AssetManifest, every_image_the_game_draws_is_there_with_its_frames) {
  const json sprites = read_manifest("sprites.json");
  struct Needed {
    const char* name;
    int frames;
  };
  // Names and frame counts as the screens address them.
  static const Needed needed[] = {
      {"cat_bg", 1}, {"cat_button", 2}, {"cat_button_gray", 2}, {"cat_note", 2},
      {"button_sp", 4}, {"panel", 1}, {"score_board", 1}, {"menu_button", 4}, {"logo", 2},
      {"logo_note", 1}, {"s_light", 1}, {"sprStart", 1}, {"duel_info", 1}, {"exit_game", 1},
      {"intermission", 1}, {"light3", 1}, {"grusk", 2}, {"grusk_table", 1}, {"light1", 1},
      {"light2_1", 3}, {"light2_2", 3}, {"light2_3", 3}, {"faces", 6}, {"faces_blink", 6},
      {"your_face", 1}, {"sprTable2", 1}, {"table_lightbeam", 1}, {"bubble", 1},
      {"round3_cat", 1}, {"round3_mes", 1}, {"round3_give", 2}, {"round3_bg", 1},
      {"round3_button", 1}, {"final_noteline", 1}, {"final_skip", 2}, {"part_fw", 1},
      {"dif_card", 3}, {"dif_info", 3}, {"rules_card", 4}, {"round_control", 2},
      {"sp_panel", 1}, {"duel_button", 4}, {"duel_cover", 1}, {"duel_result", 1},
      {"table_bg", 1}, {"win_bg", 1}, {"melody_reveal", 1}, {"house_ad", 1}, {"icon", 1},
  };
  for (const auto& n : needed) {
    SCOPED_TRACE(n.name);
    ASSERT_TRUE(sprites.contains(n.name));
    // A missing frames field reads as 0, which no row asks for, so it shows up as a wrong count.
    EXPECT_EQ(sprites[n.name].value("frames", 0), n.frames);
  }
  // Faces and their blink frames are drawn in place of each other.
  EXPECT_EQ(sprites["faces"], [&] {
    // The file name is the one field allowed to differ. It is overwritten in a copy and the whole
    // objects are compared, so size, origin, frame count and any field added later must agree.
    json f = sprites["faces_blink"];
    f["file"] = sprites["faces"]["file"];
    return f;
  }());
}

struct Box {
  double x0, y0, x1, y1;
  // Each side is clamped by itself. For boxes apart in both directions, sides of -10 and -20 would
  // otherwise multiply to an area of 200.
  double area() const { return std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0); }
};

// {0, 0, 10, 10} and {5, 5, 20, 20} share {5, 5, 10, 10}. Boxes that do not meet give an end
// before its start, which area() counts as 0.
Box intersect(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

TEST(AssetManifest, press_regions_fall_on_their_art) {
  const json sprites = read_manifest("sprites.json");
  struct Case {
    const char* sprite;
    double x, y;   // where the screen draws it
    Box region;    // where the screen takes the press
  };
  // final_skip is drawn at the middle of its region, hence the half pixel: (255 + 1024) / 2 =
  // 639.5.
  static const Case cases[] = {
      {"button_sp", 0, 155, {0, 155, 640, 310}},
      {"button_sp", 640, 465, {640, 465, 1280, 620}},
      {"duel_button", 640, 565, {640, 565, 1280, 720}},
      {"menu_button", 1120, 160, {992, 32, 1280, 286}},
      {"menu_button", 1120, 448, {992, 320, 1280, 576}},
      {"menu_button", 160, 160, {0, 32, 286, 286}},
      {"menu_button", 160, 448, {0, 320, 286, 576}},
      {"sprStart", 640, 620, {0, 620, 1280, 720}},
      {"round3_give", 60, 485, {60, 485, 829, 585}},
      {"round3_button", 900, 10, {900, 10, 1280, 130}},
      {"round3_button", 900, 490, {900, 490, 1280, 610}},
      {"final_skip", 639.5, 380, {255, 330, 1024, 430}},
      {"panel", 0, 620, {0, 620, 1280, 720}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    ASSERT_TRUE(sprites.contains(c.sprite));
    const json& s = sprites[c.sprite];
    // x and y are where the sprite's origin lands, so the top left corner lies back by the origin:
    // an origin x of 160 drawn at 1120 would put the left edge at 960.
    const double left = c.x - s["origin"][0].get<double>();
    const double top = c.y - s["origin"][1].get<double>();
    const Box art{left, top, left + s["width"].get<double>(), top + s["height"].get<double>()};
    const double shared = intersect(art, c.region).area();
    // Both shares are needed, as oversized art would satisfy this one alone and a tiny sprite
    // inside the region the next. For a region of 640 by 155, which is 99200, at least 84320 must
    // be covered.
    EXPECT_GE(shared, 0.85 * c.region.area()) << "the art leaves much of its press region bare";
    EXPECT_GE(shared, 0.9 * art.area()) << "the art reaches well outside its press region";
  }
  // The exit prompt's confirming quarter is measured from the image's centre.
  const json& exit = sprites["exit_game"];
  // The origin must be the exact centre, half pixels included: a width of 641 needs 320.5.
  EXPECT_EQ(exit["origin"][0].get<double>() * 2, exit["width"].get<double>());
  EXPECT_EQ(exit["origin"][1].get<double>() * 2, exit["height"].get<double>());
}

bool looks_like_font(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, 4> tag{};
  if (!in.read(tag.data(), tag.size())) return false;
  const std::string t(tag.data(), tag.size());
  // The length 4 is given because the tag starts with a zero byte; built from the bare literal,
  // the string would end there and be empty.
  return t == std::string("\0\1\0\0", 4) || t == "OTTO" || t == "true";
}

TEST(AssetManifest, every_font_the_game_names_is_a_font_file_with_its_licence) {
  const json fonts = read_manifest("fonts.json");
  for (const char* name : {"font_big", "font_med", "font_med2", "font_answer", "font_tune",
                           "font_art", "font_small", "fontN"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fonts.contains(name));
    const json& f = fonts[name];
    ASSERT_TRUE(f.contains("file") && f["file"].is_string());
    ASSERT_TRUE(f.contains("size") && f["size"].is_number());
    EXPECT_GT(f["size"].get<double>(), 0);
    const fs::path file = asset_dir() / f["file"].get<std::string>();
    EXPECT_TRUE(looks_like_font(file)) << file << " is missing or not a TrueType/OpenType font";
    // Each shipped font has a licence text beside it, named after its family.
    const std::string stem = file.stem().string();
    // The family is the stem up to its first hyphen: Foo-Bold gives Foo. Without a hyphen, find
    // returns npos and substr keeps the whole stem.
    const std::string family = stem.substr(0, stem.find('-'));
    std::vector<std::string> licences;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      const std::string n = entry.path().filename().string();
      // rfind(x, 0) == 0 asks whether the family starts with x, the licence name up to its first
      // hyphen. So Foo-LICENSE.txt serves FooSans-Bold.ttf as well as Foo-Bold.ttf.
      if (n.find("LICENSE") != std::string::npos && family.rfind(n.substr(0, n.find('-')), 0) == 0)
        licences.push_back(n);
    }
    EXPECT_FALSE(licences.empty()) << "no licence file for " << file.filename();
  }
}

}  // namespace
