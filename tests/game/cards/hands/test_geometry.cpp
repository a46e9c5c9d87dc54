// The hands, fields and the snake laid out on every device profile: each piece inside the
// screen's safe area, the hand's cards apart and in order, and the geometry checker's rules
// over the table (text, contrast, touch targets and overlaps of interactive elements).
#include "tests/game/cards/hands/BVHandsDemo.h"

#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTempDir.h"

#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

// Runs each table test once per named device profile, with the scene sized from the profile in
// scene units. A demo fills the table, check() settles it and returns the geometry checker's
// findings as text, and inside() then compares the pieces with the safe area. check() has to come
// first, because inside() does not wait for moving pieces itself.
struct HandsGeometry : ::testing::WithParamInterface<const char*>, BVHandsFixture {
    // Initialised before scale, which reads it, so the two must stay in this order. The result of
    // byName is dereferenced at once, so the suite may list only names it knows.
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    // Pixels per scene unit: at 2, a pixel length of 1600 becomes 800 units.
    float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;

    HandsGeometry()
        : BVHandsFixture(1, 1, true)
    {
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        Views::BVVDevice d;
        d.type = profile.kind == Platform::BVDeviceKind::Tablet ? Views::BVVDevice::Type::Pad : Views::BVVDevice::Type::Phone;
        Views::BVVDevice::setCurrent(d);
        probe.step();
    }
    // An empty string means no finding, so comparing with "" makes a failure print the findings
    // themselves.
    std::string check()
    {
        settle();
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(tableNode));
    }
    // Every live piece of the views inside the safe area (in scene units).
    template <class V>
    void inside(const std::vector<std::shared_ptr<V>>& pieces, const char* what)
    {
        const auto screen = tableNode->worldRect();
        const auto& safe = profile.safeArea;
        // The safe area is in pixels while worldRect is in scene units, hence the division: at
        // scale 2 an inset of 40 px is 20 units.
        const float left = safe.x / scale, bottom = safe.y / scale;
        const float right = std::min(screen.width, (safe.x + safe.width) / scale);
        const float top = std::min(screen.height, (safe.y + safe.height) / scale);
        for (auto& p : pieces) {
            auto r = p->node()->worldRect();
            EXPECT_GE(r.x, left - 0.5f) << what << " in " << GetParam();
            EXPECT_GE(r.y, bottom - 0.5f) << what << " in " << GetParam();
            EXPECT_LE(r.x + r.width, right + 0.5f) << what << " in " << GetParam();
            EXPECT_LE(r.y + r.height, top + 0.5f) << what << " in " << GetParam();
        }
    }
};

TEST_P(HandsGeometry, TheCardTableFitsTheScreen)
{
    BVHandsDemo demo;
    demo.cards(*this);
    EXPECT_EQ(check(), "");
    inside(demo.hand->livePieces(), "my hand");
    inside(demo.fan->livePieces(), "the fan");
    inside(demo.field->livePieces(), "the field");
    auto cards = demo.hand->livePieces();
    // Strictly greater, so two cards on the same spot fail as well as two out of order.
    for (size_t i = 1; i < cards.size(); ++i)
        EXPECT_GT(cards[i]->x(), cards[i - 1]->x());
}

TEST_P(HandsGeometry, TheDominoTableFitsTheScreen)
{
    BVHandsDemo demo;
    demo.dominoes(*this);
    EXPECT_EQ(check(), "");
    inside(demo.boneHand->livePieces(), "my bones");
    inside(demo.snake->livePieces(), "the snake");
}

INSTANTIATE_TEST_SUITE_P(Profiles, HandsGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         [](const auto& info) {
                             // GoogleTest rejects a dash in a test name, so "phone-portrait"
                             // becomes "phone_portrait".
                             std::string n = info.param;
                             for (auto& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test
