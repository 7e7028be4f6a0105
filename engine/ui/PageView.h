// Pages side by side, each as wide as the view, of which one shows. A sideways drag turns to the next.
#pragma once

#include "engine/ui/InnerContainer.h"
#include "engine/ui/Layout.h"

namespace engine {

class PageView : public Layout {
public:
    int getCurrentPageIndex() const { return page_; }
    void setCurrentPageIndex(int page);
    /// Slides to the page, which counts as the current one at once.
    void scrollToPage(int page);
    void setContentSize(Size size) override;

private:
    bool init() override;
    void onTouch(const Touch& touch) override;
    void arrangePages();
    Vec2 turnTo(int page);

    InnerContainer* inner_ = nullptr;
    int page_ = 0;
};

}  // namespace engine
