/*
 * Applies training items to a hero's record and works out free attribute points. useTrainingItem
 * finds the item's place in TrainingItems, which decides between the pill and one of the reset
 * cards, and lets a helper change the record. Only when the helper reports success is the item
 * spent and the hero saved and scored again. Attributes, AllStats and the reset cards share one
 * order, so a new attribute must be added at the same place in all three.
 */
#include "heroes/Training.h"

#include <algorithm>

#include "data/Role2.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "framework/SaveBatch.h"
#include "items/Inventory.h"

namespace {

using engine::format;

struct Attribute {
    const char* name;
    const char* nothingToReset;
};

/// In the order of AllStats.
constexpr std::array<Attribute, AllStats.size()> Attributes{{
    {"体力", "使用失败,没有可返还的体力属性"},
    {"力量", "使用失败,没有可返还的力量属性"},
    {"耐力", "使用失败,没有可返还的耐力属性"},
    {"敏捷", "使用失败,没有可返还的敏捷"},
}};

TrainingResult takePill(RoleData& record, int points) {
    // Refuses before anything in the record changes, so the caller can keep the pill.
    if (record.getEWAttr() >= record.getEWAttrMax()) return {false, "本武将属性丹已达本阶最大值"};
    const int attribute = engine::randomBelow(static_cast<int>(Attributes.size()));
    record.extraPoints += points;
    // AllStats holds pointers to members, so the drawn index selects both the field raised here
    // and the name in the message.
    record.attrPoints.*AllStats[attribute].value += points;
    return {true, format("使用成功,武将%s+%d", Attributes[attribute].name, points)};
}

TrainingResult resetAttribute(RoleData& record, std::size_t attribute, int mostPoints) {
    // A reference into the record: lowering it below changes the hero directly.
    int& allocated = record.attrPoints.*AllStats[attribute].value;
    if (allocated <= 0) return {false, Attributes[attribute].nothingToReset};
    // A card never takes more than was allocated: one worth 10 used on 4 points frees 4 and leaves
    // 0.
    const int freed = std::min(mostPoints, allocated);
    allocated -= freed;
    return {true, format("使用成功,%s-%d,自由属性+%d", Attributes[attribute].name, freed, freed)};
}

}  // namespace

TrainingResult useTrainingItem(Role2& hero, const Daoju& trainingItem) {
    const auto place = static_cast<std::size_t>(
        std::find(TrainingItems.begin(), TrainingItems.end(), trainingItem.getName()) - TrainingItems.begin());
    // A name that is not in the list is answered like an item the player has run out of. This also
    // keeps the place within bounds for the code below.
    if (place == TrainingItems.size() || getDaojuCount(&trainingItem) < 1) {
        return {false, format("%s不足", trainingItem.getName().c_str())};
    }

    RoleData& record = *hero.getRoleData();
    const int points = trainingItem.getDaojuValue();
    // Place 0 is the pill, so the cards start at 1: place 3 resets attribute 2.
    TrainingResult result = place == 0 ? takePill(record, points) : resetAttribute(record, place - 1, points);
    if (result.used) {
        // Groups the writes for the item and the hero, so that they are saved together.
        const SaveBatch together;
        deleteDaoju(&trainingItem, 1);
        hero.saveData();
        hero.reshScore();
    }
    return result;
}

int freePointsLeft(const Role2& hero, const BattleData& pending) {
    // With 10 free points and 3, 2, 1 and 0 pending, 4 are left. The result is negative when more
    // is pending than the hero has.
    return hero.getRoleData()->getHaveAttr() - (pending.hp + pending.ad + pending.dp + pending.sd);
}

void allocatePoints(Role2& hero, const BattleData& pending) {
    hero.addAtter(pending);
    hero.reshScore();
}
