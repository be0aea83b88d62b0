/*
 * Runs the session used without menus from login to match upload, and checks the one-line summary
 * it makes of the answer. The fixture gives each test its own directory, preferences and world,
 * and the sessions log in to the embedded backend unless a test passes an address. LogIn and
 * UploadMatch return their answers directly, so the tests step no frames themselves.
 */
#include "online/HeadlessSession.h"

#include <gtest/gtest.h>

#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempDirectory.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {
namespace {

using Response = PlayFabInterface::Response;
using Rewards = std::vector<PlayFabInterface::RewardsResponse>;

class HeadlessSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Utility::PlatformServices::SetPreferences(&preferences);
        Utility::GlobalGameVariables::ResetInstance();
    }
    // Runs before the members are destroyed, so the platform services let go of the preferences
    // while these still exist.
    void TearDown() override {
        Utility::GlobalGameVariables::ResetInstance();
        Utility::PlatformServices::Reset();
    }

    HeadlessSessionConfig Config(std::string url = "") {
        return {std::move(url), directory.Path(),
                std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets" / "backend", 5.0};
    }

    engine::testing::TempDirectory directory;
    engine::Preferences preferences{directory / "prefs.json"};
    engine::World world;
    engine::LogCapture log;
};

TEST_F(HeadlessSessionTest, LogsInUploadsAMatchAndReportsTheRewards) {
    PlayFabInterface::PlayerStats match;
    match.TotalScore = 900;
    match.Experience = 240;
    {
        // The session lives in its own scope because the facade can hold one client at a time, and
        // the second session below must start after the first has uninstalled its own.
        HeadlessSession session(world, Config());
        ASSERT_TRUE(session.LogIn().IsSuccess);
        Response upload = session.UploadMatch(match, 3, 0, 120);
        ASSERT_TRUE(upload.IsSuccess) << upload.ErrorMessage.Message;
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // payload fails the next check cleanly.
        const Rewards* rewards = std::any_cast<Rewards>(&upload.ResponseData);
        ASSERT_NE(rewards, nullptr);
        ASSERT_FALSE(rewards->empty());
        std::string summary = HeadlessSession::DescribeRewards(upload);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(summary.rfind("Rewards: ", 0), 0u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Match upload: " + summary));
    }
    EXPECT_EQ(PlayFabInterface::Client(), nullptr) << "uninstalled with the session";

    // The next run of the same device logs into the same account.
    Utility::GlobalGameVariables::ResetInstance();
    HeadlessSession next(world, Config());
    ASSERT_TRUE(next.LogIn().IsSuccess);
    // The local game state was reset before this login, so the 240 can only have come from the
    // backend's database.
    EXPECT_EQ(Utility::GlobalGameVariables::Instance().PlayerStats.Experience, 240);
}

// The login must fail with a text for the user and one logged error, without waiting for a server
// that cannot exist.
TEST_F(HeadlessSessionTest, UnusableBackendAddressFailsTheLogin) {
    HeadlessSession session(world, Config("ftp://somewhere"));
    Response login = session.LogIn();
    EXPECT_FALSE(login.IsSuccess);
    EXPECT_FALSE(login.ErrorMessage.Message.empty());
    EXPECT_TRUE(log.CountContaining(engine::LogLevel::Error, "Headless session could not log in: ") == 1);
}

TEST(HeadlessSessionDescribeTest, SummarisesTheUploadAnswer) {
    PlayFabInterface::RewardsResponse gold{"GP", 60, 2};
    PlayFabInterface::RewardsResponse unlock{"Unlock", 0, 3};
    struct Case {
        const char* name;
        Response upload;
        const char* text;
    };
    // An empty list and a missing payload both read as no rewards, and a failure without a message
    // still gets a word of explanation.
    const Case cases[] = {
        {"two rewards", Response(true, {}, Rewards{gold, unlock}),
         "Rewards: GP 60 (level 2), Unlock 0 (level 3)"},
        {"none", Response(true, {}, Rewards{}), "Rewards: none"},
        {"no data", Response(true), "Rewards: none"},
        {"failure", PlayFabInterface::Failure("offline"), "failed: offline"},
        {"failure without text", Response(false), "failed: refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HeadlessSession::DescribeRewards(c.upload), c.text);
    }
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
