// Reading a drawn report list view back with the fixed test font (6 x 10): a
// builder for a list of known geometry, pixel reads, and the "ink" of a text
// line, one character per 6-pixel slot ('#' where a glyph box was drawn, ' '
// where the background shows), so a drawn text can be compared with the text
// it should be.
#pragma once

#include <memory>
#include <string>

#include "ListViewFixture.h"
#include "platform/HeadlessBackend.h"

namespace orvex::testing {

constexpr int kCharWidth = 6;
constexpr int kLineHeight = 10;

// A shown 300 x 200 list without border and scroll bars, so its client area is
// its whole bounds: Columns columns of 100 pixels
// (grid lines included: each column is 101 pixels apart), Rows data rows of
// 20 pixels, one header row of 20 pixels. Header row 0 spans y 0..19, data
// row r spans y 21r .. 21r + 19.
std::unique_ptr<TCountingListView> MakeDrawList(int Columns, int Rows);

inline platform::TColor PixelAt(const TReportListView& list, int x, int y) {
    return platform::Headless().Pixel(&list, x, y);
}

// The rectangle of data cell (Col, Row), 1-based data coordinates.
platform::TRect DataCellRect(const TReportListView& list, int Col, int Row);

// '#' for every slot whose pixel (x0 + 6j + 3, y) has the colour Ink, ' '
// otherwise.
std::string InkAt(const TReportListView& list, int x0, int y, int slots, platform::TColor Ink);
// The ink a text leaves: '#' for every character but the space.
std::string InkOf(const std::string& text);

}  // namespace orvex::testing
