/*
 * Applies lock state, difficulty and visibility to one map marker and passes them on to its play
 * options. Setup compares the player's level with UnlockLevel and hands the options their scene,
 * while later difficulty changes go to the same options together with UnlockLevel. The open state
 * and the shown state drive the same animator through separate parameters. A late-frame step
 * rescales the root line from widths remembered when that line was first seen.
 */
#include "menus/Location.h"

#include <algorithm>

#include "core/Utils.h"
#include "engine/base/FieldTable.h"
#include "ui_toolkit/UIAnimationConstants.h"

using QuarnSoftware::UI::Utility::UIAnimationConstants;

namespace QuarnSoftware::Dunmarch::UI {

using Model::Difficulty;
using Utility::Utils;

const engine::TypeInfo& Location::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Location, engine::Component>("Location", [](auto& t) {
            t.Field("RootLineRenderer", &Location::RootLineRenderer)
                .Field("Animator", &Location::Animator)
                .Field("ScaleAtDistance", &Location::ScaleAtDistance)
                .Field("LevelSelectOptions", &Location::LevelSelectOptions)
                .Field("LockOverlay", &Location::LockOverlay)
                .Field("Collider", &Location::Collider)
                .Field("UnlockLevel", &Location::UnlockLevel)
                .Field("SceneName", &Location::SceneName)
                .Method("Setup", &Location::Setup)
                .Method("DisableChallengeMode", &Location::DisableChallengeMode);
        });
    return type;
}

void Location::SetIsOpen(bool open) {
    if (engine::Animator* animator = Animator.Get())
        animator->SetTrigger(open ? UIAnimationConstants::FADE_IN : UIAnimationConstants::FADE_OUT);
    // Recorded even without an animator, so IsOpen() follows the last request and not the
    // animation.
    _IsOpen = open;
}

void Location::SetShown(bool shown) {
    if (engine::Animator* animator = Animator.Get())
        animator->SetBool(IS_OPEN, shown);
}

void Location::Setup() {
    // Reaching the level exactly unlocks: with UnlockLevel 5, player level 4 is locked and 5 is
    // open. Disabling the collider is what stops taps on a locked marker.
    const bool locked = Utils::GetPlayerLevel() < UnlockLevel;
    if (engine::Collider* collider = Collider.Get())
        collider->SetEnabled(!locked);
    SelectLevelOption::ShowLock(LockOverlay.Get(), UnlockLevel);
    for (const engine::Handle<SelectLevelOption>& option : LevelSelectOptions)
        if (SelectLevelOption* target = option.Get())
            target->Setup(SceneName);
}

void Location::OnDifficultyChange(int Value) {
    for (const engine::Handle<SelectLevelOption>& option : LevelSelectOptions)
        if (SelectLevelOption* target = option.Get())
            target->OnDifficultyChange(Value, UnlockLevel);
}

// This only switches options off; neither Setup nor OnDifficultyChange in this class reactivates
// their objects.
void Location::DisableChallengeMode() {
    for (const engine::Handle<SelectLevelOption>& option : LevelSelectOptions)
        if (SelectLevelOption* target = option.Get();
            target && target->DifficultyLevel == Difficulty::Challenge)
            target->GetGameObject().SetActive(false);
}

void Location::OnLateFrame() {
    engine::LineRenderer* line = RootLineRenderer.Get();
    Utility::ScaleAtDistance* scale = ScaleAtDistance.Get();
    if (!line || !scale)
        return;
    // The designed widths are read before the first scaling and again if the handle points to
    // another line. Reading them every frame would pick up widths that were already scaled, and
    // the line would shrink further each time.
    if (m_WidthsOf != line) {
        m_WidthsOf = line;
        m_StartWidth = line->StartWidth;
        m_EndWidth = line->EndWidth;
    }
    // A designed width of 0.4 at scale 0.5 gives 0.2. Scales above 1 are clamped, so the line does
    // not grow past its designed width, and negative scales give 0.
    const float multiplier = std::clamp(scale->GetGameObject().GetTransform().LocalScale().x, 0.0f, 1.0f);
    line->StartWidth = m_StartWidth * multiplier;
    line->EndWidth = m_EndWidth * multiplier;
}

}  // namespace QuarnSoftware::Dunmarch::UI
