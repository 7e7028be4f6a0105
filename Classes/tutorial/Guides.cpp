// The five guides of a new player's first half hour.
#include <array>

#include "data/DevelopmentTable.h"
#include "data/RoleTool.h"
#include "data/Stage.h"
#include "forge/TieJiangPuScene.h"
#include "framework/Clicks.h"
#include "framework/Counters.h"
#include "heroes/ChosenHero.h"
#include "heroes/HeloEquip.h"
#include "heroes/HeloYangCheng.h"
#include "heroes/JiuGuanScene.h"
#include "heroes/Summon.h"
#include "items/Inventory.h"
#include "modes/FBChoose.h"
#include "modes/GQDesc.h"
#include "tutorial/CityPoints.h"
#include "tutorial/FB_XSYD.h"
#include "tutorial/GuideFlags.h"
#include "tutorial/XSYD.h"

using cast::DiaoChan;
using step::click, step::left, step::look, step::right, step::tryOut;

namespace {

/// What sends the player off to a stage names what the guide before it has brought.
const char* encouragementFor(int stageIndex) {
    // The index is the number of first-chapter stages already cleared, so the line fits the guide
    // that ran just before. The array's size is tied to GuidedStages: raising that constant
    // without adding a line here leaves a null pointer in the last place.
    constexpr std::array<const char*, tutorial::GuidedStages> Lines{
        "带上小伙伴一起去打怪升级掉宝吧",
        "戴上装备了去更加爽快的打怪升级掉宝吧",
        "戴上镶嵌了璀璨宝石的装备继续去打怪升级掉宝吧",
        "带上实力变强的武将去打怪升级掉宝吧",
    };
    // Counts 0 to 3 pick a line; -1 or 4 gives an empty one instead of a read outside the array.
    // std::ssize is signed, so a negative index is compared as it is and not turned into a huge
    // unsigned number.
    return stageIndex >= 0 && stageIndex < std::ssize(Lines) ? Lines[stageIndex] : "";
}

// The hero's object ID is stored before the scene changes, so that the choice is in place when the
// list opens. With several of this type the first is taken; with none the earlier choice stays and
// the list opens all the same.
void openHeroListOnHuangGai() {
    const std::vector<Role2*> heroes = RoleTool::getInstance()->getHeloByType(cast::HuangGai);
    if (!heroes.empty()) ChooseRoleId.set(heroes.front()->getObjectID());
    GoToScene(scene::HeroList);
}

}  // namespace

void XSYD::Part_ZHWJ(const std::string& sceneName, Node& screen) {
    // isOver adds this base to a step's own number to form the stored key: step 3 here is looked
    // up as XSYD_2003. Each guide needs a base of its own, or its numbered steps would share keys
    // with another guide's.
    baseID_ = 2000;
    if (sceneName == scene::MainCity) {
        addItems({
            right(DiaoChan, "那么我们先去【酒馆】寻找伙伴吧。"),
            click(city::Tavern, "进入酒馆").thenOpen(scene::Tavern),
        });
    } else if (sceneName == scene::Tavern) {
        // The cast to a reference throws if the screen is of another class, and does so while the
        // steps are being queued, not at the tap. The step keeps the reference, so it must not run
        // once the screen is gone.
        const auto summon = [this, &tavern = dynamic_cast<JiuGuanScene&>(screen)] {
            // doNext shows the overlay, runs this callback and then sets up the next line at once.
            // Hiding the overlay here keeps the congratulation out of sight until the callback
            // given to addCard shows it again.
            setVisible(false);
            deleteDaojuByName(item::MiddleSummonToken, 1);
            // A summon in the tavern, as the day's task counts them.
            addCountByKey(SummonsMade, 1);
            tavern.addCard("蔡文姬", tutorial::GivenHeroLabel, [this] { setVisible(true); });
            tutorial::RecruitGuideDue.set(false);
        };
        addItems({
            left(DiaoChan, "这里就是【酒馆】,当拥有召唤令的时候可以在这里召集伙伴"),
            click({410, 74}).numbered(3).then(summon),
            right(DiaoChan, "恭喜你，召唤了一位美女哦。"),
            right(DiaoChan, "好啦好啦,以后再慢慢培养感情吧，现在我们先回城里吧。").numbered(6),
            click({1020, 570}, "离开").thenOpen(scene::MainCity),
        });
    }
}

