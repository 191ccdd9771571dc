/*
 * Holds the text handling for catalogue lines. Work on characters goes through decode and encode,
 * so indices there are code points and not bytes, while the length and prefix functions scan the
 * UTF-8 bytes directly. dash_separate rewrites the set's lines in place and therefore runs once
 * per load, after they are filled.
 */
#include "catalogue/text.h"

#include <utf8.h>

#include <iterator>
#include <vector>

namespace zv {
namespace {

std::u32string decode(std::string_view text) {
    std::string valid(text);
    // The unchecked conversion below requires valid UTF-8, so bad bytes are replaced first.
    if (!utf8::is_valid(valid.begin(), valid.end())) valid = utf8::replace_invalid(valid);
    std::u32string out;
    utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    utf8::unchecked::utf32to8(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

}  // namespace

std::string string_registry(std::string_view text) {
    std::u32string chars = decode(text);
    for (char32_t& c : chars) {
        // Capitals lie 32 below in both ranges: U+0430 becomes U+0410, and 0x61 becomes 0x41.
        if (c >= 0x430 && c <= 0x44F) c -= 32;
        else if (c >= U'a' && c <= U'z') c -= 32;
    }
    return encode(chars);
}

int char_length(std::string_view text) {
    // Count the bytes that start a character; a stray byte counts as one.
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string first_chars(std::string_view text, int n) {
    if (n <= 0) return {};
    std::size_t i = 0;
    int seen = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Stops at the start of character n + 1, so the continuation bytes of character n are
            // kept. For two characters of "ЖУК" it stops at byte 4; a shorter text is returned
            // whole.
            if (seen == n) break;
            ++seen;
        }
    }
    return std::string(text.substr(0, i));
}

void dash_separate(CandidateSet& set) {
    for (int n = 0; n < 6; ++n) {
        if (set.theme == 7) {
            set.artist_name[std::size_t(n)].clear();
            continue;
        }
        const std::u32string line = decode(set.tune_name[std::size_t(n)]);
        const int len = int(line.size());
        // Positions count from 1, i while i < len - 2: the last occurrence wins.
        int cut = 0;
        // Since i starts at 1, a cut of 0 can mean that no separator was found. A line of three
        // characters or fewer skips the loop.
        for (int i = 1; i < len - 2; ++i)
            if (line[std::size_t(i - 1)] == U' ' && line[std::size_t(i)] == U'-' &&
                line[std::size_t(i + 1)] == U' ')
                cut = i;
        if (cut == 0) {
            set.artist_name[std::size_t(n)].clear();
            set.tune_name[std::size_t(n)] = encode(line);
            continue;
        }
        // The hyphen is dropped but the spaces around it stay: "А - Б" with its CR LF has cut = 2
        // and gives "А " and " Б" with the CR LF.
        set.artist_name[std::size_t(n)] = encode(std::u32string_view(line).substr(0, std::size_t(cut)));
        set.tune_name[std::size_t(n)] = encode(std::u32string_view(line).substr(std::size_t(cut + 1)));
    }
}

}  // namespace zv
