/*
 * Lays items out in two passes: the first adds up their lengths to size the inner container, the
 * second places them by the size it then has.
 */
#include "engine/ui/ListView.h"

namespace engine {

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    arrangeItems();
}

void ListView::setItemsMargin(float gap) {
    gap_ = gap;
    arrangeItems();
}

void ListView::setItemsAlign(Align align) {
    align_ = align;
    arrangeItems();
}

Node* ListView::getItem(int index) const {
    return index >= 0 && index < getChildrenCount() ? getChildren()[index].get() : nullptr;
}

void ListView::arrangeItems() {
    const bool vertical = getDirection() == Direction::Vertical;
    // Starts one gap short, as each item adds one: two items of 30 with a gap of 5 give -5 + 35 +
    // 35 = 65.
    itemsLength_ = getChildren().empty() ? 0 : -gap_;
    for (const NodePtr& item : getChildren()) {
        const Size size = item->getBoundingBox().size;
        itemsLength_ += (vertical ? size.height : size.width) + gap_;
    }
    resizeInnerContainer(vertical ? Size{0, itemsLength_} : Size{itemsLength_, 0});

    const Size inner = getInnerContainerSize();
    const float across = align_ == Align::Start ? 0 : align_ == Align::Center ? 0.5f : 1;
    float along = 0;
    for (const NodePtr& item : getChildren()) {
        // From position zero, the box's origin is the offset of its corner from the position,
        // which is subtracted below.
        item->setPosition({});
        const Rect box = item->getBoundingBox();
        const Size size = box.size;
        // Y grows upwards, so the first item gets the highest y, and `Start` in a horizontal list
        // needs 1 - 0.
        const Vec2 corner = vertical ? Vec2{(inner.width - size.width) * across, inner.height - along - size.height}
                                     : Vec2{along, (inner.height - size.height) * (1 - across)};
        item->setPosition(corner - box.origin);
        along += (vertical ? size.height : size.width) + gap_;
    }
}

}  // namespace engine
