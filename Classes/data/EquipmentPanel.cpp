/*
 * Draws a piece of equipment as stat lines, as an icon and as a detail panel. A tap on the icon
 * builds the panel from the piece and lays it over the running scene. getDescPan fills a loaded
 * layout block by block and measures the list only at the end, to give the card its height. The
 * panel removes itself, after a touch beside the card or once its action has run.
 */
#include "data/EquipmentPanel.h"

#include <array>

#include "data/Equip2.h"
#include "data/Role2.h"
#include "framework/Children.h"
#include "framework/Clicks.h"
#include "framework/Popup.h"
#include "items/CIcon.h"
#include "items/Daoju_Baoshi.h"
#include "items/Daoju_Equip.h"
#include "items/PanelLists.h"

namespace {

constexpr Color OwnStatColor{70, 126, 204};
constexpr Color GemStatColor{226, 88, 11};
constexpr Color EmptySocketColor{212, 182, 161};
constexpr Color FilledSocketColor{255, 233, 130};
/// By quality. Higher ones keep the layout's colour.
constexpr std::array<Color, 4> NameColors{{{255, 255, 255}, {40, 210, 40}, {40, 150, 240}, {208, 50, 208}}};

// A null gem is allowed: it stands for an open but empty socket, whose line says that a gem can be
// set there.
NodePtr createSocketLine(const Daoju_Baoshi* gem) {
    auto socket = create<ImageView>(socketPicture(gem));
    Text* text = socket->addChild(gem ? createPanelLine(gem->getAttrDesc(), 25, FilledSocketColor)
                                      : createPanelLine("可镶嵌", 25, EmptySocketColor));
    text->setAnchorPoint({});
    text->setPosition({45, 3});
    return socket;
}

void fillHeader(Node* panel, const Equip2& piece) {
    const Daoju_Equip& item = *piece.getDaoju();
    auto* name = widget<Text>(panel, "Text_2");
    name->setString(item.getName());
    // The quality is used as an index, so both ends are tested: with four colours, a label of 4 or
    // a negative one leaves the text as it was laid out.
    if (item.getLabel() >= 0 && item.getLabel() < std::ssize(NameColors))
        name->setTextColor(NameColors[item.getLabel()]);
    setText(panel, "Text_2_0", format("等级:%d", item.getEquipLevel()));
    setText(panel, "Text_2_1", item.getType());
    setText(panel, "Text_9", item.getDesc());

    auto* wearer = widget<Text>(panel, "Text_2_0_0_0");
    wearer->setVisible(piece.getPutRole() != nullptr);
    if (piece.getPutRole()) wearer->setString(piece.getPutRole()->getName());

    fillHolder(widget(panel, "Image_3"), item.getIcon2());
}

void fillActionRow(Node* panel, const std::string& caption, std::function<void()> action) {
    if (!action) {
        // The row is taken out, not just left blank, and this happens before getDescPan fits the
        // card to the list.
        widget(panel, "ListView_2_0_0_0")->removeFromParent();
        return;
    }
    setText(panel, "Text_18", caption);
    onClick(panel, "Button_3_0", [panel, action = std::move(action)] {
        // The action runs first, because removing the panel may destroy it together with this
        // handler and the action stored in it.
        action();
        panel->removeFromParent();
    });
}

}  // namespace

std::vector<std::shared_ptr<Text>> Equip2::getAttrTexts() const {
    std::vector<std::shared_ptr<Text>> lines;
    const auto addLines = [&](const BattleData& stats, Color color) {
        // Each Stat holds a pointer to a member of BattleData, so the same loop serves the piece's
        // own stats and the sum of its gems.
        for (const Stat& stat : {AttackStat, HitPointsStat, DefenceStat, SpeedStat}) {
            if (stats.*stat.value > 0) lines.push_back(createPanelLine(stat.bonusText(stats), 23, color));
        }
    };
    addLines(getDataOnlyEquip(), OwnStatColor);
    addLines(getDataOnlyBaoShi(), GemStatColor);
    return lines;
}

std::shared_ptr<CIcon> Equip2::getIcon2(const std::string& label, std::function<void()> action) const {
    std::shared_ptr<CIcon> icon = item_->getIcon2();
    icon->setFrame(item_->getEquipLevel());
    if (const Role2* wearer = getPutRole()) {
        icon->getTagText()->setString(wearer->getName());
        icon->getTagText()->setVisible(true);
    }
    // The handler shares the piece, so even one that exists only in memory lives as long as its
    // icon can be tapped. The panel is built at the tap and shows the sockets and wearer of that
    // moment. Label and action are passed on as copies, which lets the icon be tapped again.
    onClick(icon->getClickBtn(), [piece = shared_from_this(), label, action = std::move(action)] {
        showEquipmentPanel(piece->getDescPan(label, action), {380, 320});
    });
    return icon;
}

NodePtr Equip2::getDescPan(const std::string& label, std::function<void()> action) const {
    NodePtr panel = loadLayout("RoleInfo/Desc2.csb");
    // The panel is captured as a plain pointer because its own button keeps this handler; a shared
    // pointer would make the panel keep itself alive.
    widget<Button>(panel, "Button_9")->setTouchListener([self = panel.get()](const Touch&) {
        self->removeFromParent();
    });

    fillHeader(panel.get(), *this);
    fillBlock(*widget<ListView>(panel, "ListView_2"), getAttrTexts());
    std::vector<NodePtr> sockets;
    // Closed sockets get no line, so drilling one adds a line to the next panel that is built.
    for (int socket = 0; socket < record_.openKong; ++socket) sockets.push_back(createSocketLine(getBaoshi(socket)));
    fillBlock(*widget<ListView>(panel, "ListView_2_0"), sockets);
    const char* usualLabel = getPutRole() ? "卸下" : "穿戴";
    fillActionRow(panel.get(), label.empty() ? usualLabel : label, std::move(action));

    auto* list = widget<ListView>(panel, "ListView_1");
    auto* card = widget(panel, "Image_1");
    // Has to come after all blocks are filled and the action row is settled, as both decide the
    // height. The list's y serves as the margin below and above: a fitted height of 300 at y 20
    // gives a card 340 high.
    card->setContentSize({card->getContentSize().width, fitToItems(*list) + 2 * list->getPositionY()});
    return panel;
}

void showEquipmentPanel(const NodePtr& panel, Vec2 place) {
    auto* card = widget(panel, "Image_1");
    card->setPosition(place);
    runningScene()->addChild(panel, PopupLayer);
    playPopIn(card);
}
