/*
 * Turns the round spawner's events into a grade on a panel. A START event stores the player's
 * health, and the END event compares against it, fixes the title and the number of stars, fades
 * the panel in and schedules the fade-out. The stars then run as a chain, in which each completed
 * animation calls back and starts the next one until StarsToAnimate is reached. The two star
 * counters are the only link between grading and that chain, so they must be right before the
 * panel fades in.
 */
#include "match/hud/RoundGrader.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "match/WhileAlive.h"
#include "match/hud/FireworksPlayer.h"
#include "match/hud/RoundGradeStar.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace QuarnSoftware::Dunmarch::UI {

using G = RoundGrader;

const engine::TypeInfo& RoundGrader::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<G, Utility::Pausable>("RoundGrader", [](auto& t) {
            t.Field("PointManager", &G::PointManager)
                .Field("RoundSpawner", &G::RoundSpawner)
                .Field("Title", &G::Title)
                .Field("Star1", &G::Star1)
                .Field("Star2", &G::Star2)
                .Field("Star3", &G::Star3)
                .Field("Player", &G::Player)
                .Field("FadeOutTime", &G::FadeOutTime)
                .Field("Fireworks", &G::Fireworks)
                .Method("OnStarAnimationCompleted", &G::OnStarAnimationCompleted)
                .Method("ResetStars", &G::ResetStars)
                .Method("FadeOut", &G::FadeOut);
        });
    return type;
}

void RoundGrader::OnStart() {
    using Type = Dunmarch::RoundSpawner::RoundEventType;
    ModalAnimator = GetGameObject().GetComponent<engine::Animator>();
    if (Dunmarch::RoundSpawner* round = RoundSpawner.Get()) {
        round->OnRoundEvent.Subscribe(WhileAlive(
            *this, [](G& self, Type type, const std::string& message) { self.OnRoundEvent(type, message); }));
    }
    // Every star reports to the same handler, which tells them apart by its own counter and not by
    // the sender.
    for (int i = 0; i < 3; ++i) {
        if (RoundGradeStar* star = Star(i))
            star->OnAnimationComplete.Subscribe(
                WhileAlive(*this, [](G& self) { self.OnStarAnimationCompleted(); }));
    }
}

void RoundGrader::OnRoundEvent(Dunmarch::RoundSpawner::RoundEventType Type, const std::string&) {
    using T = Dunmarch::RoundSpawner::RoundEventType;
    // A boss round starts with BOSS_SPAWN: it is graded against the last ordinary round's start.
    if (Type == T::START) {
        // The chain counts past the last star, so it has to go back to zero before the next grade.
        StarsAnimated = 0;
        StartingHealth = CurrentHealth();
    } else if (Type == T::END) {
        GradeRound();
    }
}

void RoundGrader::GradeRound() {
    const int health = CurrentHealth();
    // A health of zero also stands for a missing player. The early return leaves title, counters
    // and panel untouched.
    if (health == 0)
        return;
    // With 100 health at the start, 90 left gives two stars here and 89 gives one.
    StarsToAnimate = health >= HEALTH_KEPT_FOR_STAR * static_cast<float>(StartingHealth) ? 2 : 1;
    // The time star is independent of the health star, so a fast round with heavy damage also ends
    // at two stars and gets the GOOD title.
    if (KilledInTime())
        StarsToAnimate += 1;
    const char* title = ROUND_COMPLETED;
    // Three stars need only 90 % of the health, so the title asks for more: from 100, finishing in
    // time with 95 is AMAZING and with 100 is PERFECT. Health gained during the round still counts
    // as perfect.
    if (StarsToAnimate == 3 && health >= StartingHealth) {
        title = PERFECT;
        PlayFireworks();
    } else if (StarsToAnimate == 3) {
        title = AMAZING;
    } else if (StarsToAnimate == 2) {
        title = GOOD;
    }
    if (engine::Text* label = Title.Get())
        label->SetText(title);
    // The fade-in leads to the first OnStarAnimationCompleted call, which is why StarsToAnimate is
    // settled above.
    Trigger("FadeIn");
    Invoke(FADE_OUT_METHOD_NAME, FadeOutTime, [this] { FadeOut(); });
}

bool RoundGrader::KilledInTime() const {
    const Dunmarch::RoundSpawner* round = RoundSpawner.Get();
    if (!round)
        return false;
    // Adding the pause keeps paused time from using up the limit. With a last spawn at 100, a
    // pause of 5 and a limit of 20, a round ending at 125 still earns the star.
    return GetWorld().Time().Now() <= round->LastEnemySpawnTime + PauseDuration + round->MaxEnemyKillTime;
}

int RoundGrader::CurrentHealth() const {
    const Dunmarch::Player* player = Player.Get();
    const PlayerHealth* health = player ? player->Health.Get() : nullptr;
    return health ? health->CurrentHealth : 0;
}

// For two stars, the first call animates index 0, the second index 1, and the third, from the
// second star's end, only raises the counter. An unassigned star breaks the chain, as no animation
// follows to call back.
void RoundGrader::OnStarAnimationCompleted() {
    if (StarsAnimated < StarsToAnimate) {
        if (RoundGradeStar* star = Star(StarsAnimated))
            star->Animate();
    }
    StarsAnimated += 1;
}

// With both counters at zero, a completion that arrives afterwards starts no further star.
void RoundGrader::ResetStars() {
    for (int i = 0; i < 3; ++i) {
        if (RoundGradeStar* star = Star(i))
            star->Reset();
    }
    StarsAnimated = 0;
    StarsToAnimate = 0;
}

void RoundGrader::FadeOut() {
    Trigger("FadeOut");
}

void RoundGrader::PlayFireworks() {
    for (const engine::Handle<FireworksPlayer>& fireworks : Fireworks) {
        if (FireworksPlayer* player = fireworks.Get())
            player->Play();
    }
}

void RoundGrader::Trigger(const char* name) {
    if (engine::Animator* animator = ModalAnimator.Get())
        animator->SetTrigger(name);
}

RoundGradeStar* RoundGrader::Star(int index) const {
    switch (index) {
        case 0:
            return Star1.Get();
        case 1:
            return Star2.Get();
        case 2:
            return Star3.Get();
        default:
            // Callers test for null, so an index outside 0 to 2 is skipped like an unassigned
            // star.
            return nullptr;
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
