#pragma once
// The timed specials of one boss across pauses. A pause cancels the specials that are pending and remembers
// which they were; the resume re-arms exactly those with the time that was left (see TimedSpecial). A special
// that was not pending when the pause began (it is running, as a charge or an enrage does, or the boss is
// dead or back in its pool) is not armed a second time.

#include <functional>
#include <vector>

#include "enemies/bosses/Boss.h"
#include "enemies/bosses/TimedSpecial.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class BossKindSpecials {
public:
    // The special and what its delayed call runs; both live as long as the boss.
    void Add(TimedSpecial& special, std::function<void()> call);

    // Arms a listed special after delay seconds.
    void Arm(engine::Component& owner, TimedSpecial& special, float delay);
    // From the boss's OnPause, after the base.
    void Pause(engine::Component& owner);
    // From the boss's OnResume, after the base.
    void Resume(Dunmarch::Utility::Pausable& owner);

private:
    struct Entry {
        TimedSpecial* special;
        std::function<void()> call;
        bool cancelledByPause = false;
    };
    Entry* Find(const TimedSpecial& special);

    std::vector<Entry> m_Entries;
};

// A boss kind whose specials are timed delayed calls (Ghoul, Mummy, Skeleton, Vampire): its pause and
// resume hand them to m_Specials. The kind lists its specials in its constructor.
template <class T>
class BossWithTimedSpecials : public Boss<T> {
public:
    void OnPause() override {
        if (this->IsPaused())
            return;
        Boss<T>::OnPause();
        m_Specials.Pause(*this);
    }
    void OnResume() override {
        if (!this->IsPaused())
            return;
        Boss<T>::OnResume();
        m_Specials.Resume(*this);
    }

protected:
    BossKindSpecials m_Specials;
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
