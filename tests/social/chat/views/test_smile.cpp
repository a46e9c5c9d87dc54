// The smile text: the variant rules and the tags as tables of cases, the rich label's pictures
// (records, meshes written back, escaped markup), and the smile text in a scene: one routine
// per picture, a new text stopping the old ones, a single-frame emoticon redrawn, frames past
// a sheet drawn clamped with the shared table left alone, and the smile button's names.

#include "core/BVText.h"
#include "platform/scene/BVNode.h"
#include "platform/scene/BVRichLabel.h"
#include "platform/scene/BVScene.h"
#include "platform/scene/BVSvgRoot.h"
#include "social/chat/views/BVSmileTable.h"
#include "social/chat/views/BVVSmileText.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace BV;
using namespace BV::Social;

namespace {

std::string normalised(const std::string& text)
{
    return Common::BVText::fromUtf16(BVSmileTable::normalise(Common::BVText::toUtf16(text)));
}

std::vector<int32_t> emoticons(const std::string& text)
{
    return BVSmileTable::emoticons(BVSmileTable::normalise(Common::BVText::toUtf16(text)));
}

TEST(SmileTable, VariantFormsBecomeTheirCodesUnlessPartOfOne)
{
    struct Case {
        std::string in, want;
        std::vector<int32_t> shown; // 0-based table positions
    };
    const Case cases[] = {
        {"-)", ":-)", {0}},
        {":-)", ":-)", {0}},          // the "-)" inside is the code's tail
        {"a:)", "a:-)", {0}},
        {"(yes)", "(y)", {4}},
        {"*yes*", "(y)", {4}},
        {":-):-(", ":-):-(", {0, 1}},   // two codes without a space
        {"(f)", "(f)", {}},             // codes are case-sensitive
        {"(F)", "(F)", {10}},
        {":)", ":-)", {0}},             // under three characters before, a code after
        {"ab", "ab", {}},               // under three characters: nothing
        {"<3 <~3", "(h) (h)", {12, 12}},
        {"($)", "($)", {36}},
        {"no code here", "no code here", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalised(c.in), c.want) << c.in;
        EXPECT_EQ(emoticons(c.in), c.shown) << c.in;
    }
}

TEST(SmileTable, TagsNameTheFirstFrameOfTheSheetAndUserMarkupStaysText)
{
    struct Case {
        std::string in;
        bool escape;
        std::string want;
    };
    const Case cases[] = {
        {":-)", true, "<sprite name=\"smiles_1_0\">"},
        {"hi (l)!", true, "hi <sprite name=\"smiles_2_0\">!"},
        {"~pk~gp", true, "<sprite name=\"smiles_3_0\"><sprite name=\"smiles_3_80\">"},
        {"($)", true, "<sprite name=\"smiles_1_1260\">"},
        // A person's text can never make a tag of its own.
        {"<sprite name=\"smiles_1_5\"> & co", true, "&lt;sprite name=\"smiles_1_5\"> &amp; co"},
        {"<b>x</b>", false, "<b>x</b>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BVSmileTable::tagged(BVSmileTable::normalise(Common::BVText::toUtf16(c.in)), c.escape), c.want) << c.in;
}

TEST(SmileTable, TheTableHasItsThirtySevenCodesWithTheirFrameCounts)
{
    const auto& t = BVSmileTable::entries();
    ASSERT_EQ(t.size(), BVSmileTable::kCount);
    struct Case {
        size_t k;
        size_t steps;
        int32_t first, last;
    };
    const Case cases[] = {{0, 49, 0, 35}, {1, 140, 36, 36}, {5, 60, 0, 59}, {34, 99, 0, 69}, {36, 1, 1260, 1260}};
    for (const auto& c : cases) {
        EXPECT_EQ(t[c.k].frames.size(), c.steps) << c.k;
        EXPECT_EQ(t[c.k].frames.front(), c.first) << c.k;
        EXPECT_EQ(t[c.k].frames.back(), c.last) << c.k;
    }
    for (const auto& e : t)
        EXPECT_EQ(e.sign.size(), 3u);
}

class SmileScene : public ::testing::Test {
protected:
    BV::Test::BVTestRuntime rt;
    Platform::BVScene scene;

    void SetUp() override { scene.setSize(600.0f, 400.0f); }

    std::shared_ptr<BVVSmileText> text(const std::string& initial = "")
    {
        auto n = scene.root()->addChild("Smile");
        n->transform().setSizeDelta({400.0f, 40.0f});
        auto l = n->addComponent<Platform::BVRichLabel>();
        l->setFontSize(20.0f);
        l->setText(initial);
        auto s = n->addComponent<BVVSmileText>();
        return s;
    }
    void frames(int n, int64_t ms = 16)
    {
        for (int i = 0; i < n; ++i) {
            rt.clock().advance(ms);
            scene.frame();
        }
    }
};

TEST_F(SmileScene, OneRoutinePerPictureOnlyOnceStartedAndTheTemplateTextRendered)
{
    auto s = text("hi :-)");
    // Before the start the text is only stored.
    s->setText("a (y) b -) c");
    EXPECT_EQ(s->routines(), 0u);
    frames(1);
    EXPECT_EQ(s->emoticons(), (std::vector<int32_t>{4, 0}));
    EXPECT_EQ(s->routines(), 2u);
    auto& chars = s->m_label->characterInfo();
    int pictures = 0;
    for (const auto& c : chars)
        pictures += c.materialIndex >= 0;
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(s->m_label->text(), std::string("a ") + Platform::BVRichLabel::kPictureCharacter + " b " +
                                      Platform::BVRichLabel::kPictureCharacter + " c");
}

TEST_F(SmileScene, ANewTextStopsTheOldAnimationsFirst)
{
    auto s = text();
    frames(1);
    s->setText(":-) :-( ;-)");
    EXPECT_EQ(s->routines(), 3u);
    frames(10);
    s->setText("(l)");
    EXPECT_EQ(s->routines(), 1u);
    EXPECT_EQ(s->routineFrame(0), -1); // the new one has not drawn yet
    s->setText("ab");
    EXPECT_EQ(s->routines(), 0u);
    // Disabled: nothing runs; enabled again: the stored text renders again.
    s->setText(":-)");
    s->node()->setActive(false);
    EXPECT_EQ(s->routines(), 0u);
    s->node()->setActive(true);
    EXPECT_EQ(s->routines(), 1u);
}

TEST_F(SmileScene, AnimationStepsRewriteThePicturesVerticesAndDollarRedrawsItsOneFrame)
{
    auto s = text();
    frames(1);
    s->setText(":-) ($)");
    const int32_t updates = s->m_label->geometryUpdates();
    frames(12, 50); // 50 ms a frame at 24 frames a second: a step about every frame
    EXPECT_GT(s->m_label->geometryUpdates(), updates);
    EXPECT_EQ(s->routineFrame(1), 1260);
    // ":-)" has moved past its first held frame (0 five times) within these steps? It has drawn.
    EXPECT_GE(s->routineFrame(0), 0);
    // Its vertices sit where its character is.
    const auto& chars = s->m_label->characterInfo();
    const auto& c = chars[0];
    ASSERT_GE(c.materialIndex, 0);
    const auto& mesh = s->m_label->meshes()[static_cast<size_t>(c.materialIndex)];
    EXPECT_NEAR(mesh.vertices[static_cast<size_t>(c.vertexIndex)].x, c.origin + c.scale * 0.05f, 0.01f);
}

TEST_F(SmileScene, AFramePastTheSheetDrawsItsLastPictureAndTheSharedTableStays)
{
    auto s = text();
    frames(1);
    s->setText(":-)");
    const auto before = BVSmileTable::entries()[0].frames;
    // A sheet of four pictures, asked for frame 9.
    auto small = std::make_shared<Platform::BVSpriteAsset>();
    small->name = "tiny";
    for (int i = 0; i < 4; ++i) {
        Platform::BVSpriteGlyph g;
        g.name = "tiny_" + std::to_string(i);
        g.rect = {static_cast<float>(i) * 10.0f, 0.0f, 10.0f, 10.0f};
        small->sprites.push_back(g);
    }
    small->textureWidth = 40.0f;
    small->textureHeight = 10.0f;
    s->doSpriteAnimationFromAsset(0, small, {9}, 24.0f);
    frames(4, 50);
    EXPECT_EQ(s->routineFrame(1), 3);
    EXPECT_EQ(BVSmileTable::entries()[0].frames, before);
}

TEST_F(SmileScene, AMarkerTypedByAUserShiftsNothing)
{
    auto s = text();
    frames(1);
    s->setText("\xE3\x84\x80 x :-)"); // U+3100 typed before the code
    ASSERT_EQ(s->routines(), 1u);
    frames(3, 50);
    // The routine animates the picture (character 4), not the typed marker (character 0).
    const auto& chars = s->m_label->characterInfo();
    EXPECT_EQ(chars[0].materialIndex, -1);
    EXPECT_GE(chars[4].materialIndex, 0);
    EXPECT_EQ(s->routineFrame(0), 0);
}

// Every frame of every smile shows that smile's picture, a file the kit ships.
TEST(SmileSprites, EachSmilesFramesShowItsShippedPicture)
{
    const auto asset = BVSmileSprites::asset();
    const auto& entries = BVSmileTable::entries();
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::string want = "kit/smile_" + std::to_string(k) + ".svg";
        std::ifstream file(std::string(BV_SOURCE_DIR) + "/resources/" + want);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(Platform::BVSvgRoot::read(text)) << want << " is not a kit picture";
        auto sheet = asset->holder(entries[k].sheet + "_" + std::to_string(entries[k].frames.front()), asset);
        ASSERT_TRUE(sheet) << entries[k].sheet;
        for (int32_t f : entries[k].frames)
            EXPECT_EQ(sheet->sprites.at(static_cast<size_t>(f)).picture, want) << k << " frame " << f;
    }
}

TEST(RichLabel, PicturesFromFallbackSetsEntitiesAndUnknownNames)
{
    BV::Test::BVTestRuntime rt;
    auto n = Platform::BVNode::make("L");
    n->transform().setSizeDelta({300.0f, 30.0f});
    auto l = n->addComponent<Platform::BVRichLabel>();
    l->setSpriteAsset(BVSmileSprites::asset());
    l->setRichText("a&lt;b &amp; <sprite name=\"smiles_2_7\"><sprite name=\"nowhere_1\">z");
    EXPECT_EQ(l->text(), std::string("a<b & ") + Platform::BVRichLabel::kPictureCharacter + "z");
    EXPECT_EQ(l->pictureCount(), 1);
    const auto& chars = l->characterInfo();
    ASSERT_EQ(chars.size(), 8u);
    EXPECT_EQ(chars[6].materialIndex, 0);
    EXPECT_EQ(chars[6].vertexIndex, 0);
    auto& meshes = l->meshes();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].sheet->name, "smiles_2");
    // Texture coordinates of picture 7 in a sheet of 64-pixel cells, 40 a row.
    EXPECT_FLOAT_EQ(meshes[0].uvs[0].x, 7.0f * 64.0f / (40.0f * 64.0f));
    // A mesh written back is kept as written until the text changes.
    meshes[0].vertices[0].x = 123.0f;
    l->updateGeometry(0);
    EXPECT_EQ(l->meshes()[0].vertices[0].x, 123.0f);
    EXPECT_EQ(l->geometryUpdates(), 1);
    // A link's tags are not shown; escaped, they are text.
    l->setRichText("Bonus <link=\"https://example.org/\">here</link>!");
    EXPECT_EQ(l->text(), "Bonus here!");
    l->setRichText("&lt;link=\"x\">");
    EXPECT_EQ(l->text(), "<link=\"x\">");
}

TEST(SmileButton, ACodeShowsItsNameAndSignAnyOtherTextNothing)
{
    BV::Test::BVTestRuntime rt;
    Platform::BVScene scene;
    scene.setSize(300.0f, 300.0f);
    struct Case {
        std::string code;
        std::string sign;
    };
    for (const auto& c : {Case{":-P", ":-P"}, Case{"hey", ""}}) {
        auto b = scene.root()->addChild("Button");
        b->addComponent<Platform::BVButton>();
        auto face = b->addChild("Face");
        face->addComponent<Platform::BVRichLabel>();
        auto st = face->addComponent<BVVSmileText>();
        st->m_text = c.code;
        auto info = scene.root()->addChild("Info")->addComponent<Platform::BVLabel>();
        auto sign = scene.root()->addChild("Sign")->addComponent<Platform::BVLabel>();
        auto sb = b->addComponent<BVVSmileButton>();
        sb->m_textInfo = info;
        sb->m_textSign = sign;
        scene.frame();
        sb->onPointerDown();
        EXPECT_EQ(sign->text(), c.sign) << c.code;
        sb->onPointerUp();
        EXPECT_EQ(sign->text(), "");
        EXPECT_EQ(info->text(), "");
    }
}

} // namespace
