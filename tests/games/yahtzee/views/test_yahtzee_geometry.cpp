// The Yahtzee table laid out on each device profile the editions use, at three seats in my
// turn with every category button showing: what a person meets passes the geometry checks.
#include "tests/games/yahtzee/views/BVYahtzeeTableFixture.h"

#include "tests/support/BVClientScale.h"
#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTempDir.h"
#include "tests/support/BVTableShots.h"

#include "game/framework/BVMGameUser.h"
#include "model/users/BVMUser.h"
#include "platform/device/BVPlatform.h"
#include "ui/style/BVVStyle.h"

namespace BV::Test::Yahtzee {
namespace {

struct YahtzeeGeometry : ::testing::WithParamInterface<const char*>, YahtzeeTableTest {
    BVTempDir tmp;
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam());
    std::shared_ptr<Platform::BVPlatform> platform =
        Platform::BVPlatform::makeForTests(tmp / "data", tmp.makeDir("res"), profile);
    Platform::BVPlatform::Install install{platform};
    float scale = clientScale(profile);

    YahtzeeGeometry() : YahtzeeTableTest(3, 2)
    {
        m_scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
    }
    std::string check()
    {
        run(100);
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(m_scene));
    }
};

TEST_P(YahtzeeGeometry, TheTableInMyTurn)
{
    ASSERT_TRUE(playing()) << log();
    ASSERT_TRUE(offered("throw")) << log();
    Platform::BVSceneProbe probe(m_scene);
    ASSERT_TRUE(probe.press(boxMy().m_buttonThrow->node()));
    ASSERT_TRUE(offered("throw,category"));
    // Long names head the score columns.
    for (int32_t id = 1; id <= 3; ++id)
        if (auto s = m_yahtzee->yahtzee()->placeById(id); s && s->m_user && s->m_user->m_user)
            s->m_user->m_user->setNick("Длинноименный Игрок " + std::to_string(id));
    run(3000); // the flashes are over
    EXPECT_EQ(check(), "");
}

INSTANTIATE_TEST_SUITE_P(Profiles, YahtzeeGeometry,
                         ::testing::Values("phone-portrait", "phone-landscape", "tablet-portrait", "tablet-landscape"),
                         BV::Test::profileTestName);

} // namespace
} // namespace BV::Test::Yahtzee
