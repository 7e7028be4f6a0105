/*
 * Fills the VIP progress panel of a layout from the player's points, their VIP level and the
 * stored price of the next level.
 */
#include "town/VipHeader.h"

#include <algorithm>

#include "data/UserData.h"
#include "framework/Ui.h"
#include "items/Inventory.h"

void showVipHeader(Node* layout) {
    const int points = getDaojuCountByNmme(item::VipPoints);
    const int needed = NextVipPrice.get();
    // The level catches up with the points only in the main city.
    const int missing = std::max(saturatingSubtract(needed, points), 0);
    // 30 points of 120 give 25. Without a price the bar is empty, which also avoids dividing by
    // zero.
    const float percent = needed > 0 ? 100 * static_cast<float>(points) / static_cast<float>(needed) : 0;

    Node* header = widget(layout, VipHeaderName);
    setText(header, "AtlasLabel_1", getUserVipLevel());
    setText(header, "AtlasLabel_11", getUserVipLevel() + 1);
    setText(header, "Text_18_0_0_0", format("%d/%d", points, needed));
    // The number missing is held at 0 or above: 150 points towards 120 leave 0 to go, not -30.
    setText(header, "Text_18_0_0", format("再得%d点累计充值即可晋级，主线任务可得", missing));
    widget<LoadingBar>(header, "LoadingBar_1")->setPercent(percent);
    GrayNode(widget(header, "Image_21_0"), true);
}
