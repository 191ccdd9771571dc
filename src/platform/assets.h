// The asset manifest: every sprite, font and sound by the name the game uses,
// with the sizes and origins that placing and hit-testing need. The headless
// back end needs nothing else; the SDL back end also loads the files.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct SpriteInfo {
    std::string file;     // relative to the asset folder
    int frames = 1;
    int width = 0;        // one frame, design pixels
    int height = 0;
    double origin_x = 0;  // point of the frame placed at the object's position
    double origin_y = 0;
};

struct FontInfo {
    std::string file;
    int size = 24;  // pixels
};

struct SoundInfo {
    std::string file;
};

class Assets {
public:
    // Reads sprites.json, fonts.json and sounds.json from the folder. Returns
    // false with a message naming the file and the fault.
    bool load(const std::string& folder, std::string* error);

    const SpriteInfo* sprite(std::string_view name) const;
    const FontInfo* font(std::string_view name) const;
    const SoundInfo* sound(std::string_view name) const;

    // Absolute path of a file named in the manifest.
    std::string path(const std::string& file) const;
    const std::string& folder() const { return folder_; }

    // Names among those given whose manifest entry is missing, or whose file
    // is not on disk.
    std::vector<std::string> missing_files() const;

    const std::map<std::string, SpriteInfo, std::less<>>& sprites() const { return sprites_; }
    const std::map<std::string, FontInfo, std::less<>>& fonts() const { return fonts_; }
    const std::map<std::string, SoundInfo, std::less<>>& sounds() const { return sounds_; }

    // For tests that need a sprite without a manifest on disk.
    void add_sprite(std::string name, SpriteInfo info) { sprites_[std::move(name)] = std::move(info); }

private:
    std::string folder_;
    std::map<std::string, SpriteInfo, std::less<>> sprites_;
    std::map<std::string, FontInfo, std::less<>> fonts_;
    std::map<std::string, SoundInfo, std::less<>> sounds_;
};

}  // namespace zv
