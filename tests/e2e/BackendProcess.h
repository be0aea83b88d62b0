/*
 * The constructor blocks until the server reports its port or closes its output. When the pipe or
 * the start fails, the port stays empty and so does Url(), which callers check before use.
 */
#pragma once
// A dunmarch-backend on a free loopback port for the length of a test: started listening on port 0,
// its port read from its "listening on HOST:PORT" line, stopped (SIGTERM, then waited for) when the
// object goes.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

// Handed on so that the server inherits the test's environment.
extern char** environ;

namespace e2e {

class BackendProcess {
public:
    explicit BackendProcess(const std::filesystem::path& database) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // These strings must outlive the spawn call, as argv only points into them.
        const std::string db = database.string();
        const std::string seed = std::string(DUNMARCH_SOURCE_DIR) + "/assets/backend";
        const char* argv[] = {DUNMARCH_BACKEND_EXECUTABLE,
                              "--listen",
                              "127.0.0.1:0",
                              "--db",
                              db.c_str(),
                              "--seed-dir",
                              seed.c_str(),
                              nullptr};
        if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_Pid = -1;
        // Once the parent's write end is closed too, a server that exits early ends the reading
        // loop instead of leaving it waiting.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_Output = ::fdopen(out[0], "r");
        ReadPort();
    }
    ~BackendProcess() {
        // The check matters: kill with -1 would signal every process the user may reach.
        if (m_Pid > 0) {
            ::kill(m_Pid, SIGTERM);
            ::waitpid(m_Pid, nullptr, 0);
        }
        if (m_Output)
            std::fclose(m_Output);
    }
    // A copy would stop the same process and close the same stream twice.
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // "http://127.0.0.1:PORT"; empty when the server did not come up.
    std::string Url() const { return m_Port.empty() ? std::string() : "http://127.0.0.1:" + m_Port; }

private:
    void ReadPort() {
        char line[512];
        const std::string marker = "listening on 127.0.0.1:";
        while (m_Output && std::fgets(line, sizeof line, m_Output)) {
            const std::string text(line);
            const std::size_t at = text.find(marker);
            if (at == std::string::npos)
                continue;
            m_Port = text.substr(at + marker.size());
            m_Port.erase(m_Port.find_last_not_of("\r\n") + 1);
            return;
        }
    }

    pid_t m_Pid = -1;
    std::FILE* m_Output = nullptr;
    std::string m_Port;
};

}  // namespace e2e
