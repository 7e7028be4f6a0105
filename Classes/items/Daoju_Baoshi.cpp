/*
 * Reads gems, whose names and qualities follow from their levels, and gives the text of their
 * bonus and the picture of their socket.
 */
#include "items/Daoju_Baoshi.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "framework/Table.h"

Daoju_Baoshi Daoju_Baoshi::read(TableRow& row) {
    Fields fields = readCommonColumns(row);
    const std::string kind = fields.name;
    const int level = row.integer("Level");
    fields.type = itemtype::Gem;
    fields.name = engine::format("%d级%s", level, kind.c_str());
    fields.saveKey = engine::format("BS_%d", fields.id);
    // Two levels share a quality, up to 3: levels 1 and 2 give 1, 3 and 4 give 2, and 5 or more
    // gives 3. The saturating sum cannot overflow.
    fields.label = std::min(saturatingAdd(level, 1) / 2, 3);

    Daoju_Baoshi gem(std::move(fields));
    gem.kind_ = kind;
    gem.level_ = level;
    gem.doUser_ = row.text("DoUser");
    gem.attr_ = BattleData::parse(row.text("Grow"));
    return gem;
}

std::string Daoju_Baoshi::getAttrDesc() const {
    for (const Stat& stat : AllStats) {
        if (attr_.*stat.value > 0) return stat.bonusText(attr_);
    }
    return {};
}

std::string socketPicture(const Daoju_Baoshi* gem) {
    // Gems of one colour share the hundreds of their ids.
    return engine::format("RoleInfo/baoshikong%d.png", gem ? gem->getDaojuID() / 100 : 0);
}
