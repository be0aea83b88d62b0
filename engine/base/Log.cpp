/*
 * Keeps one process-wide state of sinks and console settings and passes every written entry
 * through it. Info, Warning and Error all end in Write, which calls the sinks and then prints to
 * standard error under a single mutex. LogCapture builds on the same state: its sink copies
 * entries into a list of its own, and it can hold the console silent while it lives. That list has
 * a second mutex, taken inside the log's lock when an entry arrives.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId nextId = 1;
    // A count rather than a flag, so captures with overlapping lifetimes can each silence the
    // console; printing resumes when the last one ends.
    int consoleSilencers = 0;
    bool consoleEnabled = true;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    LogEntry entry{level, std::string(message)};
    std::lock_guard lock(state.mutex);
    // The mutex is not recursive: a sink that adds or removes a sink from here would lock it
    // twice, just as one that logs would.
    for (auto& [id, sink] : state.sinks) sink(entry);
    if (state.consoleEnabled && state.consoleSilencers == 0) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    SinkId id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}

LogCapture::LogCapture(bool silenceConsole) : m_SilencedConsole(silenceConsole) {
    m_Sink = Log::AddSink([this](const LogEntry& entry) {
        std::lock_guard lock(m_Mutex);
        m_Entries.push_back(entry);
    });
    if (silenceConsole) {
        std::lock_guard lock(State().mutex);
        ++State().consoleSilencers;
    }
}

LogCapture::~LogCapture() {
    // RemoveSink waits for the log's lock, so once it returns no Write can still be running the
    // lambda that uses this object's members.
    Log::RemoveSink(m_Sink);
    if (m_SilencedConsole) {
        std::lock_guard lock(State().mutex);
        --State().consoleSilencers;
    }
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(m_Mutex);
    return m_Entries;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view message) const {
    std::lock_guard lock(m_Mutex);
    return std::count_if(m_Entries.begin(), m_Entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message == message;
    });
}

std::size_t LogCapture::CountContaining(LogLevel level, std::string_view part) const {
    std::lock_guard lock(m_Mutex);
    return std::count_if(m_Entries.begin(), m_Entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.message.find(part) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Entries.clear();
}

}  // namespace engine
