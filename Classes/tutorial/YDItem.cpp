/*
 * Builds steps as plain values: a factory fills in what its kind of step needs and leaves the rest
 * at the defaults, and the modifiers work on copies, so that calls can be chained.
 */
#include "tutorial/YDItem.h"

#include <utility>

#include "framework/Navigation.h"
#include "framework/Table.h"

YDItem YDItem::read(TableRow& row) {
    return {.id = row.integer("ID"),
            .type = row.text("Type"),
            .fx = row.text("Fx"),
            .who = row.text("Role"),
            .context = row.text("Say")};
}

// Replaces any callback set before: after `.then(a).thenOpen(b)` only b runs.
YDItem YDItem::then(std::function<void()> callback) const {
    YDItem item = *this;
    item.fun = std::move(callback);
    return item;
}

// Only the pointer is captured, so the name must live until the step is dismissed, as a constant
// does.
YDItem YDItem::thenOpen(const char* sceneName) const {
    return then([sceneName] { GoToScene(sceneName); });
}

YDItem YDItem::numbered(int number) const {
    YDItem item = *this;
    item.id = number;
    return item;
}

namespace step {

YDItem left(std::string_view who, std::string_view line) {
    return {.type = YDItem::Talk, .fx = YDItem::Left, .who = std::string(who), .context = std::string(line)};
}

YDItem right(std::string_view who, std::string_view line) {
    return {.type = YDItem::Talk, .fx = YDItem::Right, .who = std::string(who), .context = std::string(line)};
}

YDItem narrate(std::string_view line) {
    return right({}, line);
}

YDItem click(engine::Vec2 point, std::string_view hint, engine::Size area) {
    return {.type = YDItem::Click, .context = std::string(hint), .clickPos = point, .clickSize = area};
}

YDItem look(engine::Vec2 point, std::string_view hint) {
    // Reaches 1100 and 750 from its centre, beyond the game's 1048 by 640, so that even a point in
    // a corner leaves no part of the screen out.
    constexpr engine::Size CoversTheScreenFromAnywhere{2200, 1500};
    return click(point, hint, CoversTheScreenFromAnywhere);
}

YDItem tryOut(engine::Vec2 point, std::string_view hint) {
    YDItem item = look(point, hint);
    item.isHandsOn = true;
    return item;
}

YDItem gift(std::string_view gives) {
    return {.type = YDItem::Gift, .context = std::string(gives)};
}

YDItem grantedGift(std::string_view gives) {
    return {.type = YDItem::Gift, .context = std::string(gives), .isGranted = true};
}

std::vector<YDItem> fromTable(std::string_view name, std::function<void()> onEnd) {
    std::vector<YDItem> steps = table<YDItem>(name);
    // An empty table drops `onEnd` without running it; a caller that relies on it must check for
    // that, as the battle's gameSatr does.
    if (!steps.empty()) steps.back().fun = std::move(onEnd);
    return steps;
}

}  // namespace step
