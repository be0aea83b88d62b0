/*
 * Refreshes canvases, arranges layout groups and rebuilds dirty graphics in three separate passes,
 * so that each pass sees what the earlier ones set for the whole world.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

UiSystem::UiSystem(World& world) : m_World(world) {
    Screen::Of(world);
    EventSystem::Of(world);
}

void UiSystem::Render() {
    for (Canvas* canvas : m_World.FindObjectsOfRegisteredType<Canvas>()) {
        if (canvas->Enabled())
            canvas->Refresh();
    }
    for (LayoutGroup* group : m_World.FindObjectsOfRegisteredType<LayoutGroup>()) {
        if (group->Enabled())
            group->Arrange();
    }
    // Comes last, so a graphic left dirty by the passes above is rebuilt in the same call.
    for (Graphic* graphic : m_World.FindObjectsOfRegisteredType<Graphic>()) {
        if (graphic->Enabled() && graphic->IsDirty())
            graphic->RebuildMesh();
    }
}

}  // namespace engine
