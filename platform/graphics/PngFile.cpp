/*
 * Saves a bitmap as an 8-bit RGB PNG and loads a PNG into a bitmap through libpng. The two public
 * methods own the file, the buffers and the libpng structs, while small helpers make the calls
 * that can fail and return false on an error. The methods then destroy the structs and throw
 * EGraphicError with the message kept in PngErrorState. Loading resizes the bitmap only once the
 * whole image is decoded, so a failed decode leaves the old picture in place.
 */
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Graphics.h"

namespace platform {

namespace {

struct FileCloser {
    // unique_ptr calls this only for a non-null pointer, so a failed fopen does not reach fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

constexpr int kRgbChannels = 3;
constexpr std::size_t kMessageSize = 200;

// libpng reports errors through a handler that must not return. It jumps back
// to the setjmp in the small functions below, which hold nothing with a
// destructor, so no C++ object is skipped by the jump.
struct PngErrorState {
    char message[kMessageSize] = "unknown error";
};

void OnPngError(png_structp png, png_const_charp message) {
    // This is the object given to libpng at creation, so it must outlive the png struct. The text
    // is copied before the jump and cut to 199 characters if longer.
    auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
    std::snprintf(state->message, kMessageSize, "%s", message);
    png_longjmp(png, 1);
}

// An empty handler keeps libpng from printing warnings to stderr, as its default one does.
void OnPngWarning(png_structp, png_const_charp) {}

bool WriteImage(png_structp png, png_infop info, std::FILE* file, const TBitmap& bitmap, png_byte* row) {
    // setjmp gives 0 at first and nonzero when OnPngError jumps back, so an error in the calls
    // below ends as false. It has to come before them.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.Width()), static_cast<png_uint_32>(bitmap.Height()),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TPixel* source = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // PNG wants red first, while the pixel holds it in bits 16 to 23: 0x336699 is written
            // as 33, 66, 99.
            row[x * kRgbChannels + 0] = static_cast<png_byte>((source[x] >> 16) & 0xFF);
            row[x * kRgbChannels + 1] = static_cast<png_byte>((source[x] >> 8) & 0xFF);
            row[x * kRgbChannels + 2] = static_cast<png_byte>(source[x] & 0xFF);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

bool ReadHeader(png_structp png, png_infop info, std::FILE* file, png_uint_32* width, png_uint_32* height,
                int* channels) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    // Every input becomes 8-bit RGB without alpha.
    png_set_expand(png);
    png_set_strip_16(png);
    // Transparency is dropped, not blended, so a transparent pixel shows its stored colour. This
    // includes alpha that the expansion above makes from a transparency chunk.
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Brings info in line with the transformations requested above, so they must come first. The
    // channel count read next is then that of the converted rows: 3 even for a grey or RGBA file.
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    *channels = png_get_channels(png, info);
    return true;
}

bool ReadImage(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// Keeps decoded images within a sane size, so a corrupt header cannot ask for
// gigabytes.
constexpr png_uint_32 kMaxSide = 1u << 15;

}  // namespace

void TBitmap::SaveToPNG(const std::string& path) const {
    // Tested before fopen, whose "wb" mode would already have emptied an existing file.
    if (Empty()) throw EGraphicError("Cannot save an empty bitmap to " + path);
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) throw EGraphicError("Cannot create " + path);

    PngErrorState errors;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
    if (!png) throw EGraphicError("Out of memory writing " + path);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(static_cast<std::size_t>(m_width) * kRgbChannels);
    // If info could not be created, WriteImage is skipped and the message stays "unknown error".
    const bool written = info && WriteImage(png, info, file.get(), *this, row.data());
    png_destroy_write_struct(&png, &info);
    if (!written) throw EGraphicError("Cannot write " + path + ": " + errors.message);
    // A full disk shows only when the buffered data is flushed.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) throw EGraphicError("Cannot write " + path);
}

void TBitmap::LoadFromPNG(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) throw EGraphicError("Cannot open " + path);

    PngErrorState errors;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, OnPngError, OnPngWarning);
    if (!png) throw EGraphicError("Out of memory reading " + path);
    png_infop info = png_create_info_struct(png);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
    if (!info || !ReadHeader(png, info, file.get(), &width, &height, &channels)) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw EGraphicError("Cannot read " + path + ": " + errors.message);
    }
    // Checked before the buffer is allocated from these sizes. Sides within the limit also fit the
    // int casts for SetSize.
    if (channels != kRgbChannels || width > kMaxSide || height > kMaxSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw EGraphicError("Unsupported PNG image in " + path);
    }
    std::vector<png_byte> data(static_cast<std::size_t>(width) * height * kRgbChannels);
    std::vector<png_bytep> rows(height);
    // Rows are packed without padding: at width 10, row 2 starts at byte 60.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = data.data() + static_cast<std::size_t>(y) * width * kRgbChannels;
    const bool read = ReadImage(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) throw EGraphicError("Cannot read " + path + ": " + errors.message);

    SetSize(static_cast<int>(width), static_cast<int>(height));
    // One index walks both buffers, which relies on m_pixels holding its rows in the same order
    // without gaps.
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        const png_byte* p = data.data() + i * kRgbChannels;
        m_pixels[i] = (TPixel{p[0]} << 16) | (TPixel{p[1]} << 8) | TPixel{p[2]};
    }
}

}  // namespace platform
