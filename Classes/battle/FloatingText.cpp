#include "battle/FloatingText.h"

#include <algorithm>
#include <vector>

#include "framework/Popup.h"

namespace floating {
namespace {

NodePtr createNumber(const std::string& text, std::string_view atlas) {
    return create<TextAtlas>(text, atlas, Size{27, 28}, '0');
}

/// Over the field and its effects, but under the panels that a pause would otherwise leave a number hanging on.
constexpr int NumberLayer = 80;

/// Not always the running scene: the tutorial lays a battle over another screen.
Node* sceneOf(const Node& unit) {
    Node* above = unit.getParent();
    while (above && !dynamic_cast<Scene*>(above)) above = above->getParent();
    return above;
}

/// One row of a blow's numbers above the other.
constexpr float RowHeight = 45;
/// How many rows a number rises at most.
constexpr int MostRowsUp = 6;

/// The numbers of a blow that lands while those of an earlier one still show, as when several attackers strike one
/// unit in quick succession, or a hit and a heal come together, would cover them: they rise together, a row at a time,
/// to the first row where they cover no other number.
void keepClear(const Node& scene, const std::vector<Node*>& group) {
    const auto isInGroup = [&group](const Node* node) {
        return std::find(group.begin(), group.end(), node) != group.end();
    };
    const auto coversAnother = [&] {
        return std::any_of(group.begin(), group.end(), [&](const Node* mine) {
            return std::any_of(scene.getChildren().begin(), scene.getChildren().end(), [&](const NodePtr& other) {
                return other->getLocalZOrder() == NumberLayer && !isInGroup(other.get()) &&
                       !other->getBoundingBox().intersection(mine->getBoundingBox()).isEmpty();
            });
        });
    };
    for (int row = 0; row < MostRowsUp && coversAnother(); ++row) {
        for (Node* mine : group) mine->setPositionY(mine->getPositionY() + RowHeight);
    }
}

/// Lays the node on the scene at the place, fading in after the delay.
Node* flash(const NodePtr& node, Node& scene, Vec2 position, float delay) {
    node->setOpacity(0);
    node->runAction(act::sequence({
        act::delay(delay),
        act::together({act::fadeIn(0.2f), act::scaleTo(0.2f, 1.1f)}),
        act::delay(0.6f),
        act::fadeOut(0.3f),
        act::removeSelf(),
    }));
    Node* shown = popIn(node, &scene, NumberLayer);
    shown->setPosition(position);
    return shown;
}

float delayInQueue(int queueLength) {
    return static_cast<float>(queueLength) * 0.1f;
}

Vec2 placeInQueue(const Node& unit, int queueLength) {
    return unit.convertToWorldSpace({0, static_cast<float>(queueLength % 10) * RowHeight + 83});
}

void flashInQueue(const NodePtr& node, const Node& unit, int queueLength) {
    Node& scene = *sceneOf(unit);
    keepClear(scene, {flash(node, scene, placeInQueue(unit, queueLength), delayInQueue(queueLength))});
}

void drift(Node& unit, std::string_view text, Color outline, Vec2 start, Vec2 way) {
    Text* label = unit.addChild(create<Text>(text, 35, font::Plain));
    label->setTextColor(Color::White);
    label->enableOutline(outline, 2);
    label->setPosition(start);
    label->runAction(act::sequence({act::moveBy(0.7f, way), act::removeSelf()}));
}

}  // namespace

void showDamage(const Node& unit, int damage, bool isPlainHit, int queueLength) {
    const char* atlas = isPlainHit ? "ZhanDou/leitainum.png" : "ZhanDou/leitainum1.png";
    flashInQueue(createNumber(format("%d", damage), atlas), unit, queueLength);
}

void showDoubleHit(const Node& unit, Side side, int damage, int queueLength) {
    Node& scene = *sceneOf(unit);
    const Vec2 place = placeInQueue(unit, queueLength);
    const float delay = delayInQueue(queueLength);
    Node* number = flash(createNumber(format("%d", damage), "ZhanDou/leitainum.png"), scene, place, delay);
    Node* mark = flash(create<Sprite>("ZhanDou/doubleatt.png"), scene, place + Vec2{100 * facing(side), 0}, delay);
    keepClear(scene, {number, mark});
}

void showMiss(const Node& unit, int queueLength) {
    flashInQueue(create<Sprite>("ZhanDou/miss.png"), unit, queueLength);
}

void showHeal(const Node& unit, int amount) {
    // The atlas has the plus sign where ASCII has the colon.
    const NodePtr number = createNumber(format(":%d", amount), "ZhanDou/leitainum2.png");
    number->runAction(act::moveBy(1, {0, 40}));
    Node& scene = *sceneOf(unit);
    keepClear(scene, {flash(number, scene, unit.convertToWorldSpace({0, 110}), 0)});
}

void showWord(Node& unit, std::string_view word, float height) {
    drift(unit, word, {174, 47, 174}, {0, unit.getContentSize().height * height}, {0, 30});
}

void showActionName(Node& unit, Side side, std::string_view name) {
    const Size size = unit.getContentSize();
    drift(unit, name, {240, 66, 66}, {size.width / 3 * facing(side), size.height / 3}, {40 * facing(side), 30});
}

}  // namespace floating
