#include "engine/ui/LoadingBar.h"

namespace engine {

void LoadingBar::draw(Canvas& canvas, const Brush& brush) {
    const auto filledPart = [this](Size whole) {
        const float width = whole.width * percent_ / 100;
        return Rect{{fromRight_ ? whole.width - width : 0, 0}, {width, whole.height}};
    };
    // A sliced bar keeps both of its ends at every length; a plain one is cut off.
    const Picture& whole = getPicture();
    const Picture shown = getSlice() == Insets{} ? whole.cut(filledPart(whole.getSize())) : whole;
    shown.draw(canvas, brush, filledPart(getContentSize()), getSlice());
}

}  // namespace engine
