/*
 * Appends each drawing call to a list for its type and then forwards it unchanged to the inner
 * canvas, if there is one. The lists are cleared when a frame begins, not when it ends, so a
 * finished frame can be read until the next begin_frame(). The measure and the inner canvas are
 * not owned and must outlive this object.
 */
#include "platform/headless/recording_canvas.h"

namespace zv {

void RecordingCanvas::begin_frame() {
    texts_.clear();
    sprites_.clear();
    shapes_.clear();
    if (inner_) inner_->begin_frame();
}

void RecordingCanvas::end_frame() {
    if (inner_) inner_->end_frame();
}

void RecordingCanvas::sprite(std::string_view name, int frame, double x, double y,
                             const SpriteStyle& style) {
    // The name is copied because the record outlives the caller's string_view.
    sprites_.push_back({std::string(name), frame, x, y, style});
    if (inner_) inner_->sprite(name, frame, x, y, style);
}

void RecordingCanvas::text(std::string_view font, std::string_view text, double x, double y,
                           const TextStyle& style) {
    texts_.push_back({std::string(text), std::string(font), x, y, style});
    if (inner_) inner_->text(font, text, x, y, style);
}

double RecordingCanvas::text_width(std::string_view font, std::string_view text) {
    // Measured through measure_ even when an inner canvas exists, so the inner canvas has no say
    // in the sizes callers get.
    return lay_out(measure_, font, text, -1, -1).width;
}

double RecordingCanvas::text_height(std::string_view font, std::string_view text) {
    return lay_out(measure_, font, text, -1, -1).height;
}

void RecordingCanvas::rect(double x1, double y1, double x2, double y2, Color color,
                           double alpha, Blend blend) {
    // The blend mode is not recorded; it reaches only the inner canvas.
    shapes_.push_back({DrawnShape::rect, {{x1, y1}, {x2, y2}}, color, alpha});
    if (inner_) inner_->rect(x1, y1, x2, y2, color, alpha, blend);
}

void RecordingCanvas::triangle_fan(const std::vector<Point>& points, Color color, double alpha) {
    shapes_.push_back({DrawnShape::fan, points, color, alpha});
    if (inner_) inner_->triangle_fan(points, color, alpha);
}

}  // namespace zv
