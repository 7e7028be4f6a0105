/*
 * Parses give strings, draws reward lines from them and adds up lines of the same item. A reward
 * set is looked up by key, and both of its strings go through the same parser, the fixed one in
 * full and the other with the caller's number of draws.
 */
#include "items/GiveTool.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/base/Random.h"
#include "framework/Numbers.h"
#include "framework/Table.h"
#include "framework/Text.h"

namespace {

struct WeightedLine {
    GiveInfo line;
    int weight = 1;
};

struct GiveSetRow {
    std::string key;
    std::string mustGet;
    std::string couldGet;

    static GiveSetRow read(TableRow& row) { return {row.text("_Type"), row.text("_MustGet"), row.text("_CouldGet")}; }
};

std::vector<WeightedLine> parseGiveString(std::string_view text) {
    std::vector<WeightedLine> entries;
    for (const std::string& entry : splitByString(text, ",")) {
        const std::vector<std::string> pieces = splitByString(entry, ":");
        // Only the weight is split off here; for "元宝*100:5" the part "元宝*100" goes to GiveInfo and
        // the weight is 5.
        entries.push_back({GiveInfo(pieces.empty() ? "" : pieces[0]), pieces.size() > 1 ? getInt(pieces[1]) : 1});
    }
    return entries;
}

// Needs at least one entry. With weights 5 and 1 the roll is 0 to 6: 0 to 5 pick the first entry
// and 6 picks the second. A later entry of weight 0 is never picked. The result refers into the
// list, so the list must outlive it.
const GiveInfo& drawOne(const std::vector<WeightedLine>& entries) {
    std::int64_t weights = 0;
    for (const WeightedLine& entry : entries) weights += entry.weight;
    // The roll runs from 0 to the sum itself. The drop tables are balanced with the first item winning the extra 0.
    std::int64_t roll = engine::randomBelow(saturate(weights + 1));
    for (const WeightedLine& entry : entries) {
        roll -= entry.weight;
        if (roll <= 0) return entry.line;
    }
    return entries.front().line;
}

}  // namespace

std::vector<GiveInfo> GiveTool::getGivesByStrAndCount(std::string_view text, int draws) {
    const std::vector<WeightedLine> entries = parseGiveString(text);
    std::vector<GiveInfo> lines;
    if (draws == All) {
        for (const WeightedLine& entry : entries) lines.push_back(entry.line);
    } else if (!entries.empty()) {
        // Each draw uses the full list again, so earlier draws do not change the chances.
        for (int draw = 0; draw < draws; ++draw) lines.push_back(drawOne(entries));
    }
    return lines;
}

std::vector<GiveInfo> GiveTool::getGiveFileByKey(std::string_view key, int draws) {
    const GiveSetRow* set = findRow(table<GiveSetRow>("WJ_GiveSet"), &GiveSetRow::key, key);
    if (!set) return {};
    std::vector<GiveInfo> lines = getGivesByStrAndCount(set->mustGet);
    // With All as the number of draws, the optional items are all added as well, whatever their
    // weights.
    for (GiveInfo& line : getGivesByStrAndCount(set->couldGet, draws)) lines.push_back(std::move(line));
    return lines;
}

// Lines are matched by name alone: counts 2 and 3 of one item become a single line of 5, at the
// place of the first. A sum too large for the count saturates.
std::vector<GiveInfo> GiveTool::merged(const std::vector<GiveInfo>& lines) {
    std::vector<GiveInfo> sums;
    for (const GiveInfo& line : lines) {
        const auto sum =
            std::find_if(sums.begin(), sums.end(), [&](const GiveInfo& other) { return other.name == line.name; });
        if (sum == sums.end()) {
            sums.push_back(line);
        } else {
            sum->count = saturatingAdd(sum->count, line.count);
        }
    }
    return sums;
}
