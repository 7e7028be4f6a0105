// The icon of a skill.

#include "data/HeloSkill.h"
#include "framework/Clicks.h"
#include "framework/Popup.h"

// Builds a framed button with the skill's picture, greyed and in another frame at level 0. Holding
// it shows the description, with an unlock hint added for a locked skill; the handler owns a copy
// of that text because it runs after this call has returned.
std::shared_ptr<Button> HeloSkill::getHeloSkillIcon() const {
    const bool isLocked = level_ == 0;
    auto frame = create<Button>(isLocked ? "res/RoleInfo/wupindis.png" : "res/RoleInfo/wupin2.png");
    auto* picture = frame->addChild(create<ImageView>(format("icon/jnIcon%d.png", id_)));
    picture->setScale(0.85F);
    picture->setPosition(frame->getContentSize().center());
    GrayNode(picture, isLocked);

    const std::string tip = isLocked ? format("%s(蓝色品质以上解锁)", desc_.c_str()) : desc_;
    showWhileHeld(frame.get(), [tip, self = frame.get()] { return showTipOver(*self, tip); });
    return frame;
}
