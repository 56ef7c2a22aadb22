// The one fixture of the visual tests: every test starts on a fresh headless
// screen with the fixed test font, no forms and the default cursor, and leaves
// nothing behind for the next one.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/FontEngine.h"
#include "platform/Forms.h"
#include "platform/HeadlessBackend.h"

namespace platform::testing {

// Every glyph of the test font is a CharWidth x LineHeight box.
constexpr int CharWidth = 6;
constexpr int LineHeight = 10;

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A form owned by the application and not shown yet, its client area at
    // (left, top).
    TForm* NewForm(int left = 100, int top = 80, int width = 300, int height = 200);
    // The same form, shown.
    TForm* ShowForm(int left = 100, int top = 80, int width = 300, int height = 200);

    // A component created without an owner, deleted when the test ends (before
    // the application shuts down).
    template <typename T, typename... Args>
    T* Own(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        m_owned.push_back(std::move(object));
        return raw;
    }

    // The screen pixel of a control at client position (x, y).
    TColor Pixel(const TControl* control, int x, int y) { return Headless().Pixel(control, x, y); }

private:
    std::vector<std::unique_ptr<TObject>> m_owned;
};

}  // namespace platform::testing
