#include "data/SaveSlots.h"

#include <algorithm>
#include <limits>

#include "engine/base/Format.h"
#include "items/Inventory.h"

namespace {

/// How many slots the item has: none when its id is too large to make ObjectIDs of.
int slotCountOf(const Daoju& item) {
    const int id = item.getDaojuID();
    return id >= 1 && id < daojuIDOfObject(std::numeric_limits<int>::max()) ? SlotsPerItem : 0;
}

std::string slotName(const char* prefix, int objectID) {
    return engine::format("%s_%d_%d", prefix, daojuIDOfObject(objectID), objectID % SlotsPerItem);
}

}  // namespace

std::vector<int> objectIDsBelowMarks(std::string_view types) {
    std::vector<int> objectIDs;
    for (const Daoju* item : getDaojusByType(types)) {
        const int mark = std::min(getDaojuCount(item), slotCountOf(*item));
        for (int slot = 0; slot < mark; ++slot) objectIDs.push_back(item->getDaojuID() * SlotsPerItem + slot);
    }
    return objectIDs;
}

void SaveSlots::erase(int objectID) const {
    key(objectID).remove();
}

int SaveSlots::freeSlots(const Daoju& item, int wanted) const {
    int free = slotCountOf(item);
    const int mark = std::min(getDaojuCount(&item), free);
    // The slots from the mark on have never been used; only when they are too few do the gaps below count.
    if (free - mark >= wanted) return free - mark;
    for (int slot = 0; slot < mark; ++slot) {
        if (!key(item.getDaojuID() * SlotsPerItem + slot).get().empty()) --free;
    }
    return free;
}

StoredKey<std::string> SaveSlots::key(int objectID) const {
    return {slotName(keyPrefix_, objectID)};
}

StoredKey<CUserDefault::Data> SaveSlots::legacyKey(int objectID) {
    return {slotName("DJ", objectID)};
}

int SaveSlots::claim(const Daoju& item) const {
    for (int slot = 0; slot < slotCountOf(item); ++slot) {
        const int objectID = item.getDaojuID() * SlotsPerItem + slot;
        if (!key(objectID).get().empty()) continue;
        if (slot >= getDaojuCount(&item)) setDaojuCount(&item, slot + 1);
        return objectID;
    }
    engine::logError("no save slot is left for %s", item.getName().c_str());
    return 0;
}
