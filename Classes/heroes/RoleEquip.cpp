/*
 * Joins a list of heads, a hero's card and a tabbed grid of pieces. initRole sets showRole_ and
 * draws the card; initType fills candidates_ and grid_ in the same order, so that one index serves
 * both. chooseWuPinIndex opens a piece's panel, and useChoose puts that piece on the hero shown.
 * After a change of outfit reshAfterChange draws both halves again. init must find the nodes and
 * build the tabs and the grid before either half is drawn.
 */
#include "heroes/RoleEquip.h"

#include "data/Equip2Tool.h"
#include "data/HeloSkill.h"
#include "data/HeroCards.h"
#include "data/RoleList.h"
#include "data/RoleTool.h"
#include "data/UserData.h"
#include "framework/Children.h"
#include "framework/Sound.h"
#include "heroes/ChosenHero.h"
#include "heroes/Outfit.h"
#include "items/CIcon.h"

namespace {

constexpr char AttributesTab[] = "养成";
constexpr GridShape PieceGrid{.columns = 4, .pitch = {85, 85}, .first = {45, 40}, .minRows = 5};

/// The tag and z-order of a piece's panel, and where it stands: beside what was tapped.
constexpr int PanelLayer = 99;
constexpr Vec2 CandidatePanelPlace{420, 320};
constexpr Vec2 WornPanelPlace{700, 320};

Color nameColorOf(int label) {
    constexpr std::array<Color, 3> FromBToS{{{80, 200, 70}, {90, 150, 220}, {230, 70, 230}}};
    // Label 1 takes the first colour and 3 the last; a label outside that range, such as 0 or 4,
    // gets the cream of the theme.
    return label >= 1 && label <= std::ssize(FromBToS) ? FromBToS[label - 1] : themeColor("cream");
}

/// How well a piece came out of the forge, 1 to 3.
int frameGradeOf(const Equip2& piece) {
    const float multiplier = piece.getEquipData()->multiplier;
    // Exactly 0.75 is grade 2. The second comparison is made in double on purpose of the boundary:
    // 0.9 held as a float is about 0.89999998, which is less than 0.9, so it counts as grade 2.
    // Compared with 0.9F it would become 3.
    return multiplier < 0.75F ? 1 : static_cast<double>(multiplier) < 0.9 ? 2 : 3;
}

}  // namespace

bool RoleEquip::init() {
    CScene::init();
    rootNode_ = addChild(loadLayout("RoleInfo/RoleInfoRight_0.csb"));
    infoNode_ = widget(rootNode_, "FileNode_1");
    // A tab's caption is itself the type that initType receives, so the texts in the layout must
    // match the item types and AttributesTab.
    tabs_ = {widget(rootNode_, "ListView_1"), "Text_18", [this](const std::string& type) { initType(type); }};
    auto* view = widget<ScrollView>(rootNode_, "ScrollView_1");
    grid_ = ItemGrid(*view, PieceGrid);
    taps_ = TapFilter(view);
    wireButtons();
    wirePreviewButtons();
    // Can run before a hero is shown, since initType does not touch showRole_.
    initType(ChooseEquipType.get());

    Role2* first = chosenHero();
    first ? addHeadList(first) : returnToHeroList(*this);
    return true;
}

void RoleEquip::wireButtons() {
    for (const char* back : {"Button_240", "Button_3_0_82"}) {
        onClick(rootNode_, back, [] { GoToScene(scene::HeroList); });
    }
    onClick(rootNode_, "Button_3_0_0_0", [this] { gotoYangcheng(); });
    widget<Widget>(rootNode_, "Button_2022")->setClickListener([this] {
        playSound("sound/click.mp3");
        removeChildByTag(PanelLayer);
    });
}

void RoleEquip::addHeadList(Role2* first) {
    RoleList* heads = addChild(create<RoleList>());
    heads->setPosition({55, 86});
    heads->createHeadList(RoleTool::getInstance()->getHeloByType(herofilter::All));
    heads->setClickNodeCallBack([this](Role2* hero, Node*) { initRole(hero); });

    // The backpack asks for no head to be marked. Any mark belongs on the hero who is shown.
    const bool marksAHead = RoleTool::getInstance()->getRoleByID(ChosenHeadId.get()) != nullptr;
    // When a head is marked, showing the hero is left to the callback, which therefore must be set
    // before this.
    marksAHead ? heads->chooseRoleID(first->getObjectID()) : initRole(first);
}

