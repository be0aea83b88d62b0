#pragma once
// The header of one tab: a title and a background whose colour fades to SelectedColor on Select and
// to DeselectedColor on Deselect. Each fade starts from the opposite colour (not from the colour
// shown) and replaces the fade in progress, so at most one runs and the last call wins.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::UI::Tabs {

class TabbedPanelHeader : public engine::Component {
    DUNMARCH_COMPONENT(TabbedPanelHeader)
public:
    // May be empty.
    engine::Handle<engine::Text> TitleText;
    engine::Handle<engine::Image> BackgroundImage;
    engine::Color SelectedColor = engine::colors::kWhite;
    engine::Color DeselectedColor = engine::colors::kWhite;
    // Seconds; 0 or less shows the colour at once.
    float AnimateBackgroundColorDuration = 0.2f;
    engine::RoutineHandle FadeInCoroutine;
    engine::RoutineHandle FadeOutCoroutine;

    void Select();
    void Deselect();
    void SetTitle(const std::string& text);
    // Empty without a title label.
    std::string GetTitleText() const;
    void StopFadeInCoroutine();
    void StopFadeOutCoroutine();
    // Headers are equal when their titles read the same.
    bool Equals(const TabbedPanelHeader& other) const;

private:
    engine::Routine FadeBackground(engine::Color from, engine::Color to);
    void SetBackground(const engine::Color& color);
};

}  // namespace QuarnSoftware::UI::Tabs
