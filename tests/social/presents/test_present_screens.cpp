// The award, gift, present and album screens in a complete client against the scripted
// service: opened from the bar or the navigator, filled from the service's records, and
// driven as a person would (cells touched, buttons pressed, a picture picked in the gallery).

#include "tests/social/presents/BVPresentsClient.h"

#include "app/BVGameCenter.h"
#include "core/BVCommon.h"
#include "core/BVData.h"
#include "core/BVError.h"
#include "lobby/entry/BVSFailures.h"
#include "ui/screens/BVContextTextCode.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMAward.h"
#include "model/users/BVMGift.h"
#include "model/users/BVMUserAward.h"
#include "model/users/BVMUserPhoto.h"
#include "ui/navigation/BVVLayout.h"
#include "model/users/BVMUserGift.h"
#include "platform/image/BVImageCodec.h"
#include "social/presents/BVPresentScreens.h"
#include "social/presents/BVVPager.h"
#include "social/presents/BVVPhotoAlbum.h"
#include "social/presents/BVVUserAwardList.h"
#include "social/presents/BVVUserGiftList.h"
#include "social/presents/BVVUserPresentList.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/modals/BVVModalYesNo.h"
#include "ui/navigation/BVVNavigator.h"

#include <gtest/gtest.h>

using namespace BV;
using namespace BV::Social;
using BV::Test::BVPresentsClient;

