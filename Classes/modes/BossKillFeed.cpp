/*
 * Plays one blow on the world boss: a slash and a rising number are hung on the body, which
 * flashes red, and about one blow in three shakes the screen as well. Places, angles and the size
 * of the slash are drawn at random for each blow. The added nodes remove themselves at the end of
 * their actions, so the caller has nothing to take down.
 */
#include "modes/BossKillFeed.h"

#include <algorithm>
#include <vector>

#include "engine/base/Random.h"
#include "framework/Sound.h"
#include "framework/Ui.h"

namespace {

constexpr int EffectZOrder = 999;

/// One of the `count` whole numbers from `lowest` on.
float roll(int lowest, int count) {
    return static_cast<float>(lowest + engine::randomBelow(count));
}

void addSlash(Node& body, Vec2 position, float scale) {
    Node* slash = body.addChild(create<Sprite>("shijieboos/daoguang.png"), EffectZOrder);
    slash->setAnchorPoint({0.5f, 0.8f});
    slash->setPosition(position);
    slash->setScale(scale, 0);
    const float jitter = roll(-20, 40);
    // Leans near one of the four diagonals: -20 to 19 degrees around 45, 135, 225 or 315.
    slash->setRotation(jitter + 45 + 90 * roll(0, 4));
    slash->runAction(act::fadeIn(0.04f));
    slash->runAction(act::scaleTo(0.15f, scale));
    slash->runAction(act::sequence({act::delay(0.25f), act::fadeOut(0.1f), act::removeSelf()}));
}

void addDamage(Node& body, Vec2 position, const BoosKillInfo& kill) {
    // In ASCII ':' follows '9', so it picks the glyph after the ten digits in the strip.
    Node* number = body.addChild(
        create<TextAtlas>(format(":%d", kill.damage), "shijieboos/shuzi1.png", Size{36, 45}, '0'), EffectZOrder);
    number->setPosition(position);
    number->runAction(act::sequence({act::delay(0.2f), act::moveBy(1, {0, 300}, Ease::QuadIn)}));
    number->runAction(act::sequence({act::delay(0.3f), act::fadeOut(1.2f), act::removeSelf()}));

    constexpr Color Green{32, 212, 59};
    Text* name = number->addChild(create<Text>(kill.name, 30));
    name->setColor(Green);
    name->enableOutline(Green, 2);
    name->enableShadow({166, 166, 166}, {3, -3});
    name->setPosition({number->getContentSize().width / 2, -10});
    name->runAction(act::sequence({act::delay(0.5f), act::fadeOut(0.6f), act::removeSelf()}));
}

void shake(Node& screen) {
    std::vector<Action> moves{act::moveBy(0.05f, {3, 2}), act::moveBy(0.08f, {-5, -3}), act::moveBy(0.05f, {4, 2}),
                              act::moveBy(0.02f, {-2, -1})};
    if (engine::randomBelow(2) == 0) std::rotate(moves.begin(), moves.begin() + 1, moves.end());
    // The steps add up to zero in either order, but overlapping shakes could still leave the
    // screen displaced. The last step therefore names the origin, which must be the screen's
    // resting place.
    moves.push_back(act::moveTo(0.05f, {0, 0}));
    screen.runAction(act::sequence(std::move(moves)));
}

}  // namespace

void replayKill(const BoosKillInfo& kill, Node& bossBody, Node& screen) {
    const Vec2 wound{roll(-60, 100), roll(50, 200)};
    const Vec2 drift{roll(-200, 300), roll(-30, 60)};
    // `roll` gives a float, so the division keeps its tenths: the scale runs from 0.4 to 0.9.
    addSlash(bossBody, wound, roll(0, 6) / 10 + 0.4f);
    addDamage(bossBody, wound + drift, kill);
    bossBody.runAction(act::sequence({act::tintTo(0.08f, {255, 50, 50}), act::tintTo(0.05f, Color::White)}));
    if (engine::randomBelow(3) == 0) shake(screen);
    playSound("dao.wav");
}
