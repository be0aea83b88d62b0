/*
 * Runs coroutines step by step on behalf of components. Awaiting inside a routine goes through an
 * await_transform overload, which records the wait in the coroutine's promise; RunWaits later has
 * IsDue judge that record and calls Resume for the routines that may go on. Stopping a routine and
 * completing its last step both lead to Finish, which drops the entry and destroys the coroutine
 * frame. Passes work on ids and look entries up again, because one step may start or stop other
 * routines.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/DelayedCallScheduler.h"
#include "engine/core/GameTime.h"

namespace engine {

// Rethrows the current exception to sort it by type. Nothing leaves this function, so the
// coroutine goes on to its final suspend point instead of throwing out of Resume.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine threw: ") + e.what());
    } catch (...) {
        Log::Error("Routine threw an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(wait::Seconds wait) {
    waitKind = WaitKind::Seconds;
    // Negative waits count as 0. Even a wait of 0 lasts into a later frame, because IsDue checks
    // waitFrame before due.
    due = scheduler->Now() + std::max(wait.seconds, 0.0f);
    waitFrame = scheduler->Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(wait::NextFrame) {
    waitKind = WaitKind::NextFrame;
    waitFrame = scheduler->Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(wait::EndOfFrame) {
    waitKind = WaitKind::EndOfFrame;
    waitFrame = scheduler->Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(wait::Until wait) {
    waitKind = WaitKind::Until;
    predicate = std::move(wait.predicate);
    waitFrame = scheduler->Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(wait::While wait) {
    auto condition = std::move(wait.predicate);
    return await_transform(wait::Until{[condition] { return !condition(); }});
}

ConditionalSuspend Routine::promise_type::await_transform(RoutineHandle routine) {
    if (!scheduler->IsRunning(routine)) return {false};
    waitKind = WaitKind::Routine;
    awaitedRoutine = routine.id;
    // With Frame() at 10 this stores 9, which passes the waitFrame check in IsDue during frame 10.
    // Going on in the same pass also needs the awaited routine to come earlier in m_Order.
    waitFrame = scheduler->Frame() - 1;  // may go on in this same pass once the other one ends
    return {true};
}

RoutineScheduler::~RoutineScheduler() {
    // Entries hold plain coroutine handles, so clearing the map alone would leak the frames.
    for (auto& [id, entry] : m_Entries) entry->frame.destroy();
}

double RoutineScheduler::Now() const { return m_Time.NowPrecise(); }
std::int64_t RoutineScheduler::Frame() const { return m_Time.CurrentFrame(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame) return {};
    frame.promise().scheduler = this;
    std::uint64_t id = m_NextId++;
    auto entry = std::make_unique<Entry>(Entry{id, frame, &owner});
    Entry& ref = *entry;
    // Registered before the first step, so that code in that step can already find or stop this
    // routine. The routine may be over by the time Start returns.
    m_Entries.emplace(id, std::move(entry));
    m_Order.push_back(id);
    owner.m_Routines.push_back(id);
    Resume(ref);  // the first step runs now
    return RoutineHandle{id};
}

void RoutineScheduler::Resume(Entry& entry) {
    std::uint64_t id = entry.id;
    entry.frame.promise().waitKind = WaitKind::None;
    // While this count is above 0, Finish only marks the entry: a coroutine frame must not be
    // destroyed while it is executing.
    ++entry.running;
    entry.frame.resume();
    // The entry may not be the same object any more only if it was finished, which waits for
    // running == 0, so it is still ours here.
    --entry.running;
    if (entry.frame.done() || entry.stopped) Finish(id);
}

void RoutineScheduler::Finish(std::uint64_t id) {
    auto it = m_Entries.find(id);
    if (it == m_Entries.end()) return;
    Entry& entry = *it->second;
    if (entry.running > 0) {
        entry.stopped = true;  // inside its own step: ends when the step returns
        return;
    }
    std::erase(entry.owner->m_Routines, id);
    // Copied out because erasing the entry invalidates the reference. The frame goes last:
    // destructors of its locals may call back into the scheduler, which by then no longer lists
    // this routine.
    Routine::Handle frame = entry.frame;
    m_Entries.erase(it);
    frame.destroy();
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    auto it = m_Entries.find(routine.id);
    if (it == m_Entries.end()) return;
    it->second->stopped = true;
    Finish(routine.id);
}

void RoutineScheduler::StopAll(Component& owner) {
    // A copy, because Finish removes ids from owner.m_Routines while the loop runs.
    std::vector<std::uint64_t> ids = owner.m_Routines;
    for (std::uint64_t id : ids) Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    auto it = m_Entries.find(routine.id);
    return it != m_Entries.end() && !it->second->stopped;
}

bool RoutineScheduler::IsDue(const Entry& entry, bool endOfFrame) const {
    const auto& promise = entry.frame.promise();
    if (endOfFrame) return promise.waitKind == WaitKind::EndOfFrame && promise.waitFrame <= Frame();
    // A wait made in frame 10 is turned down here for the rest of frame 10 and first examined in
    // frame 11.
    if (promise.waitFrame >= Frame()) return false;  // every wait lasts into a later frame
    switch (promise.waitKind) {
        case WaitKind::Seconds: return promise.due <= Now() + DelayedCallScheduler::kTimeTolerance;
        case WaitKind::NextFrame: return true;
        case WaitKind::Until: return promise.predicate();
        // An id missing from m_Entries counts as ended, so a finished routine and a stopped one
        // both release their waiter.
        case WaitKind::Routine: return !IsRunning(RoutineHandle{promise.awaitedRoutine});
        default: return false;
    }
}

void RoutineScheduler::RunWaits(bool endOfFrame) {
    // Routines started during this pass wait for the next one.
    std::vector<std::uint64_t> order = m_Order;
    for (std::uint64_t id : order) {
        auto it = m_Entries.find(id);
        if (it == m_Entries.end()) continue;
        Entry& entry = *it->second;
        if (entry.stopped || entry.running > 0) continue;
        if (IsDue(entry, endOfFrame)) Resume(entry);
    }
    // Finish leaves its id in m_Order; dead ids are skipped by the lookup above and removed here,
    // once the loop is over.
    std::erase_if(m_Order, [this](std::uint64_t id) { return !m_Entries.contains(id); });
}

void RoutineScheduler::RunFrameWaits() { RunWaits(false); }
void RoutineScheduler::RunEndOfFrameWaits() { RunWaits(true); }

}  // namespace engine
