// Writing the two sides of the next battle.
#pragma once

#include <string>
#include <vector>

#include "data/LineUp.h"

/// Role battle strings, by slot.
using LineUp = std::vector<std::string>;

inline void storeLineUps(LineUp own, LineUp enemy) {
    own.resize(LineUpSize);
    enemy.resize(LineUpSize);
    for (int slot = 0; slot < LineUpSize; ++slot) {
        ownUnitKey(slot).set(own[slot]);
        enemyUnitKey(slot).set(enemy[slot]);
    }
}

/// Two full, evenly matched teams with most kinds of skill.
inline void storeFiveAgainstFive() {
    storeLineUps(
        {"关羽:5600,1050,445,150:青龙斩", "张飞:6400,950,500,120:当阳怒吼", "周瑜:4800,1100,400,140:火烧赤壁:1",
         "孙尚香:4600,1100,380,170:连珠箭雨", "刘备:5200,950,420,130:仁德济世"},
        {"吕布:5600,1050,445,160:天下无双", "许褚:5600,900,480,110:虎痴怒锤", "貂蝉:4200,900,380,145:闭月之舞",
         "左慈:4200,950,380,135:遁甲天书", "曹操:4800,950,420,125:魏武挥鞭"});
}
