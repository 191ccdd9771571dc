/*
 * Hands out a file's bytes line by line, keeping the handle and the end flag in step.
 */
#include "platform/text_file.h"

namespace zv {

bool TextFile::open(const std::string& path) {
    close();
    file_ = std::fopen(path.c_str(), "rb");
    eof_ = file_ == nullptr;
    return file_ != nullptr;
}

bool TextFile::read_line(std::string& line) {
    line.clear();
    if (!file_ || eof_) return false;
    int c;
    while ((c = std::getc(file_)) != EOF) {
        line.push_back(char(c));
        if (c == '\n') return true;
    }
    // An unterminated last line still returns true; the next call returns false.
    eof_ = true;
    return !line.empty();
}

void TextFile::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    eof_ = true;
}

}  // namespace zv
