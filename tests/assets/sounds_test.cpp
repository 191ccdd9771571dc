// The built sounds: every manifest entry is on disk, decodes, keeps its peak
// under -1 dBFS, and starts and ends without a click (the loop instead runs
// smoothly from its end into its start).
#include "clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path asset_dir() {
    const char* dir = std::getenv("ZV_ASSET_DIR");
    return dir ? fs::path(dir) : fs::path();
}

// name -> file, from the flat manifest {"name": {"file": "sounds/x.ogg"}, ...}.
std::map<std::string, std::string> manifest(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    static const std::regex entry(R"re("(\w+)"\s*:\s*\{\s*"file"\s*:\s*"([^"]+)"\s*\})re");
    std::map<std::string, std::string> out;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), entry); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

class BuiltSounds : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = asset_dir();
        ASSERT_FALSE(dir_.empty()) << "set ZV_ASSET_DIR to the build's assets folder";
        ASSERT_TRUE(fs::exists(dir_ / "sounds.json"))
            << (dir_ / "sounds.json") << " is missing; build the 'assets' target first";
        sounds_ = manifest(dir_ / "sounds.json");
    }
    fs::path dir_;
    std::map<std::string, std::string> sounds_;
};

TEST_F(BuiltSounds, ManifestNamesEverySoundTheGamePlays) {
    for (const char* name : {"sClick", "sSelect1", "sSelect2", "sFail", "sRight", "sWrong", "sAnswer",
                             "sType1", "sType2", "sCassette", "sSelectM", "mIntro", "mIntro2",
                             "mApplause"})
        EXPECT_TRUE(sounds_.count(name)) << name << " is not in sounds.json";
}

TEST_F(BuiltSounds, EveryEntryDecodesUnderTheCeilingWithoutClicks) {
    ASSERT_FALSE(sounds_.empty());
    for (const auto& [name, file] : sounds_) {
        SCOPED_TRACE(name);
        const fs::path path = dir_ / file;
        ASSERT_TRUE(fs::exists(path)) << path;
        const std::string ext = path.extension().string();
        EXPECT_TRUE(ext == ".ogg" || ext == ".wav") << path;

        zvtools::Pcm pcm;
        std::string error;
        ASSERT_TRUE(zvtools::read_audio(path.string(), &pcm, &error)) << error;
        ASSERT_GT(pcm.samples.size(), 100u);
        EXPECT_TRUE(pcm.rate == 22050 || pcm.rate == 44100) << pcm.rate;
        EXPECT_LE(zvtools::peak_dbfs(pcm), -1.0);
        EXPECT_GT(zvtools::rms_dbfs(pcm), -40.0) << "nearly silent";

        const float first = pcm.samples.front(), last = pcm.samples.back();
        if (name == "sSelectM") {
            // Repeating must not step: the jump from the last sample to the
            // first is no bigger than the usual step between neighbours.
            double steps = 0;
            for (size_t i = 1; i < pcm.samples.size(); ++i)
                steps += std::fabs(pcm.samples[i] - pcm.samples[i - 1]);
            const double mean_step = steps / double(pcm.samples.size() - 1);
            EXPECT_LT(std::fabs(first - last), 4 * mean_step);
        } else {
            EXPECT_LT(std::fabs(first), 0.01f);
            EXPECT_LT(std::fabs(last), 0.01f);
        }
    }
}

}  // namespace
