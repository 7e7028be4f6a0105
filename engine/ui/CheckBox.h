// A box that a tap ticks and clears.
#pragma once

#include "engine/ui/ImageView.h"

namespace engine {

/// It toggles before any of its listeners runs.
class CheckBox : public ImageView {
public:
    CheckBox() { setTouchEnabled(true); }

    /// The picture drawn over the box while it is selected.
    void loadMark(std::string_view file) { mark_ = Picture(file); }
    bool isSelected() const { return selected_; }
    /// Calls no listener.
    void setSelected(bool selected) { selected_ = selected; }
    void setToggleListener(std::function<void(bool selected)> listener) { toggleListener_ = std::move(listener); }

private:
    void onTouch(const Touch& touch) override;
    void draw(Canvas& canvas, const Brush& brush) override;

    Picture mark_;
    std::function<void(bool)> toggleListener_;
    bool selected_ = false;
};

}  // namespace engine
