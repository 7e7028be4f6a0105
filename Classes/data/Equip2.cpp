/*
 * Binds a save record to its catalogue item and carries the piece through its life. A factory
 * builds it, doGet registers and saves it, the gem methods change the record and save it again,
 * and deleteData takes it off its wearer, empties its sockets, retires it and erases the record.
 * Once the retired flag is set, the methods here that change the record or the store return early,
 * while the getters go on reading.
 */
#include "data/Equip2.h"

#include "data/Equip2Tool.h"
#include "data/Role2.h"
#include "data/SaveSlots.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Baoshi.h"
#include "items/Daoju_Equip.h"
#include "items/GiveTool.h"
#include "items/ItemNames.h"

std::shared_ptr<Equip2> Equip2::createRole(int objectID) {
    const auto* item = findDaoju<Daoju_Equip>(daojuIDOfObject(objectID));
    if (!item) return nullptr;
    const std::optional<EquipData> record = EquipmentSlots.load<EquipData>(*item, objectID);
    return record ? std::make_shared<Equip2>(Passkey{}, *item, *record) : nullptr;
}

std::shared_ptr<Equip2> Equip2::createNew(const Daoju* item) {
    const auto* equipment = dynamic_cast<const Daoju_Equip*>(item);
    if (!equipment) return nullptr;
    // The ObjectID is left at 0, the mark of a piece that has not been saved yet.
    const EquipData record{
        .daojuID = equipment->getDaojuID(), .level = equipment->getEquipLevel(), .stats = equipment->getGrow()};
    return std::make_shared<Equip2>(Passkey{}, *equipment, record);
}

void Equip2::doGet() {
    if (retired_) return;
    Equip2Tool::getInstance()->addEquip2(shared_from_this());
    saveData();
}

void Equip2::saveData() {
    if (!retired_) EquipmentSlots.save(*item_, record_);
}

void Equip2::deleteData() {
    if (retired_) return;
    const SaveBatch together;
    // The next new piece gets this ObjectID, and a hero who still held it would wear that piece unasked.
    if (Role2* wearer = getPutRole()) wearer->takeOffEquip2(this);
    // Must run before the piece is retired, because deleteBaoshi returns at once for a retired
    // piece and the gems would be lost. There is no need to save, as the record is erased below.
    deleteBaoshi(false);
    Equip2Tool::getInstance()->metEquip2(this);
    EquipmentSlots.erase(record_.objectID);
}

const std::string& Equip2::getName() const {
    return item_->getName();
}

const std::string& Equip2::getType() const {
    return item_->getType();
}

int Equip2::getEquip2TypeIndex() const {
    // A type without a slot also gives 0, so the result alone does not tell it from the first
    // slot.
    return equipSlotOfType(getType()).value_or(0);
}

int Equip2::getPutLevel() const {
    return item_->getEquipLevel();
}

const Daoju_Baoshi* Equip2::getBaoshi(int socket) const {
    // The range is tested before the array is read, so an index outside 0 to 4 gives null.
    return socket >= 0 && socket < MaxSockets ? findDaoju<Daoju_Baoshi>(record_.baoshiIDs[socket]) : nullptr;
}

bool Equip2::addBaoshi(const Daoju_Baoshi* gem) {
    if (!gem || retired_) return false;
    // Only open sockets are tried: with two open and a gem in socket 0, the new gem goes into
    // socket 1; with both filled, nothing changes.
    for (int socket = 0; socket < record_.openKong; ++socket) {
        if (getBaoshi(socket)) continue;
        record_.baoshiIDs[socket] = gem->getDaojuID();
        saveData();
        return true;
    }
    return false;
}

bool Equip2::deleteBaoshi(bool save) {
    if (retired_) return false;
    std::vector<const Daoju*> gems;
    // Goes through all five sockets and not just the open ones, so a gem recorded in a closed
    // socket comes back too.
    for (int socket = 0; socket < MaxSockets; ++socket) {
        if (const Daoju* gem = getBaoshi(socket)) gems.push_back(gem);
    }
    const SaveBatch together;
    // Cleared only after the gems are collected, since getBaoshi reads these same ids.
    record_.baoshiIDs = {};
    GiveTool::doGiveDaojus(gems);
    if (save) saveData();
    return !gems.empty();
}

bool Equip2::hasClosedSocket() const {
    return record_.openKong < item_->getBaoshiKong();
}

bool Equip2::doHolte() {
    if (retired_ || !hasClosedSocket()) return false;
    ++record_.openKong;
    saveData();
    return true;
}

BattleData Equip2::getDataOnlyBaoShi() const {
    BattleData sum;
    for (int socket = 0; socket < MaxSockets; ++socket) {
        if (const Daoju_Baoshi* gem = getBaoshi(socket)) sum.add2(gem->getAttr());
    }
    return sum;
}

std::vector<GiveInfo> Equip2::getFJDaojus() const {
    const int level = item_->getEquipLevel();
    if (item_->isDivine()) {
        // The integer division raises the yield every 20 levels: level 45 gives 1 + 2 = 3, hence
        // 45 HighCrystal and 3 DivineEssence.
        const int multiplier = 1 + level / 20;
        return {{item::HighCrystal, 15 * multiplier}, {item::DivineEssence, multiplier}};
    }
    // Each test is reached only when those above it failed, so a bound belongs to the lower band:
    // level 20 yields 20 and 10, level 21 yields 50, 20 and 5.
    if (level <= 0) return {{item::LowCrystal, 5}};
    if (level <= 10) return {{item::LowCrystal, 10}, {item::MiddleCrystal, 5}};
    if (level <= 20) return {{item::LowCrystal, 20}, {item::MiddleCrystal, 10}};
    if (level <= 30) return {{item::LowCrystal, 50}, {item::MiddleCrystal, 20}, {item::HighCrystal, 5}};
    return {{item::MiddleCrystal, 50}, {item::HighCrystal, 15}};
}