namespace {

// Opens the award, gift, present and album screens in a client against a scripted service, acts on
// them and checks the view, the models and what the service received. The fixture signs in before
// a test body runs, so a test scripts special records or failures afterwards, but before the step
// that asks for them. Screens fill over several frames, so until polls before their content is
// read. Views are changed inside client.with and the script is reached through locked. AlbumScreen
// adds the opening of the own album and the gallery upload to the shared helpers.
template <class Cell>
std::vector<std::shared_ptr<Cell>> cellsOf(const Platform::BVNodePtr& place)
{
    std::vector<std::shared_ptr<Cell>> out;
    // A missing place gives an empty result, so polls can ask before the screen is built.
    if (!place)
        return out;
    // Children without a holder, such as the gift list's buy button, and holders with no cell or
    // another type are skipped. The result keeps the order of the children but can be shorter than
    // their number.
    for (const auto& h : place->children())
        if (auto holder = h->component<Views::BVVScrollCellHolder>())
            if (auto cell = std::dynamic_pointer_cast<Cell>(holder->getCell()))
                out.push_back(cell);
    return out;
}

// A missing label reads as empty text, so a comparison with real words fails instead of crashing.
std::string textOf(const std::shared_ptr<Platform::BVLabel>& l) { return l ? l->text() : std::string(); }

// A missing node counts as hidden, so a cell without a loader passes for loaded.
bool shows(const Platform::BVNodePtr& n) { return n && n->activeSelf(); }

// A label somewhere under `root` reads `text`.
bool anyLabel(const Platform::BVNodePtr& root, const std::string& text)
{
    bool found = false;
    if (root)
        root->visit(true, [&](const Platform::BVNode& n) {
            if (auto l = n.component<Platform::BVLabel>(); l && l->text() == text)
                found = true;
            // The visitor returns whether to go on, so the walk ends at the first match.
            return !found;
        });
    return found;
}

// Holds a fresh client for each test, signed in during SetUp. If the sign-in fails, the fatal
// assertion there keeps the test body from running.
class PresentScreens : public ::testing::Test {
protected:
    BVPresentsClient c;
    void SetUp() override
    {
        ASSERT_TRUE(c.signIn()) << "not signed in";
    }
    Models::BVMUserPtr user(int32_t id)
    {
        return c.client.with([id] { return Models::BVMUser::bvUser(id); });
    }
    void open(const char* screen, int32_t id)
    {
        // The user travels as the scene's argument. The call does not wait for the screen, so
        // callers poll for it afterwards.
        c.client.with([&] { c.nav()->gotoScene(screen, Models::BVMUser::bvUser(id)); });
    }
    // The present screen for user `id` opened, with the cell of the catalogue's present `gift`
    // filled (and the client settled when asked).
    bool presentCell(int32_t id, int32_t gift, BVSUserPresent*& s, std::shared_ptr<BVVPresentCell>& cell,
                     bool settled = false)
    {
        open(BVSUserPresent::sceneName, id);
        return c.until([&] {
            // Fetched anew in each round, since the top screen changes while the scene opens.
            // Callers may use `s` and `cell` only after a true result.
            s = c.topAs<BVSUserPresent>();
            if (!s || !s->m_view)
                return false;
            for (auto& p : cellsOf<BVVPresentCell>(s->m_view->GiftCellPlace))
                if (p->gift() && p->gift()->id() == gift && p->ready())
                    cell = p;
            // A cell found in an earlier round is kept, so the wait can go on for a settled
            // client. The caller therefore has to pass in an empty `cell`.
            return cell != nullptr && (!settled || c.settled());
        });
    }
};

TEST_F(PresentScreens, AwardButtonOpensTheOwnAwardsWithoutTheIgnoredSender)
{
    // The bar's button names no user, so the check of m_user below shows that the screen picks the
    // own one.
    c.client.with([&] { c.top()->onNavbarAwardButtonPress(); });
    BVSUserAward* s = nullptr;
    std::vector<std::shared_ptr<BVVUserAwardCell>> cells;
    ASSERT_TRUE(c.until([&] {
        s = c.topAs<BVSUserAward>();
        if (!s || !s->m_list)
            return false;
        cells = cellsOf<BVVUserAwardCell>(s->m_list->AwardsPlace);
        // Cells exist before their details arrive, and a hidden loader marks a filled one. The
        // size is compared first, which guards the two indexes.
        return cells.size() == 2 && !shows(cells[0]->loader) && !shows(cells[1]->loader) && c.settled();
    })) << "the award cells did not fill: " << cells.size() << " cells, "
        << (s && s->m_list ? s->m_list->cellCount() : 99) << " holders, settled " << c.settled();
    c.client.with([&] {
        EXPECT_EQ(s->m_list->m_user, Models::BVMUser::bvMe());
        EXPECT_EQ(cells[0]->award()->id(), 301);
        EXPECT_EQ(textOf(cells[0]->awardTextLabel), "For the first win");
        EXPECT_EQ(textOf(cells[0]->awardDateLabel), "2027-01-31");
        EXPECT_EQ(cells[1]->award()->id(), 303);
        // No text of its own: the catalogue award's description stands in.
        EXPECT_EQ(textOf(cells[1]->awardTextLabel), cells[1]->award()->m_award->m_desc);
        EXPECT_TRUE(cells[0]->buttonDelete->interactable());
        // The label for an empty list stays blank while there are awards.
        EXPECT_EQ(textOf(s->m_list->NoAwards), "");
    });
}

TEST_F(PresentScreens, AnotherUsersAwardsOfferNoDeleteAndSwitchingUserStopsTheOldReloads)
{
    // Added before the screen opens, because the list is asked for then. locked hands on the
    // lambda's result, hence the plain 0.
    c.locked([](BV::Test::BVPresentsScript& s) {
        s.awards.push_back({310, 320, 501, 92, "2027-05-31", "Well played"});
        return 0;
    });
    open(BVSUserAward::sceneName, 320);
    BVSUserAward* s = nullptr;
    std::vector<std::shared_ptr<BVVUserAwardCell>> cells;
    ASSERT_TRUE(c.until([&] {
        s = c.topAs<BVSUserAward>();
        cells = s && s->m_list ? cellsOf<BVVUserAwardCell>(s->m_list->AwardsPlace) : cells;
        return cells.size() == 1 && !shows(cells[0]->loader);
    }));
    c.client.with([&] {
        // Deleting is offered on the own awards only, and this list belongs to 320.
        EXPECT_FALSE(cells[0]->buttonDelete->interactable());
        // Bound to the own user now: an award-list event of 320 rebuilds nothing any more.
        s->m_list->setUser(Models::BVMUser::bvMe(), s);
    });
    // The own list has to be complete before the marker goes in, otherwise a late rebuild would
    // remove it.
    ASSERT_TRUE(c.until([&] { return s->m_list->cellCount() == 2; }));
    c.client.with([&] {
        auto other = Models::BVMUser::bvUser(320);
        // Two award holders and the marker make 3. A reload would clear the place and lose the
        // marker, so the unchanged count proves that nothing was rebuilt.
        s->m_list->AwardsPlace->addChild("marker");
        other->awardAdd(Models::BVMUserAward::bvAward(311, other, false), 0, false);
        EXPECT_EQ(s->m_list->cellCount(), 3u) << "the other user's event reloaded the list";
    });
}

TEST_F(PresentScreens, GiftListKeepsItsFirstChildAndDeletesOnlyAfterTheQuestion)
{
    c.client.with([&] { c.top()->onNavbarGiftButtonPress(); });
    BVSUserGift* s = nullptr;
    std::vector<std::shared_ptr<BVVUserGiftCell>> cells;
    ASSERT_TRUE(c.until([&] {
        s = c.topAs<BVSUserGift>();
        cells = s && s->m_list ? cellsOf<BVVUserGiftCell>(s->m_list->GiftsPlace) : cells;
        // Two cells stand beside the buy button, which has no holder and so is not among `cells`.
        return cells.size() == 2 && !shows(cells[1]->loader) && c.settled();
    }));
    c.client.with([&] {
        EXPECT_EQ(s->m_list->GiftsPlace->children().front()->name(), "GiftBuyButton");
        EXPECT_EQ(textOf(cells[0]->textLabel), "Happy holidays");
        EXPECT_EQ(textOf(cells[1]->textLabel), "...no message from sender..."); // no text given
        EXPECT_EQ(textOf(s->m_list->GiftBuyButtonLabel), "Make a gift");
        // Only raises the question; the service is not asked to delete until the answer is yes.
        cells[1]->giftDelete();
    });
    std::shared_ptr<Views::BVVModalYesNo> question;
    ASSERT_TRUE(c.until([&] {
        // The modal can come up some frames later, and the manager can still be null, so both are
        // polled for.
        auto m = Views::BVVModalManager::manager();
        question = m ? m->modalGet<Views::BVVModalYesNo>() : nullptr;
        return question != nullptr;
    }));
    // Three gifts remain with the service: the two listed and the one the list leaves out.
    EXPECT_EQ(c.locked([](BV::Test::BVPresentsScript& s) { return s.gifts.size(); }), 3u) << "dropped before the answer";
    c.client.with([&] { question->onYesPress(); });
    // cellCount leaves out the buy button here, so one remaining gift gives 1 while the button is
    // still the first child.
    ASSERT_TRUE(c.until([&] { return s->m_list->cellCount() == 1; }));
    c.client.with([&] { EXPECT_EQ(s->m_list->GiftsPlace->children().front()->name(), "GiftBuyButton"); });
    EXPECT_EQ(c.locked([](BV::Test::BVPresentsScript& s) { return s.gifts.size(); }), 2u);

    // The gift modal's "No" asks the cell's question first, as the award modal does.
    c.client.with([&] {
        // The modal is made without a manager and given only the cell, since pressing "No" passes
        // the deletion on to that cell.
        auto gm = std::make_shared<BVVModalGift>();
        auto remaining = cellsOf<BVVUserGiftCell>(s->m_list->GiftsPlace);
        ASSERT_EQ(remaining.size(), 1u);
        gm->cell = remaining[0];
        gm->onNoPress();
    });
    ASSERT_TRUE(c.until([&] {
        auto m = Views::BVVModalManager::manager();
        return m && m->modalGet<Views::BVVModalYesNo>();
    }));
    // Still two, because this second question has not been answered.
    EXPECT_EQ(c.locked([](BV::Test::BVPresentsScript& s) { return s.gifts.size(); }), 2u);
}

TEST_F(PresentScreens, APresentBoughtForSevenDaysHeadsTheReceiversGifts)
{
    BVSUserPresent* s = nullptr;
    std::shared_ptr<BVVPresentCell> cell;
    ASSERT_TRUE(presentCell(320, 3, s, cell, true)) << "the present of id 3 did not fill";
    // Kept so that the rebuilt view can be told from this one; the rebuild is the sign of an
    // accepted purchase.
    auto first = s->m_view;
    c.client.with([&] {
        EXPECT_EQ(s->m_view->m_giftsView.size(), 5u);
        EXPECT_EQ(textOf(cell->giftPrice), "10");
        EXPECT_EQ(textOf(cell->giftPeriod), "Valid days: 7");
        // The touch replaces the list with the buy form. The cell showed the price of one day, 10,
        // while the form shows the whole term: 7 days at 1000 hundredths are 7000, shown as 70.
        cell->onTouch();
        EXPECT_TRUE(shows(s->m_view->BuyView));
        EXPECT_FALSE(shows(s->m_view->ListView));
        EXPECT_EQ(textOf(s->m_view->presentPriceLabel), "70");
        EXPECT_TRUE(s->m_view->buyButton->interactable()); // 1,234.56 pays 70
        // Text outside ASCII makes the encoding matter: it goes out URL-encoded, is decoded again
        // in the check of the request, and has to reach the receiver's list unchanged.
        s->m_view->presentText->setText("Для тебя!");
        s->m_view->onBuyTouch();
    });
    ASSERT_TRUE(c.until([&] { return s->m_view != first; })) << "the view was not rebuilt";
    const auto buys = c.locked([](BV::Test::BVPresentsScript& sc) { return sc.buys; });
    ASSERT_EQ(buys.size(), 1u);
    auto sent = Common::BVData::bvDataFromString(buys[0]);
    ASSERT_TRUE(sent);
    auto g = sent->node("gift");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->attrStr("gift").value_or(""), "3");
    // The term is sent in seconds, 7 times 86400, which is 604800, though the form speaks of days.
    EXPECT_EQ(g->attrStr("period").value_or(""), std::to_string(7 * 86400));
    EXPECT_EQ(g->attrStr("user_from").value_or(""), "77");
    EXPECT_EQ(g->attrStr("user_to").value_or(""), "320");
    EXPECT_EQ(Common::BVCommon::urlDecode(g->attrStr("info")), "Для тебя!");
    c.client.with([&] {
        auto receiver = Models::BVMUser::bvUser(320);
        ASSERT_TRUE(receiver->giftList());
        ASSERT_FALSE(receiver->giftList()->empty());
        EXPECT_EQ(receiver->giftList()->front()->m_info, "Для тебя!");
        // The wait raised by the purchase has to be taken down again, or it would stay over the
        // new view.
        EXPECT_EQ(Views::BVVModalManager::manager()->modalWaitCount(), 0);
    });
}

