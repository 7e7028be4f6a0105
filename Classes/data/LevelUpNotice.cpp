#include "data/LevelUpNotice.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Text.h"
//FW

void showLevelUpNotice(int level, const std::string& message, int levelBefore) {
    std::string text = engine::format("当前等级:%d级\n全体武将全属性+2", level);
    for (const std::string& line : splitByString(message, ",")) text += "\n" + line;

    const engine::NodePtr notice = engine::loadLayout("Toast/Toast_3.csb");
    widget<engine::Text>(notice, "Text_1_1")->setString(text);
    onClick(widget<engine::Button>(notice, "Button_3"), [self = notice.get()] { closePopup(self); });
    // Above the tutorial, and below the notices of earlier levels that are still open.
    popIn(notice, 200 - std::clamp(levelBefore, 0, 100));
}
