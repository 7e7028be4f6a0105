#include "battle/RC_YQS.h"

#include <algorithm>

#include "battle/BattleExtLayer.h"
#include "battle/RoleMoveHead.h"
#include "framework/SaveBatch.h"
#include "items/GiveTool.h"

namespace {

/// The counter starts at -1, so this is the eleventh turn.
constexpr int LastTurn = 10;
constexpr FormationSlot TreeSlot{{{770, 220}, 0.44f, 2}, 0};
/// Cancels the speed that every unit has on top of its own, so that the tree's turn never comes.
constexpr int TreeSpeed = -150;

/// The tree has no detail panel.
class YQS : public BBRole {
public:
    using BBRole::BBRole;
    NodePtr getRoleBattleNode() const override { return engine::create<Node>(); }
};

}  // namespace

bool RC_YQS::init() {
    const int chosen = moneytree::ChosenLevel.get();
    if (chosen >= 0 && chosen < std::ssize(moneytree::levels())) level_ = &moneytree::levels()[chosen];
    if (!FBBattleScene::init()) return false;

    extLayer_->setVisible(false);
    if (level_) setBackground(level_->background);
    my_.souls.hunProgress = 0;
    setMyHunCount(Souls::Most);
    return true;
}

void RC_YQS::initEnemy() {
    clearSide(Side::Enemy);
    if (!level_) return;
    ey_.formation[0] = TreeSlot;
    const auto tree = create<YQS>(level_->unit);
    placeUnit(tree, Side::Enemy, 0);
    tree_ = tree.get();
    widget(tree_->getBody(), "Panel_Body")->setScale(2);
    tree_->setSD(TreeSpeed);
    tree_->getMoveHead()->setVisible(false);
}

void RC_YQS::turnAdd() {
    FBBattleScene::turnAdd();
    // A fight that is decided already is paid when the base calls for it.
    if (getTurnCount() < LastTurn || getIsOver()) return;
    setIsOver(true);
    gameWin(true);
}

Node* RC_YQS::gameWin(bool /*win*/) {
    const SaveBatch together;
    std::vector<GiveInfo> rewards;
    if (tree_) {
        const int damage = saturatingSubtract(0, tree_->getAddHP());
        rewards = moneytree::payout(GiveTool::getGivesByStrAndCount(level_->rewards), damage, tree_->getHP());
        if (damage >= tree_->getHP()) {
            moneytree::LevelsBeaten.set(std::max(moneytree::LevelsBeaten.get(), moneytree::ChosenLevel.get() + 1));
        }
    }
    GiveTool::showGive(rewards, [onReturn = onReturn_] { GoToScene(scene::Chapters, onReturn); });
    return nullptr;
}
