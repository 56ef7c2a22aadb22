// Comparing what a load with the porting option left out against a table of
// expected items: line, object and message, in order.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/FormDescription.h"

namespace orvex::test {

struct TExpectedSkip {
    int Line;
    const char* ObjectName;
    const char* Message;
};

// A count that differs is a fatal failure: callers wrap the call in
// ASSERT_NO_FATAL_FAILURE so that the test stops there.
inline void ExpectSkipped(const std::vector<platform::TSkippedFormItem>& Skipped,
                          std::span<const TExpectedSkip> Expected) {
    ASSERT_EQ(Skipped.size(), Expected.size());
    for (std::size_t i = 0; i < Skipped.size(); ++i) {
        SCOPED_TRACE(Expected[i].Message);
        EXPECT_EQ(Skipped[i].Line, Expected[i].Line);
        EXPECT_EQ(Skipped[i].ObjectName, Expected[i].ObjectName);
        EXPECT_EQ(Skipped[i].Message, Expected[i].Message);
    }
}

}  // namespace orvex::test
