/*
 * Runs the equipment screen around two pieces of state, the chosen hero and the listed type.
 * Tapping a tab or a worn slot relists the grid, and tapping a piece opens its panel, whose button
 * changes what the hero wears. Such a change ends in a redraw of both sides. Without a hero the
 * drawing methods return at once, so there is no piece to tap.
 */
#include "heroes/HeloEquip.h"

#include "data/Equip2Tool.h"
#include "data/EquipmentPanel.h"
#include "data/Role2.h"
#include "framework/Children.h"
#include "heroes/ChosenHero.h"
#include "heroes/Outfit.h"
#include "items/CIcon.h"

namespace {

constexpr GridShape PieceGrid{.columns = 5, .pitch = {82, 82}, .first = {53, 44}, .minRows = 7, .bottomMargin = 10};
constexpr Vec2 WornPanelPlace{230, 320};
constexpr Vec2 ChosenPanelPlace{520, 320};

}  // namespace

bool HeloEquip::init() {
    CScene::init();
    layout_ = addChild(loadLayout("RoleInfo/HeloEquip.csb"));
    onClick(layout_, "Button_100", [] { GoToScene(scene::HeroList); });
    onClick(layout_, "Button_390", [this] { doAutoEquip(); });
    tabs_ = {widget(layout_, "ListView_1123"), "Text_18", [this](const std::string& type) { reshBySort(type); }};
    auto* view = widget<ScrollView>(layout_, "ScrollView_1");
    grid_ = ItemGrid(*view, PieceGrid);
    taps_ = TapFilter(view);

    // The hero list stores the type of the tapped slot in this key before it switches scenes.
    type_ = ChooseEquipType.get();
    hero_ = chosenHero();
    hero_ ? fillHolder(widget(layout_, "Node_1"), hero_->createBody()) : returnToHeroList(*this);
    reshAll();
    return true;
}

void HeloEquip::reshAll() {
    reshBySort(type_);
    reshData();
}

void HeloEquip::reshData() {
    if (!hero_) return;
    const auto listType = [this](const std::string& type) { reshBySort(type); };
    showWornPieces(layout_, *hero_, listType, [this] { reshAll(); });
    showHeroHeader(layout_, *hero_, hero_->getDataWithEquip());
}

void HeloEquip::reshBySort(const std::string& type) {
    if (!hero_) return;
    // The resolved type is kept, so that reshAll can list the same tab again after a change.
    type_ = tabs_.orFirst(type);
    tabs_.mark(type_);

    std::vector<NodePtr> icons;
    for (Equip2* piece : Equip2Tool::getInstance()->getEquipByType(type_)) {
        const std::shared_ptr<CIcon> icon = piece->getIcon2();
        // The index is taken before the icon is added, so the first piece gets 0 and each index
        // matches its cell in the grid.
        taps_.onClick(icon->getClickBtn(), [this, piece, index = static_cast<int>(icons.size())] {
            grid_.select(index);
            showPanelsFor(*piece);
        });
        icons.push_back(icon);
    }
    grid_.fill(icons);
}

void HeloEquip::showPanelsFor(Equip2& piece) {
    const Equip2* worn = hero_->getEquip2(piece.getEquip2TypeIndex());
    // Pieces are compared by address, so another piece with equal figures does not count as the
    // worn one.
    const bool isWorn = worn == &piece;

    // There is nothing to compare when the slot is empty or the tapped piece is itself the worn
    // one.
    const NodePtr comparison = worn && !isWorn ? worn->getDescPan() : nullptr;
    if (comparison) showEquipmentPanel(comparison, WornPanelPlace);

    const auto change = [this, &piece, isWorn, comparison = NodeRef<>(comparison.get())] {
        isWorn ? takeOff(*hero_, piece) : putOn(*hero_, piece);
        reshAll();
        if (comparison) comparison->removeFromParent();
    };
    showEquipmentPanel(piece.getDescPan(isWorn ? "卸下" : "装备", change), ChosenPanelPlace);
}

void HeloEquip::doAutoEquip() {
    if (!hero_) return;
    putOnBestPieces(*hero_);
    reshAll();
    showMessage("成功自动换装", 1);
}
