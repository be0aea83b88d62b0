/*
 * Draws the badge of a player level on the object's own image: OnCreate finds that image and may
 * sort the pictures, then SetLevel chooses picture, tint, number and effect. The picture step
 * comes first because it also raises levels below 1 to 1, and the later steps work with the raised
 * value. Each widget is checked before use, so a missing image, text or effect drops its own part
 * and leaves the rest working.
 */
#include "menus/PlayerLevelIconDisplayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace QuarnSoftware::Dunmarch::UI {

const PlayerLevelIconDisplayer::SpriteNameComparer PlayerLevelIconDisplayer::SPRITE_NAME_COMPARER{};

namespace {

// An empty reference counts as an empty name, so it sorts to the front. The static string keeps
// the returned reference valid after the call.
const std::string& SpriteName(const engine::AssetRef<engine::Sprite>& sprite) {
    static const std::string none;
    return sprite ? sprite->Name : none;
}

}  // namespace

int PlayerLevelIconDisplayer::SpriteNameComparer::Compare(
    const engine::AssetRef<engine::Sprite>& sprite1, const engine::AssetRef<engine::Sprite>& sprite2) const {
    return SpriteName(sprite1).compare(SpriteName(sprite2));
}

const engine::TypeInfo& PlayerLevelIconDisplayer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerLevelIconDisplayer, PlayerLevelBadge>(
            "PlayerLevelIconDisplayer", [](auto& t) {
                t.Field("Text", &PlayerLevelIconDisplayer::Text)
                    .Field("SortIconsByName", &PlayerLevelIconDisplayer::SortIconsByName)
                    .Field("LevelIcons", &PlayerLevelIconDisplayer::LevelIcons)
                    .Field("LevelColors", &PlayerLevelIconDisplayer::LevelColors)
                    .Field("ChangeColorsDenominator", &PlayerLevelIconDisplayer::ChangeColorsDenominator)
                    .Field("MaxLevelSystem", &PlayerLevelIconDisplayer::MaxLevelSystem)
                    .Method("SetLevel", &PlayerLevelIconDisplayer::SetLevel);
            });
    return type;
}

void PlayerLevelIconDisplayer::OnCreate() {
    PlayerLevelIcon = GetGameObject().GetComponent<engine::Image>();
    // SetLevel picks from LevelIcons by position, so the text order must equal the level order:
    // numbers in the names need leading zeros, as in "Level02" before "Level10". Sprites with
    // equal names keep their order.
    if (SortIconsByName) {
        std::stable_sort(LevelIcons.begin(), LevelIcons.end(),
                         [](const auto& a, const auto& b) { return SPRITE_NAME_COMPARER.Compare(a, b) < 0; });
    }
}

void PlayerLevelIconDisplayer::SetLevel(int level) {
    ShowPicture(level);
    ShowColor(level);
    if (engine::Text* text = Text.Get())
        text->SetText(std::to_string(level));
    if (engine::ParticleSystem* effect = MaxLevelSystem.Get())
        effect->GetGameObject().SetActive(level >= MAX_LEVEL);
}

// The reference carries the raised level back to SetLevel: 0 becomes 1, shows entry 0, and the
// number reads "1". A level of 60 with 50 pictures takes the last one but stays 60.
void PlayerLevelIconDisplayer::ShowPicture(int& level) {
    const int count = static_cast<int>(LevelIcons.size());
    engine::Image* icon = PlayerLevelIcon.Get();
    // With no pictures at all there is nothing to index, whatever the level.
    if (level - 1 < count && count > 0) {
        engine::Log::Info("PlayerLevelIcon: " + std::string(icon ? "False" : "True") +
                          ", LevelIcons Count: " + std::to_string(count) +
                          ", Level - 1: " + std::to_string(level - 1));
        level = std::max(level, 1);
        if (icon)
            icon->SetSprite(LevelIcons[static_cast<std::size_t>(level - 1)]);
        return;
    }
    engine::Log::Warning(engine::Format(
        "Trying to set level out of bounds ({0}) of available level icons. This usually means you did not "
        "provide a level icon for each level, or the player level is too high. Defaulting to last available "
        "icon",
        level - 1));
    level = std::max(level, 1);
    if (icon && count > 0)
        icon->SetSprite(LevelIcons.back());
}

void PlayerLevelIconDisplayer::ShowColor(int level) {
    // With a denominator of 10, levels 1 to 9 give band 0, level 10 gives band 1 and level 50
    // gives band 5. The range is checked on the double, because an infinite band, as from a zero
    // denominator, must not reach the integer cast.
    const double band = std::floor(static_cast<double>(level) / ChangeColorsDenominator);
    const bool inRange = band >= 0 && band < static_cast<double>(LevelColors.size());
    engine::Color tint;
    if (inRange) {
        tint = LevelColors[static_cast<std::size_t>(band)];
    } else {
        engine::Log::Warning(
            engine::Format("Trying to set color out of bounds ({0}) of available level colors. This usually "
                           "means you did not "
                           "provide enough color variants. Defaulting to last available color.",
                           band));
        // Without colours the image keeps the tint it has.
        if (LevelColors.empty())
            return;
        tint = LevelColors.back();
    }
    if (engine::Image* icon = PlayerLevelIcon.Get())
        icon->SetColor(tint);
}

}  // namespace QuarnSoftware::Dunmarch::UI
