// Where owned heroes and pieces of equipment are stored.
//
// Each has a slot of its catalogue item, and an ObjectID that is the item's id times 10000 plus the slot. The item's
// stored count is not the number owned but a mark: no slot from there on has ever been used.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "framework/SaveBatch.h"
#include "framework/StoredKey.h"

class Daoju;

inline constexpr int SlotsPerItem = 10000;

constexpr int daojuIDOfObject(int objectID) {
    return objectID / SlotsPerItem;
}

/// The ObjectID of every slot below the marks of the items of these types, in catalogue order.
std::vector<int> objectIDsBelowMarks(std::string_view types);

/// The slots of one kind of record, RoleData or EquipData.
class SaveSlots {
public:
    explicit constexpr SaveSlots(const char* keyPrefix) : keyPrefix_(keyPrefix) {}

    /// The record in a slot. One that an older build left as a memory image is saved anew on the way. A record that
    /// cannot be read is logged and left in the store, where it keeps its slot from being used again.
    template <typename Record>
    std::optional<Record> load(const Daoju& item, int objectID) const {
        const std::string text = key(objectID).get();
        const CUserDefault::Data image = text.empty() ? legacyKey(objectID).get() : CUserDefault::Data();
        if (text.empty() && image.empty()) return std::nullopt;

        std::optional<Record> record = text.empty() ? Record::fromImage(image) : Record::parse(text);
        if (!record || record->daojuID != daojuIDOfObject(objectID)) {
            engine::logWarning("skipping the damaged record %s", key(objectID).name().c_str());
            return std::nullopt;
        }
        // Where a record lies counts for more than what it says, or saving it would overwrite another.
        if (!text.empty() || record->objectID != 0) record->objectID = objectID;
        if (text.empty()) {
            const SaveBatch together;
            save(item, *record);
            legacyKey(objectID).remove();
        }
        return record;
    }

    /// Stores a record, giving it the lowest free slot first if it has none.
    template <typename Record>
    void save(const Daoju& item, Record& record) const {
        const SaveBatch together;
        if (record.objectID == 0) record.objectID = claim(item);
        if (record.objectID != 0) key(record.objectID).set(record.getSaveStr());
    }

    /// Frees a slot. The mark stays.
    void erase(int objectID) const;

    /// How many more records of the item there is room for, or at least `wanted` where there is room for as many.
    int freeSlots(const Daoju& item, int wanted) const;

private:
    StoredKey<std::string> key(int objectID) const;
    static StoredKey<CUserDefault::Data> legacyKey(int objectID);
    /// The ObjectID of the lowest free slot, with the mark raised above it; 0 when all are taken.
    int claim(const Daoju& item) const;

    const char* keyPrefix_;
};

inline constexpr SaveSlots HeroSlots{"SaveRole"};
inline constexpr SaveSlots EquipmentSlots{"SaveEquip"};
