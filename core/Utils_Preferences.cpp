// Preference accessors of Utils. Every write is followed by a save of the store.
#include <cmath>

#include "core/GlobalGameVariables.h"
#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/storage/Preferences.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {

// Asks for the store on each call, so one that is set late is picked up from then on. The static
// flag limits the warning to one per run, although nearly every accessor passes through here.
engine::Preferences* Store() {
    engine::Preferences* store = PlatformServices::Preferences();
    static bool warned = false;
    if (!store && !warned) {
        warned = true;
        engine::Log::Warning("No preference store set: preferences read as their defaults and are not kept");
    }
    return store;
}

float GetFloat(const char* key, float defaultValue) {
    engine::Preferences* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

int GetInt(const char* key, int defaultValue) {
    engine::Preferences* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
    engine::Preferences* store = Store();
    return store ? store->GetString(key, defaultValue) : defaultValue;
}

// False without a store too, so callers take their "absent" path in both cases.
bool HasKey(const std::string& key) {
    engine::Preferences* store = Store();
    return store && store->HasKey(key);
}

// Runs the change and saves; dropped without a store.
template <class Change>
void Write(Change&& change) {
    // Saving inside the same call means a crash later on does not lose the change. It also makes
    // each setter cost a full save, which matters for a slider that calls it continuously.
    if (engine::Preferences* store = Store()) {
        change(*store);
        store->Save();
    }
}

}  // namespace

float Utils::GetSFXVolume() {
    return GetFloat(Constants::SFX_VOLUME, 1.0f);
}
// Both volumes are linear factors and default to full volume; VolumeToDecibels converts them for
// the mixer.
float Utils::GetMusicVolume() {
    return GetFloat(Constants::MUSIC_VOLUME, 1.0f);
}

void Utils::SetSFXVolume(float Volume) {
    Write([&](engine::Preferences& p) { p.SetFloat(Constants::SFX_VOLUME, Volume); });
}

void Utils::SetMusicVolume(float Volume) {
    Write([&](engine::Preferences& p) { p.SetFloat(Constants::MUSIC_VOLUME, Volume); });
}

float Utils::VolumeToDecibels(float Volume) {
    // Written so that NaN also becomes the floor.
    float v = Volume > 0.0001f ? Volume : 0.0001f;
    // Half volume gives about -6 dB and 0.1 gives -20 dB. There is no upper limit: a volume of 2
    // gives about +6 dB.
    return 20.0f * std::log10(v);
}

// A missing key means the first run, so a new install needs no setup. SetNotFirstRun has to be
// called to end that state.
bool Utils::IsFirstRun() {
    return GetPreferenceBool(Constants::FIRST_RUN, true);
}
void Utils::SetNotFirstRun() {
    SetPreferenceBool(Constants::FIRST_RUN, false);
}
bool Utils::ShowMenuTutorial() {
    return GetPreferenceBool(Constants::SHOW_MENU_TUTORIAL, true);
}
void Utils::SetHideMenuTutorial() {
    SetPreferenceBool(Constants::SHOW_MENU_TUTORIAL, false);
}

// Returns the stored number unchecked, so it may lie outside 0 to 3. GetDifficulty maps such a
// value to Normal, but code indexing a table with it must check the range itself.
int Utils::GetDifficultyIndex() {
    return GetInt(Constants::DIFFICULTY, 0);
}

std::string Utils::GetDifficulty() {
    switch (GetDifficultyIndex()) {
        case 1:
            return Constants::HARD;
        case 2:
            return Constants::NIGHTMARE;
        case 3:
            return Constants::CHALLENGE;
        default:
            return Constants::NORMAL;
    }
}

// The numbers must match the cases of GetDifficulty. An unknown name is stored as 0 and so resets
// the difficulty to Normal.
void Utils::SetDifficulty(const std::string& Difficulty) {
    int index = 0;
    if (Difficulty == Constants::HARD) {
        index = 1;
    } else if (Difficulty == Constants::NIGHTMARE) {
        index = 2;
    } else if (Difficulty == Constants::CHALLENGE) {
        index = 3;
    }
    SetDifficultyByIndex(index);
}

void Utils::SetDifficultyByIndex(int Index) {
    Write([&](engine::Preferences& p) { p.SetInt(Constants::DIFFICULTY, Index); });
}

void Utils::UpdateTouchInputControlMode(const std::string& Mode) {
    bool valid =
        Mode == Constants::DUAL_STICK || Mode == Constants::TAP_TO_AIM || Mode == Constants::SWIPE_TO_AIM;
    if (!valid) {
        engine::Log::Error(engine::Format(
            "Error setting Touch Input Mode. {0} is not a valid value. It must be {1}, {2}, or {3}", Mode,
            Constants::DUAL_STICK, Constants::TAP_TO_AIM, Constants::SWIPE_TO_AIM));
    }
    // A rejected mode leaves the stored one in place, but the store is still saved.
    Write([&](engine::Preferences& p) {
        if (valid)
            p.SetString(Constants::TOUCH_INPUT_MODE, Mode);
    });
}

std::string Utils::GetTouchInputControlMode() {
    return GetString(Constants::TOUCH_INPUT_MODE, Constants::SWIPE_TO_AIM);
}

