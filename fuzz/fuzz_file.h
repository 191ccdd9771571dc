// A scratch file for targets whose code under test reads a file: each input
// is written to it whole before the call.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zv::fuzz {

inline const std::string& scratch_path(const char* tag) {
    static const std::string path = [tag] {
        // Memory-backed when there is such a folder: the fuzzer writes it
        // for every input.
        const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string p = std::string(dir) + "/zv-fuzz-" + tag + "-XXXXXX";
        const int fd = ::mkstemp(p.data());
        if (fd < 0) std::abort();
        ::close(fd);
        return p;
    }();
    static const bool removed_at_exit = [] {
        return std::atexit([] { std::remove(path.c_str()); }) == 0;
    }();
    (void)removed_at_exit;
    return path;
}

inline void write_whole(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

}  // namespace zv::fuzz
