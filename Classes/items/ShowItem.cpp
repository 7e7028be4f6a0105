/*
 * Builds a popup of rows that point to sources of a resource, chosen by the title. `showItme`
 * creates the popup, adds the rows and finally shrinks the window around them. The stamina
 * countdown is a row like the others whose text is renewed every second.
 */
#include "items/ShowItem.h"

#include <algorithm>

#include "data/Stamina.h"
#include "framework/Clicks.h"
#include "framework/GameInfo.h"
#include "framework/Navigation.h"
#include "items/DaojuTool.h"

std::shared_ptr<ShowItem> ShowItem::showItme(std::string_view title) {
    auto popup = create<ShowItem>();
    setText(popup, "Text_1_0", title);

    if (title == scene::SupplyStamina) {
        popup->addStaminaCountdown();
        // The catalogue may lack the food; the row then appears without a picture.
        const Daoju* food = findDaoju(item::RiceBall);
        popup->addItem(food ? food->getFile() : "", "道具补充", "前往", [] { GoToScene(scene::Backpack); });
    }
    if (title == scene::SupplyStamina || title == scene::SupplySilver || title == scene::SupplyIngots) {
        popup->addItem("MainScene/btn_shangdian.png", "商店购买", "前往", [] { GoToScene(scene::Shop); });
    }
    // Must follow the last row, as it measures the list once.
    popup->fitToRows();
    return popup;
}

bool ShowItem::init() {
    Node* root = addChild(loadLayout("ItemPan2.csb"));
    list_ = widget<ListView>(root, "ListView_1");
    onClick(root, "Button_3", [this] { removeFromParent(); });
    return true;
}

Node* ShowItem::addItem(std::string_view icon, std::string_view text, std::string_view caption,
                        std::function<void()> action) {
    Node* row = list_->addChild(loadLayout("Item.csb"));
    setPicture(row, "Image_1", icon);
    setText(row, "Text_1", text);
    setText(row, "Text_1_0", caption);

    auto* button = widget<Button>(row, "Button_2");
    // Without a caption the button is hidden, not removed, so the row keeps its layout.
    button->setVisible(!caption.empty());
    if (action) onClick(button, std::move(action));
    return row;
}

void ShowItem::addStaminaCountdown() {
    auto* text = widget<Text>(addItem("ui/stamina.png", ""), "Text_1");
    const auto update = [text] {
        const int remaining = saturatingSubtract(NextStaminaTime.get(), ServerTimeSec.get());
        // Shows one second less than remains and stops at zero: 30 gives 29, while 0 or an overdue
        // time gives 0.
        text->setString(format("下次恢复体力:%d秒", std::max(remaining, 1) - 1));
    };
    // Fills the text at once instead of leaving it blank until the first tick.
    update();
    text->schedule("countdown", 1, update);
}

void ShowItem::fitToRows() {
    // With a list 400 high and rows of 150, 250 is spare: window and list both lose 250, and the
    // window's other children move down by 250 to keep their distance from the top. Rows beyond
    // the list's height make this negative, and the window grows.
    const float spare = list_->getContentSize().height - list_->getItemsLength();
    Node* window = widget(this, "Image_1");
    for (Node* shrinking : std::initializer_list<Node*>{window, list_}) {
        shrinking->setContentSize({shrinking->getContentSize().width, shrinking->getContentSize().height - spare});
    }
    // The title and the close button sit on the top edge.
    for (const NodePtr& child : window->getChildren()) {
        if (child.get() != list_) child->setPositionY(child->getPositionY() - spare);
    }
}
