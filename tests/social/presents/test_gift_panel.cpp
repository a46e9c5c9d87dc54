// The contacts view's gift panel on its own, under the lobby of a signed-in client: the own
// catalogue for a contact, present groups and periods, and a purchase that closes the panel.

#include "tests/social/presents/BVPresentsClient.h"

#include "core/BVCommon.h"
#include "core/BVData.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserGift.h"
#include "platform/scene/BVTemplate.h"
#include "social/chat/views/BVSContacts.h"
#include "social/chat/views/BVVContacts.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/presents/BVVUserGiftList.h"
#include "social/presents/BVVUserPresentList.h"
#include "model/users/BVMUserAwardStat.h"
#include "ui/view/BVVSelectable.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using BV::Test::BVPresentsClient;

namespace {

// Checks the gift panel, the contacts seat that holds it, two statistics rows and the
// received-gift grid, each inside a signed-in client. The fixture hangs the panel's template under
// the top screen, gives it user 320, opens it and waits for five holders and a filled cell of gift
// 7, so its tests can use the panel at once. Views are driven inside client.with, and until polls
// wherever an answer of the service is needed. The row and grid tests use no fixture: they build
// their nodes and feed or load their own data.
class GiftPanel : public ::testing::Test {
protected:
    BVPresentsClient c;
    std::shared_ptr<BVVContactsGiftPanel> panel;

