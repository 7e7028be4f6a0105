/*
 * Builds frame animations from numbered pictures or from a grid, keeps them by name in the
 * engine's cache and plays them on sprites that remove themselves. The sprite sheet has to be
 * loaded before createAnimate looks up its frames, and its name is remembered so that
 * clearSceneAnimate can release it. getDonghua looks the animation up when it is called, so the
 * animation must be cached by then.
 */
#include "framework/DongHuaTool.h"

#include <utility>

#include "framework/Ui.h"

namespace {

std::vector<std::string> scenePlist;

}  // namespace

void createSceneAnimate(std::string_view sceneName) {
    if (sceneName != "战将馆") return;
    // emplace_back returns the stored name, so the sheet is remembered and loaded in one step.
    engine::SpriteFrameCache::add(scenePlist.emplace_back("donghua/lizi/Plist.plist"));
    engine::AnimationCache::add("烟花0", createAnimate("donghua/lizi/lizi_", 0, 14, 1));
    engine::AnimationCache::add("烟花1", createAnimate("donghua/lizi/lizi2_", 0, 16, 1.5f));
    engine::AnimationCache::add("烟花2", createAnimate("donghua/lizi/lizi3_", 0, 18, 1.5f));
}

void clearSceneAnimate() {
    // The exchange empties the list while the loop runs over the old names, so a second call has
    // no sheet left to remove.
    for (const std::string& listFile : std::exchange(scenePlist, {})) engine::SpriteFrameCache::remove(listFile);
    engine::AnimationCache::clear();
}

engine::FrameAnimation createAnimate(const std::string& prefix, int first, int count, float duration) {
    engine::FrameAnimation animation{{}, duration};
    // The count is a number of frames, not the last number: first 0 and count 14 take 0 to 13.
    for (int number = first; number < first + count; ++number) {
        animation.frames.push_back(engine::SpriteFrameCache::find(format("%s%d.png", prefix.c_str(), number)));
    }
    return animation;
}

engine::FrameAnimation createAnimate(std::string_view name, std::string_view pictureFile, int columns, int rows,
                                     int firstCell, int count, float duration) {
    const engine::Picture sheet(pictureFile);
    const Size cell{sheet.getSize().width / columns, sheet.getSize().height / rows};
    engine::FrameAnimation animation{{}, duration};
    for (int index = firstCell; index < firstCell + count; ++index) {
        // Cells are numbered from 0, left to right and then down: with 4 columns, cell 6 lies in
        // row 1, column 2.
        const int row = index / columns;
        animation.frames.push_back(sheet.cut({{cell.width * (index % columns), cell.height * row}, cell}));
    }
    engine::AnimationCache::add(name, animation);
    return animation;
}

NodePtr getDonghua(std::string_view name, std::function<void()> done) {
    const engine::FrameAnimation* animation = engine::AnimationCache::find(name);
    const auto sprite = create<Sprite>("icontouming.png");
    sprite->runAction(act::sequence(
        {animation ? act::animate(*animation) : act::delay(0.2f), act::call(std::move(done)), act::removeSelf()}));
    return sprite;
}

void setDongHuaToNode(Node& parent, std::string_view name, std::function<void()> done, Vec2 position) {
    parent.addChild(getDonghua(name, std::move(done)), 99)->setPosition(position);
}

DongHuaTool* DongHuaTool::getInstance() {
    static DongHuaTool instance;
    return &instance;
}

const DHInfoClass* DongHuaTool::getZhanDouEffInfoByType(std::string_view name) const {
    for (const DHInfoClass& effect : effects_) {
        // The first record of that name wins. The pointer leads into the vector, so it is invalid
        // once createZhanDouEff clears the list.
        if (effect.name == name) return &effect;
    }
    return nullptr;
}
