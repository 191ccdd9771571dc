// Builds the demo catalogue: the seven title files and 707 OGG clips under
// <out>/data. A clip is rendered only when its file is missing or its recipe
// changed since the last build (the manifest beside the data keeps the hashes).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "clip.h"
#include "master.h"

namespace fs = std::filesystem;
using namespace zvcat;

namespace {

// Settings for one run. parse_args fills them in and main only reads them afterwards, so the
// worker threads can share them without a lock.
struct Options {
    std::string tunes_dir;
    std::string out_dir;
    std::string soundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    // 0 means no --jobs was given. Values below 1 are rejected, so 0 cannot come from the user,
    // and parse_args replaces it before a build starts.
    int jobs = 0;
    bool titles_only = false;
    bool verbose = false;
    std::vector<std::string> measure;  // OGG files to report the loudness of
};

void usage() {
    std::fprintf(stderr,
                 "usage: zv_catalogue --tunes DIR --out DIR [--soundfont FILE] [--jobs N] [--titles-only] [--verbose]\n"
                 "       zv_catalogue --measure FILE.ogg...   (integrated loudness and sample peak of decoded files)\n"
                 "  Writes DIR/data/*.zaqdb and DIR/data/<theme>/m (<n>).ogg.\n"
                 "  --jobs N  render with N threads (default: $ZV_JOBS, else the number of cores)\n");
}

// Returns false once the reason is printed, which main turns into exit code 2; --help leaves the
// program from inside the loop with 0. A repeated option overwrites its earlier value, except
// --measure, which adds to its list.
bool parse_args(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Reads the argument after the option and moves i onto it, so that the loop's own ++i
        // steps past it. With --out at index 1, the directory is read from index 2 and parsing
        // goes on at 3.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) { std::fprintf(stderr, "zv_catalogue: %s needs a value\n", a.c_str()); return false; }
            into = argv[++i];
            return true;
        };
        if (a == "--tunes") { if (!value(o.tunes_dir)) return false; }
        else if (a == "--out") { if (!value(o.out_dir)) return false; }
        else if (a == "--soundfont") { if (!value(o.soundfont)) return false; }
        else if (a == "--jobs") {
            std::string v;
            if (!value(v)) return false;
            // atoi gives 0 for text that does not begin with a number, so "abc", "0" and "-2" are
            // all caught by the one test below.
            o.jobs = std::atoi(v.c_str());
            if (o.jobs < 1) { std::fprintf(stderr, "zv_catalogue: --jobs needs a whole number above 0, not \"%s\"\n", v.c_str()); return false; }
        }
        else if (a == "--titles-only") o.titles_only = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--measure") {
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) o.measure.push_back(argv[++i]);
        }
        else if (a == "--help" || a == "-h") { usage(); std::exit(0); }
        else { std::fprintf(stderr, "zv_catalogue: unknown argument \"%s\"\n", a.c_str()); usage(); return false; }
    }
    // Measuring needs no directories or threads, so it returns before those checks. A --measure
    // without files leaves the list empty and is held to the rules of a build.
    if (!o.measure.empty()) return true;
    if (o.tunes_dir.empty() || o.out_dir.empty()) { usage(); return false; }
    if (o.jobs == 0) {
        // A ZV_JOBS that is set but empty counts as not set.
        if (const char* env = std::getenv("ZV_JOBS"); env && *env) {
            o.jobs = std::atoi(env);
            if (o.jobs < 1) { std::fprintf(stderr, "zv_catalogue: ZV_JOBS must be a whole number above 0, not \"%s\"\n", env); return false; }
        } else {
            // hardware_concurrency may return 0 when the number of cores is unknown; max turns
            // that into one thread.
            o.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
        }
    }
    return true;
}

// Writes a file only when its contents differ, so that an unchanged catalogue keeps its dates.
bool write_if_changed(const fs::path& path, const std::string& text) {
    {
        // Binary mode compares the exact bytes, with no newline translation. A missing file just
        // falls through to the write.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            if (ss.str() == text) return true;
        }
    }
    // The new text goes to a neighbour in the same directory, so the rename stays on one file
    // system and a failed write leaves the old file as it was.
    const fs::path tmp = path.string() + ".tmp";
    {
        // The stream must be closed before the rename below, because closing it flushes what is
        // still buffered; the inner block does that.
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

// Theme 3, number 12 gives data/3/m (12).ogg. The up-to-date check and the renderer both use this,
// so they agree on where a clip lives.
fs::path clip_path(const fs::path& data, int theme, int number) {
    return data / std::to_string(theme) / ("m (" + std::to_string(number) + ").ogg");
}

// What is remembered of a finished clip. Only the recipe decides whether it is rendered again; the
// two levels are a record, carried over unchanged for clips that are skipped.
struct ManifestEntry {
    std::uint64_t recipe = 0;
    double lufs = 0, peak = 0;
};

// "theme number recipe-hex lufs peak" a line.
std::map<std::pair<int, int>, ManifestEntry> read_manifest(const fs::path& path) {
    // A missing manifest gives an empty map, which makes every clip due for rendering.
    std::map<std::pair<int, int>, ManifestEntry> m;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        int t = 0, n = 0;
        unsigned long long h = 0;
        double lufs = 0, peak = 0;
        // Theme, number and recipe are enough for an entry; levels that are absent stay 0. Shorter
        // or unreadable lines are dropped, so their clips are rendered again.
        if (std::sscanf(line.c_str(), "%d %d %llx %lf %lf", &t, &n, &h, &lufs, &peak) >= 3) m[{t, n}] = {h, lufs, peak};
    }
    return m;
}

}  // namespace