    void SetUp() override
    {
        ASSERT_TRUE(c.signIn()) << "not signed in";
        // A failed ASSERT inside a lambda leaves only the lambda, so a missing template does not
        // end SetUp here. The check of `panel` after the block does that.
        c.client.with([&] {
            auto t = Platform::BVTemplateLibrary::current().get("ContactsGiftPanel");
            ASSERT_TRUE(t);
            auto n = t->build();
            c.top()->node()->addChild(n);
            panel = n->component<BVVContactsGiftPanel>();
        });
        ASSERT_TRUE(panel);
        c.client.frames(2);
        c.client.with([&] {
            // The user comes before the opening, so the panel opens already bound to 320.
            panel->setGiftUser(Models::BVMUser::bvUser(320));
            panel->openPanelGifts();
        });
        // Holders can exist before their cells are filled, so the count alone is not enough. Gift
        // 7 is waited for because the purchase test touches its cell straight away.
        ASSERT_TRUE(c.until([&] { return rows() == 5 && ready(7); })) << rows() << " rows";
    }
    // Enters client.with by itself, while cellOf and ready read the view directly and are called
    // from inside a with block or a poll.
    size_t rows() { return c.client.with([&] { return panel->m_giftsView.size(); }); }
    std::shared_ptr<BVVPresentCell> cellOf(int32_t id)
    {
        // Empty holders, cells of another type and cells without a gift yet are passed over. The
        // first match wins, and null means that no cell holds this gift, which ready() turns into
        // false.
        for (auto& h : panel->m_giftsView)
            if (auto cell = h ? std::dynamic_pointer_cast<BVVPresentCell>(h->getCell()) : nullptr)
                if (cell->gift() && cell->gift()->id() == id)
                    return cell;
        return nullptr;
    }
    bool ready(int32_t id)
    {
        auto cell = cellOf(id);
        return cell && cell->ready();
    }
    void choose(const std::shared_ptr<Views::BVVSelectableGroup>& g, const std::string& value)
    {
        // The toggle is switched instead of writing the panel's field, so the panel's own handling
        // of a choice runs. A value without an option changes nothing, and the expectations after
        // the call then fail.
        if (auto o = g->getSelectable(value))
            o->m_toggle->setIsOn(true);
    }
};

TEST_F(GiftPanel, GroupSixSellsOnePeriodAndAGroupChangeResetsThePeriod)
{
    c.client.with([&] {
        // A period other than 1 is chosen first, otherwise the reset to 1 by group 6 could not be
        // seen.
        choose(panel->presentTimes, "7");
        EXPECT_EQ(panel->m_presentPeriodSelected, 7);
        choose(panel->presentGroups, "6");
        EXPECT_EQ(panel->m_presentGroupSelected, 6);
        EXPECT_EQ(panel->m_presentPeriodSelected, 1);
        EXPECT_EQ(panel->presentTimes->selectedValue(), "1");
        // An integer looks an option up by position, whereas choose() looks it up by value.
        // Positions 1 to 3 must be locked while group 6 is chosen.
        for (int32_t i = 1; i < 4; ++i)
            EXPECT_FALSE(panel->presentTimes->getSelectable(i)->interactable()) << i;
        ASSERT_EQ(panel->m_giftsView.size(), 1u); // 119 only: 250 is in no group
        EXPECT_EQ(panel->m_giftsView[0]->getItem(), Models::BVMGift::bvGift(119));
        // Group 0 filters nothing, so all five gifts return and the locked periods open again.
        // Both happen within this call, without any wait for the service.
        choose(panel->presentGroups, "0");
        EXPECT_EQ(panel->m_giftsView.size(), 5u);
        for (int32_t i = 1; i < 4; ++i)
            EXPECT_TRUE(panel->presentTimes->getSelectable(i)->interactable()) << i;
    });
}

TEST_F(GiftPanel, AnOrdinarySenderCannotPickTheGroupsAboveHisStatus)
{
    c.client.with([&] {
        auto me = Models::BVMUser::bvMe();
        // The locks below hold for an ordinary sender only, so the status is asserted first and
        // printed if it differs.
        ASSERT_TRUE(me->isStatusOrdinary()) << me->status();
        // The explicit std::string selects the lookup by value instead of the one by position.
        for (const char* locked : {"3", "4", "5"})
            EXPECT_FALSE(panel->presentGroups->getSelectable(std::string(locked))->interactable()) << locked;
        for (const char* open : {"0", "1", "2", "6"})
            EXPECT_TRUE(panel->presentGroups->getSelectable(std::string(open))->interactable()) << open;
    });
}

TEST_F(GiftPanel, ThreeUnitsAtTwoFiftyShowSevenAndTheFirstBuyButtonClosesThePanel)
{
    c.client.with([&] {
        // The gift has to be chosen before the price can be read: the label multiplies this gift's
        // unit price by the chosen period.
        cellOf(7)->onTouch();
        choose(panel->presentTimes, "3");
        // 3 times 250 hundredths is 750, which the label cuts to 7 whole units. The button
        // compares the full 750 with the balance.
        EXPECT_EQ(panel->presentPriceLabel->text(), "7");
        EXPECT_TRUE(panel->buyButton->interactable()); // 1,234.56 pays 7.50
        panel->presentText->setText("Hi");
        // The panel closes within this call, before the service has answered, so the gift itself
        // is waited for separately below.
        panel->onBuyTouch();
        EXPECT_FALSE(panel->m_panelGifts.lock()->activeSelf());
    });
    ASSERT_TRUE(c.until([&] {
        // The list can be null or empty until the gift arrives. The text typed above identifies
        // the new entry, which has to stand at the front.
        auto l = Models::BVMUser::bvUser(320)->giftList();
        return l && !l->empty() && l->front()->m_info == "Hi";
    })) << "the bought gift did not head the contact's list";
    // Copied out under the script's lock, so the checks below work on a snapshot and not on data
    // the service may still change.
    const auto buys = c.locked([](BV::Test::BVPresentsScript& s) { return s.buys; });
    ASSERT_EQ(buys.size(), 1u);
    auto g = Common::BVData::bvDataFromString(buys[0]);
    ASSERT_TRUE(g && g->node("gift"));
    // The dotted name reaches into the gift node. A missing attribute becomes an empty string and
    // fails the comparison instead of throwing.
    EXPECT_EQ(g->attrStr("gift.gift").value_or(""), "7");
    // The chosen 3 goes out in seconds: 3 times 86400 is 259200.
    EXPECT_EQ(g->attrStr("gift.period").value_or(""), std::to_string(3 * 86400));
    // The second button keeps the panel open.
    c.client.with([&] {
        panel->openPanelGifts();
        panel->onBuyTouch2();
        EXPECT_TRUE(panel->m_panelGifts.lock()->activeSelf());
    });
}

} // namespace

namespace {

// The contacts screen's seat holds the panel: its gift button opens it, and choosing a contact
// hands the panel that contact.
TEST(ContactsGiftSeat, TheContactsViewGetsThePanelAndItsContact)
{
    BVPresentsClient c;
    ASSERT_TRUE(c.signIn());
    c.client.with([&] { c.nav()->gotoScene(BVSContacts::sceneName); });
    BVSContacts* s = nullptr;
    ASSERT_TRUE(c.until([&] {
        s = c.topAs<BVSContacts>();
        return s && s->m_contactView && c.settled();
    })) << "no contacts screen";
    std::shared_ptr<BVVContactsGiftPanel> panel;
    c.client.with([&] {
        auto view = s->m_contactView;
        // Asserted before use, since the panel is searched for below this node.
        ASSERT_TRUE(view->m_panelGifts);
        panel = view->m_panelGifts->componentInChildren<BVVContactsGiftPanel>(true);
        ASSERT_TRUE(panel) << "the seat was not filled";
        EXPECT_FALSE(view->m_panelGifts->activeSelf());
        // The seat is hidden until this click and shown right after it, with no frame in between.
        view->m_giftButton->onClick();
        EXPECT_TRUE(view->m_panelGifts->activeSelf());
        // The service here keeps no contact list: the chosen contact is set as the view's choice sets it.
        view->m_userCurrent = Models::BVMUser::bvUser(320);
        // Reads m_userCurrent, so the contact has to be assigned first.
        view->setGiftUser();
        EXPECT_EQ(panel->m_user, Models::BVMUser::bvUser(320));
    });
    // The gifts come from the service some frames later, so they are polled for outside the with
    // block.
    ASSERT_TRUE(c.until([&] { return panel->m_giftsView.size() == 5; })) << "the own catalogue did not come";
}

} // namespace

