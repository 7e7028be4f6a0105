// The dialogue before and after a wave of a campaign stage.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

struct TalkLine {
    /// The player speaks from the left, and everybody else from the right.
    bool isOnTheLeft() const { return speaker == "我"; }

    bool operator==(const TalkLine&) const = default;

    std::string speaker;  ///< Empty for the narrator.
    std::string text;
};

/// Reads "speaker:text/speaker-suffix:text/text". Lines that are empty, or start with the colon, are left out.
std::deque<TalkLine> parseTalk(std::string_view talk);

/// Builds an overlay that shows one line and calls `onTap` when the player has read it. The battle adds and removes it.
using TalkOverlayFactory = std::function<engine::NodePtr(const TalkLine&, std::function<void()> onTap)>;

/// The dialogue box belongs to the tutorial, which the battle cannot know, so the scene table fills this in. While it
/// is empty, battles are fought without a word.
TalkOverlayFactory& talkOverlayFactory();
