/*
 * Checks how an input field turns typed or assigned text into stored text, and when it reports the
 * end of an edit. AppendText and SetText both pass through the content type's filter and the
 * character limit, whose unit is the UTF-16 code unit although the strings are UTF-8. Focus comes
 * from a click and goes with a submit, which raises OnEndEdit.
 */
#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "engine/ui/InputField.h"

namespace {

using engine::InputContentType;
using testing_support::UiTestWorld;

class InputFieldTest : public UiTestWorld {
protected:
    engine::InputField& field = MakeWidget<engine::InputField>("Field");
};

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndDropsAnEmojiThatDoesNotFit) {
    // "abc" takes three units and the emoji two, so the text lands exactly on the limit and a
    // further "d" is refused.
    field.CharacterLimit = 5;
    field.AppendText("abc");
    field.AppendText("\xF0\x9F\x98\x80");  // U+1F600, two units
    EXPECT_EQ(field.GetText(), "abc\xF0\x9F\x98\x80");
    field.AppendText("d");
    EXPECT_EQ(field.GetText(), "abc\xF0\x9F\x98\x80") << "the limit of 5 units was passed";

    // Four units plus two make six, one over the limit; the emoji is dropped whole instead of
    // being split between its two units.
    field.SetText("abcd\xF0\x9F\x98\x80");
    EXPECT_EQ(field.GetText(), "abcd") << "half an emoji must never be kept";
}

TEST_F(InputFieldTest, ContentTypesFilterTypedText) {
    struct Case {
        InputContentType type;
        const char* typed;
        const char* expected;
    };
    // Characters that do not fit are skipped and the rest is kept. A minus counts only at the
    // start, a decimal point and an @ only once, and the accented letter is not alphanumeric here.
    // Names get capitals at word starts, lose leading or doubled spaces, and keep one apostrophe.
    const Case cases[] = {
        {InputContentType::Standard, "Any text 1!", "Any text 1!"},
        {InputContentType::Standard, "two\nlines", "twolines"},
        {InputContentType::IntegerNumber, "12ab3", "123"},
        {InputContentType::IntegerNumber, "-4-5", "-45"},
        {InputContentType::IntegerNumber, "x", ""},
        {InputContentType::Pin, "1a2b", "12"},
        {InputContentType::DecimalNumber, "-3.1.4e", "-3.14"},
        {InputContentType::Alphanumeric, "ab_c 1\xC3\xA9", "abc1"},
        {InputContentType::Name, "john  o'neil''", "John O'neil"},
        {InputContentType::Name, " 'ann", "Ann"},
        {InputContentType::EmailAddress, "me..x@@host.com", "me.x@host.com"},
        {InputContentType::EmailAddress, "a b+c@d", "ab+c@d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::EnumToName(c.type) << " '" << c.typed << "'");
        field.ContentType = c.type;
        // AppendText adds to what is there, so the field is emptied first to keep the previous
        // case's text out.
        field.SetTextWithoutNotify("");
        field.AppendText(c.typed);
        EXPECT_EQ(field.GetText(), c.expected);
    }
}

TEST_F(InputFieldTest, SetTextIsValidatedLikeTyping) {
    field.ContentType = InputContentType::IntegerNumber;
    field.SetText("12 apples");
    EXPECT_EQ(field.GetText(), "12");
}

TEST_F(InputFieldTest, TypingIsRefusedWhileReadOnlyOrNotInteractable) {
    field.ReadOnly = true;
    EXPECT_FALSE(field.AppendText("a"));
    field.ReadOnly = false;
    field.Interactable = false;
    EXPECT_FALSE(field.AppendText("a"));
    EXPECT_EQ(field.GetText(), "");
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCharacter) {
    field.SetText("a\xF0\x9F\x98\x80");
    // The emoji is four bytes long in UTF-8, and one Backspace must remove them all; the call
    // returns false once the text is empty.
    EXPECT_TRUE(field.Backspace());
    EXPECT_EQ(field.GetText(), "a");
    EXPECT_TRUE(field.Backspace());
    EXPECT_FALSE(field.Backspace());
}

TEST_F(InputFieldTest, PasswordLabelShowsOneStarPerCharacter) {
    auto& label = MakeWidget<engine::Text>("Label");
    field.TextComponent = &label;
    field.SetText("p\xC3\xA4ss");
    EXPECT_EQ(label.GetText(), "p\xC3\xA4ss");
    field.ContentType = InputContentType::Password;
    // ContentType is a plain field, so the label is refreshed explicitly. The text has five bytes
    // but four characters, hence four stars, while the stored text stays readable.
    field.ForceLabelUpdate();
    EXPECT_EQ(label.GetText(), "****");
    EXPECT_EQ(field.GetText(), "p\xC3\xA4ss");
}

TEST_F(InputFieldTest, EndEditIsRaisedWhenAFocusedFieldLetsGo) {
    std::vector<std::string> ended;
    field.OnEndEdit.Subscribe([&](const std::string& text) { ended.push_back(text); });
    field.DeactivateInputField();
    EXPECT_TRUE(ended.empty()) << "a field that was never focused has nothing to end";
    // A click both focuses the field and makes it the current selection, which is how Submit below
    // finds it.
    Events().Execute(field.GetGameObject(), engine::EventTriggerType::PointerClick);
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(Events().CurrentSelectedGameObject(), &field.GetGameObject());
    field.AppendText("hi");
    Events().Submit();
    EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
    EXPECT_FALSE(field.IsFocused());
}

}  // namespace
