// The device's display and the game's window.
#pragma once

#include <string_view>

namespace zv {

struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

class Display {
public:
    virtual ~Display() = default;

    // The display's size in pixels as the platform reports it.
    virtual Size display_size() const = 0;
    virtual void set_window_size(Size size) = 0;
    // Letterbox of the game screen: the design surface drawn 64 units in from
    // the left of a view 1344 units wide, the second view showing the margin.
    virtual void set_letterbox(bool on) = 0;
    virtual bool letterbox() const = 0;
    // Keeps the screen from dimming and sleeping while the game runs.
    virtual void keep_awake() = 0;
};

// Opens a web address in the user's browser or store. The address comes from
// the game's own settings, never from outside input.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual bool open(std::string_view url) = 0;
};

}  // namespace zv
