// Writing mono OGG Vorbis and 16-bit WAV, and reading either back.
#include "clip.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zvtools {
namespace {

// Callers may pass a null error when they don't want the text; a new message replaces the old one.
void set_error(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Both writers run this before they create a file, so a refused buffer leaves nothing on disk. An
// empty buffer passes.
bool check_pcm(const Pcm& pcm, const std::string& path, std::string* error) {
    if (pcm.rate < 8000 || pcm.rate > 192000) {
        set_error(error, path + ": sample rate " + std::to_string(pcm.rate) + " Hz is not usable");
        return false;
    }
    // The later clamp to -1..1 would not stop a NaN, since comparisons with NaN are false and
    // std::clamp hands it back.
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        if (!std::isfinite(pcm.samples[i])) {
            set_error(error, path + ": sample " + std::to_string(i) + " is not a finite number");
            return false;
        }
    return true;
}

// Output is written beside the target and renamed over it once complete, so
// an interrupted build never leaves a truncated file that looks up to date.
class AtomicFile {
public:
    // A failed fopen is not reported here; callers must test open() before they write. Keeping the
    // temporary file in the target's folder lets the final rename stay on one file system.
    explicit AtomicFile(const std::string& path) : path_(path), temp_(path + ".part") {
        file_ = std::fopen(temp_.c_str(), "wb");
    }
    // Covers the early returns: whatever was not committed is closed and deleted. After commit()
    // has closed the file, file_ is null, so it is not closed twice.
    ~AtomicFile() {
        if (file_) std::fclose(file_);
        if (!committed_) std::remove(temp_.c_str());
    }
    bool open() const { return file_ != nullptr; }
    // Needs an open file. A zero size succeeds without reaching fwrite, so data may then be null.
    bool write(const void* data, size_t size) {
        return size == 0 || std::fwrite(data, 1, size, file_) == size;
    }
    bool commit(std::string* error) {
        // fwrite buffers, so a full disk may show only when fclose flushes. The close therefore
        // comes before the rename, and a failure here leaves the old target in place.
        const bool flushed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!flushed) {
            set_error(error, path_ + ": cannot finish writing (disk full?)");
            return false;
        }
        std::error_code ec;
        std::filesystem::rename(temp_, path_, ec);
        if (ec) {
            set_error(error, path_ + ": cannot rename into place: " + ec.message());
            return false;
        }
        // Set only after the rename has worked; until then the destructor still removes the
        // temporary file.
        committed_ = true;
        return true;
    }

private:
    std::string path_, temp_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

// WAV numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
void put_u16(std::string& s, unsigned v) {
    s.push_back(char(v & 0xff));
    s.push_back(char((v >> 8) & 0xff));
}
void put_u32(std::string& s, unsigned long v) {
    for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
// Starts at the highest byte and shifts down to the first: bytes 10 27 (hex) give 0x2710 = 10000.
// The caller must have checked that the bytes exist.
unsigned long get_le(const unsigned char* p, int bytes) {
    unsigned long v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Loads the whole file, then walks its chunks until the first data chunk, mixing the channels to
// mono. out stays untouched unless that chunk is accepted.
bool read_wav(const std::string& path, Pcm* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), {});
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        set_error(error, path + ": not a RIFF/WAVE file");
        return false;
    }
    int channels = 0, bits = 0;
    long rate = 0;
    bool have_fmt = false;
    size_t pos = 12;
    while (pos + 8 <= data.size()) {
        const unsigned long size = get_le(&data[pos + 4], 4);
        const size_t body = pos + 8;
        // The loop condition guarantees body <= data.size(), so the subtraction cannot wrap,
        // whereas body + size might.
        if (size > data.size() - body) {
            set_error(error, path + ": chunk runs past the end of the file");
            return false;
        }
        // A format chunk shorter than 16 bytes is passed over like an unknown chunk, so the data
        // chunk after it is refused for lack of a format.
        if (std::memcmp(&data[pos], "fmt ", 4) == 0 && size >= 16) {
            if (get_le(&data[body], 2) != 1) {
                set_error(error, path + ": only integer PCM WAV is supported");
                return false;
            }
            channels = int(get_le(&data[body + 2], 2));
            rate = long(get_le(&data[body + 4], 4));
            bits = int(get_le(&data[body + 14], 2));
            have_fmt = true;
        } else if (std::memcmp(&data[pos], "data", 4) == 0) {
            // Also keeps a channel count of zero away from the divisions below.
            if (!have_fmt || bits != 16 || channels < 1) {
                set_error(error, path + ": expected 16-bit PCM with a format chunk before the data");
                return false;
            }
            // Bytes that don't fill a frame are dropped: 10 bytes of stereo give 10 / 4 = 2
            // frames.
            const size_t frames = size / (2 * size_t(channels));
            out->rate = int(rate);
            out->samples.assign(frames, 0.0f);
            for (size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    // The cast to int16_t brings the sign back: 0xFFFF is read as 65535 and
                    // becomes -1.
                    const auto v = int16_t(get_le(&data[body + 2 * (f * channels + c)], 2));
                    sum += float(v) / 32768.0f;
                }
                out->samples[f] = sum / float(channels);
            }
            return true;
        }
        // Chunks are padded to an even length that the size field leaves out, so a size of 5 moves
        // on by 6 bytes.
        pos = body + size + (size & 1);
    }
    set_error(error, path + ": no data chunk");
    return false;
}

