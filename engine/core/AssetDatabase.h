#pragma once
// Designer data under the asset root: JSON documents (scenes, templates, configuration records) and
// text resources, addressed by relative paths without extension ("Enemies/Zombie" reads
// "<root>/Enemies/Zombie.json"). Documents and records are cached per path and shared; callers copy a
// record before changing it.
//
// Paths are refused (error log, empty answer) when absolute, empty, containing "..", ".", a
// backslash, a colon, a control character or an empty segment.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/FieldTable.h"

namespace engine {

class GameTime;

// A template (prefab) document: {"objects": [ ... ]} in the scene format.
struct Template {
    std::string path;
    std::shared_ptr<const nlohmann::json> document;
    explicit operator bool() const { return document != nullptr; }
};

class AssetDatabase {
public:
    AssetDatabase(std::filesystem::path root, const GameTime& time);

    const std::filesystem::path& Root() const { return m_Root; }
    static bool IsSafePath(std::string_view path);

    // nullptr for a missing, unsafe or unparsable document (logged).
    std::shared_ptr<const nlohmann::json> LoadDocument(std::string_view path);
    // "<root>/<path>.txt" (or the exact file when the path has an extension).
    std::optional<std::string> LoadText(std::string_view path);
    Template LoadTemplate(std::string_view path);
    // Paths (without extension) of the JSON documents directly inside a folder, sorted.
    std::vector<std::string> List(std::string_view folder) const;

    // A configuration record {"type": "<TypeName>", ...fields}. The type must be the wanted one or
    // derive from it ("type" may be left out for the wanted type itself); anything else answers empty.
    std::shared_ptr<const void> LoadRecord(std::string_view path, const TypeInfo& wanted);
    template <HasFieldTable T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadRecord(path, T::StaticType()));
    }
    // Builds a record from an in-memory document the same way (used for data received at run time).
    std::shared_ptr<void> CreateRecord(const nlohmann::json& document, const TypeInfo& wanted,
                                       const std::string& source);

    // Completes in the service pump of a later frame, in request order; the callback gets an empty
    // pointer when the load failed.
    template <HasFieldTable T>
    void LoadAsync(std::string path, std::function<void(std::shared_ptr<const T>)> done) {
        LoadRecordAsync(std::move(path), T::StaticType(),
                        [done = std::move(done)](std::shared_ptr<const void> record) {
                            done(std::static_pointer_cast<const T>(record));
                        });
    }
    void LoadRecordAsync(std::string path, const TypeInfo& wanted,
                         std::function<void(std::shared_ptr<const void>)> done);
    void LoadDocumentAsync(std::string path, std::function<void(std::shared_ptr<const nlohmann::json>)> done);
    std::size_t PendingAsyncCount() const { return m_Pending.size(); }

    // Drops cached documents and records no one else holds.
    void UnloadUnused();

    // Called by the world in its service pump.
    void PumpAsync();

private:
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension) const;

    struct PendingLoad {
        std::int64_t requestedFrame;
        std::function<void()> run;
    };
    std::filesystem::path m_Root;
    const GameTime& m_Time;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> m_Documents;
    std::map<std::string, std::pair<const TypeInfo*, std::shared_ptr<const void>>, std::less<>> m_Records;
    std::vector<PendingLoad> m_Pending;
};

// A field holding a shared configuration record by path; written and read as the path text.
template <HasFieldTable T>
struct AssetRef {
    std::string path;
    std::shared_ptr<const T> asset;
    const T* get() const { return asset.get(); }
    const T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

// Loads through the current world's asset database.
std::shared_ptr<const void> LoadRecordForField(std::string_view path, const TypeInfo& wanted);

template <class T>
struct FieldCodec<AssetRef<T>> {
    static nlohmann::json Write(const AssetRef<T>& ref, WriteContext&) {
        return ref.path.empty() ? nlohmann::json(nullptr) : nlohmann::json(ref.path);
    }
    static bool Read(AssetRef<T>& ref, const nlohmann::json& json, ReadContext& context) {
        if (json.is_null()) {
            ref = {};
            return true;
        }
        if (!json.is_string()) {
            context.Fail(context.PathText(), "expected an asset path");
            return false;
        }
        ref.path = json.get<std::string>();
        ref.asset = std::static_pointer_cast<const T>(LoadRecordForField(ref.path, T::StaticType()));
        if (!ref.asset) {
            context.Fail(context.PathText(), "missing asset " + ref.path);
            return false;
        }
        return true;
    }
};

}  // namespace engine