// Swipe to aim is both the default mode and the fallback here, so an unknown stored text also
// gives 2.
int Utils::GetTouchInputControlModeIndex() {
    std::string mode = GetTouchInputControlMode();
    if (mode == Constants::DUAL_STICK)
        return 0;
    if (mode == Constants::TAP_TO_AIM)
        return 1;
    return 2;
}

float Utils::GetSwipeSensitivity() {
    return GetFloat(Constants::SWIPE_SENSITIVITY, 0.5f);
}
float Utils::GetJoystickSensitivity() {
    return GetFloat(Constants::JOYSTICK_SENSITIVITY, 0.5f);
}

void Utils::SetSwipeSensitivity(float Value) {
    Write([&](engine::Preferences& p) { p.SetFloat(Constants::SWIPE_SENSITIVITY, Value); });
}

void Utils::SetJoystickSensitivity(float Value) {
    Write([&](engine::Preferences& p) { p.SetFloat(Constants::JOYSTICK_SENSITIVITY, Value); });
}

// Reads the in-memory flag, not the preference, so changing the preference alone has no effect on
// this answer.
bool Utils::IsFixedCamera() {
    return GlobalGameVariables::Instance().IsFixedCamera;
}

void Utils::SetRotateCameraWithPlayerObject(bool Status) {
    // The two values are opposites: rotating the camera with the player means it is not fixed.
    // Both are set together so the running game and the next start agree.
    GlobalGameVariables::Instance().IsFixedCamera = !Status;
    SetPreferenceBool(Constants::ROTATE_CAMERA_INSTEAD_OF_PLAYER, Status);
}

bool Utils::IsFacebookUser() {
    return GetPreferenceBool(Constants::IS_FACEBOOK_USER, false);
}
bool Utils::IsEmailUser() {
    return GetPreferenceBool(Constants::IS_EMAIL_USER, false);
}

// Until SetPlayFabPlayerId has stored an id, two calls return different ids. A caller that needs a
// stable one must keep the result.
std::string Utils::GetPlayFabPlayerId() {
    if (HasKey(Constants::PLAYFAB_PLAYER_ID_KEY))
        return GetString(Constants::PLAYFAB_PLAYER_ID_KEY, "");
    return engine::NewGuid();
}

void Utils::SetPlayFabPlayerId(const std::string& id) {
    Write([&](engine::Preferences& p) { p.SetString(Constants::PLAYFAB_PLAYER_ID_KEY, id); });
}

std::string Utils::GetPlayFabPlayerName() {
    return GetString(Constants::PLAYFAB_PLAYER_NAME_KEY, "");
}

std::string Utils::GetPlayFabLoginId() {
    // Creating the id only when the key is absent keeps the login the same across starts.
    // Overwriting it would make the device log in under another id.
    if (!HasKey(Constants::PLAYFAB_PLAYER_LOGIN_ID_KEY)) {
        std::string id = engine::NewGuid();
        Write([&](engine::Preferences& p) { p.SetString(Constants::PLAYFAB_PLAYER_LOGIN_ID_KEY, id); });
        // Without a store the write was dropped and the read below would give an empty text, so
        // the new id is returned directly. Each call then makes another one.
        if (!Store())
            return id;
    }
    return GetString(Constants::PLAYFAB_PLAYER_LOGIN_ID_KEY, "");
}

bool Utils::GetPreferenceBool(const std::string& key, bool defaultValue) {
    if (!HasKey(key))
        return defaultValue;
    // The text is parsed rather than compared, so a stored value that is not a boolean can be told
    // apart from false.
    std::string text = GetString(key, defaultValue ? "True" : "False");
    if (std::optional<bool> value = engine::ParseBool(text))
        return *value;
    engine::Log::Warning("Preference " + key + " holds \"" + text + "\", not a boolean; reading " +
                         (defaultValue ? "True" : "False"));
    // The unreadable text stays in the store, so the warning comes back on each read until
    // SetPreferenceBool replaces it.
    return defaultValue;
}

void Utils::SetPreferenceBool(const std::string& key, bool value) {
    Write([&](engine::Preferences& p) { p.SetString(key, value ? "True" : "False"); });
}

// Callers can't tell a sale that was never shown from an unreadable time; both give nullopt.
std::optional<engine::DateTime> Utils::GetLastSaleShowTime() {
    if (!HasKey(Constants::LAST_SHOW_SALE_TIME))
        return std::nullopt;
    std::string text = GetString(Constants::LAST_SHOW_SALE_TIME, "");
    std::optional<engine::DateTime> time = engine::ParseIso8601(text);
    if (!time)
        engine::Log::Warning("Preference LastSaleShowTime holds \"" + text +
                             "\", not a date-time; ignoring it");
    return time;
}

// Writes the ISO 8601 text that GetLastSaleShowTime parses, so the two formats must change
// together.
void Utils::SetLastSaleShowTime(const engine::DateTime& time) {
    Write([&](engine::Preferences& p) {
        p.SetString(Constants::LAST_SHOW_SALE_TIME, engine::ToIso8601(time));
    });
}

}  // namespace QuarnSoftware::Dunmarch::Utility
