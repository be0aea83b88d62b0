// The rewarded-video stand-in: notifications in the service pump, the configured outcome after the
// configured duration, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "services/RewardedVideoProvider.h"

namespace services {
namespace {

// One notification as text with the world time it came at, so that order and delay can both be
// checked.
struct Heard {
    std::string what;
    double at;
};

// Flattens the four callbacks into one list, so a test can compare the whole sequence and also
// notice a notification that should not have come.
class Recorder final : public RewardedVideoListener {
public:
    explicit Recorder(const engine::World& world) : m_World(world) {}
    void OnAdReady(const std::string& placementId) override { Add("ready " + placementId); }
    void OnAdError(const std::string& message) override { Add("error " + message); }
    void OnAdStarted(const std::string& placementId) override { Add("started " + placementId); }
    void OnAdFinished(const std::string& placementId, AdFinishState result) override {
        Add("finished " + placementId + " " + AdFinishStateName(result));
    }
    // Drops the times, for comparing the order alone.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Heard& h : heard)
            texts.push_back(h.what);
        return texts;
    }
    std::vector<Heard> heard;

private:
    void Add(std::string what) { heard.push_back({std::move(what), m_World.Time().NowPrecise()}); }
    const engine::World& m_World;
};

class RewardedVideoProviderTest : public ::testing::Test {
protected:
    // The world keeps the provider and the caller gets a reference. The recorder is attached
    // before a test can call Initialize, so the first "ready" is not missed.
    RewardedVideoProvider& Provider(RewardedVideoSettings settings = {}) {
        auto& provider = world.AddSystem<RewardedVideoProvider>(world.Time(), std::move(settings));
        provider.AddListener(recorder);
        return provider;
    }
    // A step is 0.1 seconds, so 12 frames make 1.2 seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(0.1f);
    }

    // The order matters: the log comes first to capture what the world reports while it is built,
    // and the recorder comes after the world it keeps a reference to.
    engine::LogCapture log;
    engine::World world;
    Recorder recorder{world};
};

TEST_F(RewardedVideoProviderTest, EachOutcomeArrivesAfterItsDurationThenTheNextVideoIsReady) {
    struct Case {
        AdFinishState outcome;
        const char* finished;
    };
    const Case cases[] = {{AdFinishState::Finished, "finished rewardedVideo FINISHED"},
                          {AdFinishState::Skipped, "finished rewardedVideo SKIPPED"},
                          {AdFinishState::Failed, "finished rewardedVideo FAILED"}};
    RewardedVideoProvider& provider = Provider();
    provider.Initialize("1234567", true);
    // Lets the "ready" that follows Initialize go by, so that it is not counted with the first
    // case.
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        // Settings are replaced between videos on one provider, so each case also proves that the
        // new outcome takes effect. The last two values are the outcome and the duration in
        // seconds.
        provider.SetSettings({{"rewardedVideo"}, true, c.outcome, 0.5f});
        recorder.heard.clear();
        provider.Show("rewardedVideo");
        EXPECT_TRUE(recorder.heard.empty()) << "nothing is told inside the call";
        // 1.2 seconds are enough for the half-second video and for the "ready" that follows it.
        Frames(12);
        ASSERT_EQ(recorder.Texts(),
                  (std::vector<std::string>{"started rewardedVideo", c.finished, "ready rewardedVideo"}));
        // The end is noticed in a frame, so a video may run over by up to one step: with 0.5
        // seconds and steps of 0.1, the result lies between 0.5 and 0.6. The 1e-6 allows for
        // rounding in the summed times.
        double shown = recorder.heard[1].at - recorder.heard[0].at;
        EXPECT_GE(shown, 0.5 - 1e-6);
        EXPECT_LT(shown, 0.5 + 0.1 + 1e-6);
        EXPECT_FALSE(provider.IsShowing());
    }
}

TEST_F(RewardedVideoProviderTest, RefusalsArriveAsErrorsInTheNextPump) {
    // Leads one provider through its states and collects a refusal in each: not initialized,
    // unknown placement, already showing, not ready. The calls cannot be reordered, as each relies
    // on the state the earlier ones left.
    RewardedVideoProvider& provider = Provider();
    provider.Show("rewardedVideo");
    Frames(1);
    provider.Initialize("1234567", false);
    Frames(1);
    provider.Show("interstitial");
    Frames(1);
    // Both calls fall into the same frame, and their notices come out in call order: "started"
    // first, then the error.
    provider.Show("rewardedVideo");
    provider.Show("rewardedVideo");
    Frames(1);
    // With ready off, the video that is running still finishes, but no "ready" follows it and the
    // next Show is refused.
    provider.SetSettings({{"rewardedVideo"}, false, AdFinishState::Finished, 0.0f});
    Frames(30);
    provider.Show("rewardedVideo");
    Frames(1);
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{
                                    "error The advertising service is not initialized",
                                    "ready rewardedVideo",
                                    "error Unknown placement interstitial",
                                    "started rewardedVideo",
                                    "error A video is already showing",
                                    "finished rewardedVideo FINISHED",
                                    "error Placement rewardedVideo is not ready",
                                }));
}

TEST_F(RewardedVideoProviderTest, ARemovedListenerHearsNothingMore) {
    RewardedVideoProvider& provider = Provider();
    Recorder other{world};
    provider.AddListener(other);
    provider.Initialize("1234567", false);
    // Initialize has been called, but its notice waits for the next pump. Removing the recorder in
    // between still keeps the notice from it: what counts is who is listening at delivery.
    provider.RemoveListener(recorder);
    Frames(1);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_EQ(other.Texts(), std::vector<std::string>{"ready rewardedVideo"});
}

TEST_F(RewardedVideoProviderTest, SettingsFromJsonKeepDefaultsForBadMembers) {
    RewardedVideoSettings good = RewardedVideoSettings::FromJson(
        {{"placements", {"a", "b"}}, {"ready", false}, {"outcome", "Skipped"}, {"durationSeconds", 2.5}});
    EXPECT_EQ(good.placements, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(good.ready);
    EXPECT_EQ(good.outcome, AdFinishState::Skipped);
    EXPECT_FLOAT_EQ(good.durationSeconds, 2.5f);
    // Has to come before the bad input, because both readings write to the same log.
    EXPECT_TRUE(log.Entries().empty());

    // Wrong in four ways: a number as placement, a text as flag, an unknown outcome and a negative
    // duration. Each member takes its default and adds one log entry, which makes the 4 below.
    RewardedVideoSettings bad = RewardedVideoSettings::FromJson(
        {{"placements", {1}}, {"ready", "yes"}, {"outcome", "Won"}, {"durationSeconds", -1}});
    RewardedVideoSettings defaults;
    EXPECT_EQ(bad.placements, defaults.placements);
    EXPECT_EQ(bad.ready, defaults.ready);
    EXPECT_EQ(bad.outcome, defaults.outcome);
    EXPECT_FLOAT_EQ(bad.durationSeconds, defaults.durationSeconds);
    EXPECT_EQ(log.Entries().size(), 4u);
}

}  // namespace
}  // namespace services
