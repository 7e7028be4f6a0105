/*
 * Builds the pictures of a hero from layouts: the animated body, the icon, the big and the small
 * card, and the popup that presents a new hero. They share the star row and the pictures chosen by
 * quality, and the body is made from the catalogue item alone, so it can be shown without an owned
 * hero. Holding a small card opens a panel beside it. nameSmallCard is a separate step on a
 * finished small card and looks at the figure already placed there.
 */
#include "data/HeroCards.h"

#include <algorithm>
#include <utility>

#include "data/Role2.h"
#include "data/RoleTool.h"
#include "engine/anim/Armature.h"
#include "framework/Clicks.h"
#include "framework/Popup.h"
#include "items/CIcon.h"
#include "items/Daoju_Role.h"

namespace {

constexpr char StarPicture[] = "RoleInfo/xing.png";
constexpr float HoldSeconds = 0.2F;

/// Closes the click guard as it leaves with a held panel, so that lifting the finger does not count as a tap as well.
class ClickDropper : public Node {
    // The node is added to the panel as a child, so it leaves the scene together with it, and that
    // brings this call.
    void onExit() override { setClickNum(0); }
};

/// The hero's stars, in compact form when there are more than fit.
NodePtr starsOf(const Role2& hero, int mostInARow) {
    // The limit itself still fits: with room for 5, five stars form a row and six become one star
    // with "x6".
    return getHeloLevelSatrString(hero.getStar(), hero.getStar() > mostInARow);
}

/// What a small card shows on its strip; null for nothing.
NodePtr figureOf(const Role2& hero, std::string_view figure) {
    if (figure == herofilter::Power) {
        auto digits = create<TextAtlas>(std::to_string(hero.getScore()), "Vip/shuzi.png", Size{17, 25}, '.');
        constexpr float StripWidth = 80;
        // Wide numbers shrink and narrow ones keep their size: digits 100 wide are scaled by 0.8,
        // digits 60 wide by 1.
        digits->setScale(std::min(1.F, StripWidth / digits->getContentSize().width));
        return digits;
    }
    if (figure == herofilter::Quality) return create<Sprite>(qualityBadge(hero.getLabel()));
    if (figure != herofilter::Stars) return nullptr;
    NodePtr stars = starsOf(hero, 5);
    // Squeezes four or five stars into the room of 3.4: the scale is 0.85 for four and 0.68 for
    // five, about 78 wide either way at a pitch of 23. Up to three fit unscaled, and above five
    // the row is already compact.
    if (hero.getStar() == 4 || hero.getStar() == 5) stars->setScale(3.4F / static_cast<float>(hero.getStar()));
    return stars;
}

/// To the left of the card where there is room, else to its right.
Vec2 panelPlaceBeside(const Node& card) {
    // A card at x 500 puts the panel at 300. A card at 350 would give 150, so the panel moves to
    // 550, on the other side. A card at 1100 gives 900, which is too far right and becomes 500.
    float x = card.getWorldBounds().center().x - 200;
    if (x < 200) x += 400;
    if (x > 800) x -= 400;
    return {x, 320};
}

}  // namespace

std::string qualityBadge(int label) {
    return format("RoleInfo/Info/sx%d.png", label);
}

NodePtr getHeloLevelSatrString(int stars, bool compact) {
    NodePtr row = create<Node>();
    if (!compact) {
        constexpr int Pitch = 23;
        // Centres the row on the node: three stars stand at -23, 0 and 23. The division is in
        // integers, so two stand at -11 and 12. Without stars the node stays empty, which
        // nameSmallCard recognises.
        const int firstX = Pitch * (1 - stars) / 2;
        for (int star = 0; star < stars; ++star) {
            row->addChild(create<Sprite>(StarPicture))->setPositionX(static_cast<float>(firstX + Pitch * star));
        }
        return row;
    }
    row->addChild(create<Sprite>(StarPicture))->setPositionX(-10);
    Text* count = row->addChild(create<Text>(format("x%d", stars), 25.F, font::Display));
    count->setTextColor({255, 255, 0});
    count->enableOutline({228, 148, 0}, 1);
    count->enableShadow({46, 18, 10}, {1.5F, -1.5F});
    count->setScale(0.8F, 1);
    // Anchored at its left edge, the text grows to the right, so a longer number does not run into
    // the star at -10.
    count->setAnchorPoint({0, 0.5F});
    return row;
}

NodePtr createBodyByDaoju(const Daoju* hero) {
    NodePtr root = loadLayout("Body.csb");
    // Must be set before the body is placed, since half of this width becomes the body's x.
    root->setContentSize(widget(root, "downLayer")->getContentSize());

    const int id = hero->getDaojuID();
    // The store needs the exported data before an armature can be created by name; the item with
    // id 12 loads Role/t12/t12.ExportJson and is then created as "t12".
    engine::ArmatureStore::add(format("Role/t%d/t%d.ExportJson", id, id));
    auto* body = widget(root, "bodyLayer")->addChild(create<engine::Armature>(format("t%d", id)));
    // Role2::createBody finds the armature by this name to scale it.
    body->setName("body");
    body->setPositionX(root->getContentSize().width / 2);
    body->play("standby");
    return root;
}

