#pragma once
// The player level badge: a picture per level, a tint per band of ChangeColorsDenominator levels,
// the level number and, from MAX_LEVEL on, a particle effect. A level beyond the pictures or the
// colours falls back to the last one with a warning; the number and the effect follow the level.

#include <vector>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/hud/EndScreenRoles.h"

namespace QuarnSoftware::Dunmarch::UI {

class PlayerLevelIconDisplayer : public PlayerLevelBadge {
    DUNMARCH_COMPONENT(PlayerLevelIconDisplayer)
public:
    // Orders sprites by the text order of their names ("Level10" before "Level2").
    class SpriteNameComparer {
    public:
        int Compare(const engine::AssetRef<engine::Sprite>& sprite1,
                    const engine::AssetRef<engine::Sprite>& sprite2) const;
    };

    static constexpr int MAX_LEVEL = 50;
    static const SpriteNameComparer SPRITE_NAME_COMPARER;

    // Taken from its own object when created.
    engine::Handle<engine::Image> PlayerLevelIcon;
    engine::Handle<engine::Text> Text;
    bool SortIconsByName = false;
    // Entry Level - 1 is the picture of Level.
    std::vector<engine::AssetRef<engine::Sprite>> LevelIcons;
    std::vector<engine::Color> LevelColors;
    float ChangeColorsDenominator = 10;
    engine::Handle<engine::ParticleSystem> MaxLevelSystem;

    void SetLevel(int Level) override;

protected:
    void OnCreate() override;

private:
    void ShowPicture(int& level);
    void ShowColor(int level);
};

}  // namespace QuarnSoftware::Dunmarch::UI
