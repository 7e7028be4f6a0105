// Chooses, from the stored flags, what the tutorial shows on a screen that has just opened.
#include "battle/BaseZDScene.h"
#include "data/Account.h"
#include "data/Stage.h"
#include "heroes/HeloYangCheng.h"
#include "online/CreateUserInfo.h"
#include "tutorial/GuideFlags.h"
#include "tutorial/SceneDengChang.h"
#include "tutorial/XSYD.h"

namespace {

constexpr char Consolation[] =
    "别灰心,胜败乃兵家常事。我们可以去【探索】升级,去【武将界面】进行培养武将,可以去【商店】购买道具,"
    "去【铁匠铺】提升装备,可以去【酒馆】召集强大的队友。提升实力,再来战斗。";

Action pulsing() {
    return act::forever(act::sequence({
        act::together({act::scaleTo(0, 0.1f), act::fadeIn(0.1f)}),
        act::together({act::scaleTo(1, 1.5f), act::fadeOut(1.5f)}),
    }));
}

/// Opens the profile's rename page, with no way out until a name has been sent.
void demandName(Node& screen) {
    auto* profile = dynamic_cast<CreateUserInfo*>(&screen);
    if (!profile) return;
    const auto leave = [] {
        tutorial::NamingDue.set(false);
        GoToScene(scene::MainCity);
    };
    profile->showXiuGai();
    setShown(profile, "Button_2_0_0", false);
    onClick(profile, "Button_1", leave);
    Widget* back = onClick(profile, "Button_112", leave);
    back->setVisible(false);
    // Otherwise a server that is down would keep the player here, and so would coming back without a rename card.
    profile->onRenameEnded = [back] { back->setVisible(true); };
}

}  // namespace

std::shared_ptr<XSYD> XSYD::createXSYD(const std::string& sceneName, Node& screen) {
    std::shared_ptr<XSYD> overlay = create<XSYD>();
    overlay->initScene(sceneName, screen);
    overlay->doNext();
    return overlay;
}

void XSYD::initScene(const std::string& sceneName, Node& screen) {
    hideStep();
    skipButton_->setVisible(false);
    circle_->stopAllActions();
    circle_->runAction(pulsing());
    itemList_.clear();
    baseID_ = 0;
    skipKey_ = "TEST";

    const bool inTheCity = sceneName == scene::MainCity;
    if ((inTheCity || sceneName == scene::StageDetail) && ShowFightAdvice.get()) {
        ShowFightAdvice.set(false);
        addItem(step::right(cast::DiaoChan, Consolation));
    }

    if (!tutorial::HasFirstHero.get()) return SceneDengChang::open(&SceneDengChang::part2);
    if (tutorial::RecruitGuideDue.get()) return Part_ZHWJ(sceneName, screen);
    if (tutorial::EquipmentGuideDue.get()) return Part_SYZB(sceneName, screen);
    if (tutorial::BlacksmithGuideDue.get()) return Part_TJPYD(sceneName, screen);
    if (DevelopmentGuidePending.get()) return Part_WJJJ(sceneName, screen);
    if (inTheCity && tutorial::NamingDue.getOr(EditNameCount.get() == 0)) return askForName();
    if (inTheCity && tutorial::CompletionGiftDue.get()) return celebrateCompletion();
    if (stage::clearedKey(0).get() < tutorial::GuidedStages) Part_FBMX(sceneName, screen);
}

void XSYD::askForName() {
    baseID_ = 1211111;
    const auto openProfile = [] { GoToScene(scene::Profile, demandName); };
    addItem(step::narrate("现在我们为自己闯荡江湖取个名号吧").numbered(1).then(openProfile));
}

void XSYD::celebrateCompletion() {
    baseID_ = 1111111;
    const auto announce = [] {
        // The gift follows in the same write, so no restart can repeat it.
        tutorial::CompletionGiftDue.set(false);
        showMessage("完成新手引导，获得奖励", 3);
    };
    addItems({
        step::narrate("完成【新手引导】").numbered(1).then(announce),
        step::gift("银币*20000,元宝*200,经验*800").numbered(3).thenOpen(scene::Tasks),
    });
}