namespace {

// An achievement row packs its kinds by the row's capacity and cuts a kind to its icons.
TEST(AchievementRow, ThirtyAwardsOfOneKindDrawTenIconsAndTheirCount)
{
    BVPresentsClient c;
    ASSERT_TRUE(c.signIn());
    c.client.with([&] {
        auto t = Platform::BVTemplateLibrary::current().get("UserAchievesRow");
        ASSERT_TRUE(t);
        auto n = t->build();
        c.top()->node()->addChild(n);
        auto row = n->component<BVVAchievesCell>();
        auto me = Models::BVMUser::bvMe();
        auto stat = Models::BVMUserAwardStat::bvAward(me, 0);
        // The counts are chosen around the capacity of 10. Both 30 and 12 exceed it and take 10
        // slots for icons, 2 for the number and 1 more, 13 in all; 3 stays below it and takes 3
        // plus 1.
        for (auto [id, count] : {std::pair{89, 30}, std::pair{90, 3}, std::pair{91, 12}}) {
            auto e = Models::BVMUserAwardStatElement::bvAward(id, me);
            // Counts are written straight into the model, so the row can be drawn without asking
            // the service for statistics.
            e->m_count = count;
            stat->m_awards.push_back(e);
        }
        row->setStat(stat, 1);
        EXPECT_EQ(row->m_pos->text(), "1.");
        // 13 + 4 slots fit in 24; the third kind (13 more) would pass them and is left out.
        ASSERT_EQ(row->m_achievements->children().size(), 2u);
        // Children follow the order of m_awards, so the first is the kind of 30: its icons stop at
        // 10 while the label still gives the full count.
        auto first = row->m_achievements->children()[0]->component<BVVUserAchievementCell>();
        EXPECT_EQ(first->m_AwardIcon.size(), 10u);
        EXPECT_EQ(first->awardDateLabel->text(), "30");
        // The label's parent is what gets shown or hidden, so visibility is read there and not
        // from the text.
        EXPECT_TRUE(first->awardDateLabel->node()->parent()->activeSelf());
        auto second = row->m_achievements->children()[1]->component<BVVUserAchievementCell>();
        EXPECT_EQ(second->m_AwardIcon.size(), 3u);
        // 3 icons already tell the count, so the number stays hidden.
        EXPECT_FALSE(second->awardDateLabel->node()->parent()->activeSelf());
        // Game 0 has no game icon: the stand-in shows.
        EXPECT_TRUE(row->m_brisvane->activeSelf());
    });
}

// A giver's row of the gift statistics packs its kinds as the achievement row does, with the
// gift kind's own capacity (5): a kind of 7 draws 5 icons and its count; rows are striped.
TEST(GiftStatsRow, ASevenGiftKindDrawsFiveIconsAndItsCountAndTheRowIsStriped)
{
    BVPresentsClient c;
    ASSERT_TRUE(c.signIn());
    c.client.with([&] {
        // The row's template, as the gift tab of a profile holds it.
        auto tab = Platform::BVTemplateLibrary::current().get("UserGiftPresent");
        ASSERT_TRUE(tab);
        // The tab is never built: its prototype is read only to reach the row template it holds,
        // and that template alone is built.
        auto present = tab->prototype()->component<BVVUserGiftPresent>();
        ASSERT_TRUE(present && !present->m_statRowTemplates.empty());
        auto n = present->m_statRowTemplates[0]->build();
        c.top()->node()->addChild(n);
        auto row = n->component<BVVGiftStatsCell>();
        ASSERT_TRUE(row && row->m_back);
        auto me = Models::BVMUser::bvMe();
        auto stat = Models::BVMUserGiftStat::bvGift(me, 501);
        // With a capacity of 5, the kinds of 7, 30 and 10 each take 5 icon slots, 2 for the number
        // and 1 more, which makes 8. The kind of 2 takes 3.
        for (auto [id, count] : {std::pair{11, 7}, std::pair{12, 2}, std::pair{13, 30}, std::pair{14, 10}}) {
            auto e = Models::BVMUserGiftStatElement::bvGift(id, me);
            e->m_count = count;
            stat->m_gifts.push_back(e);
        }
        row->setStat(stat, 2);
        EXPECT_EQ(row->m_pos->text(), "2.");
        EXPECT_EQ(row->m_back->color().a, 0.0f) << "even rows are clear";
        // 8 + 3 + 8 slots fit in 24; the fourth kind (8 more) would pass them and is left out.
        ASSERT_EQ(row->m_gifts->children().size(), 3u);
        // Text and visibility go together: a cut kind shows its full count, not the number left
        // over, and a kind within its capacity has an empty label under a hidden parent.
        struct Want {
            size_t icons;
            const char* count;
            bool shown;
        };
        const Want want[] = {{5, "7", true}, {2, "", false}, {5, "30", true}};
        for (size_t i = 0; i < 3; ++i) {
            auto kind = row->m_gifts->children()[i]->component<BVVUserGiftStatCell>();
            ASSERT_TRUE(kind) << i;
            EXPECT_EQ(kind->m_giftIcon.size(), want[i].icons) << i;
            EXPECT_EQ(kind->giftLabel->text(), want[i].count) << i;
            EXPECT_EQ(kind->giftLabel->node()->parent()->activeSelf(), want[i].shown) << i;
        }
        // The same data with an odd position checks two things at once: the stripe changes, and
        // the three old children are replaced. Without clearing there would be six.
        row->setStat(stat, 3);
        EXPECT_FLOAT_EQ(row->m_back->color().a, 0.1f) << "odd rows are faintly shown";
        EXPECT_EQ(row->m_gifts->children().size(), 3u) << "the kinds are made again, not added to";
    });
}

} // namespace

