/*
 * Builds a skill from its table row and looks up its values by level. Four columns hold
 * comma-separated lists, which are parsed into numbers and also written into the description.
 * valueAt picks from those lists, and the state roll sets the chance found there against a random
 * number before choosing a state.
 */
#include "data/HeloSkill.h"

#include "engine/base/Random.h"
#include "framework/Table.h"
#include "framework/Text.h"

HeloSkill HeloSkill::read(TableRow& row) {
    HeloSkill skill;
    skill.id_ = row.integer("ID");
    skill.skillName_ = row.text("SkillName");
    skill.desc_ = row.text("Desc");
    skill.sp_ = row.integer("SP");
    skill.cd_ = row.integer("CD");

    const auto readPerLevel = [&](const std::string& column) {
        const std::string list = row.text(column);
        // The whole list goes into the description, not one level's value: with "10,20" in the
        // column HurtNum, "[HurtNum]" becomes "10,20". The description must therefore be read
        // before these columns.
        replaceString(skill.desc_, "[" + column + "]", list);
        std::vector<int> values;
        for (const std::string& value : splitByString(list, ",")) values.push_back(getInt(value));
        return values;
    };
    skill.hurtNums_ = readPerLevel("HurtNum");
    skill.stateNums_ = readPerLevel("StateNum");
    skill.stateTurns_ = readPerLevel("StateTurn");
    skill.stateChances_ = readPerLevel("StateGL");

    skill.doType_ = row.text("DoType");
    skill.attType_ = row.text("AttType");
    skill.hurtCount_ = row.integer("HurtCount");
    skill.hurtType_ = row.text("HurtType");
    skill.hurtNumSrc_ = row.text("HurtNumSrc");

    skill.stateTypes_ = splitByString(row.text("StateType"), ",");
    skill.stateDoType_ = row.text("StateDoType");
    // A state without targets of its own hits those of the skill, so doType_ has to be read first.
    if (skill.stateDoType_.empty()) skill.stateDoType_ = skill.doType_;
    skill.stateNumType_ = row.text("StateNumType");
    skill.stateTurnType_ = row.text("StateTurnType");

    skill.dhType_ = row.integer("DHType");
    skill.playNode_ = row.text("PlayNode");
    skill.downCsb_ = row.text("DownCsb");
    skill.upCsb_ = row.text("UpCsb");
    skill.skillEffScale_ = static_cast<float>(row.real("SkillEffScale"));
    return skill;
}

int HeloSkill::valueAt(const std::vector<int>& values, int level) const {
    if (values.empty()) return 0;
    if (level == OwnLevel) level = getLevel();
    // The first entry belongs to level 0. In the list 0,10,20, level 1 gives 10 and level 5 gives
    // 20; a negative level also takes the last entry.
    return level >= 0 && level < std::ssize(values) ? values[level] : values.back();
}

std::string HeloSkill::getSkillCreateState() const {
    // Drawn before the states are looked at, so a call uses a random number even when there is no
    // state to choose. A chance of 30 succeeds on 0 to 29.
    const bool strikes = engine::randomBelow(100) < getStateGL();
    if (!strikes || stateTypes_.empty()) return {};
    return stateTypes_[engine::randomBelow(static_cast<int>(stateTypes_.size()))];
}

std::string HeloSkill::getStateType() const {
    return stateTypes_.empty() ? std::string() : getSkillCreateState();
}
