#pragma once
// BVLabelCheck: the words a person reads on a laid-out scene. Lists every visible label that
// says nothing where words are due (a button's or a tab's caption, a title, a caption or a
// column header left empty), that shows a text key ("game.game_close") instead of its text, or
// a placeholder ("qq", "Nick", "titleTop", "Logon via ...", a bare number as a tab's title, one
// word such as "Error" or "Profile" on several labels at once), whose text is cut (it does not
// fit its rectangle, or runs past the safe area), or whose contrast with what lies under it is
// under 4.5:1 (the last two as the geometry checker measures them).
//
// Visible is what the geometry checker counts as visible. Read it after the scene's layout
// phase has run (a frame after the last change).

#include "tests/support/BVGeometryCheck.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BV::Test {

struct BVLabelViolation {
    enum class Kind : int32_t {
        Empty = 0,
        ShowsKey,
        Placeholder,
        Cut,
        LowContrast,
    };
    Kind kind = Kind::Empty;
    std::string path;
    std::string detail; // the text, the size, the ratio
};

class BVLabelCheck {
public:
    explicit BVLabelCheck(BVGeometryCheck::Device device) : m_device(device) {}

    // The window's clear colour: what the lowest image is drawn over.
    void setBackdrop(Platform::BVColor c) { m_backdrop = c; }

    std::vector<BVLabelViolation> check(const Platform::BVNodePtr& top) const;

    static const char* kindName(BVLabelViolation::Kind kind);
    // One line a violation: "empty Modal/Panel/Title".
    static std::string describe(const std::vector<BVLabelViolation>& violations);
    // A text that reads as a key of the shipped texts ("group.name"), not as words.
    static bool looksLikeKey(const std::string& text);

private:
    BVGeometryCheck::Device m_device;
    Platform::BVColor m_backdrop{24.0f / 255.0f, 24.0f / 255.0f, 28.0f / 255.0f, 1.0f};
};

} // namespace BV::Test
