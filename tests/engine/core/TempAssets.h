#pragma once
// A throw-away asset root for tests that load scenes, templates and records from files.

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempDirectory.h"

namespace testing_support {

class TempAssets {
public:
    const std::filesystem::path& Root() const { return m_Directory.Path(); }

    void Write(const std::string& relativePath, const std::string& text) const {
        std::filesystem::path file = Root() / relativePath;
        std::filesystem::create_directories(file.parent_path());
        engine::testing::WriteText(file, text);
    }
    void WriteJson(const std::string& relativePath, const nlohmann::json& json) const {
        Write(relativePath, json.dump(2));
    }

private:
    engine::testing::TempDirectory m_Directory;
};

}  // namespace testing_support
