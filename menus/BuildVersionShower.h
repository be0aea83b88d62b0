#pragma once
// The version label: "Version: <application version>.<build number>", written when it starts.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI {

class BuildVersionShower : public engine::Component {
    DUNMARCH_COMPONENT(BuildVersionShower)
public:
    // Taken from its own object when started.
    engine::Handle<engine::Text> Text;

protected:
    void OnStart() override;
};

}  // namespace QuarnSoftware::Dunmarch::UI
