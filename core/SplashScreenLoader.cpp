/*
 * Runs the start-up steps in order and then hands over to the tutorial or the main menu.
 * ApplyVolumes and CountRun each return early with a warning when their service is missing, so
 * OnStart still goes on to the scene load.
 */
#include "core/SplashScreenLoader.h"

#include "core/PlatformServices.h"
#include "core/Utils.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& SplashScreenLoader::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<SplashScreenLoader, engine::Component>(
        "SplashScreenLoader", [](auto&) {});
    return type;
}

void SplashScreenLoader::OnStart() {
    ApplyVolumes();
    CountRun();
    engine::Screen::Of(GetWorld()).SetSleepTimeout(engine::Screen::kNeverSleep);
    // The choice rests on the first-run flag, not on the count just raised: a player who quits
    // during the tutorial gets it again although the count then reads 2.
    const char* scene = Utils::IsFirstRun() ? Constants::LEVEL_TUTORIAL : Constants::LEVEL_MAIN_MENU;
    LoadLevelOperation = GetWorld().Scenes().LoadSceneAsync(scene);
    LoadLevelOperation->SetAllowSceneActivation(true);
}

void SplashScreenLoader::ApplyVolumes() {
    engine::AudioSystem* audio = engine::AudioSystem::Of(GetWorld());
    if (!audio) {
        engine::Log::Warning("No audio system: the stored volumes are not applied");
        return;
    }
    Utils::ApplySFXVolumeToMixer(Utils::GetSFXVolume(), audio->Mixer());
    Utils::ApplyMusicVolumeToMixer(Utils::GetMusicVolume(), audio->Mixer());
}

void SplashScreenLoader::CountRun() {
    engine::Preferences* store = PlatformServices::Preferences();
    if (!store) {
        engine::Log::Warning("No preference store set: this run is not counted");
        return;
    }
    // A missing counter reads as 0, so the first run stores 1.
    store->SetInt(Constants::APPLICATION_RUNS, store->GetInt(Constants::APPLICATION_RUNS, 0) + 1);
    store->Save();
}

}  // namespace QuarnSoftware::Dunmarch::Utility
