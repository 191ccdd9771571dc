// The desktop advert service: the game's own full-screen advert for the duel
// (sprite house_ad), served like a platform interstitial. Loading takes a
// short while and its events arrive between frames; a shown advert covers
// the game, whose frames wait until a press (or the back key) closes it.
// Everything runs on the game's thread and clock: no SDL, drawing through
// the Canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/adverts.h"

namespace zv {

class Assets;

class HouseAdverts : public AdvertService {
public:
    struct Options {
        int init_frames = 20;         // initialising interstitials takes this long
        int load_frames = 45;         // and a load this long, in shown frames
        int close_after_frames = 30;  // presses before this do not close a shown advert
        int fade_in_frames = 10;
        bool fail_loads = false;      // every load fails (for tests)
        bool fail_shows = false;      // every show fails (for tests)
    };

    static constexpr const char* kSprite = "house_ad";

    HouseAdverts(const Assets& assets, Options options);
    explicit HouseAdverts(const Assets& assets) : HouseAdverts(assets, Options{}) {}

    void init() override;
    void init_interstitials() override;
    void load_interstitial() override;
    bool interstitial_ready() const override { return ready_; }
    void show_interstitial(std::string_view placement) override;
    std::string validate() override;
    void between_frames() override;
    std::vector<AdvertEvent> take_events() override;

    bool covering() const override { return showing_; }
    void press(double x, double y) override;
    void back() override;
    void draw(Canvas& canvas) override;

    Options& options() { return options_; }

private:
    void emit(AdvertEventKind kind, nlohmann::json details = nlohmann::json::object());
    void fail_load(const std::string& reason);
    void close(const char* how);
    bool have_image() const;

    const Assets& assets_;
    Options options_;
    std::vector<AdvertEvent> events_;
    bool initialised_ = false;
    int initialising_ = 0;            // frames left; 0 when not running
    bool interstitials_ready_ = false;
    int loading_ = 0;                 // frames left of the load in progress; 0 none
    bool ready_ = false;
    bool showing_ = false;
    int shown_frames_ = 0;
    std::string placement_;
};

}  // namespace zv
