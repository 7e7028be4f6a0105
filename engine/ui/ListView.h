// A scroll view that lines its children up by their content sizes, from the top or from the left.
#pragma once

#include "engine/render/TextBlock.h"
#include "engine/ui/ScrollView.h"

namespace engine {

/// Items are added, inserted and removed like any children. Their places are valid at once, also after one is resized.
class ListView : public ScrollView {
public:
    void setDirection(Direction direction) override;
    float getItemsMargin() const { return gap_; }
    void setItemsMargin(float gap);
    /// Where items lie across the list; `Start` is the left of a vertical list and the top of a horizontal one.
    void setItemsAlign(Align align);

    /// Null when there is no such item.
    Node* getItem(int index) const;
    /// How long the items and the gaps between them are together; unlike the inner container, possibly less than the
    /// view.
    float getItemsLength() const { return itemsLength_; }
    /// Lines the items up again after one was scaled or moved.
    void arrangeItems() override;

private:
    float gap_ = 0;
    Align align_ = Align::Start;
    float itemsLength_ = 0;
};

}  // namespace engine
