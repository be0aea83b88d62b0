// The facade against the real backend, embedded in the process and answering inline.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "backend/Server.h"
#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/GunCatalog.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SecureStorage.h"
#include "online/PlayFabInterface.h"
#include "online/StatsUpload.h"
#include "services/BackendClient.h"
#include "services/InProcessTransport.h"
#include "tests/online/EmbeddedBackendFixture.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {
namespace {

using nlohmann::json;
using Response = PlayFabInterface::Response;
using Rewards = std::vector<PlayFabInterface::RewardsResponse>;

// Takes everything from the shared fixture: a backend with its database in the test's directory, a
// transport that can drop answers, and helpers that step the world until an operation has
// answered.
class OnlineBackendTest : public Testing::EmbeddedBackendFixture {};

TEST_F(OnlineBackendTest, DeviceLoginFillsTheGameStateAndPinsTheRevision) {
    Response login = LogIn();
    ASSERT_TRUE(login.IsSuccess) << login.ErrorMessage.Message;
    EXPECT_TRUE(Game().IsLoggedIn);
    EXPECT_TRUE(Game().AuthenticationContext);
    // The login stores the script revision that later calls ask for. The data update at the end of
    // this test shows that the backend really runs that revision.
    EXPECT_EQ(Game().CloudscriptVersion, Utility::Constants::CLOUDSCRIPT_REVISION);
    EXPECT_EQ(Game().Currency, 250) << "the seeded starting balance";
    EXPECT_EQ(Game().ChallengeTokens, 3);
    EXPECT_EQ(Game().PlayerStats.Level, 1);
    EXPECT_EQ(Utility::Utils::GetPlayFabPlayerId(), client.PlayFabId());

    Response version = Run([](auto done) { PlayFabInterface::CheckVersion(done); });
    EXPECT_TRUE(version.IsSuccess) << version.ErrorMessage.Message;
    Response written =
        Run([](auto done) { PlayFabInterface::UpdatePlayerData("Health_Equipped", "False", done); });
    EXPECT_TRUE(written.IsSuccess) << "the pinned revision runs: " << written.ErrorMessage.Message;
}

TEST_F(OnlineBackendTest, UploadCountsOnceAndTheNextLoginSeesTheGrownStatistics) {
    ASSERT_TRUE(LogIn().IsSuccess);
    PlayFabInterface::PlayerStats match;
    match.TotalScore = 1800;
    match.ZombiesKilled = 24;
    match.Experience = 450;
    match.DamageDone = 2600;
    // The id is kept in a variable because the same match is sent twice; the backend recognises
    // the repetition by this id alone.
    std::string matchId = engine::NewGuid();

    Response first = Upload(match, matchId);
    ASSERT_TRUE(first.IsSuccess) << first.ErrorMessage.Message;
    const Rewards* rewards = std::any_cast<Rewards>(&first.ResponseData);
    ASSERT_NE(rewards, nullptr);
    EXPECT_FALSE(rewards->empty()) << "450 experience gains levels";
    EXPECT_EQ(Game().PlayerStats.Experience, 450);
    // Level and balance are remembered rather than written as numbers, so the level table and its
    // awards can change without breaking the test.
    int level = Game().PlayerStats.Level;
    EXPECT_GT(level, 1);
    int currency = Game().Currency;
    ASSERT_GT(currency, 250) << "the level-ups award GP";

    // The repeated upload succeeds like the first, so a client that never heard the first answer
    // can send again without harm.
    Response again = Upload(match, matchId);
    ASSERT_TRUE(again.IsSuccess);
    EXPECT_EQ(Game().PlayerStats.Experience, 450) << "an upload repeated under its id counts once";
    EXPECT_EQ(Game().Currency, currency) << "and its award is in the local balance once";

    // Throws away the local state, so the values checked below must come from the backend and not
    // from what the upload left in memory.
    Restart();
    ASSERT_TRUE(LogIn().IsSuccess);
    EXPECT_EQ(Game().PlayerStats.Experience, 450);
    EXPECT_EQ(Game().PlayerStats.ZombiesKilled, 24);
    EXPECT_EQ(Game().PlayerStats.DamageDone, 2600);
    EXPECT_EQ(Game().PlayerStats.GlockExperience, 450);
    EXPECT_EQ(Game().PlayerStats.Level, level);
    EXPECT_EQ(Game().Currency, currency) << "the server's balance";

    // The same numbers under a new id are a new match: 450 + 450 = 900.
    ASSERT_TRUE(Upload(match, engine::NewGuid()).IsSuccess);
    EXPECT_EQ(Game().PlayerStats.Experience, 900) << "another match counts again";
}

TEST_F(OnlineBackendTest, RetryAfterALostAnswerCountsTheMatchOnce) {
    ASSERT_TRUE(LogIn().IsSuccess);
    PlayFabInterface::PlayerStats match;
    match.Experience = 450;
    StatsUpload::StatValues values = StatsUpload::BuildStatValues(match, 4, 0, 95);
    // The backend handles the first two sends in full, but the client is told 503 for both. Only
    // the third answer comes back, so the match reaches the backend three times.
    transport->loseAnswers = 2;
    // The id is made once, before the retries begin, and all attempts share it. A new id for each
    // attempt would count the match three times, as 1350 experience.
    Response upload = Run([&](auto done) {
        StatsUpload::UploadWithRetries(values, engine::NewGuid(), StatsUpload::MAX_ATTEMPTS, done);
    });
    ASSERT_TRUE(upload.IsSuccess) << "the third attempt's answer arrives";
    EXPECT_EQ(Game().PlayerStats.Experience, 450);
    int localBalance = Game().Currency;

    Restart();
    ASSERT_TRUE(LogIn().IsSuccess);
    EXPECT_EQ(Game().PlayerStats.Experience, 450) << "three sends, one match";
    // The balance after the new login is the server's own. If it equals the one noted before the
    // restart, neither side added the award twice.
    EXPECT_EQ(Game().Currency, localBalance) << "the award was applied once locally too";
}

TEST_F(OnlineBackendTest, RefusedUploadAnswersFailure) {
    ASSERT_TRUE(LogIn().IsSuccess);
    // Level is not a statistic a client may send, so the script refuses the upload, and the
    // refusal must reach the caller as a failure.
    Response refused = Run([](auto done) { PlayFabInterface::UpdateStats({{"Level", 40}}, "m-1", done); });
    EXPECT_FALSE(refused.IsSuccess);
    EXPECT_TRUE(
        log.CountContaining(engine::LogLevel::Error, "Error on cloud script: Unknown statistic: Level") == 1);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
