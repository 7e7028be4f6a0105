// The driver's finger and keyboard.
#include <algorithm>

#include "engine/ui/Input.h"
#include "framework/Clicks.h"
#include "tests/support/GameDriver.h"

namespace {

// Five seconds of game time.
constexpr int FramesToReach = 5 * 60;
// For a third of a second the target may come within reach by itself, for instance when a popup
// closes; after that, lists are scrolled.
constexpr int FramesBeforeScrolling = 20;

engine::Input& input() {
    return Director::get().input();
}

Vec2 middleOf(const Node& node) {
    return node.getWorldBounds().center();
}

void scrollIntoView(Node& node) {
    // Goes through all ancestors, since one list may lie inside another.
    for (Node* above = node.getParent(); above; above = above->getParent()) {
        auto* view = dynamic_cast<ScrollView*>(above);
        if (view && view->isTouchEnabled()) view->reveal(node);
    }
}

/// Puts what lies in a popup or overlay before what lies under it, as a player's eye does.
std::vector<Node*> topmostFirst(std::vector<Node*> nodes) {
    const std::vector<Node*>& layers = runningScene()->getDrawOrder();
    // Climbs to the ancestor right under the scene and takes its place in the drawing order: with
    // a city at 0 and a popup at 1, the popup's nodes come first. The stable sort keeps the given
    // order within a layer.
    const auto height = [&layers](const Node* node) {
        while (node->getParent() && node->getParent() != runningScene()) node = node->getParent();
        return std::find(layers.begin(), layers.end(), node) - layers.begin();
    };
    std::stable_sort(nodes.begin(), nodes.end(), [&](Node* a, Node* b) { return height(a) > height(b); });
    return nodes;
}

std::string whyOutOfReach(const std::vector<Node*>& candidates) {
    if (candidates.empty()) return " is not shown";
    const std::vector<Widget*> inTheWay = input().widgetsAt(middleOf(*candidates.front()));
    if (inTheWay.empty()) return " is out of reach; a touch there goes to nothing";
    return std::string(" is out of reach; a touch there goes to \"") + screen::describe(*inTheWay.front()) + "\"";
}

}  // namespace

// Asks for the candidates anew in each frame that it looks, so widgets may appear, move or vanish
// meanwhile. A frame skipped for the click guard still steps, and from frame 20 on the guard no
// longer holds it back.
Node* GameDriver::reach(const std::function<std::vector<Node*>()>& candidates, std::string_view what) {
    for (int frame = 0; frame < FramesToReach; ++frame, step()) {
        // A player's next tap would not come within the guard's dead time either.
        if (getClickNum() <= 2 && frame < FramesBeforeScrolling) continue;
        for (Node* node : topmostFirst(candidates())) {
            if (frame >= FramesBeforeScrolling) scrollIntoView(*node);
            if (screen::isReachable(*node)) return node;
        }
    }
    giveUp(std::string(what) + whyOutOfReach(candidates()));
}

void GameDriver::tapReached(const std::function<std::vector<Node*>()>& candidates, std::string_view what) {
    tapAt(middleOf(*reach(candidates, what)));
    settle();
}

void GameDriver::tap(std::string_view path) {
    tapReached([path] { return screen::findAll(path); }, path);
}

void GameDriver::tap(Node* node) {
    if (!node) giveUp("there is no node to tap");
    // An empty reference yields no candidates, so a node that goes away during the wait ends in
    // "is not shown".
    tapReached([held = NodeRef(node)] { return held ? std::vector{held.get()} : std::vector<Node*>{}; },
               screen::describe(*node));
}

void GameDriver::tapText(std::string_view caption) {
    tapReached([caption] { return screen::findByCaption(caption); }, caption);
}

void GameDriver::tapBeside(std::string_view caption, std::string_view path) {
    // Climbs from each caption until the scope holds a match for the path. In a list of rows that
    // each have a button, it stops at the caption's own row and so takes the button there, not a
    // neighbour's.
    const auto nearestToEachCaption = [=] {
        std::vector<Node*> nearest;
        for (Node* scope : screen::findByCaption(caption)) {
            while (scope && screen::findAll(path, scope).empty()) scope = scope->getParent();
            if (scope) nearest.push_back(screen::findAll(path, scope).front());
        }
        return nearest;
    };
    tapReached(nearestToEachCaption, std::string(path) + " beside " + std::string(caption));
}

void GameDriver::press(Vec2 point) {
    // Kept for release(), which has to lift the finger where it last was.
    finger_ = point;
    input().touchBegan(point);
}

void GameDriver::tapAt(Vec2 point) {
    press(point);
    // The touch stays down for two frames, and release() runs a third.
    step(2);
    release();
}

void GameDriver::pressBack() {
    input().back();
    settle();
}

void GameDriver::hold(std::string_view path, float seconds) {
    hold(reach([path] { return screen::findAll(path); }, path), seconds);
}

// Scrolls to the node but does not check that a touch reaches it; the overload with a path does
// that through reach().
void GameDriver::hold(Node* node, float seconds) {
    scrollIntoView(*node);
    press(middleOf(*node));
    wait(seconds);
}

void GameDriver::release() {
    input().touchEnded(finger_);
    step();
}

void GameDriver::drag(std::string_view path, Vec2 offset) {
    drag(middleOf(*find(path)), offset);
}

void GameDriver::drag(Vec2 from, Vec2 offset) {
    constexpr int Moves = 10;
    press(from);
    for (int move = 1; move <= Moves; ++move, step()) {
        // Reckoned from the start, so that rounding does not add up. An offset of 100 moves by 10
        // a frame, and the tenth move lands on the full offset.
        finger_ = from + offset * (static_cast<float>(move) / Moves);
        input().touchMoved(finger_);
    }
    wait(0.25f);
    release();
    settle();
}

void GameDriver::type(std::string_view path, std::string_view text) {
    tap(path);
    // The focus tells whether the tap reached a text field; the typing goes to the field that
    // holds it.
    TextField* field = input().getFocus();
    if (!field) giveUp(std::string(path) + " did not take the keyboard");
    while (!field->getString().empty()) field->deleteBackward();
    field->insertText(text);
    // Gives the keyboard back, and the step after it lets the game run a frame with the new text.
    input().setFocus(nullptr);
    step();
}
