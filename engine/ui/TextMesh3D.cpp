/*
 * Registers the fields of a scene text component and answers queries about its shown string; no
 * geometry is built here.
 */
#include "engine/ui/TextMesh3D.h"

#include "engine/base/Utf16.h"
#include "engine/ui/RichText.h"

namespace engine {

const TypeInfo& TextMesh3D::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<TextMesh3D, Component>("TextMesh3D", [](auto& t) {
        t.Field("Text", &TextMesh3D::Text);
        t.Field("Font", &TextMesh3D::Font);
        t.Field("FontSize", &TextMesh3D::FontSize);
        t.Field("CharacterSize", &TextMesh3D::CharacterSize);
        t.Field("Anchor", &TextMesh3D::Anchor);
        t.Field("Alignment", &TextMesh3D::Alignment);
        t.Field("Color", &TextMesh3D::Color);
        t.Field("RichText", &TextMesh3D::RichText);
    });
    return type;
}

std::string TextMesh3D::PlainText() const {
    return RichText ? StripRichTextTags(Text) : Text;
}

int TextMesh3D::CharacterCount() const {
    // Counted after tag stripping, so markup adds nothing while RichText is on, but counts like
    // other characters when it is off.
    return static_cast<int>(Utf16Length(PlainText()));
}

}  // namespace engine
