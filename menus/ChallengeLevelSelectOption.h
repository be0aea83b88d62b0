#pragma once
// The weekly challenge's panel on the menu map: fetches the week's challenge (parsed on a worker
// and handed back through MainThreadCallback), shows it with two countdowns (next challenge, next
// free token) and leads into a challenge match, selling a token for GP or a video when none is left.

#include <functional>
#include <memory>
#include <string>

#include "core/GameSpawnInfo.h"
#include "core/LeaderboardModels.h"
#include "engine/animation/Animator.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/core/Routine.h"
#include "engine/jobs/MainThreadSlot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/MainMenu2.h"
#include "menus/SelectLevelOption.h"
#include "online/PlayFabInterface.h"
#include "online/store/VideoAdPlayer.h"

namespace QuarnSoftware::Dunmarch::UI {

struct ChallengeAnswer;

class ChallengeLevelSelectOption : public SelectLevelOption {
    DUNMARCH_COMPONENT(ChallengeLevelSelectOption)
public:
    using Page = QuarnSoftware::UI::Utility::Page;
    using Response = Social::Playfab::PlayFabInterface::Response;
    using AdType = Model::API::AdType;
    using MainThreadAction = std::function<void(ChallengeLevelSelectOption&)>;

    static constexpr const char* TIMELEFT_FORMAT = "{0}d {1}h {2}m";
    static constexpr const char* CHALLENGE_TOKEN_FORMAT_PLURAL =
        "{0} Challenge Tokens. Next Free Token in {1}";
    static constexpr const char* CHALLENGE_TOKEN_FORMAT_SINGULAR =
        "{0} Challenge Token. Next Free Token in {1}";
    static constexpr const char* CHALLENGE_TOKEN_RECHARGE_FORMAT = "{0}h {1}m";
    static constexpr const char* LEVEL_PREIVEW_TEXT = "This Week's Challenge: {0}";
    static const std::string NO_TOKENS_TEXT;
    static const std::string DEFAULT_MESSAGE;

    engine::Handle<engine::Text> TitleText;
    engine::Handle<engine::Text> DescriptionText;
    engine::Handle<engine::Text> TimeleftText;
    engine::Handle<engine::Animator> LoadingIndicator;
    // Shown after a failed fetch; its button runs SendGetChallengeRequest.
    engine::Handle<engine::Image> RetryOverlay;
    engine::Handle<engine::Text> ChallengeTokenRefrehText;
    engine::Handle<UI::MainMenu2> MainMenu;
    // Offers a token for GP or for a video.
    engine::Handle<Page> BuyChallengeAttemptModal;
    engine::Handle<IAP::VideoAdPlayer> AdPlayer;
    engine::Handle<engine::Text> LevelPreviewText;
    engine::Handle<engine::GameObject> WatchAdButton;
    engine::Handle<engine::Text> AdDescriptionText;

    Model::Challenge ActiveChallenge;
    engine::DateTime ChallengeEndDate;
    engine::DateTime ChallengeStartDate;
    // Seconds until the next challenge and until the next free token, as last shown.
    double RemainingDuration = 0;
    double RemainingTimeTilChallengeTokenRefresh = 0;
    bool RefreshingTokens = false;
    Model::GameSpawnInfo SpawnInfo;
    // Shared with the worker, which may finish after the option is gone.
    std::shared_ptr<engine::MainThreadSlot<MainThreadAction>> MainThreadCallback =
        std::make_shared<engine::MainThreadSlot<MainThreadAction>>();
    engine::RoutineHandle UpdateTimeLeftCoroutine;

    const Model::Challenge& GetActiveChallenge() const { return ActiveChallenge; }

    void SendGetChallengeRequest();
    void PlayChallenge();
    void PurchaseChallengeAttempt();
    void ShowAd();

    // Backend and video answers (public so that tests reach them the way the events do).
    void HandleChallengeResponse(const Response& response);
    void HandleCanPlayResponse(const Response& response);
    void HandlePurchaseResponse(const Response& response);
    void OnAdClosed(AdType type, bool success);

protected:
    void OnStart() override;
    void OnFrame() override;
    void CreationStep() override;

private:
    struct Parsed;
    void StartUpdateTimeleft(const Parsed& parsed);
    engine::Routine UpdateTimeleft();
    void ShowCountdowns();
    UI::MainMenu2* Menu(const char* use);
    void PushTokenModal();
    Social::Playfab::PlayFabInterface::Callback Completion(
        void (ChallengeLevelSelectOption::*handler)(const Response&));

    bool m_ListensToAds = false;
};

}  // namespace QuarnSoftware::Dunmarch::UI
