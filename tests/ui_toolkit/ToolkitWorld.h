#pragma once
// A world for the menu toolkit's tests: scripted input, an event system, an animation system and a
// 1000 x 800 screen-space canvas (1 pixel per unit). Animators made here know every trigger the
// toolkit sets and never consume them (their controller has no transitions), so a test reads a
// trigger with IsTriggerSet and resets it to see whether it is set again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Testing {

class ToolkitWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    explicit ToolkitWorld(engine::WorldConfig config = {}) : world(std::move(config)) {
        world.AddSystem<engine::Screen>(engine::Resolution{1000, 800, 60});
        world.AddSystem<engine::InputSystem>(world, input, "");
        world.AddSystem<engine::AnimationSystem>(world);
        events = &engine::EventSystem::Of(world);
        canvasObject.AddComponent<engine::RectTransform>();
        canvas = &canvasObject.AddComponent<engine::Canvas>();
    }

    // An object under parent (the canvas by default) whose rectangle is centred at center.
    engine::GameObject& Make(const std::string& name, engine::Vec2 center = {0, 0},
                             engine::Vec2 size = {100, 40}, engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            world.CreateGameObject(name, &(parent ? *parent : canvasObject).GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SizeDelta = size;
        rect.SetAnchoredPosition(center);
        return object;
    }

    // A page (of type P) with an animator, a switched-off audio source and a row of buttons 150 px
    // apart, its fields set by prepare before any hook of the page runs.
    template <class P = UI::Utility::Page, class Prepare>
    P& MakePage(const std::string& name, int buttons, Prepare&& prepare) {
        engine::GameObject& object = Make(name, {0, 0}, {800, 600});
        object.SetActive(false);
        for (int i = 0; i < buttons; ++i)
            Make(name + " Button " + std::to_string(i), {150.0f * i, 0}, {100, 40}, &object)
                .AddComponent<engine::Button>();
        AddAnimator(object);
        object.AddComponent<engine::AudioSource>().SetEnabled(false);
        P& page = object.AddComponent<P>();
        prepare(page);
        object.SetActive(true);
        return page;
    }
    template <class P = UI::Utility::Page>
    P& MakePage(const std::string& name, int buttons = 1) {
        return MakePage<P>(name, buttons, [](P&) {});
    }
    static std::vector<engine::Button*> Buttons(const engine::Component& page) {
        std::vector<engine::Button*> buttons;
        page.GetGameObject().GetComponentsInChildren(buttons, true);
        return buttons;
    }
    static engine::Animator& AnimatorOf(const engine::Component& component) {
        return *component.GetGameObject().GetComponent<engine::Animator>();
    }
    static engine::AudioSource& AudioOf(const engine::Component& component) {
        return *component.GetGameObject().GetComponent<engine::AudioSource>();
    }

    static engine::Animator& AddAnimator(engine::GameObject& object) {
        auto& animator = object.AddComponent<engine::Animator>();
        animator.SetController(Controller());
        return animator;
    }

    static engine::AssetRef<engine::AudioClip> Clip(const std::string& name, float seconds) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->Name = name;
        clip->Length = seconds;
        return {"", clip};
    }

    // Reads the trigger and clears it, so that the next read tells whether it was set again.
    static bool TakeTrigger(engine::Animator& animator, std::string_view name) {
        const bool set = animator.IsTriggerSet(name);
        animator.ResetTrigger(name);
        return set;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // One frame in which the keys are released (after a frame in which they were held).
    void Release(std::initializer_list<engine::KeyCode> keys) {
        for (engine::KeyCode key : keys)
            input->PressKey(key);
        Frames(1);
        for (engine::KeyCode key : keys)
            input->ReleaseKey(key);
        Frames(1);
    }

    engine::LogCapture log;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
    engine::World world;
    engine::EventSystem* events = nullptr;
    engine::GameObject& canvasObject = world.CreateGameObject("Canvas");
    engine::Canvas* canvas = nullptr;

private:
    static std::shared_ptr<engine::AnimatorController> Controller() {
        static const std::vector<std::string> triggers = {
            "SlideInTop",    "SlideInRight",   "SlideInBottom", "SlideInLeft", "SlideOutTop",
            "SlideOutRight", "SlideOutBottom", "SlideOutLeft",  "ZoomIn",      "ZoomOut",
            "FadeIn",        "FadeOut",        "FadeOutLeft",   "FadeInLeft",  "FadeOutRight",
            "FadeInRight",   "ClickedLeft",    "ClickedRight",  "Disabled",    "Enabled"};
        auto controller = std::make_shared<engine::AnimatorController>();
        for (const std::string& trigger : triggers)
            controller->Parameters.push_back({trigger, "Trigger", nullptr});
        controller->Parameters.push_back({"Selected", "Bool", false});
        engine::ControllerLayer layer;
        layer.Name = "Base";
        layer.States.push_back({"Idle", 1, true, 1, {}});
        controller->Layers.push_back(layer);
        return controller;
    }
};

}  // namespace QuarnSoftware::Testing
