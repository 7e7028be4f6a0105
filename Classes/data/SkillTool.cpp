/*
 * Gives access to the rows of the skill table; a name is found by walking them in order, and an
 * unknown one gives null.
 */
#include "data/SkillTool.h"

#include "framework/Table.h"

const SkillTool* SkillTool::getInstance() {
    static const SkillTool instance;
    return &instance;
}

const HeloSkill* SkillTool::getSkill(std::string_view name) const {
    for (const HeloSkill& skill : getAllSkill()) {
        if (skill.getSkillName() == name) return &skill;
    }
    return nullptr;
}

const std::vector<HeloSkill>& SkillTool::getAllSkill() const {
    return table<HeloSkill>("HeloSkill_Set");
}
