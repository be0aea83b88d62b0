/*
 * Turns files under one root folder into parsed JSON and typed records, and keeps both in maps
 * keyed by the path text as given. A request checks the cache first, then goes through Resolve,
 * ReadFile and the parser; records are built on top of the cached document. Failures are not
 * stored, so asking again retries the file. Asynchronous requests only wait in a queue: the
 * loading itself happens inside PumpAsync, on the caller's thread.
 */
#include "engine/core/AssetDatabase.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/GameTime.h"
#include "engine/core/World.h"

namespace engine {

// The clock is held by reference and must outlive the database.
AssetDatabase::AssetDatabase(std::filesystem::path root, const GameTime& time)
    : m_Root(std::move(root)), m_Time(time) {}

// Judges the text alone, without touching the disk, so the answer doesn't depend on whether the
// file exists.
bool AssetDatabase::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        // The cast matters where char is signed: UTF-8 bytes from 80 up would be negative there
        // and be refused as control characters.
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        // Takes one segment per round. "a//b" yields "a" and then an empty segment, which is
        // refused.
        std::size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::filesystem::path> AssetDatabase::Resolve(std::string_view path, std::string_view extension) const {
    if (!IsSafePath(path)) {
        Log::Error("Refused asset path: " + std::string(path));
        return std::nullopt;
    }
    std::filesystem::path file = m_Root / std::filesystem::path(std::string(path));
    // Any extension in the last segment counts, so "Notes.md" is read as it stands while "Notes"
    // gets the default one.
    if (!file.has_extension()) file += std::string(extension);
    return file;
}

namespace {
// An empty file gives an empty string; only a file that can't be opened gives nullopt.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

std::shared_ptr<const nlohmann::json> AssetDatabase::LoadDocument(std::string_view path) {
    if (auto it = m_Documents.find(path); it != m_Documents.end()) return it->second;
    auto file = Resolve(path, ".json");
    if (!file) return nullptr;
    auto text = ReadFile(*file);
    if (!text) {
        Log::Warning("Asset not found: " + std::string(path));
        return nullptr;
    }
    // The last argument turns off exceptions: bad JSON comes back as a discarded value, tested
    // next.
    auto document = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false));
    if (document->is_discarded()) {
        Log::Error("Asset is not valid JSON: " + file->string());
        return nullptr;
    }
    m_Documents.emplace(std::string(path), document);
    return document;
}

// Texts are not cached; each call reads the file again.
std::optional<std::string> AssetDatabase::LoadText(std::string_view path) {
    auto file = Resolve(path, ".txt");
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) Log::Warning("Text asset not found: " + std::string(path));
    return text;
}

Template AssetDatabase::LoadTemplate(std::string_view path) {
    auto document = LoadDocument(path);
    if (document && !(document->is_object() && document->contains("objects"))) {
        Log::Error("Asset is not a template: " + std::string(path));
        // Clears only this local pointer. The document stays cached and can still be had through
        // LoadDocument.
        document = nullptr;
    }
    return Template{std::string(path), document};
}

std::vector<std::string> AssetDatabase::List(std::string_view folder) const {
    std::vector<std::string> paths;
    if (!IsSafePath(folder)) return paths;
    std::error_code error;
    // With the error_code argument, a folder that can't be opened gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(m_Root / std::string(folder), error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::shared_ptr<void> AssetDatabase::CreateRecord(const nlohmann::json& document, const TypeInfo& wanted,
                                                  const std::string& source) {
    if (!document.is_object()) {
        Log::Error(source + ": a record must be a JSON object");
        return nullptr;
    }
    const TypeInfo* type = &wanted;
    if (auto it = document.find("type"); it != document.end()) {
        // A "type" that is not a string is treated like an unknown name and refused, rather than
        // falling back to the wanted type.
        type = it->is_string() ? TypeRegistry::Global().Find(it->get<std::string>()) : nullptr;
        if (!type || !type->IsA(wanted)) {
            Log::Error(source + ": record type " + it->dump() + " is not a " + wanted.Name());
            return nullptr;
        }
    }
    if (!type->CanCreate()) {
        Log::Error(source + ": cannot create a record of type " + type->Name());
        return nullptr;
    }
    void* raw = type->CreateRaw();
    // Ownership is taken before the fields are read, so the object is freed on every way out. The
    // deleter keeps the concrete type, which must therefore outlive the record.
    std::shared_ptr<void> owner(raw, [type](void* p) { type->DestroyRaw(p); });
    // Works on a copy because the caller's document is const and may be the shared cached one;
    // "type" is removed since it selects the type and is not passed on as a field.
    nlohmann::json fields = document;
    fields.erase("type");
    ReadContext context(source);
    type->Read(raw, fields, context);  // errors are logged with the field; the record keeps defaults there
    // Shares ownership with `owner` but points at the `wanted` part of the object. The deleter
    // still receives the original raw pointer, even if the upcast moved the address.
    return std::shared_ptr<void>(owner, type->UpcastTo(raw, wanted));
}

