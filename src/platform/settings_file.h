// A key-value settings file in INI form, opened and closed around each use.
//
// Writes are collected in memory and stored on close() as a whole new file
// that replaces the old one by rename, so a crash or a full disk never leaves
// a half-written file. A file that cannot be parsed reads as defaults, and is
// kept aside as "<name>.bad" before it is first overwritten. A file that is
// there but cannot be read at all (no permission, a folder of that name) is
// never replaced: what it holds may be whole, and writing over it from
// defaults would lose it.
#pragma once

#include <memory>
#include <string>

namespace zv {

class SettingsFile {
public:
    SettingsFile();
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // Opening a missing file is fine: it reads as defaults and is created on
    // the first write. Returns false only when an existing file could not be
    // read or parsed (it then reads as defaults).
    bool open(const std::string& path);
    double read_real(const std::string& section, const std::string& key, double fallback) const;
    void write_real(const std::string& section, const std::string& key, double value);
    // Stores what was written, if anything. Returns false (with error()) when
    // the new file could not be stored, or when the old one could not be read;
    // the old file is then left as it was.
    bool close();

    const std::string& error() const { return error_; }
    // The largest file we accept; anything bigger is not a settings file of ours.
    static constexpr long kMaxBytes = 64 * 1024;

private:
    struct Ini;  // the INI parser, kept out of this header
    std::unique_ptr<Ini> ini_;
    std::string path_;
    std::string error_;
    bool open_ = false;
    bool dirty_ = false;
    bool unparsable_ = false;
    bool unreadable_ = false;
};

}  // namespace zv
