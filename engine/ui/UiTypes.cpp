/*
 * Adds the user-interface component types, one call each, to the registry that
 * TypeRegistry::Global() returns. The headers above supply the classes that the Add template is
 * instantiated with, so a new component needs both its include and its own Add line to be
 * registered here. Scenes can name these types only once they are in the registry, so the call
 * belongs before loading.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh3D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void RegisterUiTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<RectTransform>();
    registry.Add<Canvas>();
    registry.Add<CanvasGroup>();
    registry.Add<GraphicRaycaster>();
    registry.Add<Image>();
    registry.Add<Text>();
    registry.Add<TextMesh3D>();
    registry.Add<Button>();
    registry.Add<Toggle>();
    registry.Add<ToggleGroup>();
    registry.Add<Slider>();
    registry.Add<Scrollbar>();
    registry.Add<InputField>();
    registry.Add<ScrollRect>();
    registry.Add<HorizontalLayoutGroup>();
    registry.Add<VerticalLayoutGroup>();
    registry.Add<GridLayoutGroup>();
    registry.Add<EventTrigger>();
}

}  // namespace engine
