/*
 * Keeps a button label in step with the global free-video allowance. OnStart writes the label
 * once, and OnFrame compares the allowance with LastTokenAmount and calls Setup only when they
 * differ. Setup writes both the label and LastTokenAmount.
 */
#include "online/store/FreeVideoTokenButtonTextChanger.h"

#include "core/GlobalGameVariables.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

using Utility::GlobalGameVariables;

const engine::TypeInfo& FreeVideoTokenButtonTextChanger::StaticType() {
    using F = FreeVideoTokenButtonTextChanger;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<F, engine::Component>("FreeVideoTokenButtonTextChanger", [](auto& t) {
            t.Field("Text", &F::Text)
                .Field("DefaultText", &F::DefaultText)
                .Field("FreeVideoTokenText", &F::FreeVideoTokenText)
                .Field("LastTokenAmount", &F::LastTokenAmount)
                .Method("Setup", &F::Setup);
        });
    return type;
}

void FreeVideoTokenButtonTextChanger::OnStart() {
    if (!Text.Get())
        Text = GetGameObject().GetComponentInChildren<engine::Text>(true);
    // Needed even at an allowance of 0: that equals the initial LastTokenAmount, so OnFrame alone
    // would not write the label.
    Setup();
}

void FreeVideoTokenButtonTextChanger::OnFrame() {
    if (GlobalGameVariables::Instance().FreeVideoAllowance != LastTokenAmount)
        Setup();
}

void FreeVideoTokenButtonTextChanger::Setup() {
    int allowance = GlobalGameVariables::Instance().FreeVideoAllowance;
    if (engine::Text* label = Text.Get())
        label->SetText(allowance > 0 ? FreeVideoTokenText : DefaultText);
    // Stored even without a label, otherwise OnFrame would call Setup again each frame while the
    // amounts differ.
    LastTokenAmount = allowance;
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
