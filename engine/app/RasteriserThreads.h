// How many threads a software rasteriser may draw with. Left to itself it takes one for every core, and on a screen
// that draws a little at a time those threads cost more in waking and waiting than they save in drawing.
#pragma once

namespace engine {

/// The threads that a software rasteriser is given when the player has not chosen: enough for a battle at 60 frames
/// a second at the design size.
inline constexpr int ChosenRasteriserThreads = 4;

/// Sets the thread count of Mesa's software rasteriser (LP_NUM_THREADS) to `ChosenRasteriserThreads`, or to the
/// cores that the process may run on if fewer, unless the player set it. To be called before the first window opens.
void chooseRasteriserThreads();

}  // namespace engine
