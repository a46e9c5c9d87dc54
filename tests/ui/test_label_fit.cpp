// A one-line label's text too long for its box even at its smallest size: a caption goes on two
// lines at the small size, a name is cut and ends in "…"; a text that fits stays as it is, and a
// new text (or a wider box) is judged again from the whole text.

#include "tests/ui/BVUiFixture.h"

#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVLabelFit.h"
#include "ui/style/BVVStyle.h"

#include <gtest/gtest.h>

#include <string>

using namespace BV;
using Platform::BVLabel;
using Fit = Views::BVVLabelFit;

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";
const std::string kLong = "Очень длинное имя игрока 2001";

struct LabelFit : Test::BVUiFixture {
    std::shared_ptr<BVLabel> make(float width, BVLabel::Overflow overflow, Fit::Mode mode, float height = 20.0f)
    {
        auto n = node("Label", nullptr, width, height);
        auto l = Views::Kit::label(n, Views::Style::textBody, Views::Style::text, BVLabel::Alignment::MiddleCenter,
                                   overflow);
        Fit::on(l, mode);
        return l;
    }
};

TEST_F(LabelFit, ATextTooLongEvenShrunk)
{
    struct Case {
        const char* what;
        float width;
        BVLabel::Overflow overflow;
        Fit::Mode mode;
        std::string text;
        bool cut, wrapped;
    };
    const Case cases[] = {
        {"a name that fits stays whole", 400.0f, BVLabel::Overflow::Shrink, Fit::Mode::Ellipsis, "Anna", false, false},
        {"a long name in a narrow box ends in the ellipsis", 64.0f, BVLabel::Overflow::Shrink, Fit::Mode::Ellipsis,
         kLong, true, false},
        {"a name wrapped taller than its box is cut too", 64.0f, BVLabel::Overflow::Wrap, Fit::Mode::Ellipsis, kLong,
         true, false},
        {"a caption that fits shrunk keeps one line", 400.0f, BVLabel::Overflow::Shrink, Fit::Mode::TwoLines,
         "Team passing durak", false, false},
        {"a caption too long goes on two lines at the small size", 100.0f, BVLabel::Overflow::Shrink,
         Fit::Mode::TwoLines, "Team passing durak", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto l = make(c.width, c.overflow, c.mode, c.mode == Fit::Mode::TwoLines ? 40.0f : 20.0f);
        l->setText(c.text);
        probe.step(2);
        const std::string shown = l->text();
        if (c.cut) {
            ASSERT_GT(shown.size(), kEllipsis.size());
            EXPECT_EQ(shown.substr(shown.size() - kEllipsis.size()), kEllipsis);
            EXPECT_EQ(c.text.rfind(shown.substr(0, shown.size() - kEllipsis.size()), 0), 0u) << shown;
        } else {
            EXPECT_EQ(shown, c.text);
        }
        EXPECT_TRUE(l->textLayout().fits) << shown;
        EXPECT_EQ(l->overflow() == BVLabel::Overflow::Wrap && c.overflow != BVLabel::Overflow::Wrap, c.wrapped);
        if (c.wrapped) {
            EXPECT_EQ(l->fontSize(), Views::Style::textSmall);
            EXPECT_EQ(l->textLayout().lines.size(), 2u);
        }
        l->node()->destroy();
        probe.step(1);
    }
}

// A caption in a box too narrow for two lines at the small size takes the smallest size, on as
// many lines as the box holds, rather than running out of it.
TEST_F(LabelFit, ACaptionInANarrowTallBoxTakesTheSmallestSize)
{
    auto l = make(48.0f, BVLabel::Overflow::Wrap, Fit::Mode::TwoLines, 45.0f);
    l->setText("Three of a kind");
    probe.step(2);
    EXPECT_EQ(l->text(), "Three of a kind");
    EXPECT_EQ(l->fontSize(), Views::Style::textMin);
    EXPECT_TRUE(l->textLayout().fits);
}

TEST_F(LabelFit, ANewTextOrAWiderBoxIsJudgedFromTheWholeText)
{
    auto l = make(64.0f, BVLabel::Overflow::Shrink, Fit::Mode::Ellipsis);
    l->setText(kLong);
    probe.step(2);
    ASSERT_NE(l->text(), kLong);
    // Wider: the whole name again, not the cut one.
    l->node()->transform().setSizeDelta({600.0f, 20.0f});
    probe.step(2);
    EXPECT_EQ(l->text(), kLong);
    // A short name set after a cut one shows whole, at the label's own size.
    l->node()->transform().setSizeDelta({64.0f, 20.0f});
    probe.step(2);
    l->setText("Ann");
    probe.step(2);
    EXPECT_EQ(l->text(), "Ann");
    EXPECT_EQ(l->fontSize(), Views::Style::textBody);
}

} // namespace
