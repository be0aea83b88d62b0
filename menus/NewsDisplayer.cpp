/*
 * Shows the newest title news on a page and a badge that announces a new build. On start the badge
 * is decided from the build number and the last number stored in preferences, without any request.
 * Setup fetches the news once, its answer fills Items and the text, and OnPostPush clears the
 * badge when the page has opened. Widgets that are not bound are skipped.
 */
#include "menus/NewsDisplayer.h"

#include "core/Constants.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "match/WhileAlive.h"

namespace QuarnSoftware::Dunmarch::UI {

using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::PlatformServices;
using Utility::Utils;

const engine::TypeInfo& NewsDisplayer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<NewsDisplayer, engine::Component>("NewsDisplayer", [](auto& t) {
            t.Field("ScrollView", &NewsDisplayer::ScrollView)
                .Field("Text", &NewsDisplayer::Text)
                .Field("LoadingIndicator", &NewsDisplayer::LoadingIndicator)
                .Field("NotificationPopover", &NewsDisplayer::NotificationPopover)
                .Field("NewNewsImage", &NewsDisplayer::NewNewsImage)
                .Method("Setup", &NewsDisplayer::Setup)
                .Method("OnPostPush", &NewsDisplayer::OnPostPush);
        });
    return type;
}

void NewsDisplayer::OnStart() {
    ShowNewBuildBadge();
}

// The badge shows on the first start of each new build.
void NewsDisplayer::ShowNewBuildBadge() {
    if (Utils::GetPreferenceBool(Constants::SHOW_NEWS_POPOVER, true))
        Utils::SetPreferenceBool(Constants::SHOW_NEWS_POPOVER, false);
    std::optional<std::int64_t> build = engine::ParseInt(Constants::BUILD_VERSION);
    if (!build) {
        engine::Log::Warning("Build number \"" + Constants::BUILD_VERSION +
                             "\" is not an integer; no news badge");
        ShowBadge(false);
        return;
    }
    engine::Preferences* store = PlatformServices::Preferences();
    // With 41 stored and build 42 the badge shows and 42 is stored; the next start compares 42
    // with 42 and hides it. Without a preference store the last version counts as 0 and nothing is
    // recorded.
    const int lastVersion = store ? store->GetInt(Constants::LAST_VERSION_NUMBER, 0) : 0;
    if (lastVersion >= *build) {
        ShowBadge(false);
        return;
    }
    ShowBadge(true);
    if (store) {
        store->SetInt(Constants::LAST_VERSION_NUMBER, static_cast<int>(*build));
        store->Save();
    }
}

void NewsDisplayer::Setup() {
    // Items doubles as the cache: once filled, later calls send no request. A failed or empty
    // answer leaves it empty, so the next call tries again.
    if (!Items.empty())
        return;
    if (engine::Animator* loading = LoadingIndicator.Get())
        loading->SetTrigger("FadeIn");
    PlayFabInterface::GetLatestNews(WhileAlive(
        *this, [](NewsDisplayer& self, const Response& response) { self.HandleNewsResponse(response); }));
}

void NewsDisplayer::HandleNewsResponse(const Response& response) {
    // Ends the fade begun in Setup before the answer is examined, so the indicator also goes away
    // on failure.
    if (engine::Animator* loading = LoadingIndicator.Get())
        loading->SetTrigger("FadeOut");
    // A failed answer, or a payload that is not JSON, gives null here and ends in the same "no
    // news" text as an empty list.
    const auto* news = response.IsSuccess ? std::any_cast<nlohmann::json>(&response.ResponseData) : nullptr;
    Items = news ? ReadItems(*news) : std::vector<TitleNewsItem>{};
    engine::Text* text = Text.Get();
    if (Items.empty()) {
        engine::Log::Error("No News retrieved!");
        if (text)
            text->SetText(NO_NEWS_TEXT);
        return;
    }
    // Only the first item is shown, in the order received. The early return above guarantees that
    // front() has an element.
    if (text)
        text->SetText("<size=64>" + Items.front().Title + "</size>\r\n\r\n" + Items.front().Body);
}

void NewsDisplayer::OnPostPush() {
    // The stored build number needs no update here, because ShowNewBuildBadge recorded it when it
    // showed the badge.
    ShowBadge(false);
    if (engine::ScrollRect* scroll = ScrollView.Get())
        scroll->SetVerticalNormalizedPosition(1);
}

void NewsDisplayer::ShowBadge(bool shown) {
    if (engine::Image* badge = NewNewsImage.Get())
        badge->GetGameObject().SetActive(shown);
}

// Tolerates malformed input: anything but an array gives no items, entries that are not objects
// are dropped, and a missing or non-string field becomes empty text. For example, [{"Title":"A"},
// 7] gives one item with title "A" and an empty body.
std::vector<TitleNewsItem> NewsDisplayer::ReadItems(const nlohmann::json& news) {
    std::vector<TitleNewsItem> items;
    if (!news.is_array())
        return items;
    for (const nlohmann::json& entry : news) {
        if (!entry.is_object())
            continue;
        auto text = [&entry](const char* key) {
            auto it = entry.find(key);
            return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        items.push_back({text("Title"), text("Body")});
    }
    return items;
}

}  // namespace QuarnSoftware::Dunmarch::UI
