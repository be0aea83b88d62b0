/*
 * Runs the shared progress bar contract on a bar that also writes its value to a text label, then
 * tests the label. The tests cover the number format, the rewriting during an animation, the order
 * of the last text and the completion event, and the fallback for a bad pattern. The fixture adds
 * a label to the contract's bar.
 */
#include "ui_toolkit/TextUpdatingProgressBar.h"

#include "tests/core/ProgressBarContract.h"

namespace QuarnSoftware::Testing {
namespace {

using TextBar = UI::Utility::TextUpdatingProgressBar;

INSTANTIATE_TYPED_TEST_SUITE_P(TextBar, ProgressBarContract, ::testing::Types<TextBar>);

class TextUpdatingProgressBarTest : public ProgressBarContract<TextBar> {
protected:
    void SetUp() override {
        // The override replaces the contract's SetUp, so that one is called by hand, before bar is
        // used.
        ProgressBarContract<TextBar>::SetUp();
        label = &world.CreateGameObject("Label").AddComponent<engine::Text>();
        bar->Text = label;
    }
    engine::Text* label = nullptr;
};

TEST_F(TextUpdatingProgressBarTest, WritesTheValueAsConfigured) {
    struct Case {
        const char* name;
        bool showAsDecimal;
        int decimals;
        std::string prefix;
        float fill;
        std::string expected;
    };
    // As a percentage, 0.4567 becomes 45.67 and shows as 45.7%. As a decimal, 0.25 is not
    // multiplied but keeps the sign. With no decimals, 99.9 rounds up to 100.
    const std::vector<Case> cases = {
        {"defaults", false, 1, "", 0.4567f, "45.7%"},
        {"decimal with two places", true, 2, "", 0.25f, "0.25%"},
        {"prefix and no decimals", false, 0, "HP ", 0.999f, "HP 100%"},
        {"empty", false, 1, "", 0.0f, "0.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->ShowAsDecimal = c.showAsDecimal;
        bar->DecimalsToShow = c.decimals;
        bar->Prefix = c.prefix;
        bar->SetProgressImmediate(c.fill);
        EXPECT_EQ(label->GetText(), c.expected);
    }
}

TEST_F(TextUpdatingProgressBarTest, EveryStepAndTheEndRewriteTheText) {
    std::vector<std::string> texts;
    bar->SetProgress(1.0f);
    texts.push_back(label->GetText());
    for (int i = 0; i < 40; ++i) {
        // Single steps catch the texts in between; ten or more different ones rule out a label
        // written only at the start and end.
        world.Step(kFrame);
        if (label->GetText() != texts.back())
            texts.push_back(label->GetText());
    }
    EXPECT_EQ(texts.front(), "0.0%");
    EXPECT_EQ(texts.back(), "100.0%");
    EXPECT_GE(texts.size(), 10u);
}

TEST_F(TextUpdatingProgressBarTest, TextIsFinalWhenCompletionIsRaised) {
    std::string textAtCompletion;
    bar->OnCompleted.Subscribe([&] { textAtCompletion = label->GetText(); });
    bar->SetProgress(0.5f);
    Run(0.6f);
    EXPECT_EQ(textAtCompletion, "50.0%");
}

TEST_F(TextUpdatingProgressBarTest, BadNumberPatternFallsBackToThePlainValue) {
    // The placeholder takes the number of decimals, 1 by default, which gives the invalid format
    // "Q1". The fallback ignores the decimals, hence 50% and not 50.0%.
    bar->DecimalDisplayFormat = "Q{0}";
    bar->SetProgressImmediate(0.5f);
    EXPECT_EQ(label->GetText(), "50%");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "\"Q1\" is not a number format"), 1u);
}

}  // namespace
}  // namespace QuarnSoftware::Testing
