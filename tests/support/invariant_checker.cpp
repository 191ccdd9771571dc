/*
 * Checks a running Sim after each frame and gathers what breaks the rules as lines of text.
 * check() runs five groups of checks, and each reports through fault(), which keeps only the first
 * sighting of a text. Most rules look at the present frame alone; the settings file and the
 * progress check also compare it with what the previous call remembered. The sound check empties
 * the recorder, so a test that wants those sounds must take them before check() runs.
 */
#include "support/invariant_checker.h"

#include <cmath>
#include <map>
#include <sstream>

#include "platform/settings_file.h"
#include "state/records.h"
#include "support/sim.h"

namespace zv::test {

namespace {

// The finite test is needed because floor of infinity equals infinity, which would pass as whole.
bool whole(double v) { return std::isfinite(v) && std::floor(v) == v; }

// Multiplying after the xor makes the result depend on order, so the same values mixed in another
// order give a different signature.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    return (h ^ v) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
}

}  // namespace

const std::set<std::string>& InvariantChecker::several_allowed() {
    static const std::set<std::string> kinds{"_button", "_points", "_dif", "_dif_info",
                                             "_message_melody"};
    return kinds;
}

InvariantChecker::InvariantChecker(Sim& sim) : sim_(sim) {}

// The text without its frame is the key, so a message with a changing number is new each time:
// "200 objects" and "201 objects" give two lines.
void InvariantChecker::fault(const std::string& what) {
    // The first sighting of each fault, with its frame; repeats add nothing.
    if (!reported_.insert(what).second) return;
    faults_.push_back("frame " + std::to_string(sim_.world().frame()) + ": " + what);
}

void InvariantChecker::check() {
    check_objects();
    check_state();
    check_settings_file();
    check_sounds();
    check_progress();
}

void InvariantChecker::check_objects() {
    World& w = sim_.world();
    const std::vector<Object*> live = w.live_objects();
    // The bound itself is already a fault: 199 objects pass, 200 do not.
    if (int(live.size()) >= kMaxObjects)
        fault(std::to_string(live.size()) + " objects are up (the bound is " +
              std::to_string(kMaxObjects) + ")");
    std::map<std::string, int> counts;
    for (const Object* o : live) ++counts[o->kind()];
    for (const auto& [kind, n] : counts)
        if (n > 1 && !several_allowed().count(kind))
            fault(std::to_string(n) + " objects of the single kind " + kind);
}

void InvariantChecker::check_state() {
    const GameState& s = sim_.state();
    if (s.cur_round < 1 || s.cur_round > 5)
        fault("cur_round is " + std::to_string(s.cur_round) + ", outside 1..5");
    for (double v : s.points)
        if (!whole(v)) fault("a score in points is not a whole number");
    for (double v : s.score3)
        if (!whole(v)) fault("a score in score3 is not a whole number");
    for (double v : s.sc)
        if (!whole(v)) fault("a duel score in sc is not a whole number");
    World& w = sim_.world();
    const int streams = w.audio().open_stream_count();
    if (w.screen() == Screen::menu && streams != 0)
        fault(std::to_string(streams) + " melody streams are open on the menu");
    // Holds on every screen, so two streams on the menu give both this fault and the one above.
    if (streams > 1) fault(std::to_string(streams) + " melody streams are open at once");
    // A loop goes on until something stops it: none may follow the player
    // back to the menu, and none may sound twice over.
    const std::vector<std::string> loops = sim_.audio().looping();
    if (w.screen() == Screen::menu && !loops.empty())
        fault("the loop " + loops.front() + " still sounds on the menu");
    // Three equal loops match in three pairs, but the text is the same and fault() keeps one.
    for (std::size_t i = 0; i < loops.size(); ++i)
        for (std::size_t j = i + 1; j < loops.size(); ++j)
            if (loops[i] == loops[j]) fault("the loop " + loops[i] + " sounds twice over");
    if (w.log_lines().size() > 2 * World::kLogKept) fault("the world's log grows without bound");
}

