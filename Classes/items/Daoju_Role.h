// Heroes (roles) as catalogue items, and their fragments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BattleData.h"
#include "items/Daoju.h"

/// A row of "WJ_Helo". Enemies have rows too; a hero that the player can own has the type "武将".
class Daoju_Role : public Daoju {
public:
    /// The fragment count of a hero that cannot be composed.
    static constexpr int NotComposable = 9999;

    static Daoju_Role read(TableRow& row);

    bool isPlayable() const { return getType() == itemtype::Hero; }
    /// The kingdom.
    const std::string& getGuo() const { return guo_; }
    const std::string& getSex() const { return sex_; }
    /// The attributes that the hero starts with, and its growth at the highest quality.
    const BattleData& getAttr() const { return attr_; }
    const BattleData& getGrow() const { return grow_; }
    BattleData getGrowByLabel(int label) const;
    /// The names of the skills, as one text and as a list.
    const std::string& getSkills() const { return skills_; }
    const std::vector<std::string>& getSkillList() const { return skillList_; }
    /// 1 puts the hero into the tavern's pool.
    int getGetLabel() const { return getLabel_; }
    /// How many fragments (碎片) compose (合成) the hero.
    int getHCSPCount() const { return fragmentCount_; }
    std::string getFragmentName() const { return getName() + itemtype::Fragment; }

    // How the hero appears in battle.
    int getGuGeType() const { return skeletonType_; }
    int getAttLen() const { return attLen_; }
    int getSkillLen() const { return skillLen_; }
    float getBodyScale() const { return bodyScale_; }
    float getAttEffScale() const { return attEffScale_; }

    using Daoju::getDescPan;
    /// The hero's detail panel with its aptitudes at a quality, centred on the node's origin.
    std::shared_ptr<engine::Node> getDescPan(int label) const;

private:
    using Daoju::Daoju;

    std::string guo_;
    std::string sex_;
    BattleData attr_;
    BattleData grow_;
    std::string skills_;
    std::vector<std::string> skillList_;
    int getLabel_ = 0;
    int fragmentCount_ = 0;
    int skeletonType_ = 0;
    int attLen_ = 0;
    int skillLen_ = 0;
    float bodyScale_ = 1;
    float attEffScale_ = 1;
};

/// A fragment (碎片) of a hero. The catalogue makes one for every hero.
class Daoju_SuiPian : public Daoju {
public:
    explicit Daoju_SuiPian(const Daoju_Role& hero);
    /// The fragment that "关羽碎片" names; for "武将碎片", that of any hero. Nothing when there is no such hero.
    static std::optional<Daoju_SuiPian> named(std::string_view name);

    const Daoju_Role* getHero() const { return hero_; }

private:
    const Daoju_Role* hero_;
};
