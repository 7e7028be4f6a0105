/*
 * Keeps a unit's progress in distance_ and derives the marker's place from it. The place is
 * clamped to the bar and the distance is not, so markers that look level at the end can still be
 * ranked.
 */
#include "battle/RoleMoveHead.h"

#include <algorithm>

#include "battle/BBRole.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/scene/Action.h"
#include "framework/Numbers.h"
#include "items/Daoju_Role.h"

using namespace engine;

namespace {

constexpr int SwellTag = 99;

std::string portraitOf(const BBRole& unit) {
    const std::string file = format("Role/f%d.png", unit.getRoleDaoju()->getDaojuID());
    return files::exists(file) ? file : "icon/what.png";
}

}  // namespace

RoleMoveHead::RoleMoveHead(const BBRole& unit) : Sprite(portraitOf(unit)), side_(unit.getTeamType()) {
    // Needs side_, which sets the marker's height.
    reshInit();
}

void RoleMoveHead::reshInit() {
    distance_ = 0;
    // A swell that is still running would go on changing the scale set below.
    stopActionByTag(SwellTag);
    setLocalZOrder(0);
    setPosition({0, side_ == Side::Own ? 38 : -15});
    setScale(0.5f);
}

int RoleMoveHead::move(double speed) {
    // A speed of 160 adds 2. The fraction stays in distance_; only the returned value is cut.
    distance_ = static_cast<float>(distance_ + speed / 80.0);
    followDistance();
    // The leader is drawn on top, except near the start, where the markers would only flicker.
    if (distance_ > 50) setLocalZOrder(static_cast<int>(getPositionX()));
    return truncateToInt(distance_);
}

void RoleMoveHead::addXDT(float percent) {
    // 20 percent of the bar is 111.
    distance_ += static_cast<float>(percent / 100.0 * BarLength);
    followDistance();
}

void RoleMoveHead::doAtt() {
    // One above the highest order that move can give, so the acting unit covers the others.
    setLocalZOrder(static_cast<int>(BarLength) + 1);
    setPositionX(BarLength);
    stopActionByTag(SwellTag);
    runAction(act::sequence({act::scaleTo(0.2f, 0.8f), act::scaleTo(0.3f, 0.7f)}), SwellTag);
}

void RoleMoveHead::followDistance() {
    setPositionX(std::clamp(distance_, 0.f, BarLength));
}
