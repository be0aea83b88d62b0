/*
 * Fades a tab header's background between two colours with a routine that advances once per frame,
 * and reads or writes its title label. Select and Deselect first stop whichever fade is running
 * and then start their own, keeping its handle so that the next call can stop it in turn.
 */
#include "ui_toolkit/TabbedPanelHeader.h"

#include "engine/core/World.h"

namespace QuarnSoftware::UI::Tabs {

const engine::TypeInfo& TabbedPanelHeader::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TabbedPanelHeader, engine::Component>("TabbedPanelHeader", [](auto& t) {
            t.Field("TitleText", &TabbedPanelHeader::TitleText)
                .Field("BackgroundImage", &TabbedPanelHeader::BackgroundImage)
                .Field("SelectedColor", &TabbedPanelHeader::SelectedColor)
                .Field("DeselectedColor", &TabbedPanelHeader::DeselectedColor)
                .Field("AnimateBackgroundColorDuration", &TabbedPanelHeader::AnimateBackgroundColorDuration)
                .Method("Select", &TabbedPanelHeader::Select)
                .Method("Deselect", &TabbedPanelHeader::Deselect)
                .Method("SetTitle", &TabbedPanelHeader::SetTitle);
        });
    return type;
}

void TabbedPanelHeader::Select() {
    // Both fades write the same image, so an older one left running would overwrite this one's
    // colour each frame.
    StopFadeInCoroutine();
    StopFadeOutCoroutine();
    FadeInCoroutine = StartRoutine(FadeBackground(DeselectedColor, SelectedColor));
}

void TabbedPanelHeader::Deselect() {
    StopFadeInCoroutine();
    StopFadeOutCoroutine();
    FadeOutCoroutine = StartRoutine(FadeBackground(SelectedColor, DeselectedColor));
}

void TabbedPanelHeader::StopFadeInCoroutine() {
    if (FadeInCoroutine)
        StopRoutine(FadeInCoroutine);
    FadeInCoroutine = {};
}

void TabbedPanelHeader::StopFadeOutCoroutine() {
    if (FadeOutCoroutine)
        StopRoutine(FadeOutCoroutine);
    FadeOutCoroutine = {};
}

engine::Routine TabbedPanelHeader::FadeBackground(engine::Color from, engine::Color to) {
    // Read once, so changing the field during a fade affects only the next fade.
    const float duration = AnimateBackgroundColorDuration;
    if (duration <= 0) {
        SetBackground(to);
        co_return;
    }
    float t = 0;
    // The first pass shows the starting colour at t = 0. With a duration of 0.2 and frames of 0.08
    // seconds, the blend is 0, 0.4 and 0.8; then t is 0.24 and the loop ends.
    while (t < duration) {
        SetBackground(engine::LerpColor(from, to, t / duration));
        t += GetWorld().Time().DeltaTime();
        co_await engine::wait::NextFrame{};
    }
    // The loop stops short of the full blend, so the exact end colour is set here.
    SetBackground(to);
}

void TabbedPanelHeader::SetBackground(const engine::Color& color) {
    if (engine::Image* image = BackgroundImage.Get())
        image->SetColor(color);
}

void TabbedPanelHeader::SetTitle(const std::string& text) {
    if (engine::Text* title = TitleText.Get())
        title->SetText(text);
}

std::string TabbedPanelHeader::GetTitleText() const {
    const engine::Text* title = TitleText.Get();
    return title ? title->GetText() : std::string();
}

bool TabbedPanelHeader::Equals(const TabbedPanelHeader& other) const {
    // Two headers without title labels both read as empty and so are equal.
    return GetTitleText() == other.GetTitleText();
}

}  // namespace QuarnSoftware::UI::Tabs
