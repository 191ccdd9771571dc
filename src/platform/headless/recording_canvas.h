// A canvas that remembers what was drawn in the current frame, and passes
// every call on to another canvas if it has one (the windowed game records
// for --dump this way; the headless runner has no inner canvas).
#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/text_layout.h"

namespace zv {

struct DrawnText {
    std::string text, font;
    double x = 0, y = 0;
    TextStyle style;
};

struct DrawnSprite {
    std::string name;
    int frame = 0;
    double x = 0, y = 0;
    SpriteStyle style;
};

struct DrawnShape {
    enum Kind { rect, fan } kind = rect;
    std::vector<Point> points;  // rect: two corners; fan: centre then rim
    Color color;
    double alpha = 1;
};

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas(TextMeasure& measure, Canvas* inner = nullptr)
        : measure_(measure), inner_(inner) {}

    void begin_frame() override;
    void end_frame() override;
    void sprite(std::string_view name, int frame, double x, double y,
                const SpriteStyle& style) override;
    void text(std::string_view font, std::string_view text, double x, double y,
              const TextStyle& style) override;
    double text_width(std::string_view font, std::string_view text) override;
    double text_height(std::string_view font, std::string_view text) override;
    void rect(double x1, double y1, double x2, double y2, Color color, double alpha,
              Blend blend) override;
    void triangle_fan(const std::vector<Point>& points, Color color, double alpha) override;

    // What the last complete frame drew (or the current one, while drawing).
    const std::vector<DrawnText>& texts() const { return texts_; }
    const std::vector<DrawnSprite>& sprites() const { return sprites_; }
    const std::vector<DrawnShape>& shapes() const { return shapes_; }

private:
    TextMeasure& measure_;
    Canvas* inner_;
    std::vector<DrawnText> texts_;
    std::vector<DrawnSprite> sprites_;
    std::vector<DrawnShape> shapes_;
};

}  // namespace zv
