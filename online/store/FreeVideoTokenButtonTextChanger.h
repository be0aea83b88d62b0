#pragma once
// Labels a video button "FREE" while the daily free-video allowance lasts, else "Watch Ad";
// follows the allowance frame by frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

class FreeVideoTokenButtonTextChanger : public engine::Component {
    DUNMARCH_COMPONENT(FreeVideoTokenButtonTextChanger)
public:
    // Found among the children (inactive ones too) when started, when not set.
    engine::Handle<engine::Text> Text;
    std::string DefaultText = "Watch Ad";
    std::string FreeVideoTokenText = "FREE";
    // The allowance last shown.
    int LastTokenAmount = 0;

    void Setup();

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
