/*
 * Fills the prompt of the currency modal from a format text, a colour and the missing amount.
 * RequiredCurrency has to be set before Setup runs, as the text is built at that moment and does
 * not follow later changes.
 */
#include "menus/BuyMoreCurrencyModal.h"

#include "engine/base/Format.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& BuyMoreCurrencyModal::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<BuyMoreCurrencyModal, QuarnSoftware::UI::Utility::Page>(
            "BuyMoreCurrencyModal", [](auto& t) {
                t.Field("Prompt", &BuyMoreCurrencyModal::Prompt)
                    .Field("RequiredCurrency", &BuyMoreCurrencyModal::RequiredCurrency)
                    .Field("MessageFormat", &BuyMoreCurrencyModal::MessageFormat)
                    .Method("Setup",
                            static_cast<void (BuyMoreCurrencyModal::*)()>(&BuyMoreCurrencyModal::Setup));
            });
    return type;
}

void BuyMoreCurrencyModal::Setup() {
    Setup(DEFAULT_COLOR);
}

void BuyMoreCurrencyModal::Setup(const std::string& hexColor) {
    // The format supplies the angle brackets, so hexColor is passed with its # but without them.
    // With 250 missing and the default colour, the amount becomes "<#68CDFF>250</color>".
    if (engine::Text* prompt = Prompt.Get())
        prompt->SetText(engine::Format(MessageFormat, hexColor, RequiredCurrency));
}

}  // namespace QuarnSoftware::Dunmarch::UI
