/*
 * Copies a window's server image into a bitmap pixel by pixel, using the image's own colour masks
 * to find each channel. Failure is reported before the bitmap is touched.
 */
#include "XWindowPixels.h"

#include <X11/Xutil.h>

namespace orvex::testing {
namespace {

// Counts the zero bits below the mask's lowest set bit: 0xFF00 gives 8. The zero test keeps an
// empty mask from looping forever and gives 0.
int ShiftOfMask(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

bool GrabWindowPixels(Display* display, Window window, platform::TBitmap& image) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    XImage* x = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (x == nullptr) return false;
    const int redShift = ShiftOfMask(x->red_mask);
    const int greenShift = ShiftOfMask(x->green_mask);
    const int blueShift = ShiftOfMask(x->blue_mask);
    image.SetSize(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        platform::TPixel* row = image.ScanLine(y);
        for (int col = 0; col < attributes.width; ++col) {
            const unsigned long pixel = XGetPixel(x, col, y);
            // With 8-bit masks, pixel 0x336699 and green mask 0xFF00 give 0x6600, shifted by 8 to
            // 0x66.
            row[col] = platform::PixelFromRGB(platform::RGB(static_cast<int>((pixel & x->red_mask) >> redShift),
                                                            static_cast<int>((pixel & x->green_mask) >> greenShift),
                                                            static_cast<int>((pixel & x->blue_mask) >> blueShift)));
        }
    }
    // The image is the caller's to free, after the last read of its masks.
    XDestroyImage(x);
    return true;
}

}  // namespace orvex::testing
