// The banners that open and close a fight.
#pragma once

namespace engine {
class Node;
}

inline constexpr float StartBannerSeconds = 1;

/// Shows the call to arms on that node, for `StartBannerSeconds`.
void showStartBanner(engine::Node& parent);

/// Pops up the banner of victory or defeat on the running scene, where it stays and blocks the field. Its lettering
/// lies above y = 480; the rest is free for a result panel.
engine::Node* showResultBanner(bool win);
