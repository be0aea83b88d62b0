/*
 * Reads whole files, replaces them atomically and loads versioned JSON on top of both.
 * WriteAtomically runs CreateTemp, FinishTemp, rename and FlushDirectory in that order, and a
 * failure before the rename takes effect removes the temp file. LoadJson turns the outcome of Read
 * into either the wanted member or an empty optional, moving a malformed file aside. Failures
 * travel as text built from errno, so each message is made before another system call can
 * overwrite it.
 */
#include "engine/storage/StorageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Reads errno at the time of the call, so call it directly after the step that failed.
std::string SystemError(std::string_view step, const std::filesystem::path& path) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

// A bare name such as "a.json" has an empty parent path, which open would reject; "." stands for
// the same directory.
std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    std::filesystem::path directory = file.parent_path();
    return directory.empty() ? std::filesystem::path(".") : directory;
}

// Opens a new, never existing file next to `file`; -1 with error set on failure.
int CreateTemp(const std::filesystem::path& file, mode_t mode, std::filesystem::path& temp,
               std::string& error) {
    // Shared by all calls in the process and atomic, so concurrent saves draw different numbers.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = file;
        temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        // Only a name already taken, perhaps left by an earlier process with the same id, is worth
        // another number. Other errors would repeat, so they end the loop with errno intact for
        // the message.
        if (errno != EEXIST)
            break;
    }
    error = SystemError("could not create a temp file in", DirectoryOf(file));
    return -1;
}

// A write may accept only part of the data: if 4096 of 10000 bytes are taken, the view shrinks to
// the remaining 5904 and the loop goes on. Empty contents succeed without a write.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A zero result does not set errno, so the caller's message would otherwise show a stale
        // reason.
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes, flushes and closes; the descriptor is closed in every case.
bool FinishTemp(int fd, std::string_view contents, mode_t mode, const std::filesystem::path& temp,
                std::string& error) {
    const char* failedStep = nullptr;
    // fchmod because the umask may have narrowed the creation mode.
    if (::fchmod(fd, mode) != 0) {
        failedStep = "could not set the mode of";
    } else if (!WriteAll(fd, contents)) {
        failedStep = "could not write";
    } else if (::fsync(fd) != 0) {
        failedStep = "could not flush";
    }
    // Built before close, which may change errno.
    if (failedStep != nullptr)
        error = SystemError(failedStep, temp);
    // Close can report a delayed write error, so it counts as a failure, but it does not replace
    // the message of an earlier step.
    if (::close(fd) != 0 && failedStep == nullptr) {
        error = SystemError("could not close", temp);
        failedStep = "close";
    }
    return failedStep == nullptr;
}

// Flushing the file alone does not guarantee that its new name survives a power loss; that entry
// belongs to the directory.
void FlushDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;  // the rename already happened; durability of the entry is best effort
    ::fsync(fd);
    ::close(fd);
}

// Also rejects a failed parse, since a discarded value is not an object. With format 1, the number
// 1 passes but 1.0 and "1" do not.
bool HasShape(const nlohmann::json& document, int format, const std::string& member) {
    if (!document.is_object())
        return false;
    auto version = document.find("format");
    auto body = document.find(member);
    return version != document.end() && version->is_number_integer() && *version == format &&
           body != document.end() && body->is_object();
}

}  // namespace

StorageFile::ReadResult StorageFile::Read(const std::filesystem::path& file) {
    ReadResult result;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a nonexistent file keeps the default status Missing; a permission error, for
        // example, is Unreadable and leads to a warning in LoadJson.
        if (errno == ENOENT)
            return result;
        result.status = ReadStatus::Unreadable;
        result.error = std::strerror(errno);
        return result;
    }
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        // Bytes read before the error stay in contents, so callers must check the status first.
        if (count < 0) {
            result.status = ReadStatus::Unreadable;
            result.error = std::strerror(errno);
            ::close(fd);
            return result;
        }
        if (count == 0)
            break;
        result.contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    result.status = ReadStatus::Read;
    return result;
}

bool StorageFile::WriteAtomically(const std::filesystem::path& file, std::string_view contents, mode_t mode,
                                  std::string& error) {
    std::filesystem::path temp;
    int fd = CreateTemp(file, mode, temp, error);
    if (fd < 0)
        return false;
    bool ok = FinishTemp(fd, contents, mode, temp, error);
    // Renaming only after a successful flush keeps a crash from leaving the target name on
    // incomplete data.
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = SystemError("could not replace", file);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    FlushDirectory(DirectoryOf(file));
    return true;
}

std::filesystem::path StorageFile::CorruptPath(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    return aside;
}

std::optional<nlohmann::json> StorageFile::LoadJson(const std::filesystem::path& file, std::string_view what,
                                                    int format, const std::string& member, mode_t asideMode) {
    ReadResult read = Read(file);
    if (read.status == ReadStatus::Missing)
        return std::nullopt;
    std::string name = std::string(what) + " file " + file.string();
    if (read.status == ReadStatus::Unreadable) {
        Log::Warning(name + " could not be read (" + read.error + "); starting empty");
        return std::nullopt;
    }
    // With exceptions off, bad input, including an empty file, gives a discarded value that
    // HasShape turns down.
    nlohmann::json document = nlohmann::json::parse(read.contents, nullptr, /*allow_exceptions=*/false);
    if (HasShape(document, format, member))
        return std::move(document[member]);

    std::filesystem::path aside = CorruptPath(file);
    // Rename replaces an older ".corrupt" file, so only the latest one is kept. If it fails, the
    // file stays where it is and the next successful save overwrites it.
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        Log::Warning(name + " is corrupt; starting empty (" + SystemError("could not keep it as", aside) +
                     ")");
        return std::nullopt;
    }
    ::chmod(aside.c_str(), asideMode);  // the copy may hold what the file held: keep it as closed
    Log::Warning(name + " is corrupt; starting empty, the file is kept as " + aside.string());
    return std::nullopt;
}

// Uses the serializer as the validator: dump in its default strict mode throws on invalid UTF-8,
// so text accepted here cannot make a later dump throw for that reason.
bool StorageFile::IsStorableText(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

}  // namespace engine
