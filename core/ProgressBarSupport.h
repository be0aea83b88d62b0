#pragma once
// What both animated progress bars share (the toolkit's and the game's): the arithmetic of a step
// and the filled image they draw into.

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace QuarnSoftware::Dunmarch::UI {

// The fill of an animation from starting to target that ends at endTime after animationTime
// seconds, at game time now: linear, with the fraction done kept within 0..1.
float ProgressAt(float starting, float target, float endTime, float animationTime, float now);

// Seconds between two steps: 1 / framesPerSecond. A rate below 1 cannot be honoured; the bar then
// steps every frame, after a warning naming it.
float StepSeconds(int framesPerSecond, const std::string& barName);

// Switches the image (when there is one) to the filled kind with the given method.
void PrepareFilledImage(const engine::Handle<engine::Image>& image, engine::FillMethod method);
// The image's fill; 0 without an image.
float ReadFill(const engine::Handle<engine::Image>& image);
// Without an image, warns once per bar (warnedNoImage remembers it) and shows nothing.
void WriteFill(const engine::Handle<engine::Image>& image, float fill, const std::string& barName,
               bool& warnedNoImage);

}  // namespace QuarnSoftware::Dunmarch::UI
