/*
 * Gathers the world, its live objects, the recorded audio and the recorded canvas into one JSON
 * object. Sounds and log lines are handed out once: dump() empties the list of played sounds and
 * moves log_seen_ forward. The texts are only read, and stay until the canvas begins another
 * frame. Skipping a dump therefore merges sounds and log lines into the next one, but not texts.
 */
#include "platform/headless/dump.h"

#include <algorithm>

#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_canvas.h"
#include "platform/world.h"

namespace zv {

using nlohmann::json;

json state_json(const GameState& s) {
    return json{{"cur_round", s.cur_round},
                {"points", s.points},
                {"score3", s.score3},
                {"sc", s.sc},
                {"dif", s.dif},
                {"pl", s.pl},
                {"mp", s.mp},
                {"lose", s.lose},
                {"wide", s.wide},
                {"aspect_ratio", s.aspect_ratio},
                {"useads", s.useads},
                {"adtimer", s.adtimer},
                {"adwait", s.adwait}};
}

json Dumper::dump() {
    json out;
    out["frame"] = world_.frame();
    out["screen"] = screen_name(world_.screen());
    out["state"] = state_json(world_.state());
    json objects = json::array();
    for (Object* o : world_.live_objects()) {
        json fields = json::object();
        // Each object adds its own fields to a separate object, so they cannot overwrite common
        // keys such as "x" or "frame".
        o->report(fields);
        json countdowns = json::array();
        // Every slot is written, so the position in the array is the countdown's number.
        for (int n = 0; n < Object::kCountdowns; ++n) countdowns.push_back(o->countdown(n));
        objects.push_back(json{{"kind", o->kind()},
                               {"x", o->x},
                               {"y", o->y},
                               {"sprite", o->sprite},
                               {"frame", o->frame},
                               {"countdowns", countdowns},
                               {"fields", fields}});
    }
    out["objects"] = objects;
    json sounds = json::array();
    for (const auto& p : audio_.take_played()) sounds.push_back(p.sound);
    out["sounds"] = sounds;
    json log = json::array();
    // The world keeps only its recent lines; lines dropped before this dump
    // could see them are gone from it too.
    const auto& lines = world_.log_lines();
    // The count covers all lines ever logged, while lines holds the recent ones. With a count of
    // 120, 100 seen and 50 kept, fresh is 20 and copying starts at index 30; with only 15 kept,
    // fresh is 15 and copying starts at 0.
    const std::uint64_t fresh = std::min<std::uint64_t>(world_.log_count() - log_seen_, lines.size());
    for (std::size_t i = lines.size() - std::size_t(fresh); i < lines.size(); ++i)
        log.push_back(lines[i]);
    log_seen_ = world_.log_count();
    out["log"] = log;
    json texts = json::array();
    for (const DrawnText& t : canvas_.texts())
        texts.push_back(json{{"text", t.text}, {"font", t.font}, {"x", t.x}, {"y", t.y}});
    out["texts"] = texts;
    return out;
}

}  // namespace zv
