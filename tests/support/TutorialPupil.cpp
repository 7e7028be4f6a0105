/*
 * Plays by polling: play() asks nextMove() what the screen calls for, hands that move to the
 * caller's function and lets the game settle before asking again. nextMove() tests popups first,
 * then guides, and turns to ownMove() when neither is there. Nothing about progress is remembered
 * here; it is read from the screen and the save each time, so play() can take up the tutorial at
 * any point these checks recognise.
 */
#include "tests/support/TutorialPupil.h"

#include <stdexcept>

#include "data/Stage.h"
#include "heroes/HeloYangCheng.h"
#include "tutorial/GuideFlags.h"
#include "tutorial/XSYD.h"

void TutorialPupil::start() {
    game_.launchToLogin();
    // The notice of a new version does not have to appear, but while it is shown it has to be
    // dismissed before the start button.
    if (game_.isShown("NewVersion")) game_.tap("Button_2231");
    game_.tapText("开始游戏");
}

void TutorialPupil::play(const std::function<void(const Move&)>& player) {
    for (int moves = 0; !isAtTheEnd(); ++moves) {
        // Bounds a tutorial that goes round in circles. Rounds that end without a move count too.
        if (moves == 3000) throw std::runtime_error("the tutorial does not end: " + screen::allText());
        game_.waitUntil([this] { return nextMove().has_value(); }, 120, "something to do");
        game_.wait(0.7f);
        // Asked again after the pause, because the screen may have changed since the wait ended; a
        // move from before could tap something that is gone.
        const std::optional<Move> move = nextMove();
        if (!move) continue;
        player(*move);
        game_.settle();
    }
}

bool TutorialPupil::isAtTheEnd() {
    // The last check keeps play() going while a popup or guide is still open, even though the
    // stages are cleared and the gift is paid.
    return stage::clearedKey(0).get() == 4 && !tutorial::CompletionGiftDue.get() && !nextMove();
}

TutorialPupil::Move TutorialPupil::tapping(const std::string& name, const char* path) {
    // Keeps the bare pointer `path`, not a copy, so it must outlive the move; the callers here
    // pass string literals.
    return {name, [this, path] { game_.tap(path); }};
}

std::optional<TutorialPupil::Move> TutorialPupil::nextMove() {
    const auto confirm = [this] { game_.tapText("确定"); };
    // The order of these checks matters, since several can hold at once and the first one decides.
    if (game_.shows("全体武将全属性")) return tapping("level", "Button_3");
    if (game_.shows("获得武将")) return Move{"hero", confirm};
    for (const char* title : {"桃园三英", "事了拂衣"}) {
        if (game_.shows(title)) return Move{title, [this] { game_.tapText("继续"); }};
    }
    if (game_.isShown("Button_13")) return tapping("result", "Button_13");
    if (game_.isShown("teacherclick_5")) {
        // The guide's own button gives the place to tap. Its rounded position serves as the move's
        // name, "524,90" for instance, and tells successive pointers on one screen apart.
        const Vec2 point = game_.find("Button_1_3")->getPosition();
        const std::string name = format("%.0f,%.0f", point.x, point.y);
        return Move{name, [this, point] { game_.tapAt(point); }, point};
    }
    if (game_.isShown("Text_111")) return Move{game_.textOf("Text_111"), [this] { game_.tapAt({524, 90}); }};
    if (game_.shows("获得奖励")) return Move{"reward", confirm};
    // A guide is on the screen but shows nothing to do yet. Without this line ownMove() could
    // leave the scene under it.
    if (screen::findOfType<XSYD>()) return std::nullopt;
    return ownMove();
}

/// What the player does without being shown.
std::optional<TutorialPupil::Move> TutorialPupil::ownMove() {
    if (NowScene.get() == scene::Profile) return Move{"name", [this] { chooseName(); }};
    // Comes before the loop, which also lists this scene: points are saved while that guide is
    // pending, and the scene is left afterwards.
    if (NowScene.get() == scene::HeroDevelopment && DevelopmentGuidePending.get()) {
        return Move{"points", [this] { savePoints(); }};
    }
    for (const char* name :
         {scene::HeroEquipment, scene::HeroDevelopment, scene::HeroList, scene::HeroListAlias, scene::Blacksmith}) {
        if (NowScene.get() == name) return Move{"leave", [this] { game_.tapAt({1008, 594}); }};
    }
    return std::nullopt;
}

// Returns without waiting for the reply, so a caller can look at what happens in between;
// chooseName() goes on to confirm it.
void TutorialPupil::submitName() {
    game_.tap("Image_1/Button_54");
    game_.type("TextField_1", "常山小赵");
    game_.tap("Image_1/Button_2_1");
}

void TutorialPupil::chooseName() {
    submitName();
    game_.tapText("确定");
    game_.tap("Image_12/Button_1");
}

void TutorialPupil::savePoints() {
    game_.tapAt({900, 207});
    // Lets the tap on the points take effect before they are saved.
    game_.settle();
    game_.tapText("保存属性");
}
