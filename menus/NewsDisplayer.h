#pragma once
// The news page: shows the newest title news item of the backend, and a "new" badge on the first
// start of each new build. The news is fetched once per scene and kept; a failed or empty fetch is
// tried again on the next opening.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "online/PlayFabInterface.h"
#include "ui_toolkit/Popover.h"

namespace QuarnSoftware::Dunmarch::UI {

// One title news item as the backend sends it.
struct TitleNewsItem {
    std::string Title;
    std::string Body;
};

class NewsDisplayer : public engine::Component {
    DUNMARCH_COMPONENT(NewsDisplayer)
public:
    using Response = Social::Playfab::PlayFabInterface::Response;

    static constexpr const char* NO_NEWS_TEXT = "Unable to retrieve news.";

    engine::Handle<engine::ScrollRect> ScrollView;
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::Animator> LoadingIndicator;
    engine::Handle<QuarnSoftware::UI::Popover> NotificationPopover;
    // The "new" badge.
    engine::Handle<engine::Image> NewNewsImage;
    // Empty until a fetch brought news.
    std::vector<TitleNewsItem> Items;

    // Bound to the news page's opening events.
    void Setup();
    void OnPostPush();

    // Items of a news answer; entries that are not objects are skipped, missing texts are empty.
    static std::vector<TitleNewsItem> ReadItems(const nlohmann::json& news);

protected:
    void OnStart() override;

private:
    void HandleNewsResponse(const Response& response);
    void ShowNewBuildBadge();
    void ShowBadge(bool shown);
};

}  // namespace QuarnSoftware::Dunmarch::UI
