// A display that only remembers what it was asked to do, with a display size
// set by its owner.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"

namespace zv {

class HeadlessDisplay : public Display {
public:
    explicit HeadlessDisplay(Size display = {1280, 720}) : display_(display) {}

    Size display_size() const override { return display_; }
    void set_window_size(Size size) override { window_ = size; }
    void set_letterbox(bool on) override { letterbox_ = on; }
    bool letterbox() const override { return letterbox_; }
    void keep_awake() override { awake_ = true; }

    void set_display_size(Size s) { display_ = s; }
    Size window_size() const { return window_; }
    bool kept_awake() const { return awake_; }

private:
    Size display_;
    Size window_{};
    bool letterbox_ = false;
    bool awake_ = false;
};

// Remembers the addresses it was asked to open; opens nothing.
class RecordingLinkOpener : public LinkOpener {
public:
    bool open(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace zv
