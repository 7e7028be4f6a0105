// Frame animations (动画, donghua) that belong to a screen, and the list of a battle's effect records.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/FrameAnimation.h"
#include "engine/scene/Node.h"

/// Caches the named animations of a screen that has any: so far only the fireworks of "战将馆".
void createSceneAnimate(std::string_view sceneName);

/// Drops the current screen's sprite sheets and every cached animation.
void clearSceneAnimate();

/// The loaded frames "<prefix><number>.png", for `count` numbers from `first`.
engine::FrameAnimation createAnimate(const std::string& prefix, int first, int count, float duration);

/// Cuts a picture into a grid, takes `count` cells row by row from `firstCell`, and caches the result under `name`.
engine::FrameAnimation createAnimate(std::string_view name, std::string_view pictureFile, int columns, int rows,
                                     int firstCell, int count, float duration);

/// A sprite that plays a cached animation once (or waits 0.2 s when there is none), calls back and removes itself.
engine::NodePtr getDonghua(std::string_view name, std::function<void()> done);
void setDongHuaToNode(engine::Node& parent, std::string_view name, std::function<void()> done, engine::Vec2 position);

/// One effect of a battle (战斗, zhandou).
struct DHInfoClass {
    int id = 0;
    std::string name;
    std::string stateType;
    std::string startUp, startDown, untlUP, untlDown, csb;
    int playCount = 0;
    float oneTime = 0;
    float scale = 1;
    int turn = 0;
    int buffType = 0;
    int addType = 0;
    int value = 0;
};

class DongHuaTool {
public:
    static DongHuaTool* getInstance();

    /// A battle starts with no effect records.
    void createZhanDouEff() { effects_.clear(); }
    /// Null when there is no record of that name.
    const DHInfoClass* getZhanDouEffInfoByType(std::string_view name) const;

private:
    std::vector<DHInfoClass> effects_;
};
