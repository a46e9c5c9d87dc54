// The domino table laid out on every device profile the editions use, and in the host's window
// of a phone held upright: seven bones in my hand and a long line of play stay on the open felt,
// my hand above my seat and the line clear of my hand, of the stock panel and of the other
// seat's fan.
#include "tests/games/domino/views/BVDominoViewsFixture.h"

#include "tests/support/BVTempDir.h"

#include "platform/device/BVPlatform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace BV::Test {
namespace {

namespace Bone = Game::Cards::Bone;

struct Screen {
    const char* name;
    const char* profile;
    float width, height; // UI units; 0: the profile's pixels over its scale
};

// GoogleTest finds this overload by the parameter's type and prints the screen's name in its
// messages instead of raw bytes.
void PrintTo(const Screen& s, std::ostream* os)
{
    *os << s.name;
}

const Screen kScreens[] = {
    {"phone-portrait", "phone-portrait", 0.0f, 0.0f},
    {"phone-landscape", "phone-landscape", 0.0f, 0.0f},
    {"tablet-portrait", "tablet-portrait", 0.0f, 0.0f},
    {"tablet-landscape", "tablet-landscape", 0.0f, 0.0f},
    // The desktop window shows the phone scaled to the desktop's height.
    {"phone-portrait window", "phone-portrait", 449.0f, 972.0f},
};

// The members' order matters: the directories and the profile are built before the platform that
// uses them, and `install` comes last, so it is released before the platform and the directories
// go.
struct DominoFit : DominoViews, ::testing::WithParamInterface<Screen> {
    BVTempDir tmp;
    // The result is dereferenced at once, so each profile name in kScreens must be one that
    // byName() knows.
    Platform::BVDeviceProfile profile = *Platform::BVDeviceProfile::byName(GetParam().profile);
    std::shared_ptr<Platform::BVPlatform> platform =
        Platform::BVPlatform::makeForTests(tmp / "data", tmp.makeDir("res"), profile);
    Platform::BVPlatform::Install install{platform};

    // The scene gets its size here, before the test calls make(), so the table is built at the
    // size under test.
    DominoFit()
    {
        // Pixels become UI units: a tablet's are halved and a phone's are taken as they are. A row
        // with its own width and height, such as 449 by 972, skips this.
        const float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;
        const auto& s = GetParam();
        scene.setSize(s.width > 0.0f ? s.width : static_cast<float>(profile.widthPx) / scale,
                      s.height > 0.0f ? s.height : static_cast<float>(profile.heightPx) / scale);
    }

    // What of `r` lies outside `outer`, as "left 12 bottom 3", or "".
    static std::string outside(const Platform::BVRect& r, const Platform::BVRect& outer)
    {
        std::string out;
        // Positive values are overhangs, with y growing upwards. An outer left edge at 0 and a
        // bone starting at -12 give 12 for "left".
        const float over[4] = {outer.x - r.x, outer.y - r.y, r.x + r.width - (outer.x + outer.width),
                               r.y + r.height - (outer.y + outer.height)};
        const char* sides[4] = {"left", "bottom", "right", "top"};
        for (int i = 0; i < 4; ++i)
            if (over[i] > 0.5f)
                out += std::string(out.empty() ? "" : " ") + sides[i] + " " + std::to_string(static_cast<int>(over[i]));
        return out;
    }
    static bool overlap(const Platform::BVRect& a, const Platform::BVRect& b)
    {
        // The rectangles must share more than half a unit on both axes. With one ending at 10, a
        // neighbour starting at 9.6 only touches it, while one starting at 9.4 overlaps.
        return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width && a.y + 0.5f < b.y + b.height &&
               b.y + 0.5f < a.y + a.height;
    }

