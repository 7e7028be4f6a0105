/*
 * Turns the marks of a layout into a side's slots, each with a place, a scale, a drawing depth and
 * a row.
 */
#include "battle/Formation.h"

#include <algorithm>

#include "framework/Text.h"
#include "framework/Ui.h"

Formation readFormation(Side side) {
    const NodePtr layout = loadLayout("ZhanDou/ZhenFaZhanWei.csb");
    Node* slots = widget(layout.get(), "地截阵");
    const std::vector<NodePtr>& backToFront = slots->getChildren();

    Formation formation;
    for (int slot = 0; slot < LineUpSize; ++slot) {
        const Node* mark = widget(slots, format("FileNode_1_%d", slot));
        Vec2 position = mark->getPosition();
        // Only x is mirrored: a mark at 100 goes to FieldWidth - 100, while height, scale, depth
        // and row are the same for both sides.
        if (side == Side::Enemy) position.x = FieldWidth - position.x;
        const auto found = std::find_if(backToFront.begin(), backToFront.end(),
                                        [mark](const NodePtr& child) { return child.get() == mark; });
        // The third child gets depth 20. The steps of ten leave room for other depths between two
        // neighbours.
        const int depth = found == backToFront.end() ? 0 : static_cast<int>(found - backToFront.begin());
        // The custom text is "row,column". No rule asks for the column.
        formation[slot] = {{position, mark->getScaleY(), 10 * depth}, getInt(mark->getCustomText())};
    }
    return formation;
}
