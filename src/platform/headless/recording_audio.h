// An audio back end that remembers what was played, opened and stopped, and
// passes every call on to a real one if it has one.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace zv {

class RecordingAudio : public Audio {
public:
    explicit RecordingAudio(Audio* inner = nullptr) : inner_(inner) {}

    int play(std::string_view sound, bool loop, double gain) override;
    void stop_voice(int voice) override;
    void stop_sound(std::string_view sound) override;
    bool is_playing(std::string_view sound) const override;
    void stop_all() override;
    int open_stream(const std::string& path) override;
    void play_stream(int stream, bool loop) override;
    void close_stream(int stream) override;
    int open_stream_count() const override;

    struct Played {
        std::string sound;  // a sound name, or "stream:<path>" for a melody
        bool loop = false;
        double gain = 1;
    };
    // Every start, in order, since the last take_played().
    std::vector<Played> take_played();
    const std::vector<Played>& played() const { return played_; }
    int stop_all_count() const { return stop_alls_; }
    // The looping voices still sounding, one name a voice, oldest first.
    std::vector<std::string> looping() const;
    // Streams fail to open when their file is missing or is no Ogg stream, as
    // in the game.
    std::string stream_path(int stream) const;

private:
    Audio* inner_;
    std::vector<Played> played_;
    std::map<int, std::string> voices_;  // looping voices still sounding
    std::map<int, std::string> streams_;
    int next_voice_ = 1;
    int next_stream_ = 1;
    int stop_alls_ = 0;
};

}  // namespace zv
