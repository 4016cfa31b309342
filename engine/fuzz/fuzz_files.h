#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// A scratch folder per fuzzing process for inputs that must be files, removed when the
// process ends; in memory where the system offers it, as the write paths sync their
// files at every step.
inline std::string fuzzDir() {
    // Never destroyed: the exit handler still needs it after static objects are gone.
    static const std::string& dir = *[] {
        const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        auto* d = new std::string(base + "/qorvel-fuzz-" + std::to_string(getpid()));
        mkdir(d->c_str(), 0700);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(fuzzDir(), ignored);
        });
        return d;
    }();
    return dir;
}

inline void writeFile(const std::string& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, std::streamsize(size));
}
