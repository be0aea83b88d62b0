#pragma once
// The in-match offer of the extra life: asks the backend whether it may be made, shows the modal,
// and on Yes plays a rewarded video of type EXTRA_LIFE. The outcome goes to the round controller
// through OnSuccessfullyWatchedAd (true: revive; false: declined, skipped or failed).

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "match/RoundCollaborators.h"
#include "online/store/VideoAdPlayer.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

class OptInAdModal : public ExtraLifeOffer {
    DUNMARCH_COMPONENT(OptInAdModal)
public:
    engine::Handle<engine::Text> TitleText;
    engine::Handle<engine::Text> ContentText;
    engine::Handle<engine::Text> YesButtonText;
    engine::Handle<engine::Text> NoButtonText;
    engine::Handle<IAP::VideoAdPlayer> VideoAdPlayer;
    // May be empty.
    engine::Handle<engine::Animator> FetchAdLoadingPopup;
    // Taken from the modal's own object when created.
    engine::Handle<engine::Animator> Animator;

    void ShouldShowAdForLife(std::function<void(bool)> answer) override;
    void Show() override;
    void Hide();
    void Yes();
    void No();
    void Setup(const std::string& Title, const std::string& Content, const std::string& YesText,
               const std::string& NoText);
    void Setup(const std::string& Title, const std::string& Content);

protected:
    void OnCreate() override;

private:
    void HandleAdClosed(VideoAdPlayer::AdType type, bool completed);
    void Trigger(const engine::Handle<engine::Animator>& animator, const char* trigger);
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
