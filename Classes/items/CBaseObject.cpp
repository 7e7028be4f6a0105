/*
 * Pairs a catalogue item with a count and passes granting, spending and drawing on to the
 * inventory and the item. The stack itself is not changed by doGet or doUse.
 */
#include "items/CBaseObject.h"

#include "data/GiveInfo.h"
#include "engine/base/Format.h"
#include "items/Inventory.h"

CBaseObject::CBaseObject(std::string_view entry) {
    const GiveInfo line(entry);
    item_ = getDaojuByName(line.name);
    count_ = line.count;
}

void CBaseObject::doGet() const {
    addDaoju(item_, count_);
}

bool CBaseObject::doUse() const {
    return deleteDaoju(item_, count_);
}

std::shared_ptr<CIcon> CBaseObject::getIcon2(const std::string& text, bool showName) const {
    // The default text is only a marker and is replaced by the description here. An empty text is
    // passed on as it is, and the icon then has no detail panel.
    return item_->getIcon2(count_, text == OwnDescription ? getDesc() : text, showName);
}

StoredKey<bool> CBaseObject::lockKey() const {
    // Built from the catalogue id, as in "isLock12". Saved locks are found by this name, so its
    // form must stay the same.
    return {engine::format("isLock%d", getObjectID())};
}

std::vector<CBaseObject> getObjectByTypes(std::string_view types) {
    std::vector<CBaseObject> stacks;
    for (const Daoju* item : getDaojusByType(types)) {
        const int owned = getDaojuCount(item);
        if (owned < 1) continue;
        if (item->getCouldSup()) {
            stacks.emplace_back(item, owned);
        } else {
            // Three units of an item that does not stack become three entries of count 1, where a
            // stacking item gives one entry of count 3.
            stacks.insert(stacks.end(), owned, CBaseObject(item, 1));
        }
    }
    return stacks;
}
