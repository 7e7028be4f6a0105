#include "data/LevelUpNotice.h"

#include <algorithm>

#include "framework/Clicks.h"
#include "framework/Popup.h"
#include "framework/Text.h"

void showLevelUpNotice(int level, const std::string& message, int levelBefore) {
    std::string text = format("当前等级:%d级\n全体武将全属性+2", level);
    for (const std::string& line : splitByString(message, ",")) text += "\n" + line;

    const NodePtr notice = loadLayout("Toast/Toast_3.csb");
    setText(notice, "Text_1_1", text);
    onClick(notice, "Button_3", [self = notice.get()] { closePopup(self); });
    // Above the tutorial, and below the notices of earlier levels that are still open.
    popIn(notice, nullptr, 200 - std::clamp(levelBefore, 0, 100));
}
