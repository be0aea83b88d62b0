/*
 * Checks the state an application keeps for its world: focus, opened links, device type, frame
 * rate, clipboard and the request to quit. Calls go straight to the object, without stepping the
 * world, and results are read back through getters, events and captured log lines.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    engine::World world;
    // Fetched from the world, so it must be declared after it: members are initialised in order of
    // declaration.
    engine::Application& application = engine::Application::Of(world);
};

TEST_F(ApplicationTest, FocusEventsFireOnlyOnRealChanges) {
    std::vector<bool> events;
    application.OnFocusChanged.Subscribe([&](bool focused) { events.push_back(focused); });
    application.SetFocused(true);
    application.SetFocused(false);
    application.SetFocused(false);
    application.SetFocused(true);
    // Four calls give two events. The first true matches the state the application starts in, and
    // the second false repeats the one before.
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
}

TEST_F(ApplicationTest, OpenUrlRecordsAndLogsSafeLinksOnly) {
    std::vector<std::string> raised;
    application.UrlOpened.Subscribe([&](const std::string& url) { raised.push_back(url); });
    application.OpenURL("https://example.com/terms");
    application.OpenURL("mailto:help@example.com?subject=Hi&body=a%20b");
    application.OpenURL("");
    application.OpenURL("https://example.com/a b");
    application.OpenURL("https://example.com/\n; rm -rf ~");
    // The empty string, the one with a space and the one with a line break are refused. Each logs
    // a warning, and none is recorded or raised.
    EXPECT_EQ(application.OpenedUrls(),
              (std::vector<std::string>{"https://example.com/terms",
                                        "mailto:help@example.com?subject=Hi&body=a%20b"}));
    EXPECT_EQ(raised, application.OpenedUrls());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Opening URL: https://example.com/terms"));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "Refused to open a URL"), 3u);
}

TEST_F(ApplicationTest, EscapeUrlUsesFormEncoding) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A space becomes '+', so a real '+' has to be written as %2B. Other text is escaped byte by
    // byte: the two UTF-8 bytes C3 A9 give %C3%A9.
    const Case cases[] = {
        {"Quarn Dunmarch Feedback", "Quarn+Dunmarch+Feedback"},
        {"a+b&c=d", "a%2Bb%26c%3Dd"},
        {"line\r\nbreak", "line%0D%0Abreak"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"keep-_.~", "keep-_.~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::EscapeUrl(c.text), c.escaped);
    }
}

TEST_F(ApplicationTest, DeviceSettingsAndRequests) {
    EXPECT_EQ(application.GetDeviceType(), engine::DeviceType::Desktop);
    application.SetDeviceType(engine::DeviceType::Handheld);
    // Pins the number behind the enumerator, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(application.GetDeviceType()), 1);

    application.SetTargetFrameRate(60);
    EXPECT_EQ(application.TargetFrameRate(), 60);
    // Zero is not kept as a rate; it brings the default back.
    application.SetTargetFrameRate(0);
    EXPECT_EQ(application.TargetFrameRate(), engine::Application::kDefaultFrameRate);

    application.SetClipboard("player-id");
    EXPECT_EQ(application.Clipboard(), "player-id");
    EXPECT_FALSE(application.QuitRequested());
    application.Quit();
    EXPECT_TRUE(application.QuitRequested());
}

}  // namespace
