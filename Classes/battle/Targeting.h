// The target rules: whom a text such as "敌方后排" picks.
#pragma once

#include <string_view>
#include <vector>

#include "battle/Side.h"

class Fighter;

using Fighters = std::vector<const Fighter*>;

/// The units that the rules choose among, each list in slot order.
struct Battlefield {
    struct Team {
        Fighters alive;
        Fighters fallen;      ///< Only those found dead at the latest check.
        bool linked = false;  ///< Whether the team shares all damage among its living.
    };

    const Team& of(Side side) const { return side == Side::Own ? own : enemy; }

    Team own;
    Team enemy;
};

/// A rule is "本人", "全体", "所有阵亡", or a side as the caster sees it ("我方", "敌方") with one of 全体, 随机, 阵亡,
/// 单体, 前排, 后排, 同列, 血量最少, 攻击最高, 防御最高, 魏国, 蜀国, 吴国, 群雄, 女性 and 男性. Any other text picks
/// nobody.
Fighters getRolesByType(const Battlefield& field, const Fighter& caster, std::string_view rule);