namespace {

// The gifts-and-presents panel's received-gift grid keeps its fixed first entry and counts
// only the gifts in its totals.
TEST(GiftPresentPanel, TotalsCountTheGiftsAndNotTheGridsFirstEntry)
{
    BVPresentsClient c;
    ASSERT_TRUE(c.signIn());
    std::shared_ptr<BVVUserGiftPresent> v;
    c.client.with([&] {
        auto& lib = Platform::BVTemplateLibrary::current();
        // The view is put together by hand, and its fields are set before the node joins the
        // screen, so it does not enter the scene half wired.
        auto n = Platform::BVNode::make("GiftPresent");
        n->transform().setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        v = n->addComponent<BVVUserGiftPresent>();
        v->m_modal = true;
        v->GiftsPlace = n->addChild("GiftsPlace");
        v->GiftsPlace->addComponent<Platform::BVGridLayoutGroup>()->columns = 1;
        v->GiftsPlace->addChild("Fixed");
        v->m_giftHolderTemplate = lib.get("UserGiftHolder");
        v->m_giftCellTemplates = {lib.get("UserGiftCell")};
        v->presentsTotalLabel = n->addChild("presentsTotalLabel")->addComponent<Platform::BVLabel>();
        v->NoGifts = n->addChild("NoGifts")->addComponent<Platform::BVLabel>();
        // A text the view would not write itself, so the empty string expected later proves that
        // the view cleared it.
        v->NoGifts->setText("unset");
        c.top()->node()->addChild(n);
    });
    // Checked outside the lambda, so a missing template ends the test before setUser builds cells
    // from it.
    ASSERT_TRUE(v->m_giftHolderTemplate && !v->m_giftCellTemplates.empty());
    c.client.frames(2);
    c.client.with([&] { v->setUser(Models::BVMUser::bvMe(), nullptr); });
    // Three received; once their details name the senders, the ignored one's leaves.
    ASSERT_TRUE(c.until([&] { return v->GiftsPlace->children().size() == 4; }));
    // A gift's sender is known only after its details are loaded, and the ignored sender can be
    // left out only then.
    c.client.with([&] {
        for (const auto& g : *Models::BVMUser::bvMe()->giftList())
            g->queryInfo();
    });
    // One gift without a sender keeps the poll going, because a reload before that could still
    // count the ignored one.
    ASSERT_TRUE(c.until([&] {
        for (const auto& g : *Models::BVMUser::bvMe()->giftList())
            if (!g->userFrom())
                return false;
        return true;
    }));
    // The grid is rebuilt within this call: the fixed entry and two gifts make the three children
    // checked next.
    c.client.with([&] { v->reloadGiftData(); });
    ASSERT_EQ(v->GiftsPlace->children().size(), 3u);
    c.client.with([&] {
        EXPECT_EQ(v->GiftsPlace->children().front()->name(), "Fixed");
        EXPECT_EQ(v->NoGifts->text(), "");
        // The total has to be 2 although the place has three children. The word takes form 2, as
        // giftPlural gives for 2.
        EXPECT_EQ(v->presentsTotalLabel->text(),
                  v->localizable("profile.total_total") + "2" + v->localizable("profile.total_gift2"));
    });
}

} // namespace
