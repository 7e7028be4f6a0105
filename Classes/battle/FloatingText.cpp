#include "battle/FloatingText.h"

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

void flash(const NodePtr& node, const Node& unit, Vec2 position, float delay) {
    node->setOpacity(0);
    node->runAction(act::sequence({
        act::delay(delay),
        act::together({act::fadeIn(0.2f), act::scaleTo(0.2f, 1.1f)}),
        act::delay(0.6f),
        act::fadeOut(0.3f),
        act::removeSelf(),
    }));
    popIn(node, sceneOf(unit), NumberLayer);
    node->setPosition(position);
}

void flashInQueue(const NodePtr& node, const Node& unit, int queueLength, float shift = 0) {
    const Vec2 position = unit.convertToWorldSpace({0, queueLength % 10 * 45 + 83});
    flash(node, unit, position + Vec2{shift, 0}, static_cast<float>(queueLength) * 0.1f);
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

void showDoubleHit(const Node& unit, Side side, int queueLength) {
    flashInQueue(create<Sprite>("ZhanDou/doubleatt.png"), unit, queueLength, 100 * facing(side));
}

void showMiss(const Node& unit, int queueLength) {
    flashInQueue(create<Sprite>("ZhanDou/miss.png"), unit, queueLength);
}

void showHeal(const Node& unit, int amount) {
    // The atlas has the plus sign where ASCII has the colon.
    const NodePtr number = createNumber(format(":%d", amount), "ZhanDou/leitainum2.png");
    number->runAction(act::moveBy(1, {0, 40}));
    flash(number, unit, unit.convertToWorldSpace({0, 110}), 0);
}

void showWord(Node& unit, std::string_view word, float height) {
    drift(unit, word, {174, 47, 174}, {0, unit.getContentSize().height * height}, {0, 30});
}

void showActionName(Node& unit, Side side, std::string_view name) {
    const Size size = unit.getContentSize();
    drift(unit, name, {240, 66, 66}, {size.width / 3 * facing(side), size.height / 3}, {40 * facing(side), 30});
}

}  // namespace floating
