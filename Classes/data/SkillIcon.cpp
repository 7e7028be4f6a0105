// The icon of a skill.

#include "data/HeloSkill.h"
#include "framework/Clicks.h"
#include "framework/Popup.h"

std::shared_ptr<Button> HeloSkill::getHeloSkillIcon() const {
    auto frame = create<Button>("res/RoleInfo/wupin2.png");
    auto* picture = frame->addChild(create<ImageView>(format("icon/jnIcon%d.png", id_)));
    picture->setScale(0.85F);
    picture->setPosition(frame->getContentSize().center());

    showWhileHeld(frame.get(), [this, self = frame.get()] { return showTipOver(*self, desc_); });
    return frame;
}
