/*
 * Converts between encoded pictures and BVTexture pixels. decode picks a library by the leading
 * bytes, checks the size stated in the header before allocating the pixel buffer, and flips the
 * top-down rows into the texture's order; the encoders go the opposite way through toTopDownRgba.
 * libpng's simplified API reports failure by return value, while libjpeg calls jpegFail, which
 * jumps out of the library to the setjmp in runJpegDecode or runJpegEncode. The state of those two
 * functions therefore lives in JpegDecode and JpegEncode, which their callers create.
 */
#include "platform/image/BVImageCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <exception>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

namespace BV::Platform {

namespace {

bool isPng(const std::vector<uint8_t>& b)
{
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

bool isJpg(const std::vector<uint8_t>& b)
{
    return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

// Rows come top-down from the codecs; textures keep the bottom row first.
BVTexture fromTopDownRgba(const uint8_t* rgba, int32_t w, int32_t h)
{
    BVTexture t(w, h);
    for (int32_t row = 0; row < h; ++row) {
        const uint8_t* src = rgba + static_cast<size_t>(row) * w * 4;
        // With h = 3, source rows 0, 1, 2 land in texture rows 2, 1, 0.
        int32_t y = h - 1 - row;
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = src + static_cast<size_t>(x) * 4;
            // Reorders R, G, B, A bytes into one ARGB word: 11 22 33 44 (hex) becomes 0x44112233.
            t.setPixel(x, y, (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    }
    return t;
}

// The reverse of fromTopDownRgba. With channels 4 it writes R, G, B, A; with 3 the alpha is
// dropped, not blended, so a transparent pixel keeps its stored colour.
std::vector<uint8_t> toTopDownRgba(const BVTexture& t, int channels)
{
    std::vector<uint8_t> out(static_cast<size_t>(t.width) * t.height * channels);
    size_t i = 0;
    for (int32_t row = 0; row < t.height; ++row) {
        int32_t y = t.height - 1 - row;
        for (int32_t x = 0; x < t.width; ++x) {
            uint32_t v = t.pixel(x, y);
            out[i++] = static_cast<uint8_t>(v >> 16);
            out[i++] = static_cast<uint8_t>(v >> 8);
            out[i++] = static_cast<uint8_t>(v);
            if (channels == 4)
                out[i++] = static_cast<uint8_t>(v >> 24);
        }
    }
    return out;
}

std::string sizeText(uint64_t w, uint64_t h)
{
    return std::to_string(w) + " x " + std::to_string(h);
}

// Compares in 64 bits, before the callers narrow the sizes to int32_t. A side of 8192 passes, 8193
// or 0 does not; the largest accepted picture takes 8192 x 8192 x 4 bytes = 256 MiB as RGBA.
bool sideOk(uint64_t w, uint64_t h)
{
    return w > 0 && h > 0 && w <= static_cast<uint64_t>(BVImageCodec::kMaxSide) &&
           h <= static_cast<uint64_t>(BVImageCodec::kMaxSide);
}

std::optional<BVTexture> decodePng(const std::vector<uint8_t>& bytes, std::string& why)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        why = std::string("PNG header: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    // The size comes from the header alone: a small file may claim a huge picture.
    if (!sideOk(image.width, image.height)) {
        why = "PNG of " + sizeText(image.width, image.height) + " pixels is beyond the limit";
        png_image_free(&image);
        return std::nullopt;
    }
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. It must be set before
    // PNG_IMAGE_SIZE, which works out the buffer size from the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first, which is the layout
    // fromTopDownRgba reads.
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
        why = std::string("PNG data: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    auto w = static_cast<int32_t>(image.width);
    auto h = static_cast<int32_t>(image.height);
    png_image_free(&image);
    return fromTopDownRgba(buf.data(), w, h);
}

// A progressive file may hold any number of scans, each a pass over the whole picture.
constexpr int kMaxJpegScans = 1000;
// Coefficient buffers of progressive files; beyond this the decoder refuses.
constexpr long kMaxJpegMemory = 512L * 1024 * 1024;

struct JpegError {
    // Must stay the first member: libjpeg hands back a pointer to mgr, and the callbacks cast it
    // to JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char text[JMSG_LENGTH_MAX] = {};
};

// Replaces libjpeg's default handler, which would exit the process. libjpeg expects this function
// not to return, so it saves the message and jumps to the setjmp of the running decode or encode.
void jpegFail(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    cinfo->err->format_message(cinfo, err->text);
    std::longjmp(err->jump, 1);
}

// Warnings that mean the data is damaged or cut short end the decoding; libjpeg would
// otherwise pad the picture with grey and call it a success.
void jpegMessage(j_common_ptr cinfo, int level)
{
    // Level -1 marks a warning; levels from 0 up are trace messages and are ignored.
    if (level != -1)
        return;
    int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_MUST_RESYNC ||
        code == JWRN_BOGUS_PROGRESSION)
        cinfo->err->error_exit(cinfo);
}

// libjpeg calls this repeatedly while it works, so a file with too many scans is stopped during
// decoding: scan 1000 is still accepted, 1001 jumps out.
void jpegProgress(j_common_ptr cinfo)
{
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxJpegScans) {
        auto* err = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(err->text, sizeof err->text, "more than %d scans", kMaxJpegScans);
        std::longjmp(err->jump, 1);
    }
}

// Kept outside the setjmp frame: locals changed after setjmp are unreliable after longjmp.
struct JpegDecode {
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    jpeg_progress_mgr progress{};
    std::vector<uint8_t> rgb;
    int32_t w = 0, h = 0;
    std::string why;
};

bool runJpegDecode(JpegDecode& d, const std::vector<uint8_t>& bytes)
{
    // The error manager has to be in place before jpeg_create_decompress, because creation can
    // already report an error.
    d.cinfo.err = jpeg_std_error(&d.err.mgr);
    d.err.mgr.error_exit = jpegFail;
    d.err.mgr.emit_message = jpegMessage;
    // Returns 0 when set up and 1 when jpegFail or jpegProgress jumps back here. The
    // zero-initialised cinfo lets the destroy call work even if creation failed early.
    if (setjmp(d.err.jump)) {
        if (d.why.empty())
            d.why = std::string("JPEG: ") + d.err.text;
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    // Creation clears most of cinfo, so the memory limit, progress monitor and source must be set
    // after it.
    jpeg_create_decompress(&d.cinfo);
    d.cinfo.mem->max_memory_to_use = kMaxJpegMemory;
    d.progress.progress_monitor = jpegProgress;
    d.cinfo.progress = &d.progress;
    jpeg_mem_src(&d.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&d.cinfo, TRUE) != JPEG_HEADER_OK) {
        d.why = "JPEG without a picture";
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    if (!sideOk(d.cinfo.image_width, d.cinfo.image_height)) {
        d.why = "JPEG of " + sizeText(d.cinfo.image_width, d.cinfo.image_height) + " pixels is beyond the limit";
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    // Has to come after jpeg_read_header, which sets the default output, and before
    // jpeg_start_decompress. Greyscale files are expanded to RGB; a colour space libjpeg cannot
    // convert, such as CMYK, ends in jpegFail.
    d.cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.cinfo);
    d.w = static_cast<int32_t>(d.cinfo.output_width);
    d.h = static_cast<int32_t>(d.cinfo.output_height);
    if (d.cinfo.output_components != 3) {
        d.why = "JPEG colour layout not supported";
        jpeg_destroy_decompress(&d.cinfo);
        return false;
    }
    d.rgb.assign(static_cast<size_t>(d.w) * d.h * 3, 0);
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        JSAMPROW row = d.rgb.data() + static_cast<size_t>(d.cinfo.output_scanline) * d.w * 3;
        jpeg_read_scanlines(&d.cinfo, &row, 1);
    }
    jpeg_finish_decompress(&d.cinfo);
    jpeg_destroy_decompress(&d.cinfo);
    return true;
}

std::optional<BVTexture> decodeJpg(const std::vector<uint8_t>& bytes, std::string& why)
{
    auto d = std::make_unique<JpegDecode>();
    if (!runJpegDecode(*d, bytes)) {
        why = d->why;
        return std::nullopt;
    }
    BVTexture t(d->w, d->h);
    for (int32_t row = 0; row < d->h; ++row) {
        const uint8_t* src = d->rgb.data() + static_cast<size_t>(row) * d->w * 3;
        for (int32_t x = 0; x < d->w; ++x) {
            const uint8_t* p = src + static_cast<size_t>(x) * 3;
            // JPEG has no alpha, so each pixel is made opaque; pure red becomes 0xffff0000.
            t.setPixel(x, d->h - 1 - row, 0xff000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
        }
    }
    return t;
}

struct JpegEncode {
    jpeg_compress_struct cinfo{};
    JpegError err{};
    // Starts null so that jpeg_mem_dest allocates the buffer itself with malloc; encodeJpg copies
    // the result and releases it with std::free.
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
};

bool runJpegEncode(JpegEncode& e, const std::vector<uint8_t>& rgb, int32_t w, int32_t h, int32_t quality)
{
    e.cinfo.err = jpeg_std_error(&e.err.mgr);
    e.err.mgr.error_exit = jpegFail;
    // Drops warnings and trace messages, which the default handler could print to stderr.
    e.err.mgr.emit_message = [](j_common_ptr, int) {};
    if (setjmp(e.err.jump)) {
        jpeg_destroy_compress(&e.cinfo);
        return false;
    }
    jpeg_create_compress(&e.cinfo);
    jpeg_mem_dest(&e.cinfo, &e.out, &e.outSize);
    e.cinfo.image_width = static_cast<JDIMENSION>(w);
    e.cinfo.image_height = static_cast<JDIMENSION>(h);
    e.cinfo.input_components = 3;
    e.cinfo.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so that must be set first; the quality call then
    // replaces the default quantisation tables.
    jpeg_set_defaults(&e.cinfo);
    jpeg_set_quality(&e.cinfo, quality, TRUE);
    jpeg_start_compress(&e.cinfo, TRUE);
    while (e.cinfo.next_scanline < e.cinfo.image_height) {
        // The cast is needed because the libjpeg call takes non-const rows, though the compressor
        // just reads them.
        JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + static_cast<size_t>(e.cinfo.next_scanline) * w * 3;
        jpeg_write_scanlines(&e.cinfo, &row, 1);
    }
    jpeg_finish_compress(&e.cinfo);
    jpeg_destroy_compress(&e.cinfo);
    return true;
}

} // namespace

std::optional<BVTexture> BVImageCodec::decode(const std::vector<uint8_t>& bytes, std::string* why)
{
    std::string reason;
    std::optional<BVTexture> out;
    try {
        if (isPng(bytes))
            out = decodePng(bytes, reason);
        else if (isJpg(bytes))
            out = decodeJpg(bytes, reason);
        else
            reason = bytes.empty() ? "no bytes" : "neither PNG nor JPEG";
    } catch (const std::exception& e) {
        // Exceptions such as a failed allocation become an ordinary "no picture" result with a
        // reason.
        out.reset();
        reason = std::string("decoding failed: ") + e.what();
    }
    // On success *why is left untouched, so the caller must not read it as a status.
    if (!out && why)
        *why = reason;
    return out;
}

std::optional<std::vector<uint8_t>> BVImageCodec::encodePng(const BVTexture& texture)
{
    // The fields are public, so the pixel count may disagree with the sides; toTopDownRgba would
    // then read past the vector.
    if (texture.isEmpty() || texture.pixels.size() != static_cast<size_t>(texture.width) * texture.height)
        return std::nullopt;
    auto rgba = toTopDownRgba(texture, 4);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width);
    image.height = static_cast<png_uint_32>(texture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and just reports the size needed; the second writes, and size
    // then holds the bytes written.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) || size == 0)
        return std::nullopt;
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        return std::nullopt;
    out.resize(size);
    return out;
}

std::optional<std::vector<uint8_t>> BVImageCodec::encodeJpg(const BVTexture& texture, int32_t quality)
{
    if (texture.isEmpty() || texture.pixels.size() != static_cast<size_t>(texture.width) * texture.height)
        return std::nullopt;
    auto rgb = toTopDownRgba(texture, 3);
    auto e = std::make_unique<JpegEncode>();
    // Quality is clamped to 1 to 100: 0 becomes 1 and 250 becomes 100.
    bool ok = runJpegEncode(*e, rgb, texture.width, texture.height, quality < 1 ? 1 : (quality > 100 ? 100 : quality));
    std::optional<std::vector<uint8_t>> out;
    if (ok && e->out && e->outSize > 0)
        out = std::vector<uint8_t>(e->out, e->out + e->outSize);
    std::free(e->out);
    return out;
}

} // namespace BV::Platform
