// The offline audio library: loudness against known signals, files that read
// back as written, and a synth that fails politely.
#include "clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace zvtools {
namespace {

// The build passes the configured font; the fallback is where Debian puts it.
#ifdef ZV_SOUNDFONT_PATH
constexpr const char* kSoundFont = ZV_SOUNDFONT_PATH;
#else
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
#endif

Pcm sine(int rate, double hz, double amplitude, double seconds) {
    Pcm pcm;
    pcm.rate = rate;
    pcm.samples.resize(size_t(seconds * rate));
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return pcm;
}

std::filesystem::path temp_file(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("zv_audio_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + name);
}

TEST(Loudness, OneKilohertzSineAtMinus20DbfsMeasuresMinus23LufsAtEveryRate) {
    for (int rate : {22050, 44100, 48000}) {
        SCOPED_TRACE(rate);
        const Pcm pcm = sine(rate, 1000, 0.1, 3.0);
        EXPECT_NEAR(loudness_lufs(pcm), -23.0, 0.5);
        EXPECT_NEAR(peak_dbfs(pcm), -20.0, 0.01);
        EXPECT_NEAR(rms_dbfs(pcm), -23.01, 0.05);
    }
}

TEST(Loudness, KWeightingFavoursPresenceOverBass) {
    // The shelf lifts ~4 dB above 2 kHz; the high-pass cuts deep bass.
    const double mid = loudness_lufs(sine(44100, 1000, 0.1, 2.0));
    EXPECT_NEAR(loudness_lufs(sine(44100, 4000, 0.1, 2.0)) - mid, 3.8, 0.6);
    EXPECT_LT(loudness_lufs(sine(44100, 30, 0.1, 2.0)) - mid, -1.5);
}

TEST(Loudness, GatingIgnoresSilenceAndQuietPassages) {
    // Tone followed by as much silence: the absolute gate drops the silent
    // blocks, so the reading stays that of the tone.
    Pcm pcm = sine(22050, 1000, 0.1, 3.0);
    pcm.samples.resize(pcm.samples.size() * 2, 0.0f);
    EXPECT_NEAR(loudness_lufs(pcm), -23.0, 0.5);

    // A passage 30 dB down sits below the relative gate.
    Pcm mixed = sine(22050, 1000, 0.1, 3.0);
    const Pcm quiet = sine(22050, 1000, 0.1 * std::pow(10.0, -30.0 / 20), 3.0);
    mixed.samples.insert(mixed.samples.end(), quiet.samples.begin(), quiet.samples.end());
    EXPECT_NEAR(loudness_lufs(mixed), -23.0, 0.5);

    EXPECT_EQ(loudness_lufs(Pcm{}), -INFINITY);
    EXPECT_EQ(loudness_lufs(Pcm{22050, std::vector<float>(22050, 0.0f)}), -INFINITY);
}

TEST(Loudness, ClipsShorterThanOneBlockAreStillMeasured) {
    EXPECT_NEAR(loudness_lufs(sine(22050, 1000, 0.1, 0.1)), -23.0, 0.6);
}

TEST(Normalise, ReachesTheTargetUnlessThePeakCeilingStopsIt) {
    Pcm pcm = sine(22050, 1000, 0.01, 2.0);
    normalise(pcm, -16, -1);
    EXPECT_NEAR(loudness_lufs(pcm), -16.0, 0.1);

    // A -3 LUFS sine would need a peak above full scale: the ceiling wins.
    Pcm loud = sine(22050, 1000, 0.01, 2.0);
    const double gain = normalise(loud, -3, -1);
    EXPECT_NEAR(peak_dbfs(loud), -1.0, 0.01);
    EXPECT_NEAR(gain, 39.0, 0.1);

    Pcm rms = sine(22050, 440, 0.5, 0.2);
    normalise_rms(rms, -20, -1);
    EXPECT_NEAR(rms_dbfs(rms), -20.0, 0.05);

    Pcm silent{22050, std::vector<float>(100, 0.0f)};
    EXPECT_EQ(normalise(silent, -16, -1), 0.0);
    EXPECT_EQ(silent.samples, std::vector<float>(100, 0.0f));
}

TEST(Limit, HoldsPeaksAtTheCeilingAndLeavesQuietPassagesAlone) {
    // A quiet tone with two loud hits, one at the very start.
    Pcm pcm = sine(22050, 440, 0.2, 2.0);
    for (size_t i = 0; i < 200; ++i) {
        pcm.samples[i] += 0.75f;
        pcm.samples[11025 + i] -= 0.75f;
    }
    const Pcm before = pcm;
    limit(pcm, -3.0);
    EXPECT_LE(peak_dbfs(pcm), -3.0 + 1e-4);
    // Half a second after the hit the gain has recovered.
    for (size_t i = 22050 + 2000; i < 30000; ++i) ASSERT_NEAR(pcm.samples[i], before.samples[i], 1e-3);
    // The gain starts falling within the 5 ms look-ahead before the hit,
    // not earlier, so the hit is not preceded by a step.
    auto ratio = [&](size_t i) { return pcm.samples[i] / before.samples[i]; };
    EXPECT_NEAR(ratio(11025 - 300), 1.0, 2e-3);
    EXPECT_LT(ratio(11025 - 20), 0.9);
    EXPECT_GT(ratio(11025 - 100), ratio(11025 - 20));
}

TEST(Fade, StartsAndEndsAtZeroAndLeavesTheMiddle) {
    Pcm pcm{1000, std::vector<float>(1000, 1.0f)};
    fade(pcm, 0.1, 0.2);
    EXPECT_EQ(pcm.samples.front(), 0.0f);
    EXPECT_EQ(pcm.samples.back(), 0.0f);
    EXPECT_NEAR(pcm.samples[50], 0.5f, 1e-6);
    EXPECT_NEAR(pcm.samples[899], 0.5f, 0.01);
    EXPECT_EQ(pcm.samples[500], 1.0f);
    // Fades longer than the buffer do not run off its ends.
    Pcm tiny{1000, std::vector<float>(3, 1.0f)};
    fade(tiny, 1.0, 1.0);
    EXPECT_EQ(tiny.samples.size(), 3u);
}

TEST(Files, OggReadsBackWithTheSameLengthRateAndLevel) {
    const Pcm pcm = sine(22050, 440, 0.5, 1.234);
    const auto path = temp_file("sine.ogg");
    std::string error;
    ASSERT_TRUE(write_ogg(path.string(), pcm, 77, 0.4f, {{"LOOPSTART", "0"}}, &error)) << error;
    Pcm back;
    ASSERT_TRUE(read_audio(path.string(), &back, &error)) << error;
    EXPECT_EQ(back.rate, 22050);
    EXPECT_EQ(back.samples.size(), pcm.samples.size());
    EXPECT_NEAR(rms_dbfs(back), rms_dbfs(pcm), 0.3);

    // A fixed serial makes the bytes repeatable.
    const auto again = temp_file("again.ogg");
    ASSERT_TRUE(write_ogg(again.string(), pcm, 77, 0.4f, {{"LOOPSTART", "0"}}, &error)) << error;
    EXPECT_EQ(std::filesystem::file_size(path), std::filesystem::file_size(again));
    std::filesystem::remove(path);
    std::filesystem::remove(again);
}

TEST(Files, WavRoundTripsToSixteenBits) {
    const Pcm pcm = sine(44100, 1000, 0.8, 0.05);
    const auto path = temp_file("sine.wav");
    std::string error;
    ASSERT_TRUE(write_wav(path.string(), pcm, &error)) << error;
    Pcm back;
    ASSERT_TRUE(read_audio(path.string(), &back, &error)) << error;
    ASSERT_EQ(back.samples.size(), pcm.samples.size());
    EXPECT_EQ(back.rate, 44100);
    for (size_t i = 0; i < pcm.samples.size(); ++i) ASSERT_NEAR(back.samples[i], pcm.samples[i], 1e-4);
    std::filesystem::remove(path);
}

TEST(Files, BadInputIsRefusedWithAMessage) {
    std::string error;
    Pcm pcm = sine(22050, 440, 0.5, 0.1);
    pcm.samples[10] = NAN;
    EXPECT_FALSE(write_ogg(temp_file("nan.ogg").string(), pcm, 1, 0.4f, &error));
    EXPECT_NE(error.find("finite"), std::string::npos) << error;

    EXPECT_FALSE(write_wav("/nonexistent-folder/x.wav", sine(22050, 440, 0.5, 0.1), &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos) << error;

    Pcm back;
    EXPECT_FALSE(read_audio("/nonexistent-folder/x.ogg", &back, &error));
    const auto junk = temp_file("junk.ogg");
    {
        std::FILE* f = std::fopen(junk.string().c_str(), "wb");
        std::fputs("OggS but not really", f);
        std::fclose(f);
    }
    EXPECT_FALSE(read_audio(junk.string(), &back, &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(junk);
}

TEST(Synth, MissingSoundFontReportsNotOk) {
    Synth synth("/nonexistent/font.sf2", 22050);
    EXPECT_FALSE(synth.ok());
    EXPECT_NE(synth.error().find("/nonexistent/font.sf2"), std::string::npos);
    EXPECT_TRUE(synth.render(Clip{}).samples.empty());
}

TEST(Synth, RendersNotesAtTheirTimesAndRepeatsExactly) {
    Synth synth(kSoundFont, 22050);
    ASSERT_TRUE(synth.ok()) << synth.error();
    Clip clip;
    clip.tempo_bpm = 120;  // half a second a beat
    Track brass;
    brass.program = 61;
    brass.notes = {{1.0, 1.0, 67, 100}};  // 0.5 s .. 1.0 s
    clip.tracks = {brass};

    const Pcm pcm = synth.render(clip);
    ASSERT_FALSE(pcm.samples.empty()) << synth.error();
    EXPECT_EQ(pcm.rate, 22050);
    // Silent before the note (allowing one 64-sample block), sounding during it.
    Pcm before{22050, {pcm.samples.begin(), pcm.samples.begin() + 11025 - 64}};
    Pcm during{22050, {pcm.samples.begin() + 11025 + 2205, pcm.samples.begin() + 22050}};
    EXPECT_LT(peak_dbfs(before), -100.0);
    EXPECT_GT(rms_dbfs(during), -40.0);
    // The release tail is kept, then trimmed once it has died away.
    EXPECT_GT(pcm.seconds(), 1.0);
    EXPECT_LT(pcm.seconds(), 3.6);

    // Another clip in between must leave no trace on the next render.
    Clip other = clip;
    other.tracks[0].notes = {{0, 4, 40, 127}};
    synth.render(other);
    EXPECT_EQ(synth.render(clip).samples, pcm.samples);

    clip.length_seconds = 2.0;
    EXPECT_EQ(synth.render(clip).samples.size(), 44100u);
}

TEST(Synth, UnusableClipsGiveAnEmptyBufferAndAMessage) {
    Synth synth(kSoundFont, 22050);
    ASSERT_TRUE(synth.ok()) << synth.error();
    struct Case {
        const char* what;
        Clip clip;
    };
    Track bad_key;
    bad_key.notes = {{0, 1, 128, 100}};
    Track bad_program;
    bad_program.program = 200;
    Track bad_velocity;
    bad_velocity.notes = {{0, 1, 60, 0}};
    Clip zero_tempo;
    zero_tempo.tempo_bpm = 0;
    Clip too_many;
    too_many.tracks.resize(16);
    const Case cases[] = {{"key", {120, 0, {bad_key}}},
                          {"programme", {120, 0, {bad_program}}},
                          {"velocity", {120, 0, {bad_velocity}}},
                          {"tempo", zero_tempo},
                          {"15 melodic", too_many}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(synth.render(c.clip).samples.empty());
        EXPECT_NE(synth.error().find(c.what), std::string::npos) << synth.error();
    }
    // The synth stays usable after refusing a clip.
    Track fine;
    fine.notes = {{0, 1, 60, 100}};
    EXPECT_FALSE(synth.render({120, 0, {fine}}).samples.empty());
}

}  // namespace
}  // namespace zvtools
