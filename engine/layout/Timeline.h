// Playing the named clips of a layout.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Track.h"
#include "engine/scene/Node.h"

namespace engine {

struct Clip {
    std::string name;
    float duration = 0;
    bool playsByItself = false;
    std::vector<std::pair<std::string, Track>> tracks;  ///< Each with the name of the node that it moves.
};

/// What the root of a layout knows about itself.
struct LayoutInfo {
    std::string file;
    std::vector<Clip> clips;
};

enum class Playback { Once, Loop };

/// Plays a clip as an action of `node`, in place of the clip that the node played before. The clip is that of the
/// node's own layout, else of one below it, else of one around it. Its first pose is taken at once, and `onLastFrame`
/// runs at the end of every pass. A clip that cannot be found is a resource fault and ends in the next frame.
void playClip(Node& node, std::string_view name, Playback playback = Playback::Once,
              std::function<void()> onLastFrame = {});
void stopClip(Node& node);

/// Starts the layout's clips that loop by themselves, beside whatever else it plays.
void playAmbientClips(Node& root);

}  // namespace engine
