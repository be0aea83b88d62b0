// Cost of gathering one frame's drawing (no graphics calls): a menu's worth of labels and panels, and a
// level's worth of meshes.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/DrawListBuilder.h"

namespace {

// The screen is added to the world first, then a root object with the rectangle and canvas that
// the widgets hang under. The returned object belongs to the world, so the reference must not be
// used after the world is gone.
engine::GameObject& MakeCanvas(engine::World& world) {
    world.AddSystem<engine::Screen>(engine::Resolution{1280, 720, 60});
    engine::GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    return root;
}

// Lays the widgets out in four columns, filled row by row. Index 6 is column 2 of row 1, so it
// lands at x 150, y -270. Rows are 30 apart but widgets 40 high, so neighbouring rows overlap by
// 10.
engine::GameObject& MakeWidget(engine::World& world, engine::GameObject& parent, int index) {
    engine::GameObject& object = world.CreateGameObject("Widget", &parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SizeDelta = {300, 40};
    rect.SetAnchoredPosition({float(index % 4) * 300 - 450, float(index / 4) * 30 - 300});
    return object;
}

// Labels of about 24 characters with some markup, and as many panels behind them.
void BM_MenuInterface(benchmark::State& state) {
    engine::World world;
    engine::GameObject& root = MakeCanvas(world);
    for (int i = 0; i < state.range(0); ++i) {
        // The panel and its label are separate children with the same index, so they cover the
        // same rectangle, and the panel is created first.
        MakeWidget(world, root, i).AddComponent<engine::Image>();
        auto& label = MakeWidget(world, root, i).AddComponent<engine::Text>();
        label.SetFontSize(22);
        label.SetAlignment(engine::TextAnchor::MiddleCenter);
        label.SetText("<b>Level " + std::to_string(i) + "</b> <color=#FFD700>1,250 GP</color>");
    }
    // The texts are set once above, so an iteration holds just the gathering from an unchanged
    // world.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DrawListBuilder::Build(world));
    state.SetLabel(std::to_string(state.range(0)) + " labels and panels");
}
BENCHMARK(BM_MenuInterface)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LevelScene(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& object = world.CreateGameObject("Prop");
        // A grid of 30 meshes per row, 1 m apart: number 999 stands at x 9, z 33.
        object.GetTransform().SetPosition({float(i % 30), 0, float(i / 30)});
        object.AddComponent<engine::MeshRenderer>();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::DrawListBuilder::Build(world));
    state.SetLabel(std::to_string(state.range(0)) + " meshes");
}
BENCHMARK(BM_LevelScene)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
