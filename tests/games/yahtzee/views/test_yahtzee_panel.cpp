// My held dice between turns, and the developer panel: absent from builds without the developer
// tools; its log of the node's traffic shortened, masked and bounded.
#include "tests/games/yahtzee/views/BVYahtzeeTableFixture.h"

#include "core/BVData.h"

namespace BV::Test::Yahtzee {
namespace {

struct TwoTurns : YahtzeeTableTest {
    TwoTurns() : YahtzeeTableTest(2, 1, 2) {}
};

TEST_F(TwoTurns, TheFirstOfferOfMyNextTurnReleasesTheDiceIHeld)
{
    ASSERT_TRUE(playing()) << log();
    ASSERT_TRUE(offered("throw")) << log();
    Platform::BVSceneProbe probe(m_scene);
    auto& box = boxMy();
    ASSERT_TRUE(probe.press(box.m_buttonThrow->node()));
    ASSERT_TRUE(offered("throw,category"));
    ASSERT_TRUE(probe.press(box.m_dices[0]->node()));
    ASSERT_TRUE(probe.press(box.m_dices[4]->node()));
    EXPECT_TRUE(box.m_dices[0]->isOn());
    EXPECT_TRUE(active(box.m_dices[0]->node()->find("Held")));
    run(300);
    ASSERT_TRUE(probe.press(box.m_buttonThrow->node()));
    ASSERT_TRUE(until([&] { return turns().size() == 2; }));
    EXPECT_NE(turns()[1].text.find(R"(dices="1,2,3")"), std::string::npos) << turns()[1].text;
    ASSERT_TRUE(until([&] { return seat(1)->m_throws == 2; }));
    run(400);
    auto aces = row("aces");
    ASSERT_TRUE(probe.press(aces->m_buttons[0]->node()));
    // The other seat plays, then my next turn is offered: nothing is held any more.
    ASSERT_TRUE(until([&] { return seat(2)->m_categoryLast != "" && seat(1)->m_actions == "throw"; })) << log();
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_FALSE(box.m_dices[i]->isOn()) << i;
    EXPECT_FALSE(active(box.m_dices[0]->node()->find("Held")));
    EXPECT_TRUE(box.m_buttonThrow->interactable());
}

TEST_F(TwoTurns, ThePanelLogShortensPingsMasksSecretsAndDropsAQuarterWhenFull)
{
    ASSERT_TRUE(playing()) << log();
    auto& table = view();
#if defined(BV_DEV_TOOLS)
    ASSERT_TRUE(table.m_testPanel);
    EXPECT_FALSE(table.m_testPanel->activeSelf());
#else
    EXPECT_FALSE(table.m_testPanel);
    EXPECT_FALSE(table.m_inputLog);
    EXPECT_FALSE(m_scene.root()->find("BVVYahtzee/SafeArea/Yahtzee/TestPanel"));
    // The log is kept only where the panel has its field: one is given here.
    table.logAdd("<pack/>");
    EXPECT_TRUE(table.m_logList.empty());
    auto fieldNode = m_scene.root()->addChild("LogField");
    table.m_inputLog = fieldNode->addComponent<Platform::BVInputField>();
#endif
    table.m_log.clear();
    table.m_logList.clear();
    table.logAdd(R"(<pack><cmd_cts path="/yahtzee/1/1/ping"/></pack>)");
    table.logAdd(R"(<pack><cmd_stc path="/pong"/></pack>)");
    table.logAdd(R"(<pack><session key="k3y-s3cret" sid="abc"/></pack>)");
    ASSERT_EQ(table.m_logList.size(), 3u);
    EXPECT_EQ(table.m_logList[0], "<ping../>");
    EXPECT_EQ(table.m_logList[1], "<pong../>");
    EXPECT_EQ(table.m_logList[2].find("k3y-s3cret"), std::string::npos) << table.m_logList[2];
    EXPECT_EQ(table.m_logList[2].find("abc"), std::string::npos) << table.m_logList[2];
    EXPECT_EQ(table.m_inputLog->text(), table.m_log);

    // Past the limit the first quarter of the lines goes and a warning is written.
    table.m_log.clear();
    table.m_logList.clear();
    const std::string line(999, 'x'); // 1001 characters a line with its digit and line break
    for (int32_t i = 0; i < 15; ++i)
        table.logAdd(line + std::to_string(i % 10));
    EXPECT_EQ(table.m_logList.size(), 15u);
    table.logAdd(line + "!");
    EXPECT_EQ(table.m_logList.size(), 12u);
    EXPECT_EQ(table.m_logList.front(), line + "4");
    EXPECT_EQ(table.m_log.size(), 12u * 1001u);
    EXPECT_NE(log().find("logUpdate m_log.Length=16016"), std::string::npos);
}

#if defined(BV_DEV_TOOLS)
TEST_F(TwoTurns, ThePanelSendsATypedTurnAndHidesTheChatWhileShown)
{
    ASSERT_TRUE(playing()) << log();
    ASSERT_TRUE(offered("throw")) << log();
    auto& table = view();
    table._showTestPanel();
    EXPECT_TRUE(table.m_testPanel->activeSelf());
    table.m_inputAction->setText("throw");
    table._sendTurnMake();
    ASSERT_TRUE(until([&] { return turns().size() == 1; }));
    EXPECT_NE(turns()[0].text.find(R"(<turn action="throw"/>)"), std::string::npos) << turns()[0].text;
    table._showTestPanel();
    EXPECT_FALSE(table.m_testPanel->activeSelf());
}
#endif

} // namespace
} // namespace BV::Test::Yahtzee
