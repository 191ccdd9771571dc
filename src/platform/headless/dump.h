// One JSON object describing the world at the end of a frame: the state, every
// object with its own fields, what was played and logged since the previous
// dump, and the texts drawn in that frame.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace zv {

class World;
class RecordingAudio;
class RecordingCanvas;
struct GameState;

nlohmann::json state_json(const GameState& s);

class Dumper {
public:
    Dumper(World& world, RecordingAudio& audio, RecordingCanvas& canvas)
        : world_(world), audio_(audio), canvas_(canvas) {}
    nlohmann::json dump();

private:
    World& world_;
    RecordingAudio& audio_;
    RecordingCanvas& canvas_;
    std::uint64_t log_seen_ = 0;  // the world's log_count() at the last dump
};

}  // namespace zv