std::shared_ptr<const void> AssetDatabase::LoadRecord(std::string_view path, const TypeInfo& wanted) {
    if (auto it = m_Records.find(path); it != m_Records.end()) {
        if (it->second.first->IsA(wanted)) return it->second.second;
        Log::Error("Asset " + std::string(path) + " is not a " + wanted.Name());
        return nullptr;
    }
    auto document = LoadDocument(path);
    if (!document) return nullptr;
    // CreateRecord returns an untyped pointer, so the concrete type is looked up again here to be
    // stored beside the record for the IsA check on later hits. An unknown name leaves `wanted` in
    // place, but CreateRecord then refuses the document and nothing is cached.
    const TypeInfo* type = &wanted;
    if (auto it = document->find("type"); it != document->end() && it->is_string()) {
        if (const TypeInfo* named = TypeRegistry::Global().Find(it->get<std::string>())) type = named;
    }
    auto record = CreateRecord(*document, wanted, std::string(path));
    if (!record) return nullptr;
    m_Records.emplace(std::string(path), std::make_pair(type, record));
    return record;
}

void AssetDatabase::LoadRecordAsync(std::string path, const TypeInfo& wanted,
                                    std::function<void(std::shared_ptr<const void>)> done) {
    // The path and callback are moved into the closure, but `this` and `wanted` are only referred
    // to, so both must still exist when the load runs.
    m_Pending.push_back({m_Time.CurrentFrame(), [this, path = std::move(path), &wanted, done = std::move(done)] {
                             done(LoadRecord(path, wanted));
                         }});
}

void AssetDatabase::LoadDocumentAsync(std::string path,
                                      std::function<void(std::shared_ptr<const nlohmann::json>)> done) {
    // Uses the same queue as the record loads.
    m_Pending.push_back({m_Time.CurrentFrame(), [this, path = std::move(path), done = std::move(done)] {
                             done(LoadDocument(path));
                         }});
}

void AssetDatabase::PumpAsync() {
    if (m_Pending.empty()) return;
    std::vector<PendingLoad> pending;
    // Callbacks may request further loads, which append to m_Pending. Swapping it out first keeps
    // this loop's iterators valid and leaves new requests for a later pump.
    pending.swap(m_Pending);
    for (PendingLoad& load : pending) {
        if (load.requestedFrame < m_Time.FrameCount()) {
            load.run();
        } else {
            // Not due yet: the stored frame must be below FrameCount() before a load runs.
            m_Pending.push_back(std::move(load));
        }
    }
}

void AssetDatabase::UnloadUnused() {
    // A count of 1 means that only the map still holds the entry. A record held by an AssetRef in
    // another cached record counts as used, so it may go only in a later call, after its holder.
    std::erase_if(m_Records, [](const auto& entry) { return entry.second.second.use_count() == 1; });
    std::erase_if(m_Documents, [](const auto& entry) { return entry.second.use_count() == 1; });
}

// Used by the AssetRef codec while fields are being read, so loading one record can load others
// through the current world before the outer one is cached.
std::shared_ptr<const void> LoadRecordForField(std::string_view path, const TypeInfo& wanted) {
    World* world = World::CurrentOrNull();
    if (!world) {
        Log::Error("No world to load " + std::string(path));
        return nullptr;
    }
    return world->Assets().LoadRecord(path, wanted);
}

}  // namespace engine