TEST_F(PresentScreens, ARefusedPurchaseOnlyEndsTheWait)
{
    // Set before the purchase, so the service refuses the one made below.
    c.locked([](BV::Test::BVPresentsScript& sc) { return sc.refuseBuys = 1; });
    BVSUserPresent* s = nullptr;
    std::shared_ptr<BVVPresentCell> cell;
    ASSERT_TRUE(presentCell(320, 7, s, cell));
    auto first = s->m_view;
    // The receiver's list may not have been loaded. It then counts as 0 both here and in the
    // comparison at the end.
    const size_t before = c.client.with([] {
        auto l = Models::BVMUser::bvUser(320)->giftList();
        return l ? l->size() : 0u;
    });
    c.client.with([&] {
        cell->onTouch();
        s->m_view->gift(); // the panel's buy: the form stays where it is
        // Checked at once, so the wait for zero below cannot succeed merely because no modal had
        // been raised yet.
        EXPECT_EQ(Views::BVVModalManager::manager()->modalWaitCount(), 1);
    });
    ASSERT_TRUE(c.until([&] { return Views::BVVModalManager::manager()->modalWaitCount() == 0; }));
    c.client.with([&] {
        // The same view with its form still open means that the sender can try again, and the
        // receiver's list has not grown.
        EXPECT_EQ(s->m_view, first);
        EXPECT_TRUE(shows(s->m_view->BuyView));
        auto l = Models::BVMUser::bvUser(320)->giftList();
        EXPECT_EQ(l ? l->size() : 0u, before);
    });
}

