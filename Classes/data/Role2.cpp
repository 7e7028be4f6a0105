/*
 * Creates, changes, saves and scores heroes. Both factories end in bind, whose call to setRoleData
 * puts on the recorded equipment and computes the first score. Who wears what is kept on two
 * sides, as an ObjectID in the hero's equipIDs and as a weak link in the piece; wear and
 * takeOffEquip2 keep them in step. Changes to points and equipment are saved at once, but the
 * score waits for reshScore. A retired hero writes nothing to the store.
 */
#include "data/Role2.h"

#include <algorithm>

#include "data/DevelopmentTable.h"
#include "data/Equip2.h"
#include "data/Equip2Tool.h"
#include "data/HeroCards.h"
#include "data/LineUp.h"
#include "data/Quality.h"
#include "data/RoleBattleString.h"
#include "data/RoleTool.h"
#include "data/SaveSlots.h"
#include "data/SkillTool.h"
#include "data/UserData.h"
#include "engine/base/Random.h"
#include "framework/Numbers.h"
#include "framework/SaveBatch.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"

std::shared_ptr<Role2> Role2::createRole(int objectID) {
    const auto* item = findDaoju<Daoju_Role>(daojuIDOfObject(objectID));
    if (objectID < 1 || !item) return nullptr;
    const std::optional<RoleData> record = HeroSlots.load<RoleData>(*item, objectID);
    return record ? bind(*item, *record) : nullptr;
}

std::shared_ptr<Role2> Role2::createNewRole(const Daoju* item, int label) {
    const auto* hero = dynamic_cast<const Daoju_Role*>(item);
    if (!hero) return nullptr;

    RoleData record{
        .daojuID = hero->getDaojuID(), .name = hero->getName(), .label = std::clamp(label, 0, HighestLabel)};
    if (!hero->getSkillList().empty()) record.skillName = hero->getSkillList().front();
    for (const Stat& stat : AllStats) {
        // Drawn anew for each stat, so one hero can be strong in one and weak in another. A draw
        // of 25 keeps 0.75 of the catalogue growth, which turns 90 into 67.
        const double share = 1.0 - engine::randomBelow(30) / 100.0;
        record.selfGrow.*stat.value = truncateToInt(hero->getGrow().*stat.value * share);
    }
    return bind(*hero, record);
}

std::shared_ptr<Role2> Role2::bind(const Daoju_Role& item, const RoleData& record) {
    auto hero = std::make_shared<Role2>(Passkey{}, item);
    hero->setRoleData(&record);
    return hero;
}

void Role2::doGet() {
    if (retired_) return;
    RoleTool::getInstance()->addRole(shared_from_this());
    saveData();
}

void Role2::saveData() {
    if (!retired_) HeroSlots.save(*item_, record_);
}

void Role2::deleteData() {
    if (retired_) return;
    const SaveBatch together;
    // Not saved piece by piece, since the record is erased below. What matters here is clearing
    // the link in each piece, so that another hero can wear it.
    for (int slot = 0; slot < EquipSlotCount; ++slot) takeOffEquip2(getEquip2(slot), false);
    // The next copy of this hero gets the same ObjectID, and would turn up in the teams unasked.
    removeFromTeams(record_.objectID);
    RoleTool::getInstance()->metRole(this);
    HeroSlots.erase(record_.objectID);
}

void Role2::setRoleData(const RoleData* record) {
    record_ = *record;
    if (!retired_) {
        // Wearing can move or drop IDs, and this copy shows whether it did; an intact record
        // causes no save. If slot 0 holds a piece of clothing, the loop clears slot 0 and wear
        // enters the ID in slot 1.
        const auto saved = record_.equipIDs;
        for (int slot = 0; slot < EquipSlotCount; ++slot) {
            Equip2* piece = getEquip2(slot);
            if (!piece) continue;
            // A damaged record may hold a piece in the wrong slot, or twice.
            record_.equipIDs[slot] = 0;
            wear(*piece);
        }
        if (record_.equipIDs != saved) saveData();
    }
    reshScore();
}

const std::string& Role2::getGuo() const {
    return item_->getGuo();
}

const std::string& Role2::getSex() const {
    return item_->getSex();
}

void Role2::reshScore() {
    score_ = getDataWithEquip().getSorce();
}

int Role2::getMaxStar() const {
    return maxStarOfLabel(getLabel());
}

const HeloSkill* Role2::getSkill() const {
    return getLabel() >= FirstLabelWithSkill ? SkillTool::getInstance()->getSkill(item_->getSkills()) : nullptr;
}

void Role2::addAtter(const BattleData& points) {
    record_.attrPoints.add2(points);
    saveData();
}

void Role2::metAtter(const BattleData& points) {
    record_.attrPoints.met2(points);
    saveData();
}

