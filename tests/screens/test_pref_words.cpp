// Preference's windows with the shipped English texts, in each device profile: the bid, the
// contract, the misere, whist and open-or-closed questions, the claims and the score sheet say
// something a person can read on every caption (no blank button, no key, no placeholder,
// nothing cut or faint).
#include "tests/games/preference/views/BVPrefViewFixture.h"

#include "tests/support/BVLabelCheck.h"
#include "tests/support/BVShippedTexts.h"

#include <gtest/gtest.h>

namespace BV::Test {
namespace {

struct PrefWords : PrefTableFixture, ::testing::WithParamInterface<const char*> {
    PrefWords() : PrefTableFixture(*Platform::BVDeviceProfile::byName(GetParam()), {})
    {
        runtime.setLocalize(shippedEnglishLocalize());
    }
    std::string words(const Platform::BVNodePtr& at)
    {
        probe.step(2);
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVLabelCheck check(d);
        check.setBackdrop(Views::Style::background);
        return BVLabelCheck::describe(check.check(at));
    }
};

TEST_P(PrefWords, EveryWindowSaysSomething)
{
    enter();
    everyWindow([&](const char* name) {
        EXPECT_GT(mgr->modalCount(), 0) << name;
        EXPECT_EQ(words(modalPlace), "") << GetParam() << " " << name;
    });
}

INSTANTIATE_TEST_SUITE_P(Profiles, PrefWords,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"));

} // namespace
} // namespace BV::Test