    // One line per bone off the open felt.
    std::string offTheFelt()
    {
        std::string out;
        auto felt = table->node()->find("SafeArea/Table");
        auto hand = table->m_gameLayer->find("Player 0 Field");
        Platform::BVNodePtr seat;
        // Of the nodes whose names begin with "Layout", only the one active for this screen shape
        // counts; the bottom seat is taken from it.
        for (const auto& c : table->node()->find("SafeArea")->children())
            if (c->activeInHierarchy() && c->name().rfind("Layout", 0) == 0)
                seat = c->find("Place0");
        if (!felt || !hand || !seat)
            return "no felt, hand band or bottom seat\n";
        const auto f = felt->worldRect(), band = hand->worldRect(), mine = seat->worldRect();
        std::vector<Platform::BVRect> fans;
        for (int32_t i = 0; i < dom->placeCount(); ++i)
            if (auto* s = dom->seatAt(i); s && s != my())
                for (const auto& b : s->m_hand->bones())
                    if (auto v = std::dynamic_pointer_cast<Bone::BVVBone>(b->view()); v && v->node()->activeInHierarchy())
                        fans.push_back(v->node()->worldRect());
        // The test deals seven bones to the one other seat. Without this count a fan that was not
        // drawn would leave `fans` empty, and the check against it would pass with nothing
        // compared.
        if (fans.size() != 7)
            out += "the other seat's fan shows " + std::to_string(fans.size()) + " bones\n";
        auto check = [&](const char* what, const Bone::BVMBonePtr& b, bool onLine) {
            auto v = std::dynamic_pointer_cast<Bone::BVVBone>(b->view());
            const std::string name = std::string(what) + " " + std::to_string(b->id());
            // A bone without an active view has no place to compare, so it is reported and the
            // other checks are skipped.
            if (!v || !v->node()->activeInHierarchy()) {
                out += name + ": not drawn\n";
                return;
            }
            const auto r = v->node()->worldRect();
            // A bone of no size could lie within the felt and pass the checks below, so it is
            // reported by itself.
            if (r.width <= 0.0f || r.height <= 0.0f)
                out += name + ": no size\n";
            if (auto o = outside(r, f); !o.empty())
                out += name + ": off the felt " + o + "\n";
            if (overlap(r, mine))
                out += name + ": under my seat\n";
            // My own bones belong in the hand's band, so only bones of the line are tested against
            // it. The stock panel and the fans are likewise checked for the line alone.
            if (onLine && overlap(r, band))
                out += name + ": under my hand\n";
            if (onLine && table->panel && table->panel->activeInHierarchy() && overlap(r, table->panel->worldRect()))
                out += name + ": under the stock panel\n";
            if (onLine)
                for (const auto& f : fans)
                    if (overlap(r, f))
                        out += name + ": under another seat's fan\n";
        };
        for (const auto& b : my()->m_hand->bones())
            check("hand", b, false);
        for (const auto& b : dom->m_field->bones())
            if (!b->isGap() && b->id() > 10)
                check("line", b, true);
        return out;
    }
};

TEST_P(DominoFit, SevenBonesAndALongLineStayOnTheOpenFelt)
{
    struct Line {
        const char* handle;
        std::vector<std::pair<const char*, int32_t>> bones;
    };
    // Bones stand in the order they are played, each joining its end. In the first list 33 is the
    // centre and end 1 then grows 34, 45, 56, 66; in the second, 32 joins the 3 of the centre 34
    // and 45 its 4.
    const Line lines[] = {
        // A cross with four arms.
        {"domino_osel",
         {{"33", 1}, {"34", 1}, {"32", 2}, {"35", 3}, {"36", 4}, {"45", 1}, {"21", 2}, {"51", 3}, {"60", 4},
          {"56", 1}, {"10", 2}, {"16", 3}, {"02", 4}, {"66", 1}, {"04", 2}}},
        // A two-ended line of fourteen.
        {"domino_classical",
         {{"34", 1}, {"32", 1}, {"45", 2}, {"21", 1}, {"51", 2}, {"10", 1}, {"11", 2}, {"05", 1}, {"16", 2},
          {"56", 1}, {"62", 2}, {"66", 1}, {"22", 2}, {"20", 2}}},
    };
    for (const auto& l : lines) {
        // make() appends seats to the model, so each game starts with a new one.
        dom = std::make_shared<Game::Domino::BVMDomino>();
        make(l.handle, 2);
        enterAs(Game::BVAGame::playerType, 1);
        // The round begins before the bones are dealt, so that both hands already have views to
        // draw them.
        view->roundBegin(true);
        probe.step(2);
        for (const char* text : {"00", "13", "24", "25", "26", "14", "03"})
            Game::Cards::Bone::BVMBone::bone(text)->move(nullptr, my()->m_hand);
        auto* other = dom->seatAt(1);
        // Another player's bones are hidden, so the fan is filled with "0" bones.
        for (int32_t i = 0; i < 7; ++i)
            Game::Cards::Bone::BVMBone::bone("0")->move(nullptr, other->m_hand);
        line(l.bones);
        // Bones fly to their places; positions are read only after the flights have had two
        // seconds to end.
        run(2000);
        probe.step(2);
        EXPECT_EQ(offTheFelt(), "") << GetParam().name << ", " << l.handle;
        // An empty hand would give offTheFelt() nothing to check in it, so the count is asserted
        // as well.
        ASSERT_EQ(my()->m_hand->boneCount(), 7);
        view->leaveAsPlayer();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DominoFit, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names: "phone-portrait window" becomes "phone_portrait_window".
                             std::string n = i.param.name;
                             for (auto& c : n)
                                 if (c == '-' || c == ' ')
                                     c = '_';
                             return n;
                         });

} // namespace
} // namespace BV::Test
