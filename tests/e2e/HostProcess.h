#pragma once
// Running the built desktop host as a child process, as the player or a bot
// runs it: its exit code and everything it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct HostRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

inline std::filesystem::path hostPath() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    return std::filesystem::path(build ? build : "") / "host" / "desktop" / "flurrio";
}

// Arguments are the test's own (temporary paths without quotes in them).
inline HostRun runHost(const std::vector<std::string>& arguments) {
    std::string command = "'" + hostPath().string() + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), got);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace e2e