void XSYD::Part_FBMX(const std::string& sceneName, Node& screen) {
    baseID_ = 4000;
    constexpr Size WideButton{110, 35};
    // The count of cleared stages is also the index of the next one to play. It selects the
    // encouragement in the city and the button on the stage map, so the two agree.
    const int nextStage = stage::clearedKey(0).get();
    if (sceneName == scene::MainCity) {
        addItems({
            left(DiaoChan, encouragementFor(nextStage)),
            click(city::Campaign, "去冒险").thenOpen(scene::Chapters),
        });
    } else if (sceneName == scene::Chapters) {
        // The chapter is chosen before the scene changes. Index 0 is the same chapter whose
        // cleared count was read above.
        addItem(click({524, 200}, "选择副本", WideButton).then([&chapters = dynamic_cast<FBChoose&>(screen)] {
            chapters.chooseZj(0, true);
            GoToScene(scene::Stages);
        }));
    } else if (sceneName == scene::Stages) {
        // Stage buttons stand 135 apart, starting at x = 190: with two stages cleared the hand
        // points at 190 + 270 = 460.
        addItem(click({190 + 135 * nextStage, 260}, "选择关卡").thenOpen(scene::StageDetail));
        // A star chest leads nowhere, so the guide leaves the player free to open one that glows.
        for (const NodePtr& chest : widget(&screen, "LoadingBar_3")->getChildren()) {
            // The bounds are taken once, in world coordinates, so the gap would not follow a chest
            // that moved later. blockAround starts from these areas at every step, which keeps the
            // chests open for as long as the overlay lasts.
            keepFree(widget(chest.get(), "Button_95")->getWorldBounds());
        }
    } else if (sceneName == scene::StageDetail) {
        // The running scene is looked up only when doStart calls back, so the battle is laid over
        // whatever scene is up at that moment. The guide's step and the screen's own button share
        // this one function.
        const auto start = [&detail = dynamic_cast<GQDesc&>(screen)] {
            detail.doStart([] { runningScene()->addChild(create<FB_XSYD>()); });
        };
        addItem(click({830, 117}, "", WideButton).then(start));
        // Short of stamina, the player starts later by the button. An ordinary battle would skip the next guide.
        onClick(&screen, "Button_20202", start);
    }
}

void XSYD::Part_SYZB(const std::string& sceneName, Node& screen) {
    baseID_ = 5000;
    if (sceneName == scene::MainCity) {
        addItem(click(city::Heroes, "在这里使用装备").thenOpen(scene::HeroList));
    } else if (sceneName == scene::HeroList) {
        addItem(click({550, 340}, "选择武将").thenOpen(scene::HeroEquipment));
    } else if (sceneName == scene::HeroEquipment) {
        // The gift comes before doAutoEquip, so that the weapon and the clothes are there to be
        // put on.
        const auto equip = [this, &outfitter = dynamic_cast<HeloEquip&>(screen)] {
            tutorial::EquipmentGuideDue.set(false);
            reward("砍柴刀,布衣,银币*10000");
            outfitter.doAutoEquip();
        };
        addItem(click({720, 120}, "点击这里可以方便的给武将穿戴装备").then(equip));
    }
}

void XSYD::Part_TJPYD(const std::string& sceneName, Node& screen) {
    baseID_ = 11000;
    if (sceneName == scene::MainCity) {
        addItem(click(city::Blacksmith, "提升装备").thenOpen(scene::Blacksmith));
    } else if (sceneName == scene::Blacksmith) {
        auto& smith = dynamic_cast<TieJiangPuScene&>(screen);
        // The flag is cleared only here, at the last step. A player who leaves the smithy earlier
        // still has the guide due.
        const auto inlay = [this, &smith] {
            smith.doXiangQian();
            reward("元宝*100,1级黄宝石,1级蓝宝石");
            tutorial::BlacksmithGuideDue.set(false);
        };
        // Each callback runs on the tap that ends its step, before the next step is shown, so the
        // smithy is always one stage ahead of the hand: equipment chosen, then socket opened, then
        // gem type, then gem. Changing the order would point at things not yet on screen.
        addItems({
            click({860, 425}, "选择装备", {130, 65}).then([&smith] { smith.chooseEquipByIndex(0); }),
            click({595, 227}, "开孔").then([&smith] { smith.doHotle(); }),
            right(DiaoChan, "根据武将的不同需要，可以选择镶嵌不同属性的宝石。"),
            click({474, 176}, "选择宝石类型").then([&smith] { smith.showBaoshi("绿宝石"); }),
            click({260, 115}, "选择宝石").then([&smith] { smith.chooseBaoshiByIndex(0); }),
            click({665, 120}, "镶嵌").then(inlay),
        });
    }
}

