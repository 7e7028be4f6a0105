// A battle unit as the rules see it: numbers, without a body.
#pragma once

#include <string>
#include <utility>

#include "battle/BuffList.h"
#include "battle/Side.h"
#include "data/BattleData.h"

class HeloSkill;

class Fighter {
public:
    /// What the unit brings into the battle.
    struct Profile {
        std::string name;
        std::string guo;  ///< The kingdom.
        std::string sex;
        BattleData stats;
        const HeloSkill* skill = nullptr;
        bool isJunShi = false;  ///< Whether it is its side's strategist, who opens each fight with a free skill.
    };

    Fighter() = default;
    explicit Fighter(Profile profile) : profile_(std::move(profile)) {}
    virtual ~Fighter() = default;

    const std::string& getRoleName() const { return profile_.name; }
    const std::string& getGuo() const { return profile_.guo; }
    const std::string& getSex() const { return profile_.sex; }
    bool getIsJunShi() const { return profile_.isJunShi; }
    /// The unit's first skill, the only one that it ever uses; null for none.
    const HeloSkill* getHeloSkill() const { return profile_.skill; }
    /// The skill's cost in soul points and its cooldown in turns; 0 without a skill.
    int getSP() const;
    int getCD() const;

    // Full hit points, attack, defence and speed.
    int getHP() const { return profile_.stats.hp; }
    int getAD() const { return profile_.stats.ad; }
    int getDP() const { return profile_.stats.dp; }
    int getSD() const { return profile_.stats.sd; }
    void setAD(int attack) { profile_.stats.ad = attack; }
    void setSD(int speed) { profile_.stats.sd = speed; }

    /// The damage taken, as a number of 0 or less.
    int getAddHP() const { return addHP_; }
    /// Kept at 0 or less.
    void setAddHP(int offset);

    // The values as they are now: with `current`, damage, buffs and elapsed turns count.
    virtual int getNowHP(bool current) const;
    int getNowAD(bool current) const;
    int getNowDP(bool current) const;
    /// 150 more than the stat, and 0 while stunned or asleep.
    virtual int getNowSD(bool current) const;
    int getNowCD(bool current) const;
    bool getisXDFY() const { return effects_.isXDFY; }

    /// The damage of one plain hit on the target; 0 for none.
    int getHurtDamage(const Fighter* target) const;
    /// The multiplier of a hit. Nobody lands double hits, or misses.
    static int getDouleAtt() { return 1; }
    void restartCooldown() { addCD_ = 0; }

    Side getTeamType() const { return teamType_; }
    void setTeamType(Side side) { teamType_ = side; }
    int getTeamIndex() const { return teamIndex_; }
    void setTeamIndex(int slot) { teamIndex_ = slot; }
    /// The lowest row is the front.
    int getRowIndex() const { return rowIndex_; }
    void setRowIndex(int row) { rowIndex_ = row; }

protected:
    Profile profile_;
    BuffEffects effects_;
    int addCD_ = 0;  ///< Turns of the cooldown that have passed.

private:
    int addHP_ = 0;
    Side teamType_ = Side::Own;
    int teamIndex_ = 0;
    int rowIndex_ = 0;
};
