/*
 * Places entries row by row from the top left and moves one selection frame among them. `fill`
 * sizes the container, adds the entries and empty frames, then creates the selection; `select` and
 * `entry` work on what it left. Positions depend on the container's height, so that is set first.
 */
#include "items/ItemGrid.h"

#include <algorithm>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

// Rounds up to whole rows and adds the spare: 25 entries in 5 columns give 5 + 1 = 6 rows. No
// entries give 1, which `minRows` then raises.
int GridShape::rowsFor(int entryCount) const {
    return std::max((entryCount + columns - 1) / columns + 1, minRows);
}

ItemGrid::ItemGrid(engine::ScrollView& view, const GridShape& shape) : view_(&view), shape_(shape) {
    view.setScrollBarEnabled(false);
}

void ItemGrid::fill(const std::vector<engine::NodePtr>& entries, int roomFor) {
    const int rows = shape_.rowsFor(std::max(static_cast<int>(entries.size()), roomFor));
    // This removes the old selection frame too, hence the new one below.
    view_->removeAllChildren();
    view_->setInnerContainerSize({0, static_cast<float>(rows) * shape_.pitch.height + shape_.bottomMargin});

    entries_.clear();
    for (const engine::NodePtr& entry : entries) {
        // `size()` is the number placed so far, and so the index of this entry.
        entry->setPosition(positionOf(size()));
        entries_.push_back(view_->addChild(entry));
    }
    for (int cell = size(); shape_.framesEmptyCells && cell < rows * shape_.columns; ++cell) {
        view_->addChild(engine::loadLayout("backpack/BeibaoNode.csb"))->setPosition(positionOf(cell));
    }

    selection_ = view_->addChild(engine::create<engine::Sprite>(shape_.selectionPicture), 2);
    selection_->setName("GridSelection");
    clearSelection();
    if (engine::Node* hint = view_->getParent()->getChildByName("EmptyHint")) hint->setVisible(entries.empty());
}

engine::Node* ItemGrid::entry(int index) const {
    return index >= 0 && index < size() ? entries_[index] : nullptr;
}

// Height is measured upwards, so rows count down from the top. With the default shape and 5 rows
// (435 high), index 7 is column 2, row 1, at x = 42 + 174 = 216 and y = 435 - 40 - 87 = 308.
engine::Vec2 ItemGrid::positionOf(int index) const {
    const int column = index % shape_.columns;
    const int row = index / shape_.columns;
    return {shape_.first.x + static_cast<float>(column) * shape_.pitch.width,
            view_->getInnerContainerSize().height - shape_.first.y - static_cast<float>(row) * shape_.pitch.height};
}

void ItemGrid::select(int index) {
    // Before the first `fill` there is no frame to move.
    if (!selection_) return;
    selection_->setVisible(entry(index) != nullptr);
    selection_->setPosition(positionOf(index));
}
