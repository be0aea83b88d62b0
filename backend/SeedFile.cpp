/*
 * Parses one JSON seed file and hands out typed fields with fallbacks. The root stays an empty
 * object unless the file holds a JSON object, so the loaders run the same way on a missing file
 * and get their defaults. Reads test for presence first and for the kind second: an absent field
 * falls back silently, a wrong kind is logged as well.
 */
#include "backend/SeedFile.h"

#include <fstream>

#include "engine/base/Log.h"

namespace backend {
namespace {

// A static value, so Member can return a reference that outlives the call and callers can loop
// over an absent array without a check.
const nlohmann::json& EmptyArray() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

}  // namespace

SeedFile::SeedFile(const std::filesystem::path& directory, std::string name) : m_Name(std::move(name)) {
    std::ifstream stream(directory / m_Name);
    if (!stream) {
        engine::Log::Error("backend: seed file " + m_Name + " is missing in " + directory.string() +
                           "; using defaults");
        return;
    }
    // The false argument turns parse exceptions off: a syntax error gives a discarded value, which
    // the next test catches together with valid JSON of another kind, such as a top-level array.
    nlohmann::json root = nlohmann::json::parse(stream, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("backend: seed file " + m_Name + " is not a JSON object; using defaults");
        return;
    }
    m_Root = std::move(root);
}

// Tests the kind first, so reading a field of a number, text or null counts as absent.
bool SeedFile::Has(const nlohmann::json& object, std::string_view field) const {
    return object.is_object() && object.contains(field);
}

void SeedFile::WrongType(std::string_view field, std::string_view expected) const {
    Warn("field \"" + std::string(field) + "\" is not " + std::string(expected) + "; using the default");
}

void SeedFile::Warn(const std::string& message) const {
    engine::Log::Warning("backend: seed file " + m_Name + ": " + message);
}

// The kind test comes in as a json member function, so one body serves integers, texts and
// booleans. Nothing is converted: 3.0 or "3" read as an integer gives the fallback and a warning.
template <class T>
T SeedFile::Read(const nlohmann::json& object, std::string_view field, T fallback, IsKind isKind,
                 std::string_view expected) const {
    if (!Has(object, field))
        return fallback;
    const nlohmann::json& value = object.at(field);
    if ((value.*isKind)())
        return value.get<T>();
    WrongType(field, expected);
    return fallback;
}

std::int64_t SeedFile::Int(const nlohmann::json& object, std::string_view field,
                           std::int64_t fallback) const {
    return Read(object, field, fallback, &nlohmann::json::is_number_integer, "an integer");
}

std::string SeedFile::Text(const nlohmann::json& object, std::string_view field,
                           const std::string& fallback) const {
    return Read(object, field, fallback, &nlohmann::json::is_string, "a text");
}

bool SeedFile::Bool(const nlohmann::json& object, std::string_view field, bool fallback) const {
    return Read(object, field, fallback, &nlohmann::json::is_boolean, "a boolean");
}

// The result may refer into the object passed in, which must therefore outlive it.
const nlohmann::json& SeedFile::Member(const nlohmann::json& object, std::string_view field,
                                       bool wantArray) const {
    const nlohmann::json& empty = wantArray ? EmptyArray() : EmptyObject();
    if (!Has(object, field))
        return empty;
    const nlohmann::json& value = object.at(field);
    if (wantArray ? value.is_array() : value.is_object())
        return value;
    WrongType(field, wantArray ? "an array" : "an object");
    return empty;
}

}  // namespace backend
