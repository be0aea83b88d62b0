/*
 * Shows the difficulty inside a formatted label. OnStart fetches the current one and passes it
 * through OnDifficultyChange, which is also registered for calls by name, so the first text and
 * later changes are formatted alike; an unset Text is skipped.
 */
#include "menus/LeaderboardButton.h"

#include "core/Utils.h"
#include "engine/base/Format.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& LeaderboardButton::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<LeaderboardButton, engine::Component>("LeaderboardButton", [](auto& t) {
            t.Field("Text", &LeaderboardButton::Text)
                .Field("TextFormat", &LeaderboardButton::TextFormat)
                .Method("OnDifficultyChange", &LeaderboardButton::OnDifficultyChange);
        });
    return type;
}

void LeaderboardButton::OnStart() {
    OnDifficultyChange(Utility::Utils::GetDifficulty());
}

void LeaderboardButton::OnDifficultyChange(const std::string& Difficulty) {
    if (engine::Text* text = Text.Get())
        text->SetText(engine::Format(TextFormat, Difficulty));
}

}  // namespace QuarnSoftware::Dunmarch::UI
