// Rewards ("gives"): reading them, drawing them, granting them and showing them.
//
// Every reward is written as a give string: items joined by ",", each a name, then "*count" unless it is 1, then
// ":weight" unless it is 1. So "元宝*100:5,中级召唤令" is a hundred ingots of weight 5 and one token of weight 1.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/GiveInfo.h"

namespace engine {
class Node;
}
class Daoju;

class GiveTool {
public:
    /// In place of a number of draws: every item once, in the order written.
    static constexpr int All = -1;

    /// The lines of a give string: all of them, or so many draws by weight. An item can be drawn more than once, and
    /// the first weighs one more than is written.
    static std::vector<GiveInfo> getGivesByStrAndCount(std::string_view text, int draws = All);

    /// The reward set of that key in "WJ_GiveSet": its fixed items, then so many draws from its others. Empty when
    /// there is no such set.
    static std::vector<GiveInfo> getGiveFileByKey(std::string_view key, int draws = All);

    /// Adds up the lines of each item, in the order of first appearance.
    static std::vector<GiveInfo> merged(const std::vector<GiveInfo>& lines);

    // The reward popup (RewardPopup.cpp). It opens on the running scene and is returned. Items are granted at once, so
    // leaving the scene loses nothing; the callback runs only when the button closes the popup.

    static std::shared_ptr<engine::Node> showGive(const std::vector<GiveInfo>& lines,
                                                  std::function<void()> onClose = {}, bool merge = true,
                                                  bool grant = true);
    /// Grants and shows a whole reward set.
    static std::shared_ptr<engine::Node> doAction(std::string_view key, std::function<void()> onClose = {});
    /// Grants and shows one of each item. For no items it shows nothing and returns null.
    static std::shared_ptr<engine::Node> doGiveDaojus(const std::vector<const Daoju*>& items,
                                                      std::function<void()> onClose = {});
};
