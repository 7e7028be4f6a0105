// The right side of the hero list: the chosen hero's figures and equipment, and on a second page its skill.

#include "data/HeloSkill.h"
#include "data/HeroCards.h"
#include "data/Role2.h"
#include "framework/Children.h"
#include "heroes/ChosenHero.h"
#include "heroes/HeloPan.h"
#include "items/Daoju_Role.h"

namespace {

constexpr int FiguresPage = 0;
constexpr int SkillPage = 1;

void goToEquipment(const std::string& type) {
    // The equipment screen reads this key while it initialises, so it is set before the scene
    // changes.
    ChooseEquipType.set(type);
    GoToScene(scene::HeroEquipment);
}

void showSkillPage(Node* pages, const Role2& hero) {
    setPicture(pages, "Portrait", format("Role/body/%d.png", hero.getDaoju()->getDaojuID()));
    setText(pages, "StoryTitle", format("%s · %s", hero.getGuo().c_str(), hero.getName().c_str()));
    setText(pages, "Story", hero.getDaoju()->getDesc());

    const HeloSkill* skill = hero.getSkill();
    setShown(pages, "Image_skill_23", skill != nullptr);
    setShown(pages, "NoSkill", skill == nullptr);
    // Both the skill picture and its substitute are switched before this return, so a hero without
    // a skill does not keep showing the previous one's.
    if (!skill) return;
    fillHolder(widget(pages, "SkillIcon"), skill->getHeloSkillIcon());
    setText(pages, "Text_4", skill->getSkillName());
    setText(pages, "Text_4_0", skill->getDesc());
}

}  // namespace

void HeloPan::wireDetail() {
    pages_ = widget<PageView>(layout_, "PageView_1");
    onClick(pages_, "Button_81", [] { goToEquipment(itemtype::Weapon); });
    onClick(pages_, "Button_303", [] { GoToScene(scene::HeroDevelopment); });
    onClick(pages_, "Button_2_1_4", [this] { showEquipmentTab(false); });
    onClick(pages_, "Button_2_1_4_1_0", [this] { showEquipmentTab(true); });

    const auto turnTo = [this](int page) {
        pages_->scrollToPage(page);
        // The buttons are chosen from the current page index, so they are refreshed after the
        // turn.
        showButtonsOfPage();
    };
    onClick(pages_, "Button_73", [turnTo] { turnTo(SkillPage); });
    onClick(pages_, "Button_73_0", [turnTo] { turnTo(FiguresPage); });
}

// Null shows the empty state and leaves the remembered name and id as they were. Any other hero
// becomes the remembered one and opens on the figures page with the equipment tab closed.
void HeloPan::showRole(Role2* hero) {
    pages_->setVisible(hero != nullptr);
    setShown(layout_, "NoHero", hero == nullptr);
    pages_->setCurrentPageIndex(FiguresPage);
    showButtonsOfPage();
    if (!hero) return;

    nowRoleName_ = hero->getName();
    // A hero of the atlas is not stored as the chosen one, so the equipment and development
    // screens keep to the last hero the player owns.
    if (!isAtlas()) ChooseRoleId.set(hero->getObjectID());
    showEquipmentTab(false);
    reshRoleData(hero);
}

// The button of the open tab is disabled and the other enabled. With shown true, Button_2_1_4_1_0
// is off and Button_2_1_4 leads back.
void HeloPan::showEquipmentTab(bool shown) {
    widget<Widget>(pages_, "Button_2_1_4")->setEnabled(shown);
    widget<Widget>(pages_, "Button_2_1_4_1_0")->setEnabled(!shown);
    setShown(pages_, "Image_14_0", !shown);
    setShown(pages_, "Image_50", shown);
}

void HeloPan::showButtonsOfPage() {
    const bool onFigures = pages_->getCurrentPageIndex() == FiguresPage;
    // On the skill page these give way to Button_73_0, which turns back to the figures.
    for (const char* name : {"Button_100", "Button_212", "Button_73"}) setShown(layout_, name, onFigures);
    setShown(pages_, "Button_73_0", !onFigures);

    // A hero of the atlas is nobody's, so there is nothing to do with it.
    for (const char* name : {"Button_81", "Button_2412d", "Image_49"}) setShown(pages_, name, !isAtlas());
    // This button depends on both the page and the atlas, so it belongs to neither group above.
    setShown(pages_, "Button_303", onFigures && !isAtlas());
}

// Redraws the panel without changing the choice, the page or the open tab, which lets the callback
// below use it after a change of equipment.
void HeloPan::reshRoleData(Role2* hero) {
    if (!hero) return;
    fillHolder(widget(pages_, "Node_7"), hero->createBody());
    fillHolder(widget(pages_, "Node_8"), getHeloLevelSatrString(hero->getStar(), false));
    setText(pages_, "Text_73", hero->getName());
    setText(pages_, "zhandouliscore", hero->getDataWithEquip().getSorce());
    setPicture(pages_, "Image_93", format("RoleInfo/Info/pj%d.png", hero->getLabel()));

    setStatTexts(pages_, "Text_80_zz_", hero->getGrowData());
    setStatTexts(pages_, "Text_80_sx_rl_", hero->getDataWithRole());
    // This row and the next show the same figures, those of the equipment alone; only this one
    // passes a plus sign.
    setStatTexts(pages_, "Text_80_sx_eq_", hero->getDataOnlyEquip(), "+");
    setStatTexts(pages_, "Text_1_eq_", hero->getDataOnlyEquip());

    const auto onSlotTap = [this](const std::string& type) {
        // In the atlas a tapped slot does nothing, since its hero cannot be equipped.
        if (!isAtlas()) goToEquipment(type);
    };
    showWornPieces(pages_, *hero, onSlotTap, [this, hero] { reshRoleData(hero); });
    showSkillPage(pages_, *hero);
}
