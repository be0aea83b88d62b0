#pragma once
// One card of the daily-assignments panel: title, description, progress, reward and the two collect
// buttons (plain and doubled after a video). The panel (DailyAssignmentManager) fills it with
// Setup and listens to OnCollectReward.

#include <functional>
#include <string>

#include "core/Assignment.h"
#include "core/SimpleProgressBar.h"
#include "engine/animation/Animator.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI {

class AssignmentUI : public engine::Component {
    DUNMARCH_COMPONENT(AssignmentUI)
public:
    // (DataName, ShowAd)
    using CollectReward = engine::Event<const std::string&, bool>;

    static constexpr const char* PROGRESS = "Progress";
    static constexpr const char* COMPLETE = "Complete!";
    static constexpr const char* REWARD_FORMAT = "{0} {1}";
    static constexpr const char* DOUBLED_REWARD_FORMAT = "{0} {1} x2!";

    engine::Handle<engine::Text> Title;
    engine::Handle<engine::Text> Description;
    engine::Handle<SimpleProgressBar> ProgressBar;
    engine::Handle<engine::Text> RewardAmountText;
    engine::Handle<engine::Text> ProgressText;
    // "FadeIn" shows the card's loading state, "FadeOut" hides it.
    engine::Handle<engine::Animator> LoadingAnimator;
    // Their clicks are bound in the scene to CollectStandard and CollectWithAd.
    engine::Handle<engine::Button> CollectButton;
    engine::Handle<engine::Button> CollectAdButton;
    CollectReward OnCollectReward;
    // "FadeIn" shows the collected overlay, "FadeOut" hides it.
    engine::Handle<engine::Animator> CollectedAnimator;
    // The record the card shows; set by Setup.
    Model::API::Assignment Assignment;

    void Setup(const Model::API::Assignment& assignment);
    void SetError(const std::string& ErrorMessage);
    void ShowLoading();
    void HideLoading();
    void FadeInCollected();
    void ResetCollected();
    void CollectStandard();
    void CollectWithAd();

    bool IsComplete() const { return Assignment.Progress >= Assignment.Amount; }

private:
    void SetText(const engine::Handle<engine::Text>& text, const std::string& value);
    void SetButtonsInteractable(bool interactable);
    void ShowReward(const char* format);
    // 0..1; a record whose Amount is not positive counts as done.
    float ProgressShare() const;
};

}  // namespace QuarnSoftware::Dunmarch::UI
