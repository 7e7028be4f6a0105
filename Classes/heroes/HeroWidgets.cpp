/*
 * Fills named nodes of loaded layouts with a hero's figures and gear, and holds the logic of tabs
 * that are told apart by their captions. The free functions keep no state of their own: whatever a
 * later tap needs is captured in its listener. CaptionTabs stores only the list and the name of
 * the caption text, and looks at the buttons anew for each question.
 */
#include "heroes/HeroWidgets.h"

#include "data/Equip2.h"
#include "data/HeroCards.h"
#include "data/Role2.h"
#include "data/RoleTool.h"
#include "framework/Children.h"
#include "framework/Clicks.h"
#include "framework/Navigation.h"
#include "heroes/Outfit.h"
#include "items/CIcon.h"

void setStatTexts(Node* root, const std::string& namePrefix, const BattleData& stats, const std::string& sign) {
    for (std::size_t i = 0; i < AllStats.size(); ++i) {
        setText(root, namePrefix + std::to_string(i), sign + std::to_string(stats.*AllStats[i].value));
    }
}

NodePtr createRosterCard(const Role2& hero, const std::string& key) {
    NodePtr card = hero.getSmallCard(key);
    card->setTag(hero.getObjectID());
    nameSmallCard(*card, hero);
    return card;
}

void showHeroHeader(Node* layout, const Role2& hero, const BattleData& stats) {
    setPicture(layout, "Image_112", qualityBadge(hero.getLabel()));
    setText(layout, "Text_1n", hero.getName());
    setStatTexts(layout, "Text_2_1_", stats);
    setText(layout, "zhandouliscore", stats.getSorce());
}

void showWornPieces(Node* root, Role2& hero, const std::function<void(const std::string&)>& onSlotTap,
                    const std::function<void()>& onTakenOff) {
    for (int slot = 0; slot < EquipSlotCount; ++slot) {
        Widget* holder = onClick(root, format("Button_84_zb_%d", slot), [=] { onSlotTap(SlotTypes[slot]); });
        // Clearing comes before the null check, so that drawing again after a piece was taken off
        // leaves its slot empty.
        holder->removeAllChildren();
        Equip2* piece = hero.getEquip2(slot);
        if (!piece) continue;

        // The hero is held by reference and the piece by pointer, so both must outlive the icon.
        // onTakenOff runs last and finds the hero's score renewed.
        const std::shared_ptr<CIcon> icon = piece->getIcon2("卸下", [&hero, piece, onTakenOff] {
            takeOff(hero, *piece);
            onTakenOff();
        });
        icon->getTagText()->setVisible(false);
        // Keeps a tap on the icon from reaching the holder beneath, which would report the slot's
        // type as well.
        icon->getClickBtn()->setSwallowTouches(true);
        fillHolder(holder, icon);
    }
}

void editInPlace(Text* name, TextField* field, std::function<void(bool)> onEvent) {
    field->setEventListener([name, field, onEvent = std::move(onEvent)](engine::FieldEvent event) {
        // Without this, the copy back on the next line would blank the name, because a resting
        // field is empty.
        if (event == engine::FieldEvent::Attach) field->setString(name->getString());
        name->setString(field->getString());
        // At rest only the name shows, which the screen may change behind the field's back.
        if (event == engine::FieldEvent::Detach) field->setString("");
        // The name holds the final text by now, so a listener may store it when it hears false.
        onEvent(event != engine::FieldEvent::Detach);
    });
}

void returnToHeroList(Node& screen) {
    // The delay of 0 puts the change of scene off to a later update, so that the screen can finish
    // its init first.
    screen.scheduleOnce("returnToHeroList", 0, [] { GoToScene(scene::HeroList); });
}

CaptionTabs::CaptionTabs(Node* list, std::string captionName, const std::function<void(const std::string&)>& onTap)
    : list_(list), captionName_(std::move(captionName)) {
    for (Widget* tab : childrenOf<Widget>(list_)) onClick(tab, [onTap, caption = captionOf(tab)] { onTap(caption); });
}

std::string CaptionTabs::orFirst(const std::string& caption) const {
    // If the list has no buttons, an empty caption comes back as it is, since front() needs a
    // child.
    return caption.empty() && list_->getChildrenCount() > 0 ? captionOf(list_->getChildren().front()) : caption;
}

void CaptionTabs::mark(const std::string& caption) const {
    // The chosen look is the disabled state. A caption that no button bears leaves them all
    // enabled.
    for (Widget* tab : childrenOf<Widget>(list_)) tab->setEnabled(captionOf(tab) != caption);
}

std::string CaptionTabs::captionOf(SearchRoot tab) const {
    return widget<Text>(tab, captionName_)->getString();
}
