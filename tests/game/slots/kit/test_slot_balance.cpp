// The balance view beside a machine's balance text: which animator state a presentation ends
// in, when the text is rewritten (at once, or inside the pulse), and the idle rise of the
// session balance.
#include "tests/game/slots/kit/BVSlotKitFixture.h"

#include "game/framework/IBVGameHost.h"
#include "game/slots/kit/BVES.h"
#include "game/slots/kit/BVSlotCommonModule.h"
#include "game/slots/kit/BVSlotValue.h"
#include "game/slots/kit/views/BVVSlotBalance.h"
#include "game/slots/kit/BVVSlotState.h"
#include "game/slots/kit/BVVSlotTemplate.h"

#include "platform/engine/BVAnimator.h"

namespace BV::Test::SlotKit {
namespace {

using Game::Slots::BVES;
using Game::Slots::BVVSlotBalance;
using Game::Slots::BVVSlotState;
using Game::Slots::BVWSlotBase;

// The amount never changes while a client lives, so whether it counts as a rise depends only on
// what the view last recorded as shown.
struct Host : Game::IBVGameHost {
    int64_t money = 123456700; // 1 234 567 whole units
    int64_t balance() const override { return money; }
};

// Win and bet are plain fields, so a case sets them directly. With the bet at 100, the border
// between a small and a big win lies at 300.
class Machine : public BVWSlotBase {
public:
    int32_t m_win = 0;
    int32_t m_bet = 100;
    int32_t win() override { return m_win; }
    int32_t betCurrent() override { return m_bet; }
};

// Members are built in the order they are declared: the state and the text hang on the machine's
// node, so the machine has to stay above them.
struct BalanceClient : SlotKitClient {
    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<Machine> machine = node("Machine")->addComponent<Machine>();
    std::shared_ptr<BVVSlotState> state = machine->node()->addComponent<BVVSlotState>();
    Platform::BVNodePtr text = node("Balance", machine->node());
    std::shared_ptr<Platform::BVAnimator> animator;
    std::shared_ptr<BVVSlotBalance> balance;

