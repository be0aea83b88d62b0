#pragma once
// How many times any game object's layer has really changed in this process. Systems that keep
// objects sorted by layer compare it with the count at their last sorting. Main thread only.

#include <cstdint>

namespace engine {

std::uint64_t LayerChangeCount();

}  // namespace engine
