#pragma once
// Animator trigger names and the animation choices shared by the menu toolkit's pages and widgets.
// Code and animations meet only through these names.

#include "engine/render/EnumNames.h"

namespace QuarnSoftware::UI::Utility {

class UIAnimationConstants {
public:
    static constexpr const char* FADE_IN = "FadeIn";
    static constexpr const char* FADE_OUT = "FadeOut";
    static constexpr const char* SLIDE_IN = "SlideIn";
    static constexpr const char* SLIDE_OUT = "SlideOut";
    static constexpr const char* ZOOM_IN = "ZoomIn";
    static constexpr const char* ZOOM_OUT = "ZoomOut";
    static constexpr const char* TOP = "Top";
    static constexpr const char* RIGHT = "Right";
    static constexpr const char* BOTTOM = "Bottom";
    static constexpr const char* LEFT = "Left";
    static constexpr const char* DISABLED = "Disabled";
    static constexpr const char* ENABLED = "Enabled";
    static constexpr const char* SELECTED = "Selected";
    static constexpr const char* DESELECTED = "Deselected";
    static constexpr const char* CLICKED = "Clicked";

    // How a page enters or leaves.
    enum class EntryMode { DO_NOTHING = 0, SLIDE = 1, ZOOM = 2, FADE = 3 };
    // The side a page slides in from or out to.
    enum class Direction { TOP = 0, RIGHT = 1, BOTTOM = 2, LEFT = 3 };
};

DUNMARCH_ENUM_NAMES(UIAnimationConstants::EntryMode,
                    {{UIAnimationConstants::EntryMode::DO_NOTHING, "DO_NOTHING"},
                     {UIAnimationConstants::EntryMode::SLIDE, "SLIDE"},
                     {UIAnimationConstants::EntryMode::ZOOM, "ZOOM"},
                     {UIAnimationConstants::EntryMode::FADE, "FADE"}})
DUNMARCH_ENUM_NAMES(UIAnimationConstants::Direction, {{UIAnimationConstants::Direction::TOP, "TOP"},
                                                      {UIAnimationConstants::Direction::RIGHT, "RIGHT"},
                                                      {UIAnimationConstants::Direction::BOTTOM, "BOTTOM"},
                                                      {UIAnimationConstants::Direction::LEFT, "LEFT"}})

}  // namespace QuarnSoftware::UI::Utility