TEST_F(PresentScreens, AnAcceptedBuyWithoutAGiftIsOnlyLogged)
{
    // The purchase succeeds, but the answer carries no gift to put at the head of a list.
    c.locked([](BV::Test::BVPresentsScript& sc) { return sc.buyWithoutGift = true; });
    BVSUserPresent* s = nullptr;
    std::shared_ptr<BVVPresentCell> cell;
    ASSERT_TRUE(presentCell(320, 3, s, cell));
    auto first = s->m_view;
    c.client.with([&] {
        cell->onTouch();
        s->m_view->onBuyTouch();
    });
    // The view does not change in this case, so the log line is the only sign that the answer was
    // handled.
    ASSERT_TRUE(c.until([&] { return c.client.logged("gift answer without gift"); }));
    c.client.with([&] {
        EXPECT_EQ(s->m_view, first); // nothing was presented
        // The wait ends on this path too, although there is no gift to present.
        EXPECT_EQ(Views::BVVModalManager::manager()->modalWaitCount(), 0);
    });
}

// ---- The album

class AlbumScreen : public PresentScreens {
protected:
    // Shared by the helpers and set by openOwn, or by the test itself for another user's album.
    // pick and screenNode need it filled.
    BVSUserPhoto* s = nullptr;
    void openOwn()
    {
        open(BVSUserPhoto::sceneName, BVPresentsClient::kOwn);
        ASSERT_TRUE(c.until([&] {
            s = c.topAs<BVSUserPhoto>();
            // The album reports ready once the photo details are in, and the client must also have
            // settled, so later counts are not disturbed by requests still running.
            return s && s->m_album && s->m_album->ready() && c.settled();
        })) << "the album did not get ready";
    }
    // Starts at the layout's node, where the counter text is looked for. Without a layout the
    // result is null, which anyLabel takes as no match.
    Platform::BVNodePtr screenNode() { return c.client.with([&] { return s->layout() ? s->layout()->node() : nullptr; }); }
    void pick()
    {
        c.client.with([&] {
            // An 8 by 6 picture encoded in memory stands for the user's photo. Its bytes have to
            // be in the gallery's files before the answer names their path.
            auto png = Platform::BVImageCodec::encodePng(Platform::BVTexture(8, 6));
            c.gallery->files["/pics/new.png"] = *png;
            // Opens the gallery and returns; the upload starts only once the gallery answers. The
            // open state is asserted in between, as an answer needs an open gallery.
            s->m_album->add();
            ASSERT_TRUE(c.gallery->isOpen());
            c.gallery->answer(std::string("/pics/new.png"));
        });
    }
};

