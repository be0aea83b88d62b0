#pragma once
// A text label. With RichText on, the markup of RichText.h styles the text and is not shown.
//
// Character counts and the visible-character limit count the UTF-16 code units of the shown text
// (tags excluded): a character outside the Basic Multilingual Plane, like most emoji, counts 2.
// The mesh is one quad per shown, non-blank character on a fixed advance of 0.5 x the size and
// lines of 1.2 x the size, aligned in the rectangle; the window front end draws real glyphs.

#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic {
    DUNMARCH_COMPONENT(Text)

public:
    // The font's name; empty uses the default font.
    std::string Font;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { SetMeshField(m_Text, std::move(text)); }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { SetMeshField(m_FontSize, std::max(size, 0)); }
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment) { SetMeshField(m_Alignment, alignment); }
    bool IsRichText() const { return m_RichText; }
    void SetRichText(bool richText) { SetMeshField(m_RichText, richText); }
    // -1 shows every character.
    int GetMaxVisibleCharacters() const { return m_MaxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count) { SetMeshField(m_MaxVisibleCharacters, count < 0 ? -1 : count); }

    // The text as shown, tags removed when RichText is on.
    std::string PlainText() const;
    // UTF-16 units of PlainText().
    int CharacterCount() const;
    // The part of PlainText() within the visible-character limit.
    std::string VisibleText() const;

protected:
    void PopulateMesh(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices) override;

private:
    std::string m_Text;
    int m_FontSize = 14;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_RichText = true;
    int m_MaxVisibleCharacters = -1;
};

}  // namespace engine
