/*
 * Builds the card from its layout once, then reads the unit's hit points and cooldown on each
 * update. The cast button does not follow by itself: setCouldDoSkill judges cost and cooldown at
 * the moment of the call, so it has to be called again when either changes.
 */
#include "battle/RoleHeadInfo.h"

#include <utility>

#include "battle/BBRole.h"
#include "framework/Ui.h"
#include "items/CIcon.h"
#include "items/Daoju_Role.h"

bool RoleHeadInfo::init() {
    Node* layout = addChild(loadLayout("ZhanDou/HeadInfo.csb"));
    playClip(*layout, "animation0", Playback::Loop);
    setContentSize(widget(layout, "Panel_2")->getContentSize());

    Text* name = widget<Text>(layout, "Text_2");
    name->setString(unit_.getRoleName());
    Node* strategistMark = widget(layout, "Image_jun");
    strategistMark->setVisible(unit_.getIsJunShi());
    hpBar_ = widget<LoadingBar>(layout, "LoadingBar_1");

    Node* costBadge = widget(layout, "Button_1_912");
    costBadge->setVisible(unit_.getSP() != 0);
    Text* cost = widget<Text>(costBadge, "Text_1");
    cost->setString(format("%d", unit_.getSP()));
    cooldownBadge_ = widget(layout, "Button_1_0_90");
    cooldownBadge_->setVisible(false);
    cooldownText_ = widget<Text>(cooldownBadge_, "Text_12");
    skillButton_ = widget<Button>(layout, "Button_1");
    // Lets a touch on the cast button also reach the card beneath, which is a button itself.
    skillButton_->setSwallowTouches(false);
    // Has to come after the lookup of skillButton_, which it hides.
    setCouldDoSkill(false);

    icon_ = widget(layout, "Node_1")->addChild(unit_.getRoleDaoju()->getIcon2());
    icon_->setScale(-1, 1);

    if (unit_.getTeamType() == Side::Enemy) {
        // The enemy's strip is mirrored as a whole, so whatever is read is turned back.
        for (Node* lettering : std::initializer_list<Node*>{name, cost, cooldownText_, strategistMark}) {
            lettering->setScaleX(-1);
        }
        // Out of sight and of reach: the player cannot cast the enemy's skills.
        skillButton_->setPositionY(2000);
        skillButton_->setEnabled(false);
    }
    scheduleUpdate();
    return true;
}

void RoleHeadInfo::update(float /*seconds*/) {
    const int fullHP = unit_.getHP();
    // Worked out in floating point, so 1 of 3 hit points gives 33.3 percent. A unit without full
    // hit points shows an empty bar instead of dividing by 0.
    hpBar_->setPercent(fullHP > 0 ? static_cast<float>(unit_.getNowHP(true) * 100.0 / fullHP) : 0);

    const int cooldown = unit_.getNowCD(true);
    // Stores the new value and compares the old one in one step, so the badge is touched only on a
    // change. The initial 0 matches the badge that init hides.
    if (std::exchange(shownCooldown_, cooldown) == cooldown) return;
    cooldownBadge_->setVisible(cooldown != 0);
    cooldownText_->setString(format("%d", cooldown));
}

void RoleHeadInfo::setCouldDoSkill(bool could) {
    // Keeps the verdict, not the request: getCouldPlaySkill can be false after a call with true.
    couldPlaySkill_ = could && unit_.getSP() != 0 && unit_.getNowCD(true) == 0;
    skillButton_->setVisible(couldPlaySkill_);
}
