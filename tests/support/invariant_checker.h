// The rules that hold in every frame of every game, whatever is pressed:
// checked after each frame of a soak run, and reported as readable faults
// with the frame they were seen in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zv::test {

class Sim;

class InvariantChecker {
public:
    static constexpr int kMaxObjects = 200;
    // A game screen on which not one object comes or goes for this long is stuck.
    static constexpr int kStuckFrames = 60 * 60;

    // The kinds of which several may be up at once: the answer buttons, the
    // score pop-ups, the difficulty cards and their info cards (one leaving
    // while the next one lands), the melody reveal (likewise).
    static const std::set<std::string>& several_allowed();

    explicit InvariantChecker(Sim& sim);

    // Checks the world as it stands after a frame. It takes the sounds the
    // frame played from the recorder, so that nothing piles up there.
    void check();

    bool ok() const { return faults_.empty(); }
    const std::vector<std::string>& faults() const { return faults_; }
    // Settings-file checks made, for reports.
    long settings_checks() const { return settings_checks_; }

private:
    void fault(const std::string& what);
    void check_objects();
    void check_state();
    void check_settings_file();
    void check_sounds();
    void check_progress();

    Sim& sim_;
    std::vector<std::string> faults_;
    std::set<std::string> reported_;  // one line per kind of fault is enough
    int startups_seen_ = 0;
    std::filesystem::file_time_type file_time_{};
    std::uintmax_t file_size_ = 0;
    bool file_seen_ = false;
    long settings_checks_ = 0;
    std::uint64_t signature_ = 0;
    int still_frames_ = 0;
};

}  // namespace zv::test