void presentNewHero(const Role2& hero, std::function<void()> onClose) {
    popIn(hero.getGetShow(std::move(onClose)));
}

NodePtr Role2::createBody() const {
    NodePtr root = createBodyByDaoju(item_);
    widget(root, "body")->setScale(item_->getBodyScale());
    return root;
}

std::shared_ptr<CIcon> Role2::getIcon2(std::string_view figure) const {
    std::shared_ptr<CIcon> icon = item_->getIcon2();
    icon->setFrame(getLabel());
    // Of the figures, only the stars are drawn on an icon; more than three turn compact.
    if (figure == herofilter::Stars) icon->addChild(starsOf(*this, 3))->setPosition({0, -25});
    return icon;
}

NodePtr Role2::getBigCard(std::function<void()> onTap) const {
    NodePtr card = loadLayout("RoleInfo/Choose/Node.csb");
    setText(card, "Text_1_0", getName());
    setPicture(card, "Image_1", format("jiuguan/ka%d.png", getLabel()));
    setPicture(card, "Image_2009", qualityBadge(getLabel()));
    widget(card, "AtlasLabel_1_0")->addChild(starsOf(*this, 5));
    widget(card, "Node_1")->addChild(createBody());
    // Calling an empty std::function throws, so the button gets a handler only when there is one
    // to run.
    if (onTap) onClick(card, "Button_108", std::move(onTap));
    return card;
}

NodePtr Role2::getSmallCard(std::string_view figure) const {
    NodePtr card = loadLayout("RoleInfo/Card_1.csb");
    setPicture(card, "Image_1", format("Role/body/%d.png", item_->getDaojuID()));
    widget(card, "Node_1")->addChild(figureOf(*this, figure));

    auto* strip = widget<ImageView>(card, "Image_3");
    strip->loadTexture(format("RoleInfo/Choose/ska%d.png", getLabel()));
    // With no stars there is nothing to show on the strip, so it is hidden. nameSmallCard turns it
    // on again for the name and therefore has to run after this.
    strip->setVisible(figure != herofilter::Stars || getStar() > 0);

    auto* button = widget<Button>(card, "Button_1");
    button->loadTexture(format("RoleInfo/Choose/dika%d.png", getLabel()));
    // The card shares the hero, which may be one that only a screen has made.
    const auto showPanel = [button, hero = shared_from_this()] {
        // Built anew for each hold, so the panel shows the hero as he is then and is placed by
        // where the card stands at that moment.
        Node* panel = popIn(hero->getRoleBattleNode());
        panel->setPosition(panelPlaceBeside(*button));
        panel->addChild(create<ClickDropper>());
        return panel;
    };
    showWhileHeld(button, showPanel, HoldSeconds);
    return card;
}

void nameSmallCard(Node& card, const Role2& hero) {
    setShown(&card, "Image_3", true);
    setText(&card, "Text_name", hero.getName());
    // The figure stands on the portrait, and needs a ground to be read there; a row of no stars needs none.
    const Node* figure = widget(&card, "Node_1");
    // Recognises the figure without knowing its kind: a star row counts by its own children, the
    // digits and the badge by their width. A row of no stars has neither, so the ground stays
    // hidden.
    const bool showsAFigure = std::ranges::any_of(figure->getChildren(), [](const NodePtr& child) {
        return child->getChildrenCount() > 0 || child->getContentSize().width > 0;
    });
    setShown(&card, "FigureGround", showsAFigure);
}

NodePtr Role2::getGetShow(std::function<void()> onClose) const {
    NodePtr popup = loadLayout("RoleInfo/Info/Show.csb");
    const BattleData growth = getGrowData();
    // The numbering of the layout's rows does not follow the stats, so this table ties each row to
    // its value.
    const std::pair<const char*, int> aptitudes[] = {
        {"Image_3_1", growth.hp}, {"Image_3", growth.ad}, {"Image_3_0", growth.dp}, {"Image_3_2", growth.sd}};
    for (const auto& [row, value] : aptitudes) {
        // The text is looked up inside its row, because each of the four rows has a text of that
        // same name.
        widget<Text>(widget(popup, row), "Text_1")->setString(std::to_string(value));
    }
    setText(popup, "Text_17_0", getName());
    setPicture(popup, "Image_4322", format("RoleInfo/Info/pj%d.png", getLabel()));
    // The popup has room for a longer row: 15 stars span 14 * 23 = 322 between the first and the
    // last centre, and a sixteenth turns it compact.
    widget(popup, "AtlasLabel_1_0")->addChild(starsOf(*this, 15));
    widget(popup, "Node_2")->addChild(createBody());

    onClick(popup, "Button_1", [self = popup.get(), onClose = std::move(onClose)] {
        // Called before the removal, which may destroy the popup and with it this handler and the
        // onClose it holds.
        if (onClose) onClose();
        self->removeFromParent();
    });
    playClip(*popup, "animation0");
    return popup;
}
