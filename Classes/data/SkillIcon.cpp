// The icon of a skill.

#include "data/HeloSkill.h"
#include "engine/base/Format.h"
#include "engine/ui/Button.h"
//FW

std::shared_ptr<engine::Button> HeloSkill::getHeloSkillIcon() const {
    auto frame = engine::create<engine::Button>("res/RoleInfo/wupin2.png");
    auto* picture = frame->addChild(engine::create<engine::ImageView>(engine::format("icon/jnIcon%d.png", id_)));
    picture->setScale(0.85F);
    picture->setPosition(frame->getContentSize().center());

    HOLD(frame.get(), [this, self = frame.get()] {
        engine::NodePtr toast = popIn(getTextToast(desc_));
        const engine::Rect icon = self->getWorldBounds();
        toast->setPosition({icon.center().x, icon.top() + toast->getContentSize().height / 2 + 8});
        keepInWindow(*toast);
        return toast;
    });
    return frame;
}