// Decodes block by block and averages the channels. If the data turns out damaged halfway, out
// keeps the samples decoded so far although the result is false.
bool read_vorbis(const std::string& path, Pcm* out, std::string* error) {
    OggVorbis_File vf;
    const int opened = ov_fopen(path.c_str(), &vf);
    if (opened != 0) {
        set_error(error, path + ": not a readable OGG Vorbis file (code " + std::to_string(opened) + ")");
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    out->rate = int(info->rate);
    out->samples.clear();
    const int channels = info->channels;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns frames per channel, 0 at the end and a negative code on trouble; a gap in the
        // stream is negative too and ends the read. The pcm pointers belong to vf and hold until
        // the next call.
        const long got = ov_read_float(&vf, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) {
            ov_clear(&vf);
            set_error(error, path + ": damaged Vorbis data (code " + std::to_string(got) + ")");
            return false;
        }
        for (long i = 0; i < got; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += pcm[c][i];
            out->samples.push_back(sum / float(channels));
        }
    }
    ov_clear(&vf);
    return true;
}

}  // namespace

bool write_ogg(const std::string& path, const Pcm& pcm, int serial, float quality,
               std::string* error) {
    return write_ogg(path, pcm, serial, quality, {}, error);
}

// Runs in a fixed order: checks, encoder set-up, three header packets, audio in chunks, end of
// stream, teardown, commit. Write errors are gathered in ok, so the library states are released in
// one place.
bool write_ogg(const std::string& path, const Pcm& pcm, int serial, float quality,
               const std::vector<Tag>& tags, std::string* error) {
    if (!check_pcm(pcm, path, error)) return false;
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(quality >= -0.1f && quality <= 1.0f)) {
        set_error(error, path + ": Vorbis quality must be -0.1..1");
        return false;
    }
    AtomicFile file(path);
    if (!file.open()) {
        set_error(error, path + ": cannot create file: " + std::strerror(errno));
        return false;
    }

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, pcm.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        set_error(error, path + ": libvorbis cannot encode mono at " + std::to_string(pcm.rate) + " Hz");
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    // Tags keep the order of the list, and a repeated key is added again rather than replaced.
    for (const Tag& t : tags) vorbis_comment_add_tag(&vc, t.key.c_str(), t.value.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    bool ok = true;
    ogg_page og;
    ogg_packet op;
    // og points into memory owned by os, so a page must be written before the next call that
    // produces one. After a failed write the rest are skipped while encoding runs on to the
    // teardown.
    auto write_page = [&]() {
        ok = ok && file.write(og.header, size_t(og.header_len)) && file.write(og.body, size_t(og.body_len));
    };
    {
        // A decoder needs these three packets, in this order, before any audio.
        ogg_packet header, header_comm, header_code;
        vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &header_comm);
        ogg_stream_packetin(&os, &header_code);
        // The audio starts on a fresh page, as the Ogg Vorbis mapping asks.
        while (ogg_stream_flush(&os, &og) != 0) write_page();
    }

    auto drain = [&]() {
        // Yields a block once enough samples have gathered, so a chunk may give several packets or
        // none. Pages go out here only when full; the flush after the last drain writes the
        // remainder.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) write_page();
            }
        }
    };
    // 10000 samples go in as 4096, 4096 and 1808. The loop never submits 0 samples, which would
    // end the stream early.
    constexpr size_t kChunk = 4096;
    for (size_t pos = 0; pos < pcm.samples.size(); pos += kChunk) {
        const size_t n = std::min(kChunk, pcm.samples.size() - pos);
        float** buffer = vorbis_analysis_buffer(&vd, int(n));
        for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(pcm.samples[pos + i], -1.0f, 1.0f);
        vorbis_analysis_wrote(&vd, int(n));
        drain();
    }
    // Lets libvorbis encode the samples it still holds and mark the last packet. An empty buffer
    // comes straight here.
    vorbis_analysis_wrote(&vd, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&os, &og) != 0) write_page();

    // Released in reverse order of set-up, because the block refers to vd and vd refers to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    if (!ok) {
        set_error(error, path + ": write failed: " + std::strerror(errno));
        return false;
    }
    return file.commit(error);
}

