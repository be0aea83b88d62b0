/*
 * Writes a name and a formatted number into one list row, which the profile page takes from its
 * pool and fills through Setup.
 */
#include "menus/ProfileStat.h"

#include "engine/base/Format.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& ProfileStat::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ProfileStat, ObjectPools::AutoReaddToPoolOnDisable>(
            "ProfileStat", [](auto& t) {
                t.Field("StatNameText", &ProfileStat::StatNameText)
                    .Field("StatValueText", &ProfileStat::StatValueText)
                    .Field("NumberFormat", &ProfileStat::NumberFormat);
            });
    return type;
}

void ProfileStat::Setup(const std::string& name, int value) {
    // Pooled rows still hold their previous texts, so both are overwritten. With the default
    // NumberFormat, 12345 shows as 12,345.
    if (engine::Text* text = StatNameText.Get())
        text->SetText(name);
    if (engine::Text* text = StatValueText.Get())
        text->SetText(engine::Format(NumberFormat, value));
}

}  // namespace QuarnSoftware::Dunmarch::UI
