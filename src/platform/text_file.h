// Reads a text file line by line, each line returned with its ending (CR LF,
// LF, or none at the end of the file) exactly as stored.
#pragma once

#include <cstdio>
#include <string>

namespace zv {

class TextFile {
public:
    TextFile() = default;
    explicit TextFile(const std::string& path) { open(path); }
    ~TextFile() { close(); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool open(const std::string& path);
    bool is_open() const { return file_ != nullptr; }
    // Next line with its ending; false at the end of the file.
    bool read_line(std::string& line);
    // Past the end: no more lines.
    bool eof() const { return eof_; }
    void close();

private:
    std::FILE* file_ = nullptr;
    bool eof_ = false;
};

}  // namespace zv