// The settings file is looked at after every start-up and whenever it was
// written: it must read back whole, with the ten ranks highest first, and say
// what the records table in memory says.
void InvariantChecker::check_settings_file() {
    World& w = sim_.world();
    const std::filesystem::path path = settings_path(w);
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // A missing file keeps the remembered time, and the error_code overloads keep a failed lookup
    // from throwing.
    const auto time = exists ? std::filesystem::last_write_time(path, ec) : file_time_;
    const auto size = exists ? std::filesystem::file_size(path, ec) : 0;
    const bool started_up = w.startups() != startups_seen_;
    // The first sighting counts as a write. Size is compared as well as time, since two quick
    // writes may carry the same timestamp.
    const bool written = exists && (!file_seen_ || time != file_time_ || size != file_size_);
    startups_seen_ = w.startups();
    if (exists) {
        file_seen_ = true;
        file_time_ = time;
        file_size_ = size;
    }
    // What was seen is stored before this return, so one write is checked once and not again in
    // every later frame.
    if (!exists || (!started_up && !written)) return;
    ++settings_checks_;

    SettingsFile file;
    if (!file.open(path.string())) {
        fault("the settings file does not parse: " + file.error());
        return;
    }
    // NaN as the default tells an absent rank from a stored 0.
    const double missing = std::nan("");
    int present = 0;
    std::array<double, RecordsTable::kRanks> values{};
    for (int rank = 1; rank <= RecordsTable::kRanks; ++rank) {
        const double v = file.read_real("Save", "s" + std::to_string(rank), missing);
        if (!std::isnan(v)) ++present;
        // An absent rank counts as 0, so a file without any ranks agrees only with a table of
        // zeros.
        values[std::size_t(rank - 1)] = std::isnan(v) ? 0 : v;
    }
    file.close();
    // Before the first score is saved the file may hold only the rate mark.
    if (present != 0 && present != RecordsTable::kRanks)
        fault("the settings file holds " + std::to_string(present) + " of the ten ranks");
    // Equal neighbours are allowed: 50, 50, 20 passes, while 50, 20, 30 is a fault.
    for (std::size_t i = 1; i < values.size(); ++i)
        if (values[i] > values[i - 1]) fault("the ranks in the settings file are not highest first");
    if (values != w.records().values()) {
        std::ostringstream out;
        out << "the settings file says";
        for (double v : values) out << " " << v;
        out << " but the records table";
        for (double v : w.records().values()) out << " " << v;
        fault(out.str());
    }
}

void InvariantChecker::check_sounds() {
    for (const std::string& s : sim_.take_sounds()) {
        // "stream:" is seven characters, so substr(7) leaves the path. Other names are looked up
        // in the manifest.
        if (s.rfind("stream:", 0) == 0) {
            std::error_code ec;
            if (!std::filesystem::exists(s.substr(7), ec)) fault("a melody that is not there: " + s);
        } else if (!sim_.assets().sound(s)) {
            fault("a sound the manifest does not know: " + s);
        }
    }
}

// Something must come or go now and then: a screen that sits unchanged for
// a minute while the bot presses is a game that cannot go on.
void InvariantChecker::check_progress() {
    World& w = sim_.world();
    // The signature covers the screen, the start-up count and the object ids. Movement or a
    // changed score does not alter it, so only a coming, a going or a change of screen restarts
    // the count.
    std::uint64_t h = mix(std::uint64_t(w.screen()), std::uint64_t(w.startups()));
    for (const Object* o : w.live_objects()) h = mix(h, o->id());
    if (h != signature_) {
        signature_ = h;
        still_frames_ = 0;
        return;
    }
    // Equality rather than >= reports a still spell once, on its 3600th unchanged check; any
    // change sets the count back to 0.
    if (++still_frames_ == kStuckFrames) {
        std::ostringstream out;
        out << "nothing came or went for " << kStuckFrames << " frames on the "
            << screen_name(w.screen()) << " screen with";
        for (const Object* o : w.live_objects()) out << " " << o->kind();
        fault(out.str());
    }
}

}  // namespace zv::test
