// A stack of one item.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/Daoju.h"

/// So many of a catalogue item, as a plain value: an attachment of a mail, an entry in the blacksmith's lists.
class CBaseObject {
public:
    /// Actions by their captions.
    using Buttons = std::map<std::string, std::function<void()>>;

    CBaseObject(const Daoju* item, int count) : item_(item), count_(count) {}
    /// Reads "元宝*50". A bare name counts 1, and one that the catalogue lacks is the mystery item.
    explicit CBaseObject(std::string_view entry);

    const Daoju* getDaoju() const { return item_; }
    int getCount() const { return count_; }
    void setCount(int count) { count_ = count; }

    /// The catalogue id, not the ObjectID of an owned hero or piece.
    int getObjectID() const { return item_->getDaojuID(); }
    const std::string& getName() const { return item_->getName(); }
    const std::string& getType() const { return item_->getType(); }
    const std::string& getDesc() const { return item_->getDesc(); }
    /// The item's quality.
    int getLevel() const { return item_->getLabel(); }

    /// Grants the stack.
    void doGet() const;
    /// Spends the stack; false when the player has too few.
    bool doUse() const;

    /// The lock is saved, and belongs to the item: all its stacks share it.
    bool isLock() const { return lockKey().get(); }
    void setLock(bool locked) const { lockKey().set(locked); }

    /// The item's icon with the count. The default text stands for the item's description.
    std::shared_ptr<CIcon> getIcon2(const std::string& text = OwnDescription, bool showName = false) const;
    /// The item's detail panel with these buttons and those of `addDescBtn`, in the order of their captions. A button
    /// leaves the panel open.
    std::shared_ptr<engine::Node> getDescPan(Buttons buttons = {}) const;
    void addDescBtn(const std::string& caption, std::function<void()> action) { buttons_[caption] = std::move(action); }

private:
    static constexpr char OwnDescription[] = "默认道具描述";

    StoredKey<bool> lockKey() const;

    const Daoju* item_;
    int count_;
    Buttons buttons_;
};

/// The player's items of the types, which are joined by ",": one stack for an item that stacks, else one for each unit.
std::vector<CBaseObject> getObjectByTypes(std::string_view types);
