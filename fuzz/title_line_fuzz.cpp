// Catalogue lines of any bytes at all: the upper-casing, the artist/title cut
// and the reading of a title file must neither crash nor change a character
// they have no business with.
#include <utf8.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/text.h"
#include "fuzz_file.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();  // libFuzzer keeps the input that got here
}

std::size_t code_points(const std::string& s) { return std::size_t(utf8::distance(s.begin(), s.end())); }

void upper_casing(const std::string& raw) {
    const std::string up = zv::string_registry(raw);
    check(utf8::is_valid(up.begin(), up.end()));
    if (utf8::is_valid(raw.begin(), raw.end())) {
        // Both sets map to capitals of the same width: nothing is added or lost.
        check(code_points(up) == code_points(raw));
        check(up.size() == raw.size());
    }
    check(zv::string_registry(up) == up);
    for (auto it = up.begin(); it != up.end();) {
        const char32_t c = utf8::next(it, up.end());
        check(!(c >= 0x430 && c <= 0x44F) && !(c >= U'a' && c <= U'z'));
    }
}

// The six slots get the line and five shorter cuts of it, so that lines
// ending on a space-hyphen-space near their end are met often.
void cutting(const std::string& line, int theme) {
    zv::CandidateSet set;
    set.theme = theme;
    std::array<std::string, 6> lines;
    const std::u32string chars = utf8::utf8to32(line);
    for (std::size_t n = 0; n < 6; ++n) {
        const std::size_t keep = chars.size() - std::min(chars.size(), n);
        lines[n] = utf8::utf32to8(std::u32string_view(chars).substr(0, keep));
        set.tune_name[n] = lines[n];
        set.artist_name[n] = "stale";
    }
    zv::dash_separate(set);
    for (std::size_t n = 0; n < 6; ++n) {
        const std::string& artist = set.artist_name[n];
        const std::string& title = set.tune_name[n];
        if (theme == 7 || artist.empty()) {
            check(artist.empty() && title == lines[n]);
            continue;
        }
        // Only the hyphen between the two spaces is cut out.
        check(artist + "-" + title == lines[n]);
        check(artist.back() == ' ' && title.front() == ' ');
        // And it was the last space-hyphen-space the search could see: none
        // starts later at a place where two characters still follow it.
        const std::u32string rest = utf8::utf8to32(title);
        for (std::size_t i = 0; i + 3 < rest.size(); ++i)
            check(!(rest[i] == U' ' && rest[i + 1] == U'-' && rest[i + 2] == U' '));
    }
}

void reading(const std::uint8_t* data, std::size_t size) {
    const std::string& path = zv::fuzz::scratch_path("title");
    zv::fuzz::write_whole(path, data, size);
    const std::string whole(reinterpret_cast<const char*>(data), size);
    std::string joined, line;
    for (int n = 1; n <= 40 && zv::read_title_line(path, n, line); ++n) {
        if (n == 1 && whole.starts_with("\xEF\xBB\xBF")) joined = "\xEF\xBB\xBF";
        // Nothing is left of a first line that is a byte-order mark alone.
        check(!line.empty() || (n == 1 && whole == "\xEF\xBB\xBF"));
        // A line ends at its first LF, and only the last may lack one.
        const auto lf = line.find('\n');
        check(lf == std::string::npos || lf == line.size() - 1);
        joined += line;
        check(whole.starts_with(joined));
        if (lf == std::string::npos) check(joined == whole);
    }
    check(!zv::read_title_line(path, 0, line) && line.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    upper_casing(raw);
    // Lines reach the cut upper-cased, which also makes them valid UTF-8.
    const std::string up = zv::string_registry(raw);
    cutting(up, size ? 1 + data[0] % 7 : 1);
    cutting(up, 3);
    reading(data, size);
    return 0;
}
