#include "items/DaojuTool.h"

#include <optional>

#include "data/Quality.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "framework/LazyInstance.h"
#include "framework/Table.h"
#include "framework/Text.h"
#include "items/Daoju_Baoshi.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"

namespace {

LazyInstance<DaojuTool> instance;

/// A name such as "2J宝石".
struct LeveledName {
    int level = 0;
    std::string kind;
};

// The level is the run of digits in front of a "J": "10J装备" gives 10 and "装备". An empty name, one
// of digits alone, or one without digits in front gives nothing.
std::optional<LeveledName> parseLeveledName(std::string_view name) {
    const std::size_t digits = name.find_first_not_of("0123456789");
    if (digits == 0 || digits == name.npos || name[digits] != 'J') return std::nullopt;
    return LeveledName{getInt(name), splitByString(name, "J")[1]};
}

Daoju makeStandIn(std::string_view name) {
    const std::optional<LeveledName> leveled = parseLeveledName(name);
    // The level is checked before the hero is looked up: "2J关羽" grants a playable hero at quality
    // 2, while a level above HighestLabel falls through to a mystery item with the whole name as
    // its save key.
    const Daoju* hero = leveled && leveled->level <= HighestLabel ? findPlayableHero(leveled->kind) : nullptr;
    if (!hero) return Daoju({.saveKey = std::string(name)});
    return Daoju({
        .type = itemtype::HeroGrant,
        .name = hero->getName(),
        .desc = engine::format("%s级%s", gradeOfLabel(leveled->level), hero->getName().c_str()),
        .file = hero->getFile(),
        .label = leveled->level,
        .couldSup = false,
    });
}

template <typename Map, typename Key>
const Daoju* valueOrNull(const Map& items, const Key& key) {
    const auto found = items.find(key);
    return found == items.end() ? nullptr : found->second;
}

}  // namespace

DaojuTool* DaojuTool::getInstance() {
    return &instance.get();
}

void DaojuTool::destroyInstance() {
    instance.drop();
}

DaojuTool::DaojuTool() {
    // The mystery item goes in first, so that a later row of the same name cannot displace it in
    // the name index.
    createDaoju(std::make_unique<Daoju>(Daoju::Fields{}));
    // By reference, since the catalogue and the fragment both keep the row's address; a copy would
    // be gone after each pass.
    for (const auto& hero : table<Daoju_Role>("WJ_Helo")) {
        createDaoju(hero);
        createDaoju(std::make_unique<Daoju_SuiPian>(hero));
    }
    for (const auto& gem : table<Daoju_Baoshi>("WJ_Baoshi")) createDaoju(gem);
    for (const auto& equipment : table<Daoju_Equip>("WJ_Equip")) createDaoju(equipment);
    for (const auto& weapon : table<Daoju_ShenBing>("ShenBing_Equip")) {
        createDaoju(weapon);
        createDaoju(std::make_unique<Daoju_Book>(weapon));
    }
    for (const auto& plain : table<Daoju>("WJ_Daoju")) createDaoju(plain);
}

void DaojuTool::createDaoju(const Daoju& item) {
    all_.push_back(&item);
    // An existing entry is left alone, which makes the earlier of two items with one name win.
    byName_.try_emplace(item.getName(), &item);
    if (item.getDaojuID() != 0) byID_.try_emplace(item.getDaojuID(), &item);
    byType_[item.getType()].push_back(&item);
}

void DaojuTool::createDaoju(std::unique_ptr<const Daoju> derived) {
    // Entered before the move, which empties the pointer; the item itself stays in place on the
    // heap.
    createDaoju(*derived);
    derived_.push_back(std::move(derived));
}

const Daoju* DaojuTool::find(std::string_view name) const {
    return valueOrNull(byName_, name);
}

const Daoju* DaojuTool::find(int id) const {
    return valueOrNull(byID_, id);
}

const std::vector<const Daoju*>& DaojuTool::ofType(std::string_view type) const {
    static const std::vector<const Daoju*> none;
    const auto found = byType_.find(type);
    return found == byType_.end() ? none : found->second;
}

const Daoju& DaojuTool::standIn(std::string_view name) {
    auto found = standIns_.find(name);
    // Adding to a std::map does not move its other entries, so references handed out earlier stay
    // valid.
    if (found == standIns_.end()) found = standIns_.emplace(name, makeStandIn(name)).first;
    return found->second;
}

const Daoju* getDaojuByName(std::string_view name) {
    DaojuTool& catalogue = instance.get();
    if (const Daoju* item = catalogue.find(name)) return item;

    const Daoju* drawn = nullptr;
    if (const std::optional<LeveledName> leveled = parseLeveledName(name)) {
        if (leveled->kind == itemtype::AnyEquipment) drawn = drawOneOf(equipmentOfLevel(leveled->level, false));
        if (leveled->kind == itemtype::Gem) drawn = drawOneOf(gemsOfLevel(leveled->level));
    }
    return drawn ? drawn : &catalogue.standIn(name);
}

const Daoju* getDaojuByID(int id) {
    return instance.get().find(id);
}

std::vector<const Daoju*> getDaojusByType(std::string_view types) {
    std::vector<const Daoju*> items;
    for (const std::string& type : splitByString(types, ",")) {
        const std::vector<const Daoju*>& ofType = instance.get().ofType(type);
        items.insert(items.end(), ofType.begin(), ofType.end());
    }
    return items;
}

const Daoju_Role* findPlayableHero(std::string_view name) {
    const auto* hero = findDaoju<Daoju_Role>(name);
    return hero && hero->isPlayable() ? hero : nullptr;
}

const Daoju* drawOneOf(const std::vector<const Daoju*>& items) {
    return items.empty() ? nullptr : items[engine::randomBelow(static_cast<int>(items.size()))];
}

std::vector<const Daoju*> equipmentOfLevel(int level, bool withDivine) {
    std::vector<const Daoju*> matching;
    for (const auto* equipment : getDaojusByType<Daoju_Equip>(itemtype::AllEquipment)) {
        // Divine weapons derive from Daoju_Equip and so pass the class filter; this test is what
        // leaves them out.
        if (equipment->getEquipLevel() == level && (withDivine || !equipment->isDivine()))
            matching.push_back(equipment);
    }
    return matching;
}

std::vector<const Daoju*> gemsOfLevel(int level) {
    std::vector<const Daoju*> matching;
    for (const auto* gem : getDaojusByType<Daoju_Baoshi>(itemtype::Gem)) {
        if (gem->getBaoshiLevel() == level) matching.push_back(gem);
    }
    return matching;
}
