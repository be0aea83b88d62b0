#pragma once
// A sound as the game logic sees it: a name and a length. A configuration record
// ({"type": "AudioClip", "Name": "Shot", "Length": 0.35}) loaded through the asset database.

#include <string>

#include "engine/base/FieldTable.h"

namespace engine {

struct AudioClip {
    std::string Name;
    float Length = 0;  // seconds at pitch 1; a clip of 0 or less (or not a number) ends as soon as it starts

    // Length when it is a usable number, else 0.
    double Seconds() const;

    static const TypeInfo& StaticType();
};

}  // namespace engine
