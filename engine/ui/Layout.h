// A panel: a rectangle that holds other widgets, over a colour or a picture if it has one.
#pragma once

#include "engine/ui/ImageView.h"

namespace engine {

class Layout : public ImageView {
public:
    Layout() { setAnchorPoint({}); }

    void setBackgroundColor(Color color) { background_ = color; }

protected:
    void draw(Canvas& canvas, const Brush& brush) override {
        canvas.fill(brush, {{}, getContentSize()}, background_);
        ImageView::draw(canvas, brush);
    }

private:
    Color background_ = Color::Clear;
};

}  // namespace engine
