#pragma once
// A throw-away asset root for tests that load scenes, templates and records from files.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

class TempAssets {
public:
    TempAssets() {
        std::random_device seed;
        m_Root = std::filesystem::temp_directory_path() / ("dunmarch-assets-" + std::to_string(seed()));
        std::filesystem::create_directories(m_Root);
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return m_Root; }

    void Write(const std::string& relativePath, const std::string& text) const {
        std::filesystem::path file = m_Root / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void WriteJson(const std::string& relativePath, const nlohmann::json& json) const {
        Write(relativePath, json.dump(2));
    }

private:
    std::filesystem::path m_Root;
};

}  // namespace testing_support