// Builds the 44-byte header and the samples in memory, then writes them in one go.
bool write_wav(const std::string& path, const Pcm& pcm, std::string* error) {
    if (!check_pcm(pcm, path, error)) return false;
    const unsigned long data_bytes = (unsigned long)(pcm.samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + data_bytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8 bytes: 100 samples make 200 data bytes, a size of 236 and
    // a file of 244.
    put_u32(bytes, 36 + data_bytes);
    bytes += "WAVEfmt ";
    put_u32(bytes, 16);
    put_u16(bytes, 1);  // integer PCM
    put_u16(bytes, 1);  // mono
    put_u32(bytes, (unsigned long)pcm.rate);
    // Bytes a second, at 2 bytes a mono sample: 22050 Hz gives 44100. The next two fields are
    // bytes per frame and bits per sample.
    put_u32(bytes, (unsigned long)pcm.rate * 2);
    put_u16(bytes, 2);
    put_u16(bytes, 16);
    bytes += "data";
    put_u32(bytes, data_bytes);
    for (float s : pcm.samples) {
        // Plain rounding, no dither: the same buffer always gives the same file.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // v lies in -32767..32767, and going through uint16_t keeps its two's complement bits: -1
        // is stored as FF FF.
        put_u16(bytes, unsigned(uint16_t(int16_t(v))));
    }
    AtomicFile file(path);
    if (!file.open()) {
        set_error(error, path + ": cannot create file: " + std::strerror(errno));
        return false;
    }
    if (!file.write(bytes.data(), bytes.size())) {
        set_error(error, path + ": write failed: " + std::strerror(errno));
        return false;
    }
    return file.commit(error);
}

// Chooses the reader by the first four bytes, so the file's extension doesn't matter. A file
// shorter than that matches neither and gets the last error.
bool read_audio(const std::string& path, Pcm* out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        set_error(error, path + ": cannot open file");
        return false;
    }
    char magic[4] = {};
    in.read(magic, 4);
    if (in.gcount() == 4 && std::memcmp(magic, "OggS", 4) == 0) return read_vorbis(path, out, error);
    if (in.gcount() == 4 && std::memcmp(magic, "RIFF", 4) == 0) return read_wav(path, out, error);
    set_error(error, path + ": neither an OGG nor a WAV file");
    return false;
}

}  // namespace zvtools
