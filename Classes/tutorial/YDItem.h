// One step of the tutorial (yindao, YD), and the few words in which scripts of steps are written:
//
//     addItems({
//         step::right("貂蝉", "去酒馆看看吧。"),
//         step::click({50, 310}, "进入酒馆").thenOpen(scene::Tavern),
//     });
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

class TableRow;

struct YDItem {
    static constexpr char Talk[] = "对白";
    static constexpr char Click[] = "点击";
    static constexpr char Gift[] = "道具";
    static constexpr char Left[] = "左边";
    static constexpr char Right[] = "右边";

    static YDItem read(TableRow& row);

    // Each returns a changed copy.
    [[nodiscard]] YDItem then(std::function<void()> callback) const;
    [[nodiscard]] YDItem thenOpen(const char* sceneName) const;
    [[nodiscard]] YDItem numbered(int number) const;

    int id = 0;
    std::string type;  ///< A step of no known type shows nothing.
    std::string fx;    ///< The speaker's side (fangxiang): anything but `Left` is the right.
    std::string who;
    std::string context;        ///< The line, the hint or the give string.
    std::function<void()> fun;  ///< Runs once, when the step is dismissed.
    engine::Vec2 clickPos{524, 320};
    engine::Size clickSize{1100, 700};
    bool isHandsOn = false;  ///< The button under the hand gets the tap too.
    bool isGranted = false;  ///< The gift is the player's already, and is only shown.
};

namespace step {

/// A prompt's tap area is never smaller.
inline constexpr engine::Size SmallestTapArea{100, 100};

/// A line, spoken from one side or the other, or by nobody.
YDItem left(std::string_view who, std::string_view line);
YDItem right(std::string_view who, std::string_view line);
YDItem narrate(std::string_view line);

/// The hand points at something, and the player must tap there.
YDItem click(engine::Vec2 point, std::string_view hint = {}, engine::Size area = SmallestTapArea);
/// The hand points at something, and a tap anywhere goes on.
YDItem look(engine::Vec2 point, std::string_view hint = {});
/// Like `look`, but the small button under the hand works.
YDItem tryOut(engine::Vec2 point, std::string_view hint = {});

/// Grants and shows the items of a give string; or only shows them.
YDItem gift(std::string_view gives);
YDItem grantedGift(std::string_view gives);

/// The steps of a dialogue table. The last one, if there is any, runs `onEnd`.
std::vector<YDItem> fromTable(std::string_view name, std::function<void()> onEnd);

}  // namespace step

/// Those who speak in more than one script.
namespace cast {
inline constexpr char Player[] = "我";
inline constexpr char DiaoChan[] = "貂蝉";
inline constexpr char HuangGai[] = "黄盖";
/// These two are seen only as silhouettes.
inline constexpr char OldMan[] = "老人家";
inline constexpr char Shopkeeper[] = "商店老板";
}  // namespace cast
