#pragma once
// Text drawn in the scene (floating scores, headshot texts), facing along the object's -Z like any
// quad. Markup and character counting as for Text (RichText.h).

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
DUNMARCH_ENUM_NAMES(TextAlignment, {{TextAlignment::Left, "Left"},
                                    {TextAlignment::Center, "Center"},
                                    {TextAlignment::Right, "Right"}})

class TextMesh3D : public Component {
    DUNMARCH_COMPONENT(TextMesh3D)

public:
    std::string Text;
    std::string Font;
    // 0 uses the font's own size.
    int FontSize = 0;
    // World units per point of size.
    float CharacterSize = 1;
    // Which point of the text block sits at the object's position.
    TextAnchor Anchor = TextAnchor::UpperLeft;
    TextAlignment Alignment = TextAlignment::Left;
    ::engine::Color Color = colors::kWhite;
    bool RichText = true;

    std::string PlainText() const;
    // UTF-16 units of PlainText().
    int CharacterCount() const;
};

}  // namespace engine