TEST_F(AlbumScreen, OwnAlbumIsReadyWhenTheLastDetailAnswersAndShowsTheFirstPhoto)
{
    openOwn();
    c.client.with([&] {
        EXPECT_EQ(s->m_album->cells().size(), 2u);
        EXPECT_EQ(s->m_album->shown(), 0);
        EXPECT_EQ(s->m_album->cells()[0]->Label->text(), "Sea");
    });
    // shown() counts from zero and the text from one, so index 0 of two photos reads 1/2.
    EXPECT_TRUE(anyLabel(screenNode(), "Photo 1/2"));
    // Opened again, the details are fresh in the cache: the album is ready during its build.
    c.client.with([&] { c.nav()->sceneBack(false); });
    // The old screen has to be gone first, otherwise the poll in openOwn would find it and the
    // second build would not be tested.
    ASSERT_TRUE(c.until([&] { return !c.topAs<BVSUserPhoto>() && c.settled(); }));
    openOwn();
    c.client.with([&] { EXPECT_EQ(s->m_album->shown(), 0); });
}

TEST_F(AlbumScreen, AnUploadIsShownFirstAndItsAddressKeepsTheKeyOutOfTheLog)
{
    openOwn();
    pick();
    // The third cell appears only after the image host has answered the upload.
    ASSERT_TRUE(c.until([&] { return s->m_album->cells().size() == 3; })) << "no upload answer";
    c.client.with([&] {
        // A new photo goes to the front of the list and is shown there, so the index stays 0 while
        // the counter's total rises to 3.
        EXPECT_EQ(s->m_album->shown(), 0);
        auto me = Models::BVMUser::bvMe();
        ASSERT_EQ(me->photoList().size(), 3u);
        // The folder in the address repeats the first letters of the file name, zz for a name
        // starting with zz_.
        EXPECT_NE(me->photoList()[0]->url().find("/userpic/zz/zz_"), std::string::npos) << me->photoList()[0]->url();
        EXPECT_EQ(me->photoCount(), 3);
    });
    EXPECT_TRUE(anyLabel(screenNode(), "Photo 1/3"));
    const auto uploads = c.locked([](BV::Test::BVPresentsScript& sc) { return sc.uploads; });
    ASSERT_EQ(uploads.size(), 1u);
    // The key has to be in the request, which gives the next check its meaning: it was sent, yet
    // the log history does not contain it.
    EXPECT_NE(uploads[0].find("key=" + BV::Test::BVPackPeer::key()), std::string::npos);
    EXPECT_EQ(Common::BVCommon::logHistory().find(BV::Test::BVPackPeer::key()), std::string::npos);
}

