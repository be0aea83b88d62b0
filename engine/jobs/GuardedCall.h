#pragma once
// Runs work where an escaping exception would end the thread or the frame: the exception is logged
// as "<describe()> failed: <reason>" and swallowed. describe runs only on failure, so naming the work
// costs nothing on the normal path.

#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace engine {

template <typename Describe, typename Work>
void GuardedCall(Describe&& describe, Work&& work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Error(std::string(describe()) + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(describe()) + " failed: unknown exception");
    }
}

}  // namespace engine
