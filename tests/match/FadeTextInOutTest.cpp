// The floating texts' fade in, hold and fade out, and the floating damage number.
#include "MatchFixture.h"

#include "match/FadeTextInOut.h"
#include "match/FloatingDamage.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

class FadeTextInOutTest : public MatchFixture {
protected:
    // Quarter seconds keep the fader's progress exact.
    static constexpr float kExactFrame = 0.25f;

    void SetUp() override {
        MatchFixture::SetUp();
        engine::GameObject& prototype = world.CreateGameObject("Floating Text");
        // Inactive, so that no fade starts on the prototype while its fields are still being
        // filled.
        prototype.SetActive(false);
        auto& text = prototype.AddComponent<engine::TextMesh3D>();
        auto& fader = prototype.AddComponent<UI::FadeTextInOut>();
        fader.Text = &text;
        fader.TargetColor = {1, 0.5f, 0, 1};
        fader.ScaleCurve = Model::Curve({{0, 0}, {1, 2}});
        fader.UpdatePosition = true;
        fader.PositionCurve = Model::Curve({{0, 0}, {1, 1}});
        fader.PositionCurveMultiplier = {0, 2, 0};
        // A pool of one makes a later Take return the same object once it has been switched off,
        // which the reuse test relies on.
        pool = &engine::ObjectPool::GetOrCreate(world, "Texts", prototype, {.size = 1});
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kExactFrame);
    }
    UI::FadeTextInOut& Take(const engine::Vec3& at = {0, 0, 0}) {
        object = pool->NextFree(at, engine::math::kIdentity);
        return *object->GetComponent<UI::FadeTextInOut>();
    }

    engine::ObjectPool* pool = nullptr;
    engine::GameObject* object = nullptr;
};

TEST_F(FadeTextInOutTest, FadesInHoldsFadesOutAndGoesBackToItsPoolAfterFiveSeconds) {
    UI::FadeTextInOut& fader = Take({1, 0, 1});
    engine::TextMesh3D& text = *fader.Text;
    // Checked before any frame has run: a text starts invisible and at scale zero, so it can't
    // flash up before the fade-in.
    EXPECT_EQ(text.Color, engine::colors::kClear);
    EXPECT_EQ(object->GetTransform().LocalScale(), engine::Vec3(0.0f));
    EXPECT_EQ(fader.StartPosition, engine::Vec3(1, 0, 1));
    struct Case {
        int frames;
        bool fadingIn;
        bool fadingOut;
        bool active;
    };
    // Frames add up from row to row: 1 + 1 + 13 + 1 + 3 + 1 = 20 frames of 0.25 s, or 5 s.
    const Case cases[] = {
        {1, true, false, true},    // 0.25 s
        {1, false, false, true},   // 0.5 s: holds
        {13, false, false, true},  // 3.75 s
        {1, false, true, true},    // 4 s: fades out
        {3, false, true, true},    // 4.75 s
        {1, false, true, false},   // 5 s: switched off
    };
    for (const Case& c : cases) {
        Frames(c.frames);
        SCOPED_TRACE(world.Time().Now());
        EXPECT_EQ(fader.FadeToFull, c.fadingIn);
        EXPECT_EQ(fader.FadeToTransparent, c.fadingOut);
        EXPECT_EQ(object->ActiveSelf(), c.active);
    }
    EXPECT_EQ(pool->FreeCount(), 1);
}

TEST_F(FadeTextInOutTest, ColourScaleAndHeightFollowTheirCurves) {
    UI::FadeTextInOut& fader = Take();
    engine::TextMesh3D& text = *fader.Text;
    Frames(2);  // fade-in progress 0.5 shown
    EXPECT_EQ(text.Color, engine::LerpColor(engine::colors::kClear, fader.TargetColor, 0.5f));
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, fader.ScaleCurve.Evaluate(0.5f));
    const float value = fader.PositionCurve.Evaluate(0.5f);
    // The curve's value enters twice, then the multiplier: a value of 0.5 gives 0.5 x 0.5 x 2 =
    // 0.5, where a single use would give 1.
    EXPECT_NEAR(object->GetTransform().Position().y, value * value * 2, 1e-5f);
    // Makes 18 frames, or 4.5 s, since the text was taken: two frames into the fade-out that began
    // at 4 s.
    Frames(16);  // fade-out progress 0.25 shown
    ASSERT_TRUE(fader.FadeToTransparent);
    EXPECT_EQ(text.Color, engine::LerpColor(fader.TargetColor, engine::colors::kClear, 0.25f));
    // Fading out runs the scale curve backwards, from 1 to 0, so progress 0.25 reads it at 0.75.
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, fader.ScaleCurve.Evaluate(0.75f));
}

TEST_F(FadeTextInOutTest, ReusedTextStartsAFreshCycle) {
    Take();
    Frames(10);
    object->SetActive(false);
    UI::FadeTextInOut& again = Take();
    EXPECT_TRUE(again.FadeToFull);
    // Ten frames before the reuse and ten after make 5 s, just when the first cycle would have
    // switched the text off. The second cycle is then only 2.5 s old and ends after ten more.
    Frames(10);
    EXPECT_TRUE(object->ActiveSelf()) << "the first cycle's Disable was cancelled";
    Frames(10);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(FadeTextInOutTest, FloatingDamageShowsTheDamageWhereItHappened) {
    UI::FadeTextInOut& fader = Take();
    auto& damage = object->AddComponent<UI::FloatingDamage>();
    damage.Text = fader.Text;
    damage.TextFader = &fader;
    // The text was taken at the origin; showing damage moves its start, so the rise begins where
    // the hit was.
    damage.ShowDamage(12, {4, 1, 2});
    EXPECT_EQ(fader.Text->Text, "-12");
    EXPECT_EQ(fader.StartPosition, engine::Vec3(4, 1, 2));
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
