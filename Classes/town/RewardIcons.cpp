/*
 * Rebuilds a holder's row of reward icons, for which each reward must name an item that
 * getDaojuByName knows.
 */
#include "town/RewardIcons.h"

#include "items/CIcon.h"
#include "items/DaojuTool.h"

void showRewardIcons(engine::Node* holder, const std::vector<GiveInfo>& rewards, const IconRow& row) {
    holder->removeAllChildren();
    engine::Vec2 position = row.first;
    for (const GiveInfo& reward : rewards) {
        const Daoju* item = getDaojuByName(reward.name);
        CIcon* icon = holder->addChild(item->getIcon2(reward.count, item->getDesc()));
        icon->setPosition(position);
        icon->setScale(row.scale);
        // From x 40 with spacing 80, icons stand at 40, 120 and 200.
        position.x += row.spacing;
    }
}
