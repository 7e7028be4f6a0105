// Guides to heroes and teams, ready for the dispatcher but not started by it.
#include "data/Role2.h"
#include "data/TutorialFlags.h"
#include "heroes/HeloPan.h"
#include "items/CangKu.h"
#include "items/Inventory.h"
#include "tutorial/CityPoints.h"
#include "tutorial/XSYD.h"

using cast::DiaoChan;
using step::click, step::left, step::look, step::right;

namespace {

// The flags hand one guide over to the next: the fragment guide makes the campaign guide due, and
// the points guide makes the naming due. The line-up guide only clears its own.
const StoredKey<bool> FragmentGuideDue{"武将召唤"};
const StoredKey<bool> CampaignGuideDue{"副本冒险"};
const StoredKey<bool> PointsGuideDue{"属性引导"};
const StoredKey<bool> LineUpGuideDue{"配置队伍"};

// The hero is given only if the ten fragments could be taken, and the city opens only from that
// hero's callback. The flags move on in either case, without waiting for the callback, so a failed
// exchange does not bring this guide back.
void exchangeFragments() {
    if (deleteDaojuByName("孙尚香碎片", 10)) doGetRole("孙尚香", 0, true, [] { GoToScene(scene::MainCity); });
    FragmentGuideDue.set(false);
    CampaignGuideDue.set(true);
}

void finishPointsGuide() {
    PointsGuideDue.set(false);
    tutorial::NamingDue.set(true);
}

}  // namespace

void XSYD::Part_HCWJ(const std::string& sceneName, Node& screen) {
    baseID_ = 3000;
    if (sceneName == scene::MainCity) {
        addItems({
            left(DiaoChan, "主公在酒馆不光结识了伙伴，还得了些武将碎片呢。"),
            left(DiaoChan, "碎片攒够了，也能召来一位武将。我们这就去试试！"),
            click(city::Backpack).thenOpen(scene::Backpack),
        });
    } else if (sceneName == scene::Backpack) {
        auto& backpack = dynamic_cast<CangKu&>(screen);
        // The backpack is switched to fragments first, because index 0 then means the first entry
        // of that list. The exchange itself always names its own fragment, whatever entry was
        // chosen.
        addItems({
            click({80, 300}, "切换").then([&backpack] { backpack.initByType(itemtype::Fragment); }),
            click({527, 430}, "选择").then([&backpack] { backpack.chooseWuPinIndex(0); }),
            click({283, 87}).then(exchangeFragments),
        });
    }
}

void XSYD::Part_BCSX(const std::string& sceneName, Node& /*screen*/) {
    baseID_ = 10000;
    // The hero list has no branch here: the player picks any hero unaided, and the guide speaks
    // again on that hero's equipment screen.
    if (sceneName == scene::MainCity) {
        addItem(click(city::Heroes).thenOpen(scene::HeroList));
    } else if (sceneName == scene::HeroEquipment) {
        addItems({right(DiaoChan, "又有自由属性点啦，放着可不会生利息，快去分配吧。"), look({910, 307}, "添加属性")});
    }
}

void XSYD::Part_WJPY(const std::string& sceneName, Node& screen) {
    baseID_ = 12000;
    if (sceneName == scene::MainCity) {
        addItem(click(city::Heroes, "去分配自由属性").thenOpen(scene::HeroList));
    } else if (sceneName == scene::HeroList) {
        auto& list = dynamic_cast<HeloPan&>(screen);
        // Indices start at 0, so 2 is the third hero in the list. The choice is left to the list's
        // own method, with no scene opened from here.
        addItem(click({520, 307}, "选择武将").then([&list] { list.chooseRoleByIndex(2); }));
    } else if (sceneName == scene::HeroEquipment) {
        // The guide counts as finished at the eighth of these nine steps, so the naming is already
        // due while the last pointer is still on screen. Any step added after the eighth can be
        // missed without the guide coming back.
        addItems({
            look({805, 100}, "自由属性"),
            right(DiaoChan, "【自由属性】想加在哪一项，全凭主公的心意。"),
            right(DiaoChan, "当然，这个武将的属性点，只能加给这个武将哦。"),
            look({910, 277}, "添加属性（可长按增加）"),
            look({830, 277}, "去掉属性（可长按减少）"),
            right(DiaoChan, "分配好之后，别忘了按【保存属性】确认。"),
            click({880, 110}, "更改后点击此处\n保存分配属性"),
            click({845, 455}, "黄盖将军的防御资质比较突出\n选择增加体力会有更高的性价比哦").then(finishPointsGuide),
            look({910, 237}, "添加属性（可长按增加）"),
        });
    }
}

void XSYD::Part_PZDW(const std::string& sceneName, Node& /*screen*/) {
    baseID_ = 13000;
    if (sceneName == scene::MainCity) {
        addItems({
            right(DiaoChan, "同样几位武将，阵容排得好不好，战力可是天差地别。"),
            click(city::LineUp).thenOpen(scene::LineUp),
        });
    } else if (sceneName == scene::LineUp) {
        // Only the last line has an effect, clearing the flag. Leaving the screen before it is
        // dismissed keeps the guide due.
        addItems({
            right(DiaoChan, "不同的战斗，可以各配一套阵容。"),
            look({140, 426}, "这里可以切换类型"),
            right(DiaoChan, "血厚甲坚的站前排挡刀，出手狠的躲在后排进攻。"),
            right(DiaoChan, "配置好了，记得按【保存队伍】哦。").then([] { LineUpGuideDue.set(false); }),
        });
    }
}
