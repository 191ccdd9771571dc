#include "platform/headless/recording_audio.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace zv {
namespace {

// The real mixer refuses a file that is no Ogg stream, whatever its name; so
// do we, so that headless runs take the same path as the game when a song
// file is damaged.
bool looks_like_ogg(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::string_view(magic, 4) == "OggS";
}

}  // namespace

int RecordingAudio::play(std::string_view sound, bool loop, double gain) {
    played_.push_back({std::string(sound), loop, gain});
    const int inner = inner_ ? inner_->play(sound, loop, gain) : 0;
    const int voice = inner_ ? inner : next_voice_++;
    // Without a device we cannot know when a one-shot ends; only loops are
    // reported as still playing until stopped.
    if (loop && voice >= 0) voices_[voice] = std::string(sound);
    return voice;
}

void RecordingAudio::stop_voice(int voice) {
    voices_.erase(voice);
    if (inner_) inner_->stop_voice(voice);
}

void RecordingAudio::stop_sound(std::string_view sound) {
    std::erase_if(voices_, [&](const auto& v) { return v.second == sound; });
    if (inner_) inner_->stop_sound(sound);
}

bool RecordingAudio::is_playing(std::string_view sound) const {
    if (inner_) return inner_->is_playing(sound);
    for (const auto& [voice, name] : voices_)
        if (name == sound) return true;
    return false;
}

void RecordingAudio::stop_all() {
    ++stop_alls_;
    voices_.clear();
    if (inner_) inner_->stop_all();
}

int RecordingAudio::open_stream(const std::string& path) {
    int handle;
    if (inner_) {
        handle = inner_->open_stream(path);
    } else {
        handle = looks_like_ogg(path) ? next_stream_++ : -1;
    }
    if (handle >= 0) streams_[handle] = path;
    return handle;
}

void RecordingAudio::play_stream(int stream, bool loop) {
    auto it = streams_.find(stream);
    if (it == streams_.end()) return;
    played_.push_back({"stream:" + it->second, loop, 1});
    if (inner_) inner_->play_stream(stream, loop);
}

void RecordingAudio::close_stream(int stream) {
    if (streams_.erase(stream) && inner_) inner_->close_stream(stream);
}

std::vector<std::string> RecordingAudio::looping() const {
    std::vector<std::string> out;
    for (const auto& [voice, name] : voices_) out.push_back(name);
    return out;
}

int RecordingAudio::open_stream_count() const { return int(streams_.size()); }

std::string RecordingAudio::stream_path(int stream) const {
    auto it = streams_.find(stream);
    return it == streams_.end() ? std::string() : it->second;
}

std::vector<RecordingAudio::Played> RecordingAudio::take_played() {
    std::vector<Played> out;
    out.swap(played_);
    return out;
}

}  // namespace zv
