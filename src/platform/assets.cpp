/*
 * Turns three JSON files into name-keyed tables of sprites, fonts and sounds, and answers lookups
 * from them. load() fills the tables and must come first; path() joins its folder with a file
 * name, and missing_files() uses that to test each entry against the disk. Loading itself checks
 * only the manifest, so it can succeed while asset files are absent.
 */
#include "platform/assets.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace zv {
namespace {

using nlohmann::json;

bool read_json(const std::filesystem::path& path, json& out, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "the asset manifest " + path.string() + " is missing";
        return false;
    }
    // With exceptions off, a syntax error gives a discarded value, which the next test reports
    // together with valid JSON of another type.
    out = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded() || !out.is_object()) {
        if (error) *error = "the asset manifest " + path.string() + " is not a JSON object";
        return false;
    }
    return true;
}

}  // namespace

bool Assets::load(const std::string& folder, std::string* error) {
    folder_ = folder;
    // Clearing first means a failed load does not keep the old tables: they end up empty, or hold
    // the entries read before the fault.
    sprites_.clear();
    fonts_.clear();
    sounds_.clear();
    const std::filesystem::path base(folder);
    json sprites, fonts, sounds;
    if (!read_json(base / "sprites.json", sprites, error) ||
        !read_json(base / "fonts.json", fonts, error) ||
        !read_json(base / "sounds.json", sounds, error))
        return false;

    // Names the first malformed entry. Once it is set the later tables are skipped, so the message
    // might end in "sprite title" and no second fault replaces it.
    std::string bad;
    for (auto& [name, v] : sprites.items()) {
        if (!v.is_object() || !v.contains("file") || !v.contains("width") || !v.contains("height")) {
            bad = "sprite " + name;
            break;
        }
        SpriteInfo s;
        s.file = v.value("file", "");
        s.frames = v.value("frames", 1);
        s.width = v.value("width", 0);
        s.height = v.value("height", 0);
        // The origin is optional; unless it is an array of exactly two elements, it stays at (0,
        // 0).
        if (auto o = v.find("origin"); o != v.end() && o->is_array() && o->size() == 2) {
            s.origin_x = (*o)[0].get<double>();
            s.origin_y = (*o)[1].get<double>();
        }
        // The keys were only known to be present; this also rejects zero or negative sizes, such
        // as a width of 0.
        if (s.frames < 1 || s.width <= 0 || s.height <= 0) {
            bad = "sprite " + name;
            break;
        }
        sprites_[name] = s;
    }
    if (bad.empty())
        for (auto& [name, v] : fonts.items()) {
            if (!v.is_object() || !v.contains("file")) {
                bad = "font " + name;
                break;
            }
            fonts_[name] = FontInfo{v.value("file", ""), v.value("size", 24)};
        }
    if (bad.empty())
        for (auto& [name, v] : sounds.items()) {
            if (!v.is_object() || !v.contains("file")) {
                bad = "sound " + name;
                break;
            }
            sounds_[name] = SoundInfo{v.value("file", "")};
        }
    if (!bad.empty()) {
        if (error) *error = "the asset manifest in " + folder + " has a malformed entry: " + bad;
        return false;
    }
    return true;
}

// Returns null for an unknown name. The pointer leads into the map and is invalid after the next
// load(), which clears it.
const SpriteInfo* Assets::sprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}
const FontInfo* Assets::font(std::string_view name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : &it->second;
}
const SoundInfo* Assets::sound(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

// A folder "data" and a file "a.png" give "data/a.png" with the platform's separator; an absolute
// file name replaces the folder.
std::string Assets::path(const std::string& file) const {
    return (std::filesystem::path(folder_) / file).string();
}

std::vector<std::string> Assets::missing_files() const {
    std::vector<std::string> missing;
    std::error_code ec;
    auto check = [&](const std::string& name, const std::string& file) {
        // The error_code overload does not throw on a file system error; it returns false, so a
        // path that cannot be examined is listed as missing too.
        if (!std::filesystem::exists(path(file), ec)) missing.push_back(name + " (" + path(file) + ")");
    };
    for (auto& [n, s] : sprites_) check(n, s.file);
    for (auto& [n, f] : fonts_) check(n, f.file);
    for (auto& [n, s] : sounds_) check(n, s.file);
    return missing;
}

}  // namespace zv
