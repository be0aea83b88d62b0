/*
 * Drives the extra-life offer from the question to its outcome. Show opens the modal; No answers
 * false at once, while Yes starts a video and leaves the answer to HandleAdClosed, which the
 * player's OnAdClosed event calls. The outcome goes out through OnSuccessfullyWatchedAd on both
 * routes, so a listener needs that event alone. VideoAdPlayer must already be set when OnCreate
 * runs, because the subscription is made only there.
 */
#include "online/store/OptInAdModal.h"

#include <any>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "match/WhileAlive.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

using Social::Playfab::PlayFabInterface;

const engine::TypeInfo& OptInAdModal::StaticType() {
    using M = OptInAdModal;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<M, ExtraLifeOffer>("OptInAdModal", [](auto& t) {
            t.Field("TitleText", &M::TitleText)
                .Field("ContentText", &M::ContentText)
                .Field("YesButtonText", &M::YesButtonText)
                .Field("NoButtonText", &M::NoButtonText)
                .Field("VideoAdPlayer", &M::VideoAdPlayer)
                .Field("FetchAdLoadingPopup", &M::FetchAdLoadingPopup)
                .Field("Animator", &M::Animator)
                .Method("Show", &M::Show)
                .Method("Hide", &M::Hide)
                .Method("Yes", &M::Yes)
                .Method("No", &M::No);
        });
    return type;
}

void OptInAdModal::OnCreate() {
    Animator = GetGameObject().GetComponent<engine::Animator>();
    // The IAP:: prefix is needed because the member VideoAdPlayer hides the class of the same
    // name.
    if (IAP::VideoAdPlayer* player = VideoAdPlayer.Get()) {
        player->OnAdClosed.Subscribe(
            WhileAlive(*this, [](OptInAdModal& self, VideoAdPlayer::AdType type, bool completed) {
                self.HandleAdClosed(type, completed);
            }));
    }
}

void OptInAdModal::ShouldShowAdForLife(std::function<void(bool)> answer) {
    // The callback captures only answer, not the modal, so it does not depend on the modal still
    // existing when the response comes.
    PlayFabInterface::ShouldShowAdForLife(
        [answer = std::move(answer)](const PlayFabInterface::Response& response) {
            // The pointer form of any_cast gives null instead of throwing when the data is not a
            // bool; a failed request, other data and a plain false all answer false.
            const bool* show = std::any_cast<bool>(&response.ResponseData);
            if (answer)
                answer(response.IsSuccess && show && *show);
        });
}

void OptInAdModal::Trigger(const engine::Handle<engine::Animator>& animator, const char* trigger) {
    if (engine::Animator* target = animator.Get())
        target->SetTrigger(trigger);
}

void OptInAdModal::Show() {
    Trigger(Animator, "ZoomIn");
}

void OptInAdModal::Hide() {
    Trigger(Animator, "ZoomOut");
}

void OptInAdModal::Yes() {
    Hide();
    engine::Log::Info("Opt In Ad Modal Clicked Yes");
    if (IAP::VideoAdPlayer* player = VideoAdPlayer.Get()) {
        player->ShowAd(VideoAdPlayer::AdType::EXTRA_LIFE);
        return;
    }
    // Without a player no OnAdClosed will come, so false is sent here to end the offer.
    engine::Log::Error("Opt In Ad Modal has no video ad player; the extra life is lost");
    OnSuccessfullyWatchedAd.Invoke(false);
}

void OptInAdModal::No() {
    Hide();
    engine::Log::Info("Opt In Ad Modal Clicked No");
    OnSuccessfullyWatchedAd.Invoke(false);
}

void OptInAdModal::HandleAdClosed(VideoAdPlayer::AdType type, bool completed) {
    // The event carries the type of the ad that closed; other kinds must not settle this offer.
    if (type != VideoAdPlayer::AdType::EXTRA_LIFE)
        return;
    Trigger(FetchAdLoadingPopup, "FadeOut");
    Hide();
    OnSuccessfullyWatchedAd.Invoke(completed);
}

void OptInAdModal::Setup(const std::string& Title, const std::string& Content, const std::string& YesText,
                         const std::string& NoText) {
    // The shorter overload writes title and content; labels whose handle is empty are skipped.
    Setup(Title, Content);
    if (engine::Text* yes = YesButtonText.Get())
        yes->SetText(YesText);
    if (engine::Text* no = NoButtonText.Get())
        no->SetText(NoText);
}

void OptInAdModal::Setup(const std::string& Title, const std::string& Content) {
    if (engine::Text* title = TitleText.Get())
        title->SetText(Title);
    if (engine::Text* content = ContentText.Get())
        content->SetText(Content);
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
