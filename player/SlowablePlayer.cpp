/*
 * Routes slows and recoveries to whichever movement component is in use. Both calls go through
 * ActiveScheme, which picks the component anew each time, and both do nothing when it returns
 * nullptr.
 */
#include "player/SlowablePlayer.h"

#include "core/GlobalGameVariables.h"
#include "core/Settings.h"
#include "player/Player.h"
#include "player/PlayerControllerMovement.h"
#include "player/PlayerTouchMovement.h"
#include "player/SimpleThirdPersonMove.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& Slowable::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Slowable, engine::Component>("Slowable", [](auto&) {});
    return type;
}

const engine::TypeInfo& SlowablePlayer::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SlowablePlayer, Slowable>(
        "SlowablePlayer", [](auto& t) { t.Field("Player", &SlowablePlayer::Player); });
    return type;
}

SlowableMovement* SlowablePlayer::ActiveScheme() const {
    const Dunmarch::Player* player = Player.Get();
    if (!player)
        return nullptr;
    const auto& game = Utility::GlobalGameVariables::Instance();
    // The order decides: a mobile device gets the touch scheme even if the controller setting is
    // on.
    if (game.IsMobile)
        return player->TouchMovement.Get();
    if (game.IsConsole || Utility::Settings::Instance().IsControllerEnabled)
        return player->ControllerMovement.Get();
    return player->Movement.Get();
}

void SlowablePlayer::GetSlowed(float MovespeedReductionPercent, bool AutoRegenerateSpeed) {
    if (SlowableMovement* scheme = ActiveScheme())
        scheme->GetSlowed(MovespeedReductionPercent, AutoRegenerateSpeed);
}

// Starts the scheme's gradual recovery and does not restore the full speed at once. It also serves
// slows that were given without automatic regeneration.
void SlowablePlayer::RegainSpeed() {
    if (SlowableMovement* scheme = ActiveScheme())
        scheme->RegenerateSpeed();
}

}  // namespace QuarnSoftware::Dunmarch
