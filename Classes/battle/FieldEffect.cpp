/*
 * Runs a field effect through its clips with the node's tag as its state: a dismissal only
 * rewrites the tag, and the loop reads it when the running clip ends.
 */
#include "battle/FieldEffect.h"

#include "data/HeloSkill.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"

using namespace engine;

namespace {

constexpr int PlaysOnce = 1;
constexpr int Lasts = 2;
constexpr int DismissedTag = 0;

void lastUntilDismissed(Node* effect) {
    if (effect->getTag() == DismissedTag) {
        playClip(*effect, "xiaoshi", Playback::Once, [effect] { effect->removeFromParent(); });
    } else {
        playClip(*effect, "chixu", Playback::Once, [effect] { lastUntilDismissed(effect); });
    }
}

}  // namespace

int fieldEffectTag(const HeloSkill& skill, Side side) {
    // Skill 7 gives 10007 for the player and 20007 for the enemy; the two ranges stay apart while
    // ids are below 10000.
    return skill.getID() + (side == Side::Own ? 10000 : 20000);
}

void showFieldEffect(Node& panel, const std::string& layout, const HeloSkill& skill, Side side) {
    if (layout.empty()) return;
    const int tag = fieldEffectTag(skill, side);
    // A repeated cast replaces its own effect, except one already dismissed, which has lost this
    // tag and plays out.
    panel.removeChildByTag(tag);
    Node* effect = panel.addChild(loadLayout(layout));
    effect->setTag(tag);
    if (side == Side::Enemy) {
        effect->setScaleX(-1);
        effect->setPositionX(FieldWidth - effect->getPositionX());
    }
    playClip(*effect, "chuxian", Playback::Once, [effect, type = skill.getDHType()] {
        // With any other type the effect stays on the panel after its first clip.
        if (type == PlaysOnce) effect->removeFromParent();
        if (type == Lasts) lastUntilDismissed(effect);
    });
}

void dismissFieldEffect(Node& panel, int tag) {
    if (Node* effect = panel.getChildByTag(tag)) effect->setTag(DismissedTag);
}
