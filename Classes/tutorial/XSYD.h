// The overlay of the new player's tutorial (xinshou yindao, XSYD). docs/tutorial.md tells how the tutorial runs.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Ui.h"
#include "tutorial/YDItem.h"

struct TalkLine;

/// Shows a queue of steps, one at a time: lines, prompts and gifts. While it shows, no touch reaches the screen under
/// it, but for a hands-on step's; what a prompt asks for is done by the step's callback.
class XSYD : public Layer {
public:
    /// Above a screen, and below its popups and the notice of a new level.
    static constexpr int ScreenZOrder = 100;

    /// The overlay of a screen that has just been built, showing what is due there. It is to be a child of the screen.
    static std::shared_ptr<XSYD> createXSYD(const std::string& sceneName, Node& screen);
    /// An overlay that shows one line of a campaign stage's dialogue.
    static NodePtr createTalk(const TalkLine& line, std::function<void()> onTap);
    /// Adds an empty overlay to `parent`, with `layer` as its tag and z-order.
    static XSYD* addTo(Node& parent, int layer);

    void addItem(YDItem item);
    void addItems(std::vector<YDItem> items);
    /// Dismisses the step on show, runs its callback and shows the next. With none left the overlay hides first. The
    /// callback may remove the overlay; what it stores is written together with the next step's gift.
    void doNext();

    /// Lets touches through to that part of the screen for as long as the overlay lives: for what the player may use at
    /// any step without leaving the guide's way.
    void keepFree(const Rect& area);

    /// Replaces the queue by what the tutorial's flags call for on that screen (Dispatcher.cpp).
    void initScene(const std::string& sceneName, Node& screen);

    // The guides. Each queues its steps for one screen, or none.

    // Those of the first half hour, in the order in which they are met (Guides.cpp).
    void Part_ZHWJ(const std::string& sceneName, Node& screen);   ///< 召唤武将: recruiting.
    void Part_FBMX(const std::string& sceneName, Node& screen);   ///< 副本冒险: the campaign.
    void Part_SYZB(const std::string& sceneName, Node& screen);   ///< 使用装备: equipment.
    void Part_TJPYD(const std::string& sceneName, Node& screen);  ///< 铁匠铺引导: gems.
    void Part_WJJJ(const std::string& sceneName, Node& screen);   ///< 武将进阶: development.

    // Those that the dispatcher does not start (SpareGuides.cpp, SpareHeroGuides.cpp).
    void Part1_JML(const std::string& sceneName, Node& screen);   ///< 见面礼: a welcome gift.
    void Part_STSYD(const std::string& sceneName, Node& screen);  ///< 探索引导: exploration.
    void Part_CKRW(const std::string& sceneName, Node& screen);   ///< 查看任务: tasks.
    void Part_SCGM(const std::string& sceneName, Node& screen);   ///< 商城购买: the shop.
    void Part_JXMX(const std::string& sceneName, Node& screen);   ///< 继续冒险: back to play.
    void Part_LTYD(const std::string& sceneName, Node& screen);   ///< 擂台引导: the arena.
    void Part_SYDJ(const std::string& sceneName, Node& screen);   ///< 使用道具: food.
    void Part_HCWJ(const std::string& sceneName, Node& screen);   ///< 合成武将: a hero from fragments.
    void Part_BCSX(const std::string& sceneName, Node& screen);   ///< 保存属性: a reminder of free points.
    void Part_WJPY(const std::string& sceneName, Node& screen);   ///< 武将培养: giving out free points.
    void Part_PZDW(const std::string& sceneName, Node& screen);   ///< 配置队伍: the line-up.

private:
    bool init() override;
    void hideStep();
    void skip();
    /// Keeps touches from all of the screen but a gap of that size around the point, and the areas kept free.
    void blockAround(Vec2 point, Size gap);
    Widget* addBlocker(Widget* blocker);
    /// Whether a touch there misses the prompt's tap area, yet lies on the button that the hand points at.
    bool isOnRestOfButton(Vec2 touch);
    /// Whether the save marks the step of that id as done.
    bool isOver(int id) const;

    void showTalk(bool onTheLeft, const std::string& who, const std::string& line);
    void setClick(Vec2 point, Size size, const std::string& hint);
    void setClickPos(Vec2 point, Size size);
    void showHint(Vec2 point);
    void showGives(const YDItem& item);
    /// For a callback: grants and shows the items of a give string.
    void reward(std::string_view gives);
    void keepGiftPopup(const NodePtr& popup);
    static void waitForDialog(Node& popup);

    void askForName();
    void celebrateCompletion();
    void teachDevelopment(Node& screen);
    void teachBuying(const std::string& sceneName, Node& screen);
    void meetShopkeeper();

    std::deque<YDItem> itemList_;
    /// The callback of the step on show, until it has run.
    std::function<void()> onDismiss_;
    int nowID_ = 0;
    int baseID_ = 0;  ///< Keeps the ids of one guide apart from another's.
    std::string skipKey_;
    bool isSkip_ = false;
    bool beganOnRestOfButton_ = false;

    /// Who spoke last, and whether from the left; empty after any other step.
    std::optional<std::pair<std::string, bool>> lastSpeaker_;
    /// The reward popup is not modal. Left open, it would lie over the steps that follow.
    NodeRef<> giftPopup_;

    Node* blockers_ = nullptr;
    std::vector<Rect> freeAreas_;
    Node* hand_ = nullptr;
    Node* circle_ = nullptr;
    Node* spotlight_ = nullptr;
    Text* hint_ = nullptr;
    Node* talkPanel_ = nullptr;
    Widget* tapArea_ = nullptr;
    Widget* skipButton_ = nullptr;
};
