// How the player gets about, and what he does in a battle.
#include <stdexcept>

#include "battle/BBRole.h"
#include "battle/BaseZDScene.h"
#include "battle/RoleHeadInfo.h"
#include "tests/game/player/Player.h"

namespace {

// Finds and taps widgets for the player, clearing away speech and notices that get in the way. The
// press functions go through patiently(), which dismisses popups before the tap and tries again if
// one interrupts it. fightUntil() taps directly and advances the game itself. dismissPopups(),
// goBackToCity() and fightUntil() each give up after a fixed number of rounds and report the text
// on the screen.
constexpr char SpokenLine[] = "Text_111";
constexpr Vec2 OnTheSpeechBox{524, 90};

Node* firstInReach(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) {
        if (screen::isReachable(*node)) return node;
    }
    return nullptr;
}

bool isEnabled(const Node* node) {
    const auto* button = dynamic_cast<const Widget*>(node);
    return button && button->isEnabled();
}

}  // namespace

// Closes at most one popup and tells whether it tapped anything, so that callers can repeat it
// until nothing is left.
bool Player::dismissPopup() {
    if (game_.isShown(SpokenLine)) {
        game_.tapAt(OnTheSpeechBox);
        game_.settle();
        return true;
    }
    Node* button = firstInReach(screen::findByCaption("继续开启"));
    if (!button) button = firstInReach(screen::findByCaption("确定"));
    // Button_3 counts as a popup's button only while this text is shown; elsewhere a widget of
    // that name is left alone.
    if (!button && game_.shows("全体武将全属性")) button = firstInReach(screen::findAll("Button_3"));
    if (!button) return false;
    game_.tapAt(button->getWorldBounds().center());
    game_.settle();
    return true;
}

void Player::dismissPopups() {
    for (int count = 0; dismissPopup(); ++count) {
        // The count starts at 0 after the first success, so 200 popups in a row are accepted and
        // the 201st throws.
        if (count == 200) throw std::runtime_error("a popup does not go: " + screen::allText());
    }
}

/// A notice may pop up while the finger is on its way.
void Player::patiently(const std::function<void()>& tap) {
    dismissPopups();
    try {
        tap();
    } catch (const std::runtime_error&) {
        // A failed tap is excused only if a popup can be closed now. Otherwise the bare throw
        // passes on the original error.
        if (!dismissPopup()) throw;
        patiently(tap);
    }
}

void Player::press(std::string_view path) {
    patiently([&] { game_.tap(path); });
}

void Player::press(Node* node) {
    patiently([&] { game_.tap(node); });
}

void Player::pressText(std::string_view caption) {
    patiently([&] { game_.tapText(caption); });
}

void Player::chooseTab(std::string_view caption) {
    dismissPopups();
    for (const Node* label : screen::findByCaption(caption)) {
        // The caption may lie deep inside its button, so the parents are climbed. A disabled
        // button among them ends the call without a tap.
        for (const Node* node = label; node; node = node->getParent()) {
            if (dynamic_cast<const Button*>(node) && !isEnabled(node)) return;
        }
    }
    pressText(caption);
}

void Player::pressEach(std::string_view path) {
    // The path is searched again for each index, so no node pointer is kept across a press that
    // may change the screen.
    for (std::size_t index = 0; index < screen::findAll(path).size(); ++index) {
        if (Node* button = screen::findAll(path)[index]; isEnabled(button)) press(button);
        dismissPopups();
    }
}

bool Player::offers(std::string_view path) const {
    return game_.isShown(path) && isEnabled(game_.find(path));
}

bool Player::isInCity() const {
    return game_.isShown("Button_67_0");
}

void Player::goBackToCity() {
    // The comma operator clears popups before each look for the city. After 20 taps without
    // arriving, it throws.
    for (int tries = 0; dismissPopups(), !isInCity(); ++tries) {
        if (tries == 20) throw std::runtime_error("no way back from " + NowScene.get() + ": " + screen::allText());
        constexpr Vec2 BackButton{1008, 594};
        game_.tapAt(BackButton);
        game_.settle();
    }
}

void Player::fightUntil(const std::function<bool()>& isOver) {
    constexpr int FramesBetweenGlances = 30;
    constexpr int MostGlances = 3600;
    // The game advances in the loop's last clause, so isOver() is asked before any frame passes.
    // The limit is 3600 glances of 30 frames, or 108000 frames.
    for (int glance = 0; !isOver(); ++glance, game_.step(FramesBetweenGlances)) {
        if (glance == MostGlances) throw std::runtime_error("a battle does not end: " + screen::allText());
        // Before the battle scene exists there is no unit, and time simply passes. In battle each
        // glance looks at one slot in turn: with five slots, glance 7 looks at slot 2. Skills wait
        // while a line is being spoken.
        const auto* battle = screen::findOfType<BaseZDScene>();
        if (game_.isShown(SpokenLine)) {
            game_.tapAt(OnTheSpeechBox);
        } else if (const BBRole* unit = battle ? battle->getRole(Side::Own, glance % LineUpSize) : nullptr) {
            const Button* skill = unit->getInfoHead()->getSkillButton();
            if (skill->isShown()) game_.tapAt(skill->getWorldBounds().center());
        }
    }
    game_.wait(1.5f);
}