/// The development screen ends this guide, when the player first saves an allocation of points.
void XSYD::Part_WJJJ(const std::string& sceneName, Node& screen) {
    baseID_ = 9000;
    if (sceneName == scene::MainCity) {
        addItem(click(city::Heroes, "武将进阶").then(openHeroListOnHuangGai));
    } else if (sceneName == scene::HeroList) {
        addItem(click({540, 85}).thenOpen(scene::HeroDevelopment));
    } else if (sceneName == scene::HeroDevelopment) {
        teachDevelopment(screen);
    }
}

// The queue is put together once, from the flags as they stand on entry. With both lessons due it
// holds 1 + 2 + 2 + 11 = 16 steps, with neither 12.
void XSYD::teachDevelopment(Node& screen) {
    auto& trainer = dynamic_cast<HeloYangCheng&>(screen);
    const auto openTab = [&trainer](Vec2 point, const char* tab) {
        return click(point).then([&trainer, tab] { trainer.initType(tab); });
    };
    const auto practise = [this, &trainer](void (HeloYangCheng::*action)(), const char* tab, const char* gift,
                                           const auto& lessonDue) {
        return click({830, 105}).numbered(24).then([this, &trainer, action, tab, gift, lessonDue] {
            (trainer.*action)();
            // The action returns nothing, so the gift is paid and the lesson closed whether or not
            // the step succeeded. If it was refused with a dialog, waitForDialog holds the gift
            // popup back until that is closed.
            reward(gift);
            // The gift pays for part of the next step, which the tab shows.
            trainer.initType(tab);
            showMessage("完成升星引导", 1);
            lessonDue.set(false);
        });
    };

    addItem(right(DiaoChan, "当材料足够后，可以对武将进行【升星】和【进阶】来提高武将实力"));
    if (tutorial::StarUpLessonDue.get()) {
        addItem(openTab({1000, 355}, StarUpStep));
        addItem(
            practise(&HeloYangCheng::doSX, StarUpStep, "进阶石*1,精炼石*50,黄盖碎片*50", tutorial::StarUpLessonDue));
    }
    if (tutorial::AdvancementLessonDue.get()) {
        addItem(openTab({1000, 275}, AdvancementStep));
        addItem(practise(&HeloYangCheng::doJJ, AdvancementStep, "黄盖碎片*20,星月石*30,进阶石*1",
                         tutorial::AdvancementLessonDue));
    }
    // These steps have no flag of their own and are queued at every call, also when both lessons
    // are done.
    addItems({
        right(DiaoChan, "武将升星和升阶都会极大提升武将属性，并且还会获得自由属性点").numbered(2),
        openTab({1000, 470}, HeloYangCheng::TrainingTab).numbered(2),
        look({890, 100}, "自由属性"),
        right(DiaoChan, "【自由属性】是可以让主公根据需求,自由分配给武将的属性点"),
        tryOut({890, 300}, "点击【+号】添加属性"),
        tryOut({800, 300}, "点击【-号】去掉属性"),
        right(DiaoChan, "黄盖将军的防御资质比较突出,所以选择增加耐力属性点会有更高的性价比"),
        tryOut({900, 207}),
        right(DiaoChan, "当你在游戏中有任何疑惑时，不妨先找找看这个界面里有没一个【问号小图标】。"),
        right(DiaoChan, "找到【问号图标】，按住它或许可以了解到一些有帮助的信息哦。"),
        tryOut({55, 527}, "列如这样的【问号图标】"),
    });
}
