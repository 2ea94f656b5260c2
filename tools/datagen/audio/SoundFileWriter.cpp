/*
 * Encodes a finished signal into bytes in memory, then writes them to disk in one step, as a WAV
 * or an Ogg Vorbis file. Both formats build one byte vector and end in the same writer, whose
 * success or failure goes straight back to the caller. The mono and stereo WAV entry points differ
 * only in how they lay out the samples before a shared routine adds the header. When the Vorbis
 * encoder refuses its settings, the function returns before any file is opened.
 */
#include "audio/SoundFileWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace audio {

namespace {

constexpr int kOggSerial = 0x54617276;  // "Tarv"

// Little-endian, low byte first, and bits above the sixteenth are dropped: 0x1234 goes out as 34
// 12.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    // Low half first keeps the whole number little-endian: 22050, which is 0x5622, becomes 22 56
    // 00 00.
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Copies exactly four characters without the terminator, so a shorter name must be padded, as "fmt
// " is.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "tarvellion-data: cannot write %s\n", path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts too; calling it
    // before the test also closes the file after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) std::fprintf(stderr, "tarvellion-data: short write on %s\n", path.c_str());
    return written && closed;
}

// The page points into memory owned by the Ogg stream and holds only until the next call on it, so
// both parts are copied at once.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

namespace {

// RIFF/WAVE of interleaved 16-bit samples.
bool WriteInterleaved(const std::string& path, int channels, const std::vector<float>& samples) {
    // The size fields hold 32 bits, so the samples must stay under 4 GiB. Three stereo frames are
    // 6 samples: 12 data bytes, a blockAlign of 4 and a RIFF size of 48.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, kRate);
    Put32(out, kRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float sample : samples) {
        // Clamping first keeps an overshoot from wrapping round to the opposite sign. Scaling by
        // 32767 is symmetric: -1 gives -32767, stored as 01 80, and 0.5 gives 16383.5, rounded to
        // 16384.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(value))));
    }
    return WriteAll(path, out);
}

}  // namespace

bool WriteWave(const std::string& path, const Signal& signal) { return WriteInterleaved(path, 1, signal); }

bool WriteWave(const std::string& path, const Signal& left, const Signal& right) {
    // The longer channel is cut to the shorter: 3 left and 5 right samples make 6 floats.
    std::vector<float> samples(2 * std::min(left.size(), right.size()));
    for (size_t i = 0; i < samples.size() / 2; ++i) {
        samples[2 * i] = left[i];
        samples[2 * i + 1] = right[i];
    }
    return WriteInterleaved(path, 2, samples);
}

bool WriteOggVorbis(const std::string& path, const Signal& signal, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) {
        std::fprintf(stderr, "tarvellion-data: the Vorbis encoder refuses %d Hz mono at quality %.2f\n", kRate,
                     quality);
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole path becomes
    // the title. The title is stored in the file, so the same signal under another name gives
    // other bytes.
    vorbis_comment_add_tag(&comment, "TITLE", path.substr(path.find_last_of("/\\") + 1).c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kOggSerial);

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The headers get pages of their own, as players expect.
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    const size_t chunk = 4096;
    size_t fed = 0;
    bool ended = false;
    bool closed = false;
    // Each pass hands over up to 4096 samples, or once the end mark, then drains what the encoder
    // has ready. 10000 samples go in as 4096, 4096, 1808 and the mark; an empty signal starts with
    // the mark.
    while (!ended) {
        if (fed < signal.size()) {
            const size_t count = std::min(chunk, signal.size() - fed);
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy(signal.begin() + static_cast<long>(fed), signal.begin() + static_cast<long>(fed + count),
                      buffer[0]);
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            fed += count;
        } else if (!closed) {
            // A count of 0 tells libvorbis that the input is over, which lets it finish the last
            // blocks and flag the final packet.
            vorbis_analysis_wrote(&dsp, 0);
            closed = true;
        } else {
            break;  // everything handed over and drained, yet no end page
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }

    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // The block goes before the encoder state it was made from, and the info goes last because
    // that state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return WriteAll(path, out);
}

}  // namespace audio
