#pragma once
// Runs the game executable with arguments and collects what it printed and its exit code.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace e2e {

struct GameRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

inline GameRun RunGame(const std::string& arguments) {
    GameRun run;
    std::string command = std::string(DUNMARCH_EXECUTABLE) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace e2e