    // Without a text the "Balance" node still exists, but the machine's label pointer stays null,
    // and that is what the view meets in create().
    explicit BalanceClient(bool withText = true)
    {
        Game::IBVGameHost::install(host);
        state->create();
        machine->m_state = state;
        if (withText) {
            machine->m_txtBalance = text->addComponent<Platform::BVLabel>();
            // "old" is a marker: as long as it can be read, the view has not written the balance.
            machine->m_txtBalance->setText("old");
            text->addComponent<Views::BVVObject>();
        }
        auto placer = node("balance_placer", machine->node());
        animator = placer->addComponent<Platform::BVAnimator>();
        for (const char* s : {"empty", "big", "small"})
            animator->addState(s, {s, 1.0f, false});
        // Starting from "empty" lets a check tell a view that did nothing from one that chose
        // "big" or "small".
        animator->play("empty");
        balance = placer->addComponent<BVVSlotBalance>();
        // The view comes last, once the host, the machine's state, its text and the animator are
        // in place.
        balance->create(std::static_pointer_cast<BVWSlotBase>(machine));
    }
    // The host is installed through a static call, so it is taken out here. The body runs before
    // the members go, so the machine and the view are still alive at that moment.
    ~BalanceClient() { Game::IBVGameHost::install(nullptr); }
    std::string shown() const { return machine->m_txtBalance ? machine->m_txtBalance->text() : ""; }
    float scale() const { return text->transform().localScale().x; }
};

TEST(SlotBalanceView, APresentationEndsInItsSizeAndTheTextChangesInsideThePulse)
{
    struct Case {
        int32_t win;
        const char* size;
        const char* wantState;
        bool pulse;
    };
    // With a win the sent size is empty and the bet decides: 301 is above 3 * 100, so big; 300 and
    // 1 are small. With no win the sent size counts if it is "big" or "small", and anything else
    // ends in "empty".
    for (const auto& c : std::initializer_list<Case>{
             {301, "", "big", true},
             {300, "", "small", true}, // exactly three bets is not big
             {1, "", "small", true},
             {0, "big", "big", true},
             {0, "small", "small", true},
             {0, "", "empty", false},
             {0, "other", "empty", false},
         }) {
        // A new client for each case keeps the text, the scale and the recorded balance of one
        // case out of the next.
        BalanceClient f;
        f.machine->m_win = c.win;
        f.send(BVES::eBalanceFromServerShow, Game::Slots::slotBox(std::string(c.size)));
        EXPECT_EQ(f.animator->currentState(), c.wantState) << c.win << " " << c.size;
        if (!c.pulse) {
            // No frame has run since the event, so the text must have been written inside the send
            // itself.
            EXPECT_EQ(f.shown(), "1 234 567") << "written at once";
            f.frames(60);
            EXPECT_FLOAT_EQ(f.scale(), 1.0f);
            continue;
        }
        EXPECT_EQ(f.shown(), "old") << c.win;
        f.frames(15); // 0.3 s: still the first steps
        EXPECT_EQ(f.shown(), "old") << c.win;
        // The pulse begins by shrinking the text, and the old amount stays readable during that
        // part.
        EXPECT_LT(f.scale(), 1.0f) << c.win;
        // Together with the 15 frames before, this makes 1.5 s, enough for the text to change and
        // the scale to return.
        f.frames(60);
        EXPECT_EQ(f.shown(), "1 234 567") << c.win;
        EXPECT_FLOAT_EQ(f.scale(), 1.0f) << "the pulse ends at full size";
        // The show event records the balance, so a later session update with the same money is no
        // rise.
        EXPECT_EQ(f.balance->m_prevBalance, f.host->money);
    }
}

TEST(SlotBalanceView, ARiseWhileTheMachineRestsPlaysBigEachTime)
{
    BalanceClient f;
    // Nothing has been shown yet, so the host's money counts as a rise.
    f.send(BVES::eSessionBalanceUpdate);
    EXPECT_EQ(f.animator->currentState(), "big");
    // Back to "empty" first, or the next "big" could be left over from the last one.
    f.balance->clearAnim();
    EXPECT_EQ(f.animator->currentState(), "empty");
    // Only the show event moves the balance it compares with.
    f.send(BVES::eSessionBalanceUpdate);
    EXPECT_EQ(f.animator->currentState(), "big");

    f.balance->clearAnim();
    f.send(BVES::eSpinStart);
    f.send(BVES::eSessionBalanceUpdate);
    EXPECT_EQ(f.animator->currentState(), "empty") << "not while the reels spin";

    f.send(BVES::eBalanceFromServerShow, Game::Slots::slotBox(std::string()));
    // The passive display puts the machine at rest again, so only the unchanged balance can hold
    // "big" back here.
    f.send(BVES::eAnimPassive);
    f.send(BVES::eSessionBalanceUpdate);
    EXPECT_EQ(f.animator->currentState(), "empty") << "the balance has not risen since it was shown";
}

TEST(SlotBalanceView, WithoutABalanceTextItHearsNothing)
{
    BalanceClient f(false);
    // With a text, both of these events lead to "big".
    f.send(BVES::eBalanceFromServerShow, Game::Slots::slotBox(std::string("big")));
    f.send(BVES::eSessionBalanceUpdate);
    EXPECT_EQ(f.animator->currentState(), "empty");
}

TEST(SlotCommonModule, TheModuleLoadedLastServesItsAssetsAndNoneServesNothing)
{
    SlotKitClient f;
    using Game::Slots::BVSlotCommonModule;
    // The accessors are static, so these checks have to come before the first load().
    EXPECT_FALSE(BVSlotCommonModule::animBalance()) << "before any module: nothing, and no crash";
    EXPECT_TRUE(BVSlotCommonModule::lineMaterial().empty());
    auto first = f.node("CommonA")->addComponent<BVSlotCommonModule>();
    // Red here and green in the second module: channel 0 or channel 1 being full tells whose
    // material is served.
    first->m_lineMaterial = {{"_Color", {1, 0, 0, 1}, ""}};
    auto second = f.node("CommonB")->addComponent<BVSlotCommonModule>();
    second->m_lineMaterial = {{"_Color", {0, 1, 0, 1}, ""}};
    second->m_symbolMaterial = {{"_Emission", {0, 0, 1, 1}, ""}};
    second->m_animBalance = Platform::BVTemplate::make("TestBalance", [] {
        auto n = Platform::BVNode::make("TestBalance");
        n->addComponent<BVVSlotBalance>();
        return n;
    });
    // Both modules exist by now and the second was made last, yet the first one's red is served:
    // load() decides, not creation.
    first->load();
    EXPECT_FLOAT_EQ(BVSlotCommonModule::lineMaterial().at(0).v[0], 1.0f);
    second->load();
    EXPECT_FLOAT_EQ(BVSlotCommonModule::lineMaterial().at(0).v[1], 1.0f);
    EXPECT_EQ(BVSlotCommonModule::symbolMaterial().at(0).name, "_Emission");
    ASSERT_TRUE(BVSlotCommonModule::animBalance());
    EXPECT_TRUE(BVSlotCommonModule::animBalance()->build()->component<BVVSlotBalance>());
}

} // namespace
} // namespace BV::Test::SlotKit
