#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

// Runs the qorvel-dbf command with these arguments; its output with errors mixed in.
struct ToolRun {
    int status = 0;
    std::string out;
};

inline ToolRun runTool(const std::string& args) {
    ToolRun r;
    const std::string command = std::string(QORVEL_DBF_TOOL) + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p))
        r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(pclose(p));
    return r;
}
