// A settings file of any bytes at all: opening it must not crash, and every
// value read is the default or a finite number, whatever the file says.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_file.h"
#include "platform/settings_file.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = zv::fuzz::scratch_path("settings");
    zv::fuzz::write_whole(path, data, size);

    // The keys the game reads, and whatever sections and keys the file names.
    std::vector<std::pair<std::string, std::string>> keys = {{"Sys", "Rateme"}, {"", "s1"}};
    for (int r = 1; r <= 10; ++r) keys.emplace_back("Save", "s" + std::to_string(r));
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line, section;
    while (std::getline(in, line) && keys.size() < 64) {
        const std::string t = trim(line);
        if (t.starts_with("[") && t.find(']') != std::string::npos)
            section = trim(t.substr(1, t.find(']') - 1));
        else if (const auto eq = t.find('='); eq != std::string::npos)
            keys.emplace_back(section, trim(t.substr(0, eq)));
    }

    zv::SettingsFile file;
    const bool ok = file.open(path);
    check(ok == file.error().empty());
    for (const auto& [s, k] : keys) {
        const double v = file.read_real(s, k, NAN);
        check(std::isnan(v) || std::isfinite(v));
        check(file.read_real(s, k, 7.5) == (std::isnan(v) ? 7.5 : v));
    }
    check(file.close());  // nothing was written, so nothing is stored
    return 0;
}
