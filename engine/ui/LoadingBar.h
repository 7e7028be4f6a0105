// A bar that shows a share of its picture.
#pragma once

#include "engine/ui/ImageView.h"

namespace engine {

/// Its children are shown whole, whatever the percentage.
class LoadingBar : public ImageView {
public:
    using ImageView::ImageView;

    float getPercent() const { return percent_; }
    /// Kept within 0 and 100; what is not a number counts as 0.
    void setPercent(float percent) { percent_ = percent > 0 ? std::min(percent, 100.f) : 0; }
    void setFillsFromRight(bool fromRight) { fromRight_ = fromRight; }

private:
    void draw(Canvas& canvas, const Brush& brush) override;

    float percent_ = 100;
    bool fromRight_ = false;
};

}  // namespace engine
