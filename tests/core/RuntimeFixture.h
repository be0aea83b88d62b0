#pragma once
// A fresh game state plus a world whose clock tests move in exact quarter-second frames, with the
// component types of the core runtime registered (pools copy their members through them).

#include <gtest/gtest.h>

#include <cmath>

#include "GameStateFixture.h"
#include "core/CoreRuntimeTypes.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Testing {

class RuntimeFixture : public GameStateFixture {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        GameStateFixture::SetUp();
        RegisterCoreRuntimeTypes();
    }

    float Now() const { return world.Time().Now(); }

    // A component on a new inactive object, so that the test sets its fields before any hook runs
    // (as a scene does); activate the object to start it.
    template <class T>
    T& Prepare(const std::string& name) {
        engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        return object.template AddComponent<T>();
    }

    // Runs frames until the clock reads the given time (a multiple of kFrame).
    void StepTo(float time) {
        while (Now() + kFrame / 2 < time)
            world.Step(kFrame);
        ASSERT_FLOAT_EQ(Now(), time) << "times must be multiples of " << kFrame;
    }

    engine::World world;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
