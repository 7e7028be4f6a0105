// The registry of the player's heroes.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/Role2.h"
#include "data/Roster.h"

/// The words that `getHeloByType` knows. Layouts use them as captions too.
namespace herofilter {
inline constexpr char All[] = "全部";
inline constexpr char Kingdom[] = "阵营";
inline constexpr char Stars[] = "星级";
inline constexpr char Power[] = "战斗力";
inline constexpr char Quality[] = "品质";
inline constexpr char Ascending[] = "升序";
inline constexpr char Descending[] = "降序";
}  // namespace herofilter

/// Holds every owned hero, loaded from the save at first use.
class RoleTool {
public:
    static RoleTool* getInstance();
    /// Retires every hero; the next `getInstance` loads them from the store again.
    static void destroyInstance();

    RoleTool();

    /// Null when there is none, and always for 0.
    Role2* getRoleByID(int objectID) const { return heroes_.find(objectID); }

    /// A list of heroes (Helo), by kind:
    /// - "全部": all of them;
    /// - "阵营": those of the kingdom `value`;
    /// - "品质": those of the grade `value`, "C" to "SS", or all for any other value;
    /// - "星级", "战斗力": all, sorted by stars or power score, rising for "升序" and else falling. This sorts the
    ///   registry itself, so later lists come in that order too. Equal heroes keep their order;
    /// - anything else: those whose name is `kind`.
    std::vector<Role2*> getHeloByType(std::string_view kind, std::string_view value = {});

    /// These two are for `Role2::doGet` and `Role2::deleteData`.
    void addRole(std::shared_ptr<Role2> hero) { heroes_.add(std::move(hero)); }
    void metRole(Role2* hero) { heroes_.retire(*hero); }

private:
    Roster<Role2> heroes_;
};
