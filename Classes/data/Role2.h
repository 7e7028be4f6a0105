// An owned hero (role).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/GiveInfo.h"
#include "data/RoleData.h"

namespace engine {
class Node;
}
class CIcon;
class Daoju;
class Daoju_Role;
class Equip2;
class HeloSkill;

/// A save record bound to its catalogue item: the hero's stats, equipment and cards.
///
/// RoleTool owns the player's heroes and hands them out as plain pointers, which stay valid for the life of the
/// process. A hero that was deleted, or whose registry was dropped, can still be read but no longer saves or wears
/// anything.
///
/// To change a hero, edit `getRoleData()`, then call `saveData()` and `reshScore()`.
class Role2 : public std::enable_shared_from_this<Role2> {
public:
    /// The stored hero with that ObjectID, or null. This is for RoleTool; others ask it.
    static std::shared_ptr<Role2> createRole(int objectID);
    /// A hero with freshly drawn aptitudes that exists only in memory: to show, or to keep with `doGet`. Null when the
    /// item is no hero.
    static std::shared_ptr<Role2> createNewRole(const Daoju* item, int label);

    /// Makes the hero the player's: registers and saves it.
    void doGet();
    void saveData();
    /// Removes the hero for good. What it wore becomes free.
    void deleteData();

    RoleData* getRoleData() { return &record_; }
    const RoleData* getRoleData() const { return &record_; }
    /// Takes over a record of the same hero, usually its own after a change: puts on what the record says is worn, and
    /// renews the power score.
    void setRoleData(const RoleData* record);

    const Daoju_Role* getDaoju() const { return item_; }
    int getObjectID() const { return record_.objectID; }
    const std::string& getName() const { return record_.name; }
    /// The quality, 0 to 4.
    int getLabel() const { return record_.label; }
    int getStar() const { return record_.star; }
    /// The kingdom.
    const std::string& getGuo() const;
    const std::string& getSex() const;
    /// The power score as of the last `reshScore` or `setRoleData`. Equipment and points do not renew it by themselves.
    int getScore() const { return score_; }
    void reshScore();
    /// A locked hero cannot be decomposed. The lock is not saved.
    bool getIsLock() const { return locked_; }
    void setIsLock(bool locked) { locked_ = locked; }

    int getMaxStar() const;
    /// How many points attribute pills (属性丹) can add at this quality.
    int getMaxEatSXD() const { return record_.getEWAttrMax(); }
    /// Null below quality A.
    const HeloSkill* getSkill() const;

    /// Allocates attribute points, or takes them back, and saves.
    void addAtter(const BattleData& points);
    void metAtter(const BattleData& points);

    /// The attributes: from the player's level, the stars, the catalogue and the allocated points.
    BattleData getAttrWithRole() const;
    /// The growth at a quality; -1 stands for the hero's own.
    BattleData getGrowData(int label = -1) const;
    /// The stats that attributes would yield with this hero's growth.
    BattleData getDataWithData(const BattleData& attributes) const;
    BattleData getDataWithRole() const { return getDataWithData(getAttrWithRole()); }
    BattleData getDataOnlyEquip() const;
    /// The full battle stats.
    BattleData getDataWithEquip() const { return getDataWithRole() + getDataOnlyEquip(); }

    /// The piece worn as weapon (0), clothes (1), headwear (2) or shoes (3), or null.
    Equip2* getEquip2(int slot) const;
    Equip2* getEquip2Index(int slot) const { return getEquip2(slot); }
    /// Wears a piece in place of what its slot held, taking it from whoever wore it, and saves. Null is ignored.
    void putOnEquip2(Equip2* piece);
    void takeOffEquip2(Equip2* piece, bool save = true);
    /// The same by a piece's ObjectID. One that names no piece is ignored.
    void putOnEquip2(int objectID);
    void takeOffEquip2(int objectID, bool save = true);

    /// With -1, what giving the hero up returns: 80 % of the materials of its star-ups. With any other number, 80 % of
    /// those of all the star-ups there are.
    std::vector<GiveInfo> getGivesByLevel(int star = -1) const;

    /// The hero as a role battle string; see RoleBattleString.h.
    std::string createRoleBattleData() const;

    // What a hero looks like (HeroCards.cpp, HeroPanel.cpp). The caller places and attaches each node.

    /// The animated, standing body.
    std::shared_ptr<engine::Node> createBody() const;
    /// An icon framed by quality. With "星级" it shows the stars.
    std::shared_ptr<CIcon> getIcon2(std::string_view figure = {}) const;
    /// The large selection card. The callback may be empty.
    std::shared_ptr<engine::Node> getBigCard(std::function<void()> onTap) const;
    /// The small card, which shows the detail panel while it is held. Its "Button_1" takes the caller's click handler.
    /// `figure` is "战斗力", "品质", "星级", or anything else for none.
    std::shared_ptr<engine::Node> getSmallCard(std::string_view figure) const;
    /// The popup that presents a new hero. Its button runs the callback, if any, and removes it.
    std::shared_ptr<engine::Node> getGetShow(std::function<void()> onClose) const;
    /// The detail panel.
    std::shared_ptr<engine::Node> getRoleBattleNode() const;

private:
    template <typename>
    friend class Roster;

    /// Only the two factories can name this, and so every hero is owned by a shared_ptr.
    struct Passkey {};

public:
    Role2(Passkey, const Daoju_Role& item) : item_(&item) {}

private:
    static std::shared_ptr<Role2> bind(const Daoju_Role& item, const RoleData& record);
    void wear(Equip2& piece);

    const Daoju_Role* item_;
    RoleData record_;
    int score_ = 0;
    bool locked_ = false;
    bool retired_ = false;
};

/// Grants a new hero by name, at a quality, and returns it. With `show` it is presented in a popup whose button runs
/// the callback. A name that is no hero's grants nothing, runs nothing and gives null.
Role2* doGetRole(std::string_view name, int label, bool show = false, std::function<void()> onClose = {});
