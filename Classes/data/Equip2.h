// An owned piece of equipment.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/EquipData.h"
#include "data/GiveInfo.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
class CIcon;
class Daoju;
class Daoju_Baoshi;
class Daoju_Equip;
class Role2;

/// A save record bound to its catalogue item: the piece's stats, its gem sockets and its wearer.
///
/// Equip2Tool owns the player's pieces and hands them out as plain pointers, which stay valid for the life of the
/// process. A piece that was deleted, or whose registry was dropped, can still be read but no longer changes.
class Equip2 : public std::enable_shared_from_this<Equip2> {
public:
    /// The stored piece with that ObjectID, or null. This is for Equip2Tool; others ask it.
    static std::shared_ptr<Equip2> createRole(int objectID);
    /// A piece that exists only in memory: to show, or to keep with `doGet`. Null when the item is no equipment.
    static std::shared_ptr<Equip2> createNew(const Daoju* item);

    /// Makes the piece the player's: registers and saves it.
    void doGet();
    void saveData();
    /// Removes the piece for good. Its wearer takes it off, and its gems go back to the player in a reward popup.
    void deleteData();

    EquipData* getEquipData() { return &record_; }
    const EquipData* getEquipData() const { return &record_; }
    const Daoju_Equip* getDaoju() const { return item_; }
    int getObjectID() const { return record_.objectID; }
    const std::string& getName() const;
    /// "武器", "衣服", "头饰" or "鞋子", and the hero's slot for it, 0 to 3.
    const std::string& getType() const;
    int getEquip2TypeIndex() const;
    /// The player level needed to wear it.
    int getPutLevel() const;
    /// The hero who wears it, or null.
    Role2* getPutRole() const { return wearer_.lock().get(); }
    /// A locked piece cannot be decomposed. The lock is not saved.
    bool getIsLock() const { return locked_; }
    void setIsLock(bool locked) { locked_ = locked; }

    /// The gem (宝石) in a socket, or null.
    const Daoju_Baoshi* getBaoshi(int socket) const;
    /// Puts a gem into the first open socket that is empty, and saves. False when there is none. The caller takes the
    /// gem from the inventory.
    bool addBaoshi(const Daoju_Baoshi* gem);
    /// Gives every gem back to the player, in a reward popup. False when it held none.
    bool deleteBaoshi(bool save = true);
    bool hasClosedSocket() const;
    /// Drills the next socket open, and saves. False when all are open.
    bool doHolte();

    BattleData getDataOnlyEquip() const { return record_.stats; }
    BattleData getDataOnlyBaoShi() const;
    /// What the piece adds to its wearer.
    BattleData getDataWithBaoshi() const { return getDataOnlyEquip() + getDataOnlyBaoShi(); }

    /// What decomposing (分解) the piece yields, apart from its gems.
    std::vector<GiveInfo> getFJDaojus() const;

    // What a piece looks like (EquipmentPanel.cpp). The caller places and attaches each node.

    /// A line for each stat above 0: the piece's own in blue, then its gems' in orange.
    std::vector<std::shared_ptr<engine::Text>> getAttrTexts() const;
    /// An icon with the wearer's name. A tap opens `getDescPan(label, action)` on the running scene, unless the caller
    /// gives `getClickBtn()` another handler.
    std::shared_ptr<CIcon> getIcon2(const std::string& label = {}, std::function<void()> action = {}) const;
    /// The detail panel: a window-sized node whose card is "Image_1". A touch beside the card removes it. With an
    /// action it has a button that runs it and removes the panel; an empty label reads "穿戴", or "卸下" for a worn
    /// piece.
    std::shared_ptr<engine::Node> getDescPan(const std::string& label = {}, std::function<void()> action = {}) const;

private:
    friend class Role2;
    template <typename>
    friend class Roster;

    /// Only the two factories can name this, and so every piece is owned by a shared_ptr.
    struct Passkey {};

public:
    Equip2(Passkey, const Daoju_Equip& item, const EquipData& record) : item_(&item), record_(record) {}

private:
    const Daoju_Equip* item_;
    EquipData record_;
    std::weak_ptr<Role2> wearer_;
    bool locked_ = false;
    bool retired_ = false;
};
