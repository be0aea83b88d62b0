#pragma once
// A fresh game state per test: an empty preference store in a temporary file, no gun catalogue,
// a desktop device, and the log captured.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "core/GlobalGameVariables.h"
#include "core/GunCatalog.h"
#include "core/PlatformServices.h"
#include "core/Settings.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

namespace QuarnSoftware::Dunmarch::Testing {

class GameStateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        m_Directory = std::filesystem::temp_directory_path() / ("dunmarch-core-" + std::to_string(seed()));
        std::filesystem::create_directories(m_Directory);
        OpenPreferences();
        Utility::PlatformServices::SetDeviceType(Utility::DeviceType::Desktop);
        Utility::GlobalGameVariables::ResetInstance();
        Utility::Settings::ResetInstance();
        Utility::GunCatalog::Install(nullptr);
    }

    void TearDown() override {
        Utility::GlobalGameVariables::ResetInstance();
        Utility::Settings::ResetInstance();
        Utility::GunCatalog::Install(nullptr);
        Utility::PlatformServices::Reset();
        m_Preferences.reset();
        std::filesystem::remove_all(m_Directory);
    }

    // A new store on the same file, as after a restart of the game.
    void OpenPreferences() {
        m_Preferences = std::make_unique<engine::Preferences>(m_Directory / "prefs.json");
        Utility::PlatformServices::SetPreferences(m_Preferences.get());
    }

    void Restart() {
        OpenPreferences();
        Utility::GlobalGameVariables::ResetInstance();
    }

    Utility::GlobalGameVariables& Game() { return Utility::GlobalGameVariables::Instance(); }
    engine::Preferences& Prefs() { return *m_Preferences; }

    engine::LogCapture log;

private:
    std::filesystem::path m_Directory;
    std::unique_ptr<engine::Preferences> m_Preferences;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
