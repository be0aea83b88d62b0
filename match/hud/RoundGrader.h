#pragma once
// Grades each cleared round with a title and up to three stars: one for finishing, one for
// keeping at least 90 % of the health held at the round's start, one for killing the round's last
// enemy within the round controller's MaxEnemyKillTime of its last spawn (the last pause's length
// added). Three stars with no health lost are "Perfection." with fireworks. A round that ends with
// the player dead shows nothing; time trial never ends a round, so it grades nothing.
//
// The panel's fade-in calls OnStarAnimationCompleted once to start the first star; each star's
// animation end calls it again for the next. "FadeOut" follows FadeOutTime seconds after the
// grade appears.

#include <string>
#include <vector>

#include "core/Pausable.h"
#include "engine/core/Handle.h"
#include "match/PointManager.h"
#include "match/RoundSpawner.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine
namespace QuarnSoftware::Dunmarch {
class FireworksPlayer;
class Player;
class PointManager;
}  // namespace QuarnSoftware::Dunmarch

namespace QuarnSoftware::Dunmarch::UI {

class RoundGradeStar;

class RoundGrader : public Utility::Pausable {
    DUNMARCH_COMPONENT(RoundGrader)
public:
    static constexpr const char* FADE_OUT_METHOD_NAME = "FadeOut";
    static constexpr const char* ROUND_COMPLETED = "Round Complete.";
    static constexpr const char* GOOD = "Good!";
    static constexpr const char* AMAZING = "AAAMAZING!";
    static constexpr const char* PERFECT = "Perfection.";
    // Share of the starting health to keep for the second star.
    static constexpr float HEALTH_KEPT_FOR_STAR = 0.9f;

    engine::Handle<Dunmarch::PointManager> PointManager;
    engine::Handle<Dunmarch::RoundSpawner> RoundSpawner;
    engine::Handle<engine::Text> Title;
    engine::Handle<RoundGradeStar> Star1;
    engine::Handle<RoundGradeStar> Star2;
    engine::Handle<RoundGradeStar> Star3;
    engine::Handle<Dunmarch::Player> Player;
    // The grader's own, found when started.
    engine::Handle<engine::Animator> ModalAnimator;
    // Seconds from the grade's appearance to its fade-out.
    float FadeOutTime = 7;
    std::vector<engine::Handle<FireworksPlayer>> Fireworks;
    int StarsAnimated = 0;
    int StarsToAnimate = 0;
    int StartingHealth = 0;

    void OnRoundEvent(Dunmarch::RoundSpawner::RoundEventType Type, const std::string& Message);
    void OnStarAnimationCompleted();
    void ResetStars();
    void FadeOut();

protected:
    void OnStart() override;

private:
    void GradeRound();
    int CurrentHealth() const;
    bool KilledInTime() const;
    void PlayFireworks();
    void Trigger(const char* name);
    RoundGradeStar* Star(int index) const;
};

}  // namespace QuarnSoftware::Dunmarch::UI
