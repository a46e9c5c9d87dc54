#pragma once
// A screen's picture as a person sees it: the frame drawn in a desktop window, written as a PNG
// and read back, which must show more than the few colours of a blank picture.

#include "tests/support/BVShotPixels.h"

#include "platform/window/BVWindow.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace BV::Test {

// The frame as it stands, drawn to `file`; a failure unless it was written, reads back and shows
// more than `colours` colours. `what` names the picture in the failure.
inline void drawnNotBlank(Platform::BVWindow& window, const std::filesystem::path& file, size_t colours = 8,
                          const std::string& what = "")
{
    std::string error;
    ASSERT_TRUE(window.draw(file, &error)) << error;
    auto shot = BVShotPixels::read(file, window);
    ASSERT_TRUE(shot) << file;
    EXPECT_GT(shot->colours(), colours) << (what.empty() ? "" : what + ": ") << "a blank picture";
}

} // namespace BV::Test
