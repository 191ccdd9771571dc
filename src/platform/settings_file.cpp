#include "platform/settings_file.h"

// Keys and values are UTF-8 bytes as stored; no wide-character conversion.
#define SI_NO_CONVERSION
// Debian's header keeps the template bodies behind this switch; this file is
// the one place they are compiled.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace zv {

struct SettingsFile::Ini : CSimpleIniA {};

namespace {

// SimpleIni accepts nearly anything, so we check the form ourselves: every
// line is blank, a comment, a [section] or a key=value pair, and the text is
// free of NUL bytes. Anything else is a damaged file, not ours to guess at.
bool looks_like_ini(const std::string& text) {
    if (text.find('\0') != std::string::npos) return false;
    std::istringstream in(text);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        first = false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        const char c = line[start];
        if (c == ';' || c == '#') continue;
        if (c == '[') {
            if (line.find(']', start) == std::string::npos) return false;
            continue;
        }
        const auto eq = line.find('=', start);
        if (eq == std::string::npos || eq == start) return false;
    }
    return true;
}

bool parse_real(const char* text, double& out) {
    if (!text) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(v)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

SettingsFile::SettingsFile() = default;
SettingsFile::~SettingsFile() {
    if (open_) close();
}

bool SettingsFile::open(const std::string& path) {
    if (open_) close();
    ini_ = std::make_unique<Ini>();
    ini_->SetUnicode(true);
    path_ = path;
    open_ = true;
    dirty_ = false;
    unparsable_ = false;
    unreadable_ = false;
    error_.clear();

    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error_ = "cannot read " + path + ": " + ec.message();
        unreadable_ = true;
        return false;
    }
    if (size > std::uintmax_t(kMaxBytes)) {
        error_ = path + " is too large to be a settings file";
        unparsable_ = true;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = "cannot read " + path + ": " + std::strerror(errno);
        unreadable_ = true;
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error_ = "cannot read " + path + ": the read broke off";
        unreadable_ = true;
        ini_->Reset();
        return false;
    }
    if (!looks_like_ini(text) || ini_->LoadData(text) < 0) {
        error_ = path + " is damaged and reads as defaults";
        unparsable_ = true;
        ini_->Reset();
        return false;
    }
    return true;
}

double SettingsFile::read_real(const std::string& section, const std::string& key,
                               double fallback) const {
    if (!ini_) return fallback;
    double v = fallback;
    return parse_real(ini_->GetValue(section.c_str(), key.c_str(), nullptr), v) ? v : fallback;
}

void SettingsFile::write_real(const std::string& section, const std::string& key, double value) {
    if (!ini_) return;
    char text[64];
    // 17 significant digits read back as exactly the same double.
    std::snprintf(text, sizeof text, "%.17g", value);
    ini_->SetValue(section.c_str(), key.c_str(), text);
    dirty_ = true;
}

bool SettingsFile::close() {
    if (!open_) return true;
    open_ = false;
    if (!dirty_) {
        ini_.reset();
        return true;
    }
    if (unreadable_) {
        ini_.reset();
        error_ = "not replacing " + path_ + ": it could not be read, and what it holds would be lost";
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path_);
    if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), ec);

    std::string data;
    ini_->Save(data);
    ini_.reset();

    if (unparsable_) {
        // Keep what we could not read, in case it matters to someone.
        fs::copy_file(target, fs::path(path_ + ".bad"), fs::copy_options::overwrite_existing, ec);
    }
    const fs::path temp(path_ + ".tmp");
    {
        std::FILE* out = std::fopen(temp.c_str(), "wb");
        if (!out) {
            error_ = "cannot write " + temp.string() + ": " + std::strerror(errno);
            return false;
        }
        // The data must be on the disk before the rename makes it the file.
        const bool written = std::fwrite(data.data(), 1, data.size(), out) == data.size() &&
                             std::fflush(out) == 0 && ::fsync(::fileno(out)) == 0;
        const bool closed = std::fclose(out) == 0;
        if (!written || !closed) {
            error_ = "cannot write " + temp.string() + ": " + std::strerror(errno);
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        error_ = "cannot replace " + path_ + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace zv