// Runs in stages: plan, folders and title files, choice of stale clips, rendering by threads,
// manifest, summary. Returns 2 for bad arguments, 1 for any failure and 0 otherwise.
int main(int argc, char** argv) {
    Options opt;
    if (!parse_args(argc, argv, opt)) return 2;
    if (!opt.measure.empty()) {
        // An unreadable file is reported and counted but does not stop the rest; one is enough to
        // make the exit code 1.
        int bad = 0;
        for (const auto& path : opt.measure) {
            zvtools::Pcm pcm;
            std::string error;
            if (!read_ogg(path, pcm, &error)) { std::fprintf(stderr, "zv_catalogue: %s\n", error.c_str()); ++bad; continue; }
            std::printf("%s: %.2f LUFS, peak %.2f dBFS, %.2f s, %d Hz\n", path.c_str(), zvtools::loudness_lufs(pcm),
                        zvtools::peak_dbfs(pcm), pcm.seconds(), pcm.rate);
        }
        return bad ? 1 : 0;
    }
    const auto started = std::chrono::steady_clock::now();

    // The whole plan is checked before the first write, so a bad tune file leaves an existing
    // catalogue untouched.
    const Plan plan = make_plan(opt.tunes_dir);
    if (!plan.errors.empty()) {
        for (const auto& e : plan.errors) std::fprintf(stderr, "zv_catalogue: %s\n", e.c_str());
        std::fprintf(stderr, "zv_catalogue: %zu problem(s) in the tune files; nothing was written\n", plan.errors.size());
        return 1;
    }

    const fs::path data = fs::path(opt.out_dir) / "data";
    std::error_code ec;
    for (int t = 1; t <= theme_count; ++t) {
        // Also creates data itself as a parent. This has to come before the title files and clips,
        // since opening an output file does not create its folder.
        fs::create_directories(data / std::to_string(t), ec);
        if (ec) { std::fprintf(stderr, "zv_catalogue: cannot create %s: %s\n", (data / std::to_string(t)).c_str(), ec.message().c_str()); return 1; }
    }
    for (int t = 1; t <= theme_count; ++t) {
        const fs::path p = data / title_file_name(t);
        if (!write_if_changed(p, title_file_text(plan, t))) { std::fprintf(stderr, "zv_catalogue: cannot write %s\n", p.c_str()); return 1; }
    }
    // Stops before the manifest is read, so clips and their records stay as they are.
    if (opt.titles_only) return 0;

    const fs::path manifest_path = fs::path(opt.out_dir) / "catalogue.manifest";
    auto manifest = read_manifest(manifest_path);
    // Pointers into plan.songs. They stay valid because plan is const and outlives the threads.
    std::vector<const Song*> todo;
    for (const Song& s : plan.songs) {
        auto it = manifest.find({s.theme, s.number});
        // All three must hold to skip a clip: it is recorded, its recipe is the same, and its file
        // is still there. A deleted clip is therefore rendered again even when its recipe matches.
        if (it != manifest.end() && it->second.recipe == s.recipe && fs::exists(clip_path(data, s.theme, s.number))) continue;
        todo.push_back(&s);
    }

    // Guards failures and manifest, which all the workers change.
    std::mutex lock;
    // Summed over the threads, so these can exceed the elapsed time: eight busy threads add up to
    // about 80 s in 10 s.
    std::atomic<double> synth_seconds{0}, level_seconds{0}, encode_seconds{0};
    std::vector<std::string> failures;
    if (!todo.empty()) {
        // Checked only when something needs rendering, so a catalogue that is up to date builds
        // without the sound font.
        if (!fs::exists(opt.soundfont)) {
            std::fprintf(stderr, "zv_catalogue: sound font %s not found; install the package fluid-soundfont-gm\n", opt.soundfont.c_str());
            return 1;
        }
        // No more threads than clips: 3 clips with 16 jobs start 3, and no synthesizer is loaded
        // for nothing.
        const int workers = std::min<int>(opt.jobs, int(todo.size()));
        std::atomic<std::size_t> next{0};
        std::atomic<int> done{0};
        // Captures locals by reference, so every thread must be joined before this block ends.
        auto work = [&]() {
            // Each worker has its own synthesizer, so rendering needs no lock.
            zvtools::Synth synth(opt.soundfont, RenderSettings::sample_rate);
            if (!synth.ok()) {
                std::lock_guard<std::mutex> g(lock);
                failures.push_back("sound font: " + synth.error());
                return;
            }
            // next++ hands out each index exactly once, and a worker that finishes early simply
            // takes the next clip.
            for (std::size_t i; (i = next++) < todo.size();) {
                const Song& s = *todo[i];
                const fs::path out = clip_path(data, s.theme, s.number);
                const auto t0 = std::chrono::steady_clock::now();
                zvtools::Pcm pcm = synth.render(s.clip);
                const auto t1 = std::chrono::steady_clock::now();
                std::string error;
                bool ok = !pcm.samples.empty();
                if (!ok) error = "render: " + synth.error();
                const fs::path tmp = out.string() + ".tmp";
                // Vorbis lets a peak overshoot what it was given, so the file as
                // written is decoded and checked, and made again with a lower
                // ceiling when a peak went over.
                double ceiling = RenderSettings::limiter_ceiling_dbfs;
                zvtools::Pcm written;
                for (int attempt = 0; ok; ++attempt) {
                    // master changes samples in place, so each try starts from a copy of the raw
                    // render; otherwise limiting would pile up on limiting.
                    zvtools::Pcm mastered = pcm;
                    const auto t2 = std::chrono::steady_clock::now();
                    master(mastered, RenderSettings::target_lufs, ceiling);
                    zvtools::fade(mastered, RenderSettings::fade_in_seconds, RenderSettings::fade_out_seconds);
                    const auto t3 = std::chrono::steady_clock::now();
                    // The decode runs only if the write succeeded. The number passed, 3012 for
                    // theme 3 song 12, depends on the song alone and so is the same in every
                    // build.
                    ok = zvtools::write_ogg(tmp.string(), mastered, s.theme * 1000 + s.number, RenderSettings::vorbis_quality, &error) &&
                         read_ogg(tmp.string(), written, &error);
                    const auto t4 = std::chrono::steady_clock::now();
                    level_seconds += std::chrono::duration<double>(t3 - t2).count();
                    encode_seconds += std::chrono::duration<double>(t4 - t3).count();
                    if (!ok) break;
                    const double over = zvtools::peak_dbfs(written) - RenderSettings::peak_ceiling_dbfs;
                    if (over <= 0) break;
                    // attempt counts from 0, so this gives up after the fifth try.
                    if (attempt == 4) { ok = false; error = "peak stays above the ceiling"; break; }
                    // Lowers the ceiling by the overshoot plus 0.2 dB of margin, as the next
                    // encoding may overshoot differently. A peak 0.3 dB over lowers it by 0.5 dB,
                    // on top of earlier cuts.
                    ceiling -= over + 0.2;
                }
                synth_seconds += std::chrono::duration<double>(t1 - t0).count();
                if (ok) {
                    std::error_code rename_error;
                    // Only a file that passed the check takes the clip's name; until then an older
                    // clip stays in place.
                    fs::rename(tmp, out, rename_error);
                    if (rename_error) { ok = false; error = rename_error.message(); }
                } else {
                    std::error_code ignored;
                    // When rendering failed there is no temporary file, so an error here means
                    // nothing.
                    fs::remove(tmp, ignored);
                }
                // Taken only after the slow work, so threads wait for each other just for
                // bookkeeping and printing.
                std::lock_guard<std::mutex> g(lock);
                if (!ok) {
                    failures.push_back(out.string() + ": " + error);
                    continue;
                }
                // Reached only after the rename. A failed clip keeps its old entry or none, so the
                // next run tries it again. The levels are those of the decoded file, not of the
                // audio before encoding.
                manifest[{s.theme, s.number}] = {s.recipe, zvtools::loudness_lufs(written), zvtools::peak_dbfs(written)};
                const int d = ++done;
                if (opt.verbose || d % 100 == 0)
                    std::printf("zv_catalogue: %d/%zu  theme %d song %d  %s  %.1f s\n", d, todo.size(), s.theme, s.number,
                                s.style_id.c_str(), written.seconds());
            }
        };
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w) threads.emplace_back(work);
        // After the joins no other thread touches manifest or failures, so the code below reads
        // them without the lock.
        for (auto& t : threads) t.join();

        // The manifest lists only the clips on disk with the recipes they were made from.
        std::ostringstream text;
        // The map is sorted by theme and then number, so the text does not depend on which thread
        // finished first and an unchanged manifest compares equal.
        for (const auto& [key, e] : manifest) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "%d %d %016llx %.2f %.2f\n", key.first, key.second, (unsigned long long)e.recipe, e.lufs, e.peak);
            text << buf;
        }
        if (!write_if_changed(manifest_path, text.str())) failures.push_back(manifest_path.string() + ": cannot be written");
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto& f : failures) std::fprintf(stderr, "zv_catalogue: %s\n", f.c_str());
    if (opt.verbose)
        std::printf("zv_catalogue: thread time: synthesis %.1f s, levels %.1f s, encoding and checking %.1f s\n", synth_seconds.load(),
                    level_seconds.load(), encode_seconds.load());
    std::printf("zv_catalogue: %zu clip(s) rendered, %zu up to date, %.1f s with %d job(s)\n", todo.size() - failures.size(),
                plan.songs.size() - todo.size(), seconds, opt.jobs);
    // One failure makes the exit code 1, but the clips that succeeded stay on disk and in the
    // manifest.
    return failures.empty() ? 0 : 1;
}
