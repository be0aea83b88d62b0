#pragma once
// One JSON file of the seed directory with typed field reads that log a wrong or missing field
// with the file's and the field's names and fall back to the given default.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace backend {

class SeedFile {
public:
    // A missing or unreadable file logs an error and reads as an empty object.
    SeedFile(const std::filesystem::path& directory, std::string name);

    const nlohmann::json& Root() const { return m_Root; }
    const std::string& Name() const { return m_Name; }

    std::int64_t Int(const nlohmann::json& object, std::string_view field, std::int64_t fallback) const;
    std::string Text(const nlohmann::json& object, std::string_view field, const std::string& fallback) const;
    bool Bool(const nlohmann::json& object, std::string_view field, bool fallback) const;
    // The member when it has the wanted kind, else an empty value of that kind (logged when present).
    const nlohmann::json& Array(const nlohmann::json& object, std::string_view field) const {
        return Member(object, field, true);
    }
    const nlohmann::json& Object(const nlohmann::json& object, std::string_view field) const {
        return Member(object, field, false);
    }

    void Warn(const std::string& message) const;

private:
    using IsKind = bool (nlohmann::json::*)() const noexcept;
    template <class T>
    T Read(const nlohmann::json& object, std::string_view field, T fallback, IsKind isKind,
           std::string_view expected) const;
    const nlohmann::json& Member(const nlohmann::json& object, std::string_view field, bool wantArray) const;
    bool Has(const nlohmann::json& object, std::string_view field) const;
    void WrongType(std::string_view field, std::string_view expected) const;

    std::string m_Name;
    nlohmann::json m_Root = nlohmann::json::object();
};

}  // namespace backend
