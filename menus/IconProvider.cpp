/*
 * Fills three icon vectors from comma-separated name lists and answers lookups in them. OnStart
 * walks a table of list descriptions; LoadList reads each text resource, and StartSpriteLoads
 * sizes the target vector and starts one asynchronous load per name. Each completed load claims
 * the first entry without a name, so a lookup can miss an icon until its sprite has arrived.
 */
#include "menus/IconProvider.h"

#include <exception>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/core/World.h"
#include "menus/SingleInstance.h"

namespace QuarnSoftware::Dunmarch::Model {

const engine::TypeInfo& NamedIcon::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<NamedIcon>(
        "NamedIcon", [](auto& t) { t.Field("Name", &NamedIcon::Name).Field("Icon", &NamedIcon::Icon); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Model

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& IconProvider::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<IconProvider, engine::Component>("IconProvider", [](auto&) {});
    return type;
}

// Linear search that returns a pointer into the caller's vector. The pointer lasts until that
// vector is reassigned or resized; later sprite loads write entries in place and do not move them.
const Model::NamedIcon* IconProvider::Find(const std::vector<Model::NamedIcon>& icons,
                                           const std::string& name) {
    for (const Model::NamedIcon& icon : icons) {
        if (icon.Name == name)
            return &icon;
    }
    return nullptr;
}

void IconProvider::OnCreate() {
    KeepSingleInstance(*this);
}

void IconProvider::OnStart() {
    // A pointer to member selects the vector each list fills, so one loading path serves all
    // three. A new list needs a row here and its own vector.
    static const IconList lists[] = {
        {&IconProvider::GunIcons, GUN_LIST, GUN_ICON_PATH,
         "No gun resource file found! This is a problem with the BUILD! Use Assets > Create > Resources > "
         "Rebuild Gun List!",
         "Exception loading gun sprites: "},
        {&IconProvider::PowerupIcons, POWERUP_LIST, POWERUP_ICON_PATH,
         "No powerup resource file found! This is a problem with the BUILD! Use Assets > Create > Resources "
         "> "
         "Rebuild Powerup List!",
         "Exception loading powerup sprites: "},
        {&IconProvider::GunCustomizationIcons, GUN_CUSTOMIZATION_LIST, GUN_CUSTOMIZATION_ICON_PATH,
         "No gun customization resource file found! This is a problem with the BUILD! Use Assets > Create > "
         "Resources > Rebuild Gun Customization List!",
         "Exception loading gun customization sprites: "},
    };
    for (const IconList& list : lists)
        LoadList(list);
}

// The description is captured by value, so the delayed call does not depend on the caller's
// reference. A missing resource ends this list alone; the others have their own calls.
void IconProvider::LoadList(const IconList& list) {
    // Text resources are read in a later frame, like every other resource load.
    Invoke(std::string("Load ") + list.listPath, 0, [this, list] {
        const std::optional<std::string> names = GetWorld().Assets().LoadText(list.listPath);
        if (!names) {
            engine::Log::Error(list.missingError);
            return;
        }
        // Catches what is thrown while the names are split and the loads are started.
        try {
            StartSpriteLoads(list, *names);
        } catch (const std::exception& exception) {
            engine::Log::Error(std::string(list.exceptionPrefix) + exception.what());
        }
    });
}

void IconProvider::StartSpriteLoads(const IconList& list, const std::string& names) {
    const std::vector<std::string> split = engine::Split(names, ',');
    // All entries must exist before the first load starts, because the callbacks fill free entries
    // and do not append.
    this->*list.icons = std::vector<Model::NamedIcon>(split.size());
    // A load may finish after this component is gone; the handle then yields null and the sprite
    // is dropped.
    const engine::Handle<IconProvider> self(this);
    for (const std::string& name : split) {
        const std::string path = engine::Format(list.spritePath, name);
        GetWorld().Assets().LoadAsync<engine::Sprite>(
            path, [self, list, path](std::shared_ptr<const engine::Sprite> sprite) {
                IconProvider* provider = self.Get();
                if (!provider || !sprite)
                    return;
                // An empty Name marks a free entry. With names A, B and C, if B fails and C
                // completes after A, C takes the second entry.
                for (Model::NamedIcon& entry : provider->*list.icons) {
                    if (entry.Name.empty()) {
                        entry.Name = sprite->Name;
                        entry.Icon = {path, sprite};
                        return;
                    }
                }
            });
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
