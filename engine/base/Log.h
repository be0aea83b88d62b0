#pragma once
// Process-wide log with three levels. Every entry goes to each registered sink; with no sink
// registered, entries go to standard error. Safe to call from any thread.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = std::size_t;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Sinks run under the log's lock, in the order they were added; a sink must not log.
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

    // When false, entries reach only the sinks (tests silence standard error this way).
    static void SetConsoleEnabled(bool enabled);

    static const char* LevelName(LogLevel level);
};

// Records every entry written while it lives. Used by tests to assert exact log texts.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // Entries of the level whose message equals the text exactly.
    std::size_t Count(LogLevel level, std::string_view message) const;
    // Entries of the level whose message contains the text.
    std::size_t CountContaining(LogLevel level, std::string_view part) const;
    bool Contains(LogLevel level, std::string_view message) const { return Count(level, message) > 0; }
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<LogEntry> m_Entries;
    Log::SinkId m_Sink;
    bool m_SilencedConsole;
};

}  // namespace engine
