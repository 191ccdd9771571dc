// Builds one of the game's sounds from its recipe, levels it and writes it
// as OGG Vorbis or WAV (by the output's extension). The build runs one
// process per sound so that they render in parallel.
//
//   zv_sounds --soundfont FILE.sf2 --out DIR/sClick.wav sClick
//   zv_sounds --list
//   zv_sounds --measure FILE...
#include "clip.h"
#include "recipes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvtools::Pcm;

constexpr int kRate = 44100;
constexpr float kQuality = 0.5f;
// The limiter works a little under the ceiling that the game's files must
// keep, because Vorbis overshoots the sample peak by a few tenths of a dB,
// most where many peaks sit at the limit.
constexpr double kCeilingDbfs = -1.0;
constexpr double kLimitDbfs = -1.8;

int usage() {
    std::fprintf(stderr,
                 "usage: zv_sounds --soundfont FILE.sf2 --out FILE.(ogg|wav) NAME\n"
                 "       zv_sounds --list\n"
                 "       zv_sounds --measure FILE...\n");
    return 2;
}

// A fixed serial per name: rebuilds are byte-identical, and no two of our
// files share a stream number.
int serial_for(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return int(h & 0x7fffffff);
}

std::string describe(const Pcm& pcm) {
    char text[160];
    std::snprintf(text, sizeof text, "%6.2f s  peak %6.2f dBFS  RMS %6.2f dBFS  %6.2f LUFS",
                  pcm.seconds(), zvtools::peak_dbfs(pcm), zvtools::rms_dbfs(pcm),
                  zvtools::loudness_lufs(pcm));
    return text;
}

int measure(int argc, char** argv) {
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        Pcm pcm;
        std::string error;
        if (!zvtools::read_audio(argv[i], &pcm, &error)) {
            std::fprintf(stderr, "zv_sounds: %s\n", error.c_str());
            status = 1;
            continue;
        }
        std::printf("%-40s %s\n", std::filesystem::path(argv[i]).filename().c_str(),
                    describe(pcm).c_str());
    }
    return status;
}

// Gain to the target level with the peak limiter catching the few hits that
// would pass the ceiling. Limiting takes a little level away, so the gain is
// corrected from the untouched source a few times.
Pcm level(const Pcm& source, zvsounds::Level kind, double target) {
    auto measure = [kind](const Pcm& pcm) {
        return kind == zvsounds::Level::loudness ? zvtools::loudness_lufs(pcm) : zvtools::rms_dbfs(pcm);
    };
    double gain_db = target - measure(source);
    Pcm out;
    for (int pass = 0; pass < 8; ++pass) {
        out = source;
        const float g = float(std::pow(10.0, gain_db / 20));
        for (float& s : out.samples) s *= g;
        zvtools::limit(out, kLimitDbfs);
        const double miss = target - measure(out);
        if (std::fabs(miss) < 0.05) break;
        gain_db += miss;
    }
    return out;
}

bool write(const std::string& path, const Pcm& pcm, const zvsounds::Recipe& recipe,
           std::string* error) {
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".wav") return zvtools::write_wav(path, pcm, error);
    if (ext == ".ogg") {
        std::vector<zvtools::Tag> tags = {{"TITLE", recipe.name}};
        if (recipe.loops) {
            tags.push_back({"LOOPSTART", "0"});
            tags.push_back({"LOOPLENGTH", std::to_string(pcm.samples.size())});
        }
        return zvtools::write_ogg(path, pcm, serial_for(recipe.name), kQuality, tags, error);
    }
    *error = path + ": the output must end in .ogg or .wav";
    return false;
}

int build(const std::string& soundfont, const std::string& out, const std::string& name) {
    const zvsounds::Recipe* recipe = zvsounds::find_recipe(name);
    if (!recipe) {
        std::string known;
        for (const auto& r : zvsounds::recipes()) known += " " + r.name;
        std::fprintf(stderr, "zv_sounds: no recipe for '%s'; known sounds:%s\n", name.c_str(),
                     known.c_str());
        return 1;
    }
    zvsounds::Studio studio;
    studio.rate = kRate;
    std::unique_ptr<zvtools::Synth> synth;
    if (recipe->uses_synth) {
        if (soundfont.empty()) {
            std::fprintf(stderr, "zv_sounds: %s is music and needs --soundfont FILE.sf2\n", name.c_str());
            return 1;
        }
        synth = std::make_unique<zvtools::Synth>(soundfont, kRate);
        if (!synth->ok()) {
            std::fprintf(stderr, "zv_sounds: %s\n", synth->error().c_str());
            return 1;
        }
        studio.synth = synth.get();
    }

    Pcm pcm;
    try {
        pcm = recipe->make(studio);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zv_sounds: recipe %s: %s\n", name.c_str(), e.what());
        return 1;
    }
    if (pcm.samples.empty() || !std::isfinite(zvtools::peak_dbfs(pcm)) ||
        !std::isfinite(zvtools::rms_dbfs(pcm))) {
        std::fprintf(stderr, "zv_sounds: recipe %s made silence or invalid samples\n", name.c_str());
        return 1;
    }

    // Loops join end to start, so only one-shots get fades; they come first
    // so that the level is measured on what will be heard.
    if (!recipe->loops) zvtools::fade(pcm, 0.0005, recipe->fade_out);
    pcm = level(pcm, recipe->level, recipe->target);

    std::error_code ec;
    const auto folder = std::filesystem::path(out).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);

    // Encode, decode, and if the decoded peak went over the ceiling, lower
    // the gain by the overshoot and encode again.
    for (int attempt = 0;; ++attempt) {
        std::string error;
        if (!write(out, pcm, *recipe, &error)) {
            std::fprintf(stderr, "zv_sounds: %s\n", error.c_str());
            return 1;
        }
        Pcm decoded;
        if (!zvtools::read_audio(out, &decoded, &error)) {
            std::fprintf(stderr, "zv_sounds: cannot read back %s\n", error.c_str());
            return 1;
        }
        const double peak = zvtools::peak_dbfs(decoded);
        if (peak <= kCeilingDbfs - 0.02) {
            std::printf("%-10s %s\n", name.c_str(), describe(decoded).c_str());
            return 0;
        }
        if (attempt == 5) {
            std::fprintf(stderr, "zv_sounds: %s keeps peaking at %.2f dBFS\n", out.c_str(), peak);
            return 1;
        }
        const float g = float(std::pow(10.0, (kCeilingDbfs - 0.1 - peak) / 20));
        for (float& s : pcm.samples) s *= g;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--list") {
        for (const auto& r : zvsounds::recipes()) std::printf("%s\n", r.name.c_str());
        return 0;
    }
    if (argc >= 3 && std::string(argv[1]) == "--measure") return measure(argc, argv);

    std::string soundfont, out, name;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--soundfont" && i + 1 < argc) soundfont = argv[++i];
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && name.empty()) name = arg;
        else return usage();
    }
    if (out.empty() || name.empty()) return usage();
    return build(soundfont, out, name);
}
