#pragma once
// File operations shared by the preference and credential stores: whole-file reads, atomic
// replacement, setting a corrupt file aside, and loading a JSON document with those rules.
//
// Atomic replacement: the new contents go to a fresh temp file in the same directory (created with
// O_CREAT|O_EXCL and the final mode, so it is never more open than that), which is flushed to disk
// and renamed over the target; the directory is flushed after the rename. A reader therefore sees
// either the old file or the new one, never a mix. Error texts name paths and system reasons only,
// never the contents.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class StorageFile {
public:
    enum class ReadStatus { Missing, Read, Unreadable };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string contents;
        std::string error;  // set when Unreadable
    };

    static ReadResult Read(const std::filesystem::path& file);

    // False with error set when any step fails; then the target is unchanged and no temp file is left.
    static bool WriteAtomically(const std::filesystem::path& file, std::string_view contents, mode_t mode,
                                std::string& error);

    // "<file>.corrupt"
    static std::filesystem::path CorruptPath(const std::filesystem::path& file);

    // Reads `file` as a JSON document {"format": <format>, "<member>": {...}} and answers the member
    // object. A missing file answers an empty optional silently. An unreadable file, or one that is
    // not JSON or not of that shape, answers an empty optional with a warning naming the file and
    // `what` (e.g. "Preferences"); a corrupt file is renamed to CorruptPath(file) with `asideMode`
    // so it is not lost. Parser messages are not logged: they quote the file's text.
    static std::optional<nlohmann::json> LoadJson(const std::filesystem::path& file, std::string_view what,
                                                  int format, const std::string& member, mode_t asideMode);

    // Whether the text can be written to a JSON file unchanged (valid UTF-8).
    static bool IsStorableText(std::string_view text);
};

}  // namespace engine
