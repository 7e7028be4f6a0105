// The skill table.
#pragma once

#include <string_view>
#include <vector>

#include "data/HeloSkill.h"

/// Hands out the skills, which are shared and stay valid for the life of the process.
class SkillTool {
public:
    static const SkillTool* getInstance();

    /// The first skill of that name, or null.
    const HeloSkill* getSkill(std::string_view name) const;
    const std::vector<HeloSkill>& getAllSkill() const;
};
