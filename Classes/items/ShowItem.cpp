#include "items/ShowItem.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/GameInfo.h"
#include "items/DaojuTool.h"
//FW

using engine::Button;
using engine::Text;

std::shared_ptr<ShowItem> ShowItem::showItme(std::string_view title) {
    auto popup = engine::create<ShowItem>();
    widget<Text>(popup, "Text_1_0")->setString(title);

    if (title == scene::SupplyStamina) {
        popup->addStaminaCountdown();
        const Daoju* food = findDaoju(item::RiceBall);
        popup->addItem(food ? food->getFile() : "", "道具补充", "前往", [] { GoToScene(scene::Backpack); });
    }
    if (title == scene::SupplyStamina || title == scene::SupplySilver || title == scene::SupplyIngots) {
        popup->addItem("MainScene/btn_shangdian.png", "商店购买", "前往", [] { GoToScene(scene::Shop); });
    }
    return popup;
}

bool ShowItem::init() {
    engine::Node* root = addChild(engine::loadLayout("ItemPan2.csb"));
    list_ = widget<engine::ListView>(root, "ListView_1");
    onClick(widget<Button>(root, "Button_3"), [this] { removeFromParent(); });
    return true;
}

engine::Node* ShowItem::addItem(std::string_view icon, std::string_view text, std::string_view caption,
                                std::function<void()> action) {
    engine::Node* row = list_->addChild(engine::loadLayout("Item.csb"));
    widget<engine::ImageView>(row, "Image_1")->loadTexture(icon);
    widget<Text>(row, "Text_1")->setString(text);
    widget<Text>(row, "Text_1_0")->setString(caption);

    auto* button = widget<Button>(row, "Button_2");
    button->setVisible(!caption.empty());
    if (action) onClick(button, std::move(action));
    return row;
}

void ShowItem::addStaminaCountdown() {
    auto* text = widget<Text>(addItem("", ""), "Text_1");
    const auto update = [text] {
        const int remaining = saturatingSubtract(NextStaminaTime.get(), ServerTimeSec.get());
        text->setString(engine::format("下次恢复体力:%d秒", std::max(remaining, 1) - 1));
    };
    update();
    text->schedule("countdown", 1, update);
}
