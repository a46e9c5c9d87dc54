/*
 * Drives the on-screen debug log, the window a swipe opens over it, and the console line format.
 * The fixture installs the log view, after which entries logged through BVCommon pass to a kept
 * list that lines() returns oldest first and draw() returns newest first. That list and the
 * runtime's screen switch are shared state, so the tests that log through BVCommon set the switch
 * before they log.
 */
#include "tests/ui/BVUiFixture.h"

#include "ui/media/debug/BVVDebug.h"

#include "core/BVCommon.h"

#include <gtest/gtest.h>

#include <thread>

using namespace BV::Views;

namespace {

struct Debug : BV::Test::BVUiFixture {
    Debug() { BVVDebug::install(); }
    void logMany(int n)
    {
        for (int i = 0; i < n; ++i)
            BV::Common::BVCommon::log(std::string("T"), "entry " + std::to_string(i));
    }
};

} // namespace

TEST_F(Debug, KeepsTheNewest201LinesOfTheOnScreenLog)
{
    runtime.log().screen = true;
    std::vector<std::string> handed;
    BVVDebug::shared().rootWrite = [&](const std::string& t) { handed.push_back(t); };
    logMany(250);
    auto lines = BVVDebug::lines();
    ASSERT_EQ(lines.size(), 201u);
    // Entries run from 0 to 249. Keeping 201 of the 250 drops 0 to 48, so 49 is the oldest left.
    EXPECT_NE(lines.front().find("entry 49"), std::string::npos);
    EXPECT_NE(lines.back().find("entry 249"), std::string::npos);
    EXPECT_EQ(handed.size(), 250u);
    // An entry from another thread is kept but not handed to the root's text.
    auto sink = runtime.log().screenSink;
    // The thread works on its own copy of the sink, and join() ends it before lines() is read, so
    // the two do not race.
    std::thread([sink] { sink("from io"); }).join();
    EXPECT_EQ(BVVDebug::lines().back(), "from io");
    EXPECT_EQ(handed.size(), 250u);
}

TEST_F(Debug, NothingIsKeptWhileTheOnScreenOutputIsOff)
{
    runtime.log().screen = false;
    logMany(3);
    EXPECT_TRUE(BVVDebug::lines().empty());
    // Log() joins its parts with a comma and a space, and it is kept although the screen switch is
    // off.
    BVVDebug::Log({"a", "b", "c"});
    EXPECT_EQ(BVVDebug::lines(), (std::vector<std::string>{"a, b, c"}));
    BVVDebug::Clear();
    EXPECT_TRUE(BVVDebug::lines().empty());
}

TEST_F(Debug, EdgeSwipeOpensAndClosesTheWindow)
{
    auto d = node("Debug")->addComponent<BVVDebug>();
    BVVDebug::LogString("old");
    BVVDebug::LogString("new");
    const float w = 1000.0f, h = 2000.0f;
    EXPECT_FALSE(d->draw(w, h).open);
    // A swipe that does not start at the very edge does nothing.
    d->onTouch(BVVDebug::Touch::Began, 100.0f, 500.0f, w, h);
    d->onTouch(BVVDebug::Touch::Moved, 600.0f, 510.0f, w, h);
    EXPECT_FALSE(d->draw(w, h).open);
    // Starting at x = 5 counts as the edge where 100 did not.
    d->onTouch(BVVDebug::Touch::Began, 5.0f, 500.0f, w, h);
    d->onTouch(BVVDebug::Touch::Moved, 400.0f, 510.0f, w, h);
    auto win = d->draw(w, h);
    ASSERT_TRUE(win.open);
    EXPECT_EQ(win.lines, (std::vector<std::string>{"new", "old"}));
    EXPECT_EQ(win.fontSize, 40);
    EXPECT_FLOAT_EQ(win.width, 400.0f);
    EXPECT_FLOAT_EQ(win.height, 2000.0f);
    // Closing needs no start at the edge: a drag of 490 to the left from mid-screen is enough.
    d->onTouch(BVVDebug::Touch::Began, 500.0f, 500.0f, w, h);
    d->onTouch(BVVDebug::Touch::Moved, 10.0f, 505.0f, w, h);
    EXPECT_FALSE(d->draw(w, h).open);
}

TEST_F(Debug, PaddingMovesTheWindowDownAndShortensIt)
{
    auto d = node("Debug")->addComponent<BVVDebug>();
    d->mPadding = true;
    BVVDebug::shared().dolog = true;
    auto win = d->draw(500.0f, 600.0f);
    // 80 is taken at the top and again at the bottom: 600 - 160 = 440. The list loses it once: 600
    // - 80 = 520.
    EXPECT_FLOAT_EQ(win.y, 80.0f);
    EXPECT_FLOAT_EQ(win.height, 440.0f);
    EXPECT_FLOAT_EQ(win.listHeight, 520.0f);
    EXPECT_EQ(win.fontSize, 15); // never below 15
}

TEST(DebugConsole, LineCarriesTheLocalTimeAndTheText)
{
    std::string text = "hello";
    std::string line = DebugM::line(&text);
    ASSERT_GE(line.size(), 14u);
    EXPECT_EQ(line[2], ':');
    EXPECT_NE(line.find(" : hello"), std::string::npos);
    EXPECT_EQ(DebugM::line(nullptr).substr(DebugM::line(nullptr).size() - 3), " : ");
}
