/*
 * Splits a stage's dialogue into speakers and texts, and holds the one factory that all battles
 * share.
 */
#include "battle/Talk.h"

#include "framework/Text.h"

std::deque<TalkLine> parseTalk(std::string_view talk) {
    std::deque<TalkLine> lines;
    for (const std::string& line : splitByString(talk, "/")) {
        const std::vector<std::string> parts = splitByString(line, ":");
        if (parts.empty() || parts[0].empty()) continue;
        // "A-1:Hi" gives speaker A and text Hi, while "Hi" alone goes to the narrator.
        lines.push_back(parts.size() == 1 ? TalkLine{"", line}
                                          : TalkLine{parts[0].substr(0, parts[0].find('-')), parts[1]});
    }
    return lines;
}

TalkOverlayFactory& talkOverlayFactory() {
    static TalkOverlayFactory factory;
    return factory;
}
