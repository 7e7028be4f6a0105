// A hero's (Helo) skill.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
}
class TableRow;

/// One row of the table "HeloSkill_Set". What its texts mean is the battle's business.
class HeloSkill {
public:
    /// Stands for the skill's own level.
    static constexpr int OwnLevel = -1;

    static HeloSkill read(TableRow& row);

    int getID() const { return id_; }
    const std::string& getSkillName() const { return skillName_; }
    /// The description, with "[HurtNum]" and the like filled in.
    const std::string& getDesc() const { return desc_; }
    /// 1 for every skill of the table. A copy at level 0 is shown as still locked.
    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    /// The cost in soul points, and the cooldown.
    int getSP() const { return sp_; }
    int getCD() const { return cd_; }

    // Whom the skill hits, how often, and from what its damage is reckoned.
    const std::string& getDoType() const { return doType_; }
    const std::string& getAttType() const { return attType_; }
    int getHurtCount() const { return hurtCount_; }
    const std::string& getHurtType() const { return hurtType_; }
    const std::string& getHurtNumSrc() const { return hurtNumSrc_; }

    // Whom its state hits, and how the state's value and duration are counted.
    const std::string& getStateDoType() const { return stateDoType_; }
    const std::string& getStateNumType() const { return stateNumType_; }
    const std::string& getStateTurnType() const { return stateTurnType_; }

    // How it is animated (动画).
    int getDHType() const { return dhType_; }
    const std::string& getPlayNode() const { return playNode_; }
    const std::string& getDownCsb() const { return downCsb_; }
    const std::string& getUpCsb() const { return upCsb_; }
    float getSkillEffScale() const { return skillEffScale_; }

    // The damage, and the state's chance (概率) in percent, value and duration. Each column lists its values from level
    // 0 on, and a level beyond the list takes the last.
    int getHurtNum(int level = OwnLevel) const { return valueAt(hurtNums_, level); }
    int getStateGL(int level = OwnLevel) const { return valueAt(stateChances_, level); }
    int getStateNum(int level = OwnLevel) const { return valueAt(stateNums_, level); }
    int getStateTurn(int level = OwnLevel) const { return valueAt(stateTurns_, level); }

    /// Rolls the state of one use: one of the skill's states, or an empty text when the chance fails.
    std::string getSkillCreateState() const;
    /// The same, but a skill without states uses up no random number.
    std::string getStateType() const;

    /// The framed icon, which shows the description while it is held (SkillIcon.cpp).
    std::shared_ptr<engine::Button> getHeloSkillIcon() const;

private:
    int valueAt(const std::vector<int>& values, int level) const;

    int id_ = 0;
    std::string skillName_;
    std::string desc_;
    int level_ = 1;
    int sp_ = 0;
    int cd_ = 0;

    std::string doType_;
    std::string attType_;
    int hurtCount_ = 0;
    std::string hurtType_;
    std::string hurtNumSrc_;
    std::vector<int> hurtNums_;

    std::vector<std::string> stateTypes_;
    std::string stateDoType_;
    std::string stateNumType_;
    std::string stateTurnType_;
    std::vector<int> stateChances_;
    std::vector<int> stateNums_;
    std::vector<int> stateTurns_;

    int dhType_ = 0;
    std::string playNode_;
    std::string downCsb_;
    std::string upCsb_;
    float skillEffScale_ = 1;
};
