/*
 * Caps the rasteriser's threads through an environment variable, leaving a non-empty value as it
 * is.
 */
#include "engine/app/RasteriserThreads.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine {
namespace {

int usableCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // The affinity mask counts just the cores this process may use; the fallback may report 0,
    // hence the floor of 1.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(CPU_COUNT(&cores), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

}  // namespace

void chooseRasteriserThreads() {
    const char* chosen = std::getenv("LP_NUM_THREADS");
    if (chosen && *chosen) return;
    const std::string count = std::to_string(std::min(ChosenRasteriserThreads, usableCores()));
    setenv("LP_NUM_THREADS", count.c_str(), 0);
}

}  // namespace engine