void RoleEquip::initRole(Role2* hero) {
    if (!hero) return;
    // Set before the rest, because showSlot and reshAttr draw whatever hero showRole_ points to.
    showRole_ = hero;
    ChosenHeadId.set(hero->getObjectID());

    fillHolder(widget(infoNode_, "Node_1"), hero->createBody());
    auto* name = widget<Text>(infoNode_, "Text_1");
    name->setString(hero->getName());
    name->setTextColor(nameColorOf(hero->getLabel()));
    setShown(infoNode_, "suokai_1", hero->getIsLock());
    setPicture(infoNode_, "Image_1", qualityBadge(hero->getLabel()));
    const HeloSkill* skill = hero->getSkill();
    fillHolder(widget(infoNode_, "Node_231"), skill ? skill->getHeloSkillIcon() : nullptr);

    for (int slot = 0; slot < EquipSlotCount; ++slot) showSlot(slot);
    reshAttr();
}

void RoleEquip::showSlot(int slot) {
    Equip2* piece = showRole_->getEquip2(slot);
    auto* holder = widget<ImageView>(infoNode_, format("Image_1_%d", slot));
    // Only the old icon goes. The holder also contains Button_1 and Button_7, which are still
    // needed.
    holder->removeChildByName("icon");
    holder->loadTexture(piece ? format("RoleInfo/wupin%d.png", frameGradeOf(*piece)) : "RoleInfo/wupindis.png");
    setShown(holder, "Button_1", !piece);
    // An empty slot offers this button, which opens the tab with the pieces that fit. On a filled
    // slot it is hidden.
    onClick(holder, "Button_7", [this, slot] { initType(SlotTypes[slot]); })->setVisible(!piece);
    if (!piece) return;

    CIcon* icon = holder->addChild(piece->getIcon2());
    icon->setName("icon");
    icon->setPosition(holder->getContentSize().center());
    const auto takePieceOff = [this, piece] {
        takeOff(*showRole_, *piece);
        reshAfterChange();
    };
    // The panel is built at the tap, so drawing the slots costs no panels.
    onClick(icon->getClickBtn(), [=, this] { showPanel(piece->getDescPan("卸下", takePieceOff), WornPanelPlace); });
}

void RoleEquip::initType(const std::string& type) {
    nowType_ = type;
    tabs_.mark(nowType_);
    // An open panel may show a piece of the list that is about to be replaced.
    removeChildByTag(PanelLayer);
    const bool listsPieces = nowType_ != AttributesTab;
    setShown(rootNode_, "Panel_6", listsPieces);
    setShown(rootNode_, "Attributes", !listsPieces);
    if (!listsPieces) return;

    // Fetched anew at each call, so the list and the marks below follow every change of outfit.
    candidates_ = Equip2Tool::getInstance()->getEquipByType(nowType_);
    std::vector<NodePtr> icons;
    for (int index = 0; index < std::ssize(candidates_); ++index) {
        const std::shared_ptr<CIcon> icon = candidates_[index]->getIcon2();
        // Marks a piece that any hero wears, not just the one on the card.
        icon->getGou()->setVisible(candidates_[index]->getPutRole() != nullptr);
        taps_.onClick(icon->getClickBtn(), [this, index] { chooseWuPinIndex(index); });
        icons.push_back(icon);
    }
    grid_.fill(icons);
}

void RoleEquip::chooseWuPinIndex(int index) {
    // Guards the access to candidates_ below, since this method is public and may be given an
    // index that has no piece.
    if (!grid_.entry(index)) return;
    grid_.select(index);
    chooseEquip_ = candidates_[index];
    showPanel(chooseEquip_->getDescPan("穿戴", [this] { useChoose(); }), CandidatePanelPlace);
}

void RoleEquip::showPanel(const NodePtr& panel, Vec2 place) {
    // Keeps at most one panel open, so the tag stays unique and the close button finds the right
    // one.
    removeChildByTag(PanelLayer);
    widget(panel, "Image_1")->setPosition(place);
    addChild(panel, PanelLayer)->setTag(PanelLayer);
}

void RoleEquip::useChoose() {
    if (!showRole_ || !chooseEquip_) return;
    // Checked here because putOn does not look at the level. A player of level 10 may wear a piece
    // for level 10, but not one for 11.
    if (getUserLevel() < chooseEquip_->getPutLevel()) {
        showMessage(format("人物等级不足，请提升人物等级,当前等级:%d", getUserLevel()), 1);
        return;
    }
    putOn(*showRole_, *chooseEquip_);
    reshAfterChange();
}

void RoleEquip::reshAfterChange() {
    // Renews the slots and figures of the card. The call after it renews the marks in the list and
    // closes the panel, whose button no longer fits.
    initRole(showRole_);
    initType(nowType_);
}

void RoleEquip::gotoYangcheng() {
    if (showRole_) ChooseRoleId.set(showRole_->getObjectID());
    GoToScene(scene::HeroDevelopment);
}
