#pragma once
// The not-enough-GP modal. A caller sets RequiredCurrency to the missing GP and pushes it; Setup is
// its pre-push action (bound in the scene), so the prompt shows the new amount each time.

#include <string>

#include "engine/ui/Text.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuyMoreCurrencyModal : public QuarnSoftware::UI::Utility::Page {
    DUNMARCH_COMPONENT(BuyMoreCurrencyModal)
public:
    static constexpr const char* DEFAULT_COLOR = "#68CDFF";

    engine::Handle<engine::Text> Prompt;
    int RequiredCurrency = 0;
    // {0}: a colour, {1}: the amount.
    std::string MessageFormat = "You need <{0}>{1}</color> more <#D0A839>GP</color> to do that!";

    void Setup();
    void Setup(const std::string& HexColor);
};

}  // namespace QuarnSoftware::Dunmarch::UI