TEST_F(AlbumScreen, OpeningTheGallerySkipsTheNextGameServicesSignIn)
{
    openOwn();
    auto center = c.client.with([&] { return c.client.app()->gameCenter(); });
    ASSERT_TRUE(center);
    c.client.with([&] {
        // Checked before the gallery opens, so the change seen afterwards comes from add().
        EXPECT_FALSE(center->m_skip);
        s->m_album->add();
        EXPECT_TRUE(c.gallery->isOpen());
        EXPECT_TRUE(center->m_skip) << "the return from the gallery would start a sign-in";
        // Answers with no file, as a cancelled choice would, which ends the picking without an
        // upload.
        c.gallery->answer(std::nullopt);
    });
}

// The local service that scripts/run starts names its TLS peer as the image host and takes the
// upload and the deletion there.
TEST(LocalServiceAlbum, AnUploadAndADeletionGoToTheImageHostItHandsOut)
{
    // A plain TEST with its own client, because the fixture builds one with the default arguments
    // and this case needs another image setup.
    BVPresentsClient c(Platform::BVDeviceProfile::phonePortrait(), BVPresentsClient::Images::AsLocalService);
    ASSERT_TRUE(c.signIn()) << "not signed in";
    c.client.with([&] { c.nav()->gotoScene(BVSUserPhoto::sceneName, Models::BVMUser::bvMe()); });
    BVSUserPhoto* s = nullptr;
    ASSERT_TRUE(c.until([&] {
        s = c.topAs<BVSUserPhoto>();
        return s && s->m_album && s->m_album->ready() && c.settled();
    })) << "the album did not get ready";
    // Counted instead of assumed, so the upload check does not depend on how many photos the
    // script starts with.
    const size_t before = c.client.with([&] { return s->m_album->cells().size(); });
    c.client.with([&] {
        auto png = Platform::BVImageCodec::encodePng(Platform::BVTexture(8, 6));
        c.gallery->files["/pics/new.png"] = *png;
        s->m_album->add();
        ASSERT_TRUE(c.gallery->isOpen());
        c.gallery->answer(std::string("/pics/new.png"));
    });
    ASSERT_TRUE(c.until([&] { return s->m_album->cells().size() == before + 1; })) << "the upload failed";
    // A failed upload puts an error screen on top, so the album still being the top screen rules
    // that out.
    EXPECT_EQ(c.topAs<BVSUserPhoto>(), s) << "an error screen came up";
    EXPECT_EQ(c.locked([](BV::Test::BVPresentsScript& sc) { return sc.uploads.size(); }), 1u);
    // Removes the photo shown, here the one just uploaded, and the request has to arrive at the
    // same host.
    c.client.with([&] { s->m_album->del(); });
    ASSERT_TRUE(c.until([&] { return c.locked([](BV::Test::BVPresentsScript& sc) { return sc.deletions.size(); }) == 1; }))
        << "the deletion did not reach the image host";
}

