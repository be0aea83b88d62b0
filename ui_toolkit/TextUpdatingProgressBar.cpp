/*
 * Turns the progress bar's fill into label text in two stages: the number is formatted first, then
 * placed between prefix and suffix. The bar's progress hook calls SetText, which reads the current
 * fill, so the label follows the bar without keeping a value of its own.
 */
#include "ui_toolkit/TextUpdatingProgressBar.h"

#include <optional>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"

namespace QuarnSoftware::UI::Utility {

const engine::TypeInfo& TextUpdatingProgressBar::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TextUpdatingProgressBar, SimpleProgressBar>(
            "TextUpdatingProgressBar", [](auto& t) {
                t.Field("Text", &TextUpdatingProgressBar::Text)
                    .Field("Suffix", &TextUpdatingProgressBar::Suffix)
                    .Field("Prefix", &TextUpdatingProgressBar::Prefix)
                    .Field("ShowAsDecimal", &TextUpdatingProgressBar::ShowAsDecimal)
                    .Field("DecimalsToShow", &TextUpdatingProgressBar::DecimalsToShow)
                    .Field("DisplayFormat", &TextUpdatingProgressBar::DisplayFormat)
                    .Field("DecimalDisplayFormat", &TextUpdatingProgressBar::DecimalDisplayFormat)
                    .Method("SetText", &TextUpdatingProgressBar::SetText);
            });
    return type;
}

std::string TextUpdatingProgressBar::FormatNumber(float value) const {
    // The first formatting only builds the pattern: "N{0}" with 2 decimals gives "N2", which then
    // turns 0.5 into "0.50". A pattern that is refused costs a warning and the chosen decimals,
    // but the label still gets a number.
    const std::string pattern = engine::Format(DecimalDisplayFormat, DecimalsToShow);
    if (std::optional<std::string> number = engine::TryFormatNumber(value, pattern))
        return *number;
    engine::Log::Warning("Progress bar " + Name() + ": \"" + pattern +
                         "\" is not a number format; showing the plain value");
    return engine::Format("{0}", value);
}

void TextUpdatingProgressBar::SetText() {
    engine::Text* label = Text.Get();
    // The label is optional; without one the bar works on with no text.
    if (!label)
        return;
    const float value = ShowAsDecimal ? Fill() : Fill() * 100;
    label->SetText(engine::Format(DisplayFormat, Prefix, FormatNumber(value), Suffix));
}

}  // namespace QuarnSoftware::UI::Utility
