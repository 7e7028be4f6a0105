/*
 * Shows one piece of equipment on a blacksmith page. switchDetail swaps the detail panel and the
 * hint, so filling and hiding both go through it. The detail panel and the list rows both rely on
 * isOpen and socketPicture, which keeps their view of a socket in agreement.
 */
#include "forge/EquipmentDetail.h"

#include "data/Equip2.h"
#include "data/Role2.h"
#include "items/CIcon.h"
#include "items/Daoju_Baoshi.h"
#include "items/Daoju_Equip.h"

namespace {

constexpr Color EmptySocketColor{145, 58, 16};
constexpr Color FilledSocketColor{226, 88, 11};
constexpr Color ClosedSocketColor{77, 77, 77};

// Sockets open in order from 0: with openKong at 2, sockets 0 and 1 are open and 2 is closed.
bool isOpen(const Equip2& piece, int socket) {
    return socket < piece.getEquipData()->openKong;
}

/// Returns the panel.
Node* switchDetail(Node* page, bool hasPiece) {
    Node* panel = widget(page, "Image_14_0");
    setShown(panel, "Panel_1", hasPiece);
    setShown(panel, "NoPiece", !hasPiece);
    return panel;
}

void showSocket(Button* button, const Equip2& piece, int socket) {
    const Daoju_Baoshi* gem = piece.getBaoshi(socket);
    const bool open = isOpen(piece, socket);
    // Sockets beyond what the item can have are hidden; one that it has but that is not open stays
    // visible, with the closed label and no reaction to taps.
    button->setVisible(socket < piece.getDaoju()->getBaoshiKong());
    button->setEnabled(open);
    button->loadTextures(socketPicture(gem), socketPicture(gem));

    auto* label = widget<Text>(button, "Text_11");
    label->setString(!open ? "未开启" : gem ? gem->getAttrDesc() : "未镶嵌");
    label->setTextColor(!open ? ClosedSocketColor : gem ? FilledSocketColor : EmptySocketColor);
}

}  // namespace

void showEquipmentDetail(Node* page, const Equip2& piece) {
    Node* panel = switchDetail(page, true);
    setText(panel, "Text_12312", piece.getName());
    setText(panel, "Text_1_1", format("%d级", piece.getPutLevel()));
    setText(panel, "Text_1_0", piece.getType());
    const Role2* wearer = piece.getPutRole();
    setText(panel, "Text_1_1_0", wearer ? format("装备于:%s", wearer->getName().c_str()) : "");

    Node* iconHolder = widget(panel, "Node_2");
    // The panel is reused, so the last piece's icon goes first.
    iconHolder->removeAllChildren();
    iconHolder->addChild(piece.getIcon2())->getGou()->setVisible(piece.getEquipData()->tickMark > 0);

    Node* stats = widget(panel, "ListView_3");
    stats->removeAllChildren();
    for (const auto& line : piece.getAttrTexts()) stats->addChild(line);

    // Goes through all the buttons, not just the piece's own, so that those left over from a piece
    // with more sockets are hidden.
    for (int socket = 0; socket < MaxSockets; ++socket) {
        showSocket(widget<Button>(panel, format("Button_6_0_%d", socket)), piece, socket);
    }
}

void hideEquipmentDetail(Node* page) {
    switchDetail(page, false);
}

void showSocketMarks(Node* row, const Equip2& piece) {
    for (int socket = 0; socket < MaxSockets; ++socket) {
        auto* mark = widget<Sprite>(row, format("baoshikongkuang_7_%d", socket));
        mark->loadTexture(socketPicture(piece.getBaoshi(socket)));
        mark->setVisible(isOpen(piece, socket));
    }
}