TEST_F(AlbumScreen, DeletingTheLastPhotoStepsBackAndTheOnlyOneLeavesZeroOfZero)
{
    openOwn();
    c.client.with([&] {
        // Index 1 is the last of the two photos, the case in which a deletion leaves the index
        // without a photo.
        s->m_album->onCenterPhoto(1);
        s->m_album->onCenterPhoto(7); // past the end: nothing happens
        EXPECT_EQ(s->m_album->shown(), 1);
        s->m_album->del();
    });
    ASSERT_TRUE(c.until([&] { return s->m_album->cells().size() == 1; }));
    // With one photo left, index 1 no longer exists, so the album steps back to 0.
    c.client.with([&] { EXPECT_EQ(s->m_album->shown(), 0); });
    EXPECT_TRUE(anyLabel(screenNode(), "Photo 1/1"));
    c.client.with([&] { s->m_album->del(); });
    // Deleting the only photo leaves nothing to step back to, and the counter has to read 0/0 and
    // not 1/0.
    ASSERT_TRUE(c.until([&] { return s->m_album->cells().empty(); }));
    EXPECT_TRUE(anyLabel(screenNode(), "Photo 0/0"));
    const auto deletions = c.locked([](BV::Test::BVPresentsScript& sc) { return sc.deletions; });
    ASSERT_EQ(deletions.size(), 2u);
    // Photo 602 was at index 1, so the request names the photo on show and not simply the first
    // one.
    EXPECT_NE(deletions[0].find("images=602"), std::string::npos) << deletions[0];
    EXPECT_EQ(Common::BVCommon::logHistory().find(BV::Test::BVPackPeer::key()), std::string::npos);
}

// A list that had photos and comes again empty leaves the album empty, its counter at zero.
TEST_F(AlbumScreen, AnEmptyListAfterPhotosShowsTheEmptyAlbum)
{
    openOwn();
    EXPECT_TRUE(anyLabel(screenNode(), "Photo 1/2"));
    c.client.with([&] {
        auto u = Models::BVMUser::bvUser(BVPresentsClient::kOwn);
        // The test changes the model's list and then raises the list event itself, so that the
        // album rebuilds from the empty list.
        u->setPhotoList({});
        u->eventSend(u->eventPhotoList(), u);
    });
    // An album without photos has no details to wait for and still has to become ready.
    ASSERT_TRUE(c.until([&] { return s->m_album->cells().empty() && s->m_album->ready(); }));
    EXPECT_TRUE(anyLabel(screenNode(), "Photo 0/0"));
}

// Whatever code the image host answers with, the error screen reads the upload's own code.
TEST_F(AlbumScreen, AFailedUploadOpensTheErrorScreenWithTheUploadCode)
{
    openOwn();
    // The failure is switched on after the album has opened, so only the upload meets it.
    c.locked([](BV::Test::BVPresentsScript& sc) { return sc.failUploads = true; });
    pick();
    Lobby::BVSError* e = nullptr;
    // `e` is set within the condition, so it is a valid error screen once the wait succeeds.
    ASSERT_TRUE(c.until([&] { return (e = c.topAs<Lobby::BVSError>()) && c.settled(); })) << "no error screen";
    c.client.with([&] {
        // The screen's context carries the code. The words are checked separately below, since
        // they are looked up from it.
        EXPECT_EQ(Views::codeOf(e->context()), std::optional<int64_t>(Common::BVError::errorUserPhotoUpload));
        std::string shown;
        // The label is found by its node's name. The walk goes on while `shown` is empty, so an
        // empty label of that name does not end it.
        e->node()->visit(true, [&](const Platform::BVNode& n) {
            if (auto l = n.component<Platform::BVLabel>(); l && n.name() == "errorText")
                shown = l->text();
            return shown.empty();
        });
        // The upload's code has its own words (before they were shipped, the code itself).
        EXPECT_EQ(shown, "The photo could not be uploaded. Please try again.");
    });
}