BattleData Role2::getAttrWithRole() const {
    // Added to all four attributes alike: level 30 with 4 stars gives 2 * 30 + 5 * 4 = 80. The sum
    // is formed in 64 bits and then saturated, so that it can't wrap.
    const int shared = saturate(std::int64_t{2} * getUserLevel() + std::int64_t{5} * getStar());
    return BattleData{shared, shared, shared, shared} + item_->getAttr() + record_.attrPoints;
}

BattleData Role2::getGrowData(int label) const {
    return item_->getGrowByLabel(label == -1 ? getLabel() : label);
}

// HP and DP each borrow a fifth of the other, and so do AD and SD, before growth and a fixed scale
// apply. With every growth 1 and every attribute 10, each bracket is 12, which yields 84 HP, 12
// AD, 9 DP and 2 SD.
BattleData Role2::getDataWithData(const BattleData& attributes) const {
    const BattleData growth = getGrowData();
    return {
        .hp = truncateToInt(growth.hp * (attributes.hp + attributes.dp * 0.2) * 7),
        .ad = truncateToInt(growth.ad * (attributes.ad + attributes.sd * 0.2)),
        .dp = truncateToInt(growth.dp * (attributes.dp + attributes.hp * 0.2) / 1.3),
        .sd = truncateToInt(growth.sd * (attributes.sd + attributes.ad * 0.2) / 5),
    };
}

BattleData Role2::getDataOnlyEquip() const {
    BattleData sum;
    for (int slot = 0; slot < EquipSlotCount; ++slot) {
        if (const Equip2* piece = getEquip2(slot)) sum.add2(piece->getDataWithBaoshi());
    }
    return sum;
}

Equip2* Role2::getEquip2(int slot) const {
    if (slot < 0 || slot >= EquipSlotCount || record_.equipIDs[slot] == 0) return nullptr;
    return Equip2Tool::getInstance()->getEquip2ByID(record_.equipIDs[slot]);
}

void Role2::putOnEquip2(Equip2* piece) {
    if (!piece || retired_ || piece->retired_) return;
    // Taking the piece from another hero saves that hero too, and the batch holds both saves
    // together.
    const SaveBatch together;
    wear(*piece);
    saveData();
}

// Changes both sides of the link but leaves saving this hero to the caller. The slot's old piece
// and the new piece's old wearer are released first, because takeOffEquip2 clears the very fields
// that the last two lines set.
void Role2::wear(Equip2& piece) {
    const int slot = piece.getEquip2TypeIndex();
    takeOffEquip2(getEquip2(slot), false);
    // A different wearer must be saved here, as no one else will do it. When this hero wears the
    // piece already, the caller's save covers it.
    if (Role2* wearer = piece.getPutRole()) wearer->takeOffEquip2(&piece, wearer != this);
    piece.wearer_ = weak_from_this();
    record_.equipIDs[slot] = piece.getObjectID();
}

void Role2::takeOffEquip2(Equip2* piece, bool save) {
    if (!piece || piece->retired_) return;
    // A piece that someone else wears keeps its link, but its ID still leaves this hero's slots,
    // every copy of it.
    if (piece->getPutRole() == this) piece->wearer_.reset();
    std::replace(record_.equipIDs.begin(), record_.equipIDs.end(), piece->getObjectID(), 0);
    if (save) saveData();
}

void Role2::putOnEquip2(int objectID) {
    putOnEquip2(Equip2Tool::getInstance()->getEquip2ByID(objectID));
}

void Role2::takeOffEquip2(int objectID, bool save) {
    takeOffEquip2(Equip2Tool::getInstance()->getEquip2ByID(objectID), save);
}

std::vector<GiveInfo> Role2::getGivesByLevel(int star) const {
    constexpr double ReturnedShare = 0.8;
    std::vector<GiveInfo> returned;
    for (const DevelopmentRow& step : developmentTable()) {
        // With -1, a hero of 3 stars gets back the steps of level 2 and below.
        if (step.type != StarUpStep || (star == -1 && step.level >= getStar())) continue;
        for (const GiveInfo& material : step.materialsFor(getName())) {
            // The cut is made per material and step: two steps of 7 return 5 + 5 = 10, not the 11
            // that 80 % of 14 would give.
            returned.emplace_back(material.name, truncateToInt(material.count * ReturnedShare));
        }
    }
    return returned;
}

std::string Role2::createRoleBattleData() const {
    RoleBattleString unit{.name = getName(), .stats = getDataWithEquip()};
    if (const HeloSkill* skill = getSkill()) unit.skills.push_back({skill->getSkillName()});
    return unit.toString();
}

Role2* doGetRole(std::string_view name, int label, bool show, std::function<void()> onClose) {
    const std::shared_ptr<Role2> hero = Role2::createNewRole(findPlayableHero(name), label);
    // An item that is no hero has come back from createNewRole as null, so nothing is registered
    // and the callback is dropped.
    if (!hero) return nullptr;
    hero->doGet();
    if (show) presentNewHero(*hero, std::move(onClose));
    // The registry has shared ownership since doGet, so the plain pointer outlives the local one.
    return hero.get();
}
