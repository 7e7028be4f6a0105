// The scrolling grid of icons or cards, with a frame around the chosen one.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class ScrollView;
}

struct GridShape {
    int columns = 5;
    /// From one cell to the next.
    engine::Size pitch{87, 87};
    /// The centre of the first cell: from the left edge, and down from the top.
    engine::Vec2 first{42, 40};
    int minRows = 5;
    /// Whether cells without an entry show an empty frame. Cards do without.
    bool framesEmptyCells = true;
    const char* selectionPicture = "RoleInfo/wupinxuanzhong.png";
    /// Added to the height of the rows.
    float bottomMargin = 0;

    /// There is always a spare row after the last that holds an entry.
    int rowsFor(int entryCount) const;
};

/// Lays entries out in a scroll view, which it has to itself. A screen keeps one as a member:
///
///     grid_ = ItemGrid(*widget<ScrollView>(root, "ScrollView_1"), {.columns = 4});
///     grid_.fill(icons);
///     grid_.select(0);
///
/// Entries are placed by their position, so they should be centred on it, as icons and cards are. The theme's
/// `emptyHint`, where the layout has one beside the view, shows while there are none.
class ItemGrid {
public:
    ItemGrid() = default;
    ItemGrid(engine::ScrollView& view, const GridShape& shape);

    /// Replaces the entries, scrolls to the top and selects nothing. The rows are counted for `roomFor` entries when
    /// that is more than there are.
    void fill(const std::vector<engine::NodePtr>& entries, int roomFor = 0);

    int size() const { return static_cast<int>(entries_.size()); }
    /// Null when there is no such entry.
    engine::Node* entry(int index) const;
    /// The centre of a cell, in the space of the view's inner container.
    engine::Vec2 positionOf(int index) const;

    /// Moves the frame onto an entry. An index without an entry hides it.
    void select(int index);
    void clearSelection() { select(-1); }

private:
    engine::ScrollView* view_ = nullptr;
    GridShape shape_;
    std::vector<engine::Node*> entries_;
    engine::Node* selection_ = nullptr;
};