TEST_F(AlbumScreen, AnUploadAnswerWithAnUnusableFileNameAddsNothing)
{
    openOwn();
    // The name contains path steps, so no picture address can be made from it. The comma
    // expression lets the lambda return a plain 0.
    c.locked([](BV::Test::BVPresentsScript& sc) { return sc.uploadFile = "../../etc/x.png", 0; });
    pick();
    // Waiting for the log line shows that the answer has been handled. Without it the unchanged
    // counts below would hold even before the answer came.
    ASSERT_TRUE(c.until([&] { return c.client.logged("uploaded photo without a usable file name"); }));
    c.client.with([&] {
        EXPECT_EQ(s->m_album->cells().size(), 2u);
        // The model is checked as well as the view, since a photo added to the list alone would
        // turn up at the next rebuild.
        EXPECT_EQ(Models::BVMUser::bvMe()->photoList().size(), 2u);
    });
}

TEST_F(AlbumScreen, AnotherUsersAlbumTakesNoAddOrDelete)
{
    // User 320 gets a photo, so there is something the delete could act on and the refusal comes
    // from the owner check.
    c.locked([](BV::Test::BVPresentsScript& sc) {
        sc.photos.push_back({610, 320, "ef_610.png", "Other"});
        return 0;
    });
    open(BVSUserPhoto::sceneName, 320);
    ASSERT_TRUE(c.until([&] {
        s = c.topAs<BVSUserPhoto>();
        return s && s->m_album && s->m_album->ready();
    }));
    c.client.with([&] {
        // Tries the bar's word and then both methods directly, so the rule has to hold in the
        // album and not just in its buttons.
        s->eventSend(Views::BVNavigatorBase::eventNavbar, Views::navigatorText("albumDel"), 0);
        s->m_album->del();
        s->m_album->add();
        EXPECT_FALSE(c.gallery->isOpen());
    });
    // Gives a request, had one been sent, some frames to reach the service before zero deletions
    // are counted.
    c.client.frames(5);
    EXPECT_EQ(c.locked([](BV::Test::BVPresentsScript& sc) { return sc.deletions.size(); }), 0u);
}

TEST_F(AlbumScreen, TheAlbumsButtonsPageTheStripAndDeleteAsTheBarsWordsDo)
{
    openOwn();
    // Finds the button by its path and presses it through the scene probe instead of calling its
    // handler. A missing button gives false.
    auto press = [&](const char* name) {
        return c.client.with([&] {
            auto b = s->node()->find(std::string("AlbumButtons/") + name);
            return b && Platform::BVSceneProbe(c.client.scene()).press(b);
        });
    };
    ASSERT_TRUE(press("nextButton"));
    // The strip moves over several frames, so the new index is polled for after the press.
    ASSERT_TRUE(c.until([&] { return s->m_album->shown() == 1; })) << "next did not page";
    ASSERT_TRUE(press("prevButton"));
    ASSERT_TRUE(c.until([&] { return s->m_album->shown() == 0; })) << "prev did not page";
    // The strip is back on the first photo, which this deletes; the cell goes once the image host
    // has answered.
    ASSERT_TRUE(press("delButton"));
    ASSERT_TRUE(c.until([&] { return s->m_album->cells().size() == 1; })) << "delete did not reach the image host";
}

TEST_F(AlbumScreen, TheBarsRightButtonPagesTheStripOnePageAndShowsThatPhoto)
{
    openOwn();
    c.client.with([&] {
        Views::BVNavigatorBase::navigator();
        auto n = s->node();
        auto pager = n->componentInChildren<BVVPager>(true);
        ASSERT_TRUE(pager);
        // The event names the button by its word, taken from navigatorText and not spelled out
        // here, as the bar would send it.
        pager->eventSend(Views::BVNavigatorBase::eventNavbar, Views::navigatorText("albumRight"), 0);
    });
    ASSERT_TRUE(c.until([&] { return s->m_album->shown() == 1; })) << "the page did not change";
    // Runs on after the page has changed, so a strip that turned back or failed to come to rest
    // would show another index.
    c.client.frames(30);
    c.client.with([&] { EXPECT_EQ(s->m_album->shown(), 1); });
}

} // namespace
