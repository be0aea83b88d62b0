/*
 * Shows a running multi-kill streak and times its end. SetScore is the entry point: it refills the
 * bar, shows the text and score, and schedules two delayed calls, one that starts the drain and
 * one that runs Close. A further call cancels both and starts the window again. LastScore links
 * the two ends: it is nonzero while a streak is shown and 0 once Close has run.
 */
#include "match/MultiKillBonusHUD.h"

#include "core/SimpleProgressBar.h"
#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "match/PointManager.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& MultiKillBonusHUD::FlavorTextStairs::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<FlavorTextStairs>("FlavorTextStairs", [](auto& t) {
            t.Field("MinKills", &FlavorTextStairs::MinKills).Field("Text", &FlavorTextStairs::Text);
        });
    return type;
}

const engine::TypeInfo& MultiKillBonusHUD::StaticType() {
    using M = MultiKillBonusHUD;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<M, engine::Component>("MultiKillBonusHUD", [](auto& t) {
            t.Field("FlavorTextDisplay", &M::FlavorTextDisplay)
                .Field("ScoreTextDisplay", &M::ScoreTextDisplay)
                .Field("Animator", &M::Animator)
                .Field("PointManager", &M::PointManager)
                .Field("ProgressBar", &M::ProgressBar)
                .Field("OnClose", &M::OnClose)
                .Field("FlavorText", &M::FlavorText)
                .Method("AnimateProgressBar", &M::AnimateProgressBar)
                .Method("Close", &M::Close);
        });
    return type;
}

void MultiKillBonusHUD::SetScore(int Score, int Kills) {
    if (SimpleProgressBar* bar = ProgressBar.Get()) {
        bar->Reset();
        bar->SetProgressImmediate(1);
    }
    // Drops the Close and the drain scheduled by the previous score; otherwise the old Close would
    // hide the banner in the middle of the renewed window.
    CancelInvoke();
    if (Score == 0)
        return;
    // LastScore still holds the previous score here, so this test has to come before the
    // assignment below.
    Trigger(LastScore != 0 ? "Flash" : "ZoomIn");
    if (engine::Text* flavor = FlavorTextDisplay.Get())
        flavor->SetText(GetFlavorText(Kills));
    if (engine::Text* score = ScoreTextDisplay.Get())
        score->SetText(engine::FormatInt(Score, NUMBER_FORMAT));
    LastScore = Score;
    LastKills = Kills;
    // The bar drains to 0 exactly when the streak window ends.
    const float window = MultiKillTime();
    const float drain = ProgressBar ? ProgressBar->AnimationTime : 0.0f;
    Invoke(CLOSE_ANIMATOR, window, [this] { Close(); });
    // With a window of 1.75 s and an AnimationTime of 0.5 s, the drain starts after 1.25 s.
    Invoke(START_COUNTDOWN_PROGRESS_BAR, window - drain, [this] { AnimateProgressBar(); });
}

std::string MultiKillBonusHUD::GetFlavorText(int Kills) const {
    if (FlavorText.empty()) {
        engine::Log::Error("MultiKillBonusHUD " + Name() + " has no flavor texts");
        return {};
    }
    // The scan keeps the last match and does not stop early, which is why it relies on rising
    // MinKills: with stairs at 2, 4 and 6, five kills give the stair at 4.
    const FlavorTextStairs* reached = &FlavorText.front();
    for (const FlavorTextStairs& stair : FlavorText) {
        if (stair.MinKills <= Kills)
            reached = &stair;
    }
    return reached->Text;
}

void MultiKillBonusHUD::AnimateProgressBar() {
    if (SimpleProgressBar* bar = ProgressBar.Get())
        bar->SetProgress(0);
}

void MultiKillBonusHUD::Close() {
    // Cleared before OnClose is raised, so a listener that calls SetScore opens a new streak.
    LastScore = 0;
    Trigger("ZoomOut");
    if (!OnClose.IsEmpty())
        OnClose.Invoke();
}

float MultiKillBonusHUD::MultiKillTime() const {
    return PointManager ? PointManager->MultiKillTime : DEFAULT_MULTI_KILL_TIME;
}

void MultiKillBonusHUD::Trigger(const char* name) {
    if (engine::Animator* animator = Animator.Get())
        animator->SetTrigger(name);
}

}  // namespace QuarnSoftware::Dunmarch::UI
