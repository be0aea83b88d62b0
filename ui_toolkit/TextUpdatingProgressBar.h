#pragma once
// The toolkit bar that also writes its value as text at every step: Prefix, the number and Suffix
// through DisplayFormat. The number is the fill itself when ShowAsDecimal, else the fill times 100,
// with DecimalsToShow decimals and thousands groups (a fill of 0.4567 reads "45.7%").

#include <string>

#include "engine/ui/Text.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::UI::Utility {

class TextUpdatingProgressBar : public SimpleProgressBar {
    DUNMARCH_COMPONENT(TextUpdatingProgressBar)
public:
    engine::Handle<engine::Text> Text;
    std::string Suffix = "%";
    std::string Prefix;
    bool ShowAsDecimal = false;
    int DecimalsToShow = 1;
    // {0} prefix, {1} number, {2} suffix.
    std::string DisplayFormat = "{0}{1}{2}";
    // Number format pattern; {0} is DecimalsToShow.
    std::string DecimalDisplayFormat = "N{0}";

    // Rewrites the label from the current fill.
    void SetText();

protected:
    void OnProgressShown() override { SetText(); }

private:
    std::string FormatNumber(float value) const;
};

}  // namespace QuarnSoftware::UI::Utility
