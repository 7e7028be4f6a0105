// A unit's portrait card.
#pragma once

#include "engine/ui/Button.h"

namespace engine {
class LoadingBar;
class Text;
}  // namespace engine
class BBRole;
class CIcon;

/// The hero's icon, name and hit points, with the cost and the cooldown of its skill and the button that casts it.
class RoleHeadInfo : public engine::Button {
public:
    /// The unit owns its card, and takes it off the screen when it goes.
    explicit RoleHeadInfo(const BBRole& unit) : unit_(unit) {}

    /// Offers or withdraws the skill. One that costs nothing, or is cooling down, is never offered.
    void setCouldDoSkill(bool could);
    bool getCouldPlaySkill() const { return couldPlaySkill_; }

    engine::Button* getSkillButton() const { return skillButton_; }
    CIcon* getIcon() const { return icon_; }

private:
    bool init() override;
    void update(float seconds) override;

    const BBRole& unit_;
    bool couldPlaySkill_ = false;
    int shownCooldown_ = 0;

    CIcon* icon_ = nullptr;
    engine::Button* skillButton_ = nullptr;
    engine::LoadingBar* hpBar_ = nullptr;
    engine::Node* cooldownBadge_ = nullptr;
    engine::Text* cooldownText_ = nullptr;
};
