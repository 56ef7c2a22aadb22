/*
 * Checks saving and loading of PNG files from three sides: libpng reads a saved file
 * independently, the bitmap class reads back its own output, and bad paths or contents must raise
 * EGraphicError. The fixture hands out temporary paths and removes the files when the test ends,
 * whether it passed or not.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "PixelArt.h"

using namespace platform;

namespace {

class PngFile : public testing::Test {
protected:
    std::string PathOf(const std::string& name) {
        // The process id keeps test processes running at the same time from sharing a file.
        const auto path = std::filesystem::path(testing::TempDir()) /
                          (std::string("graphics_png_") + std::to_string(::getpid()) + "_" + name);
        // Noted before the file exists, so a path that is never written is listed too; removing a
        // missing file is not an error.
        m_paths.push_back(path);
        return path.string();
    }
    ~PngFile() override {
        for (const auto& path : m_paths) std::filesystem::remove(path);
    }

    // A bitmap with a distinct colour in every pixel, so any mix-up of rows,
    // columns or channels shows.
    static std::unique_ptr<TBitmap> Gradient(int width, int height) {
        // Pixel (2,1), for example, becomes RGB(80, 50, 234).
        auto bitmap = std::make_unique<TBitmap>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap->SetPixel(x, y, RGB(x * 40, y * 50, 255 - x * 10 - y));
        return bitmap;
    }

private:
    std::vector<std::filesystem::path> m_paths;
};

TEST_F(PngFile, SavedPixelsReadBackThroughLibpng) {
    const auto bitmap = Gradient(5, 3);
    const std::string path = PathOf("saved.png");
    bitmap->SaveToPNG(path);

    png_image image{};
    // The simplified libpng API expects a zeroed struct with its version set before the first
    // call.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
    EXPECT_EQ(image.width, 5u);
    EXPECT_EQ(image.height, 3u);
    // The format has to be chosen after the header is read and before the buffer is sized, as
    // PNG_IMAGE_SIZE depends on it: 5 * 3 pixels of 3 bytes make 45.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> data(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, data.data(), 0, nullptr)) << image.message;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // Rows follow each other without padding, so pixel (2,1) starts at byte (1 * 5 + 2) *
            // 3 = 21.
            const png_byte* p = &data[(y * 5 + x) * 3];
            EXPECT_EQ(RGB(p[0], p[1], p[2]), bitmap->Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PngFile, LoadRestoresWhatWasSaved) {
    const auto bitmap = Gradient(7, 4);
    const std::string path = PathOf("roundtrip.png");
    bitmap->SaveToPNG(path);
    // Starts at another size, so loading has to replace the dimensions as well as the pixels.
    TBitmap loaded(1, 1);
    loaded.LoadFromPNG(path);
    EXPECT_EQ(graphics_test::Art(loaded).size(), 4u);
    ASSERT_EQ(loaded.Width(), 7);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(loaded.Pixel(x, y), bitmap->Pixel(x, y)) << x << "," << y;
}

TEST_F(PngFile, FailuresRaiseInsteadOfPassingSilently) {
    const auto bitmap = Gradient(2, 2);
    EXPECT_THROW(bitmap->SaveToPNG("/nonexistent-directory/x.png"), EGraphicError);
    EXPECT_THROW(TBitmap().SaveToPNG(PathOf("empty.png")), EGraphicError);

    TBitmap target(3, 3);
    EXPECT_THROW(target.LoadFromPNG(PathOf("missing.png")), EGraphicError);

    const std::string text = PathOf("text.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(text) << "not a picture";
    EXPECT_THROW(target.LoadFromPNG(text), EGraphicError);

    // A file cut short after its header.
    const std::string whole = PathOf("whole.png");
    Gradient(40, 40)->SaveToPNG(whole);
    const auto size = std::filesystem::file_size(whole);
    std::filesystem::resize_file(whole, size / 2);
    EXPECT_THROW(target.LoadFromPNG(whole), EGraphicError);
    // A failed load leaves the bitmap as it was.
    EXPECT_EQ(target.Width(), 3);
    // Three loads have failed by now, and the pixels must have survived them as well as the size.
    EXPECT_EQ(target.Pixel(1, 1), clWhite);
}

}  // namespace
