/*
 * Shows the signed-in user's name, level, status and money and keeps them current while the scene
 * is enabled. onAwake() builds the sub-views and blanks the texts, sceneEnable() fills them and
 * signs the events, and sceneDisable() drops the signings. Most handlers take nothing from the
 * event but read the present values from BVVBarsHost::current(); onBalanceGame() is different and
 * reads its amount from the event. Between game start and game end m_balanceFromGame keeps session
 * balance events from overwriting the game's amount. SetCash() also hands the amount to a lobby
 * navigation bar.
 */
#include "ui/bars/BVVToolBars.h"

#include "ui/bars/BVVBarsHost.h"
#include "ui/bars/BVVNavBars.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVNavigator.h"
#include "ui/templates/BVVSpriteStorage.h"

#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "core/BVMObject.h"

namespace BV::Views {

namespace {
void setText(const std::shared_ptr<Platform::BVLabel>& l, const std::string& s)
{
    // A layout may leave labels out, so a missing one is skipped.
    if (l)
        l->setText(s);
}

// The first component of `node` or below it that is a T.
template <class T>
std::shared_ptr<T> findView(const Platform::BVNodePtr& node)
{
    if (!node)
        return nullptr;
    // The node's own components are tried before its children, so a match on the node itself wins
    // over one deeper down.
    for (auto& c : node->components())
        if (auto v = std::dynamic_pointer_cast<T>(c))
            return v;
    for (auto& child : node->children())
        if (auto v = findView<T>(child))
            return v;
    return nullptr;
}

// Makes `prefab` under `place` and answers its view; the copy stays even without one.
template <class T>
std::shared_ptr<T> makeView(const Platform::BVNodePtr& place, const Platform::BVTemplatePtr& prefab)
{
    // Both arguments are used without a check, so callers test the place and the prefab first, as
    // onAwake() does.
    auto n = prefab->build();
    if (!n || !place->addChild(n))
        return nullptr;
    return findView<T>(n);
}

// The flag and rating are held by interfaces of their own, so a cross-cast is needed to reach the
// component behind them for its node or enabled state. An empty pointer gives null, and the result
// does not own the view.
template <class T>
Platform::BVComponent* asComponent(const std::shared_ptr<T>& view)
{
    return dynamic_cast<Platform::BVComponent*>(view.get());
}

int32_t currentGameId()
{
    // 0 stands for no game, and SetRatingStar() then shows the user's overall level.
    return BVVBarsHost::ask(BVVBarsHost::current()->currentGameId, 0);
}

// The session keeps the balance in hundredths; the bars' short money form takes whole units
// (1,234.56 shows as 1K2, not as 123K4).
int64_t sessionCash()
{
    // Integer division drops the hundredths: 123456 gives 1234. A debt smaller than one unit, such
    // as -50, becomes 0 and so is shown as an amount, not blanked.
    return BVVBarsHost::ask(BVVBarsHost::current()->balance, int64_t(0)) / 100;
}
} // namespace

void BVVToolBarLobby::navigation(const std::string& word)
{
    eventSend(BVNavigatorBase::eventNavigation, navigatorText(word), 0);
}

void BVVToolBarLobby::onBankButtonPress()
{
    // The flag is checked as well as the button state, so a press that arrives by another route is
    // stopped too.
    if (!m_bankDisabled)
        navigation("bank");
}

void BVVToolBarLobby::onRichButtonPress()
{
    if (!m_bankDisabled)
        navigation("bank");
}

void BVVToolBarLobby::onStatusButtonPress()
{
    if (!m_bankDisabled)
        navigation("status");
}

void BVVToolBarLobby::onAwake()
{
    BVVToolBarBase::onAwake();
    // An avatar or flag view that is already set is kept; one is built only where the field is
    // empty.
    if (!m_avatar && AvatarPlace && AvatarPrefab)
        m_avatar = makeView<BVVSimpleImage>(AvatarPlace, AvatarPrefab);
    if (!m_flag && FlagPlace && FlagPrefab)
        m_flag = makeView<IBVVFlag>(FlagPlace, FlagPrefab);
    // The rating view starts hidden and stays so until SetRatingStar() has values for it.
    if (RatingPlace && RatingPrefab) {
        m_rating = makeView<IBVVRating>(RatingPlace, RatingPrefab);
        auto* c = asComponent(m_rating);
        if (auto n = c ? c->node() : nullptr)
            n->setActive(false);
    }
    SetNickname("");
    // A negative amount blanks the cash label, and the navigation bar is told the same through
    // SetCash().
    SetCash(-1);
    SetRating("", "");
    m_balanceFromGame = false;
    setText(statusText, "");
    setText(buttonText, localizable("bank.buttonBuy"));
}

void BVVToolBarLobby::sceneEnable()
{
    BVVToolBarBase::sceneEnable();
    auto host = BVVBarsHost::current();
    // Without a session the method stops before the signings below, so later balance or profile
    // events do not reach this bar until it is enabled again.
    if (!BVVBarsHost::ask(host->signedIn, false)) {
        setViewsEnabled(false);
        return;
    }
    // Back on after a visit without a session, or they would stay off for good.
    setViewsEnabled(true);
    fill();
    if (m_avatar) {
        // A picture the host already holds is shown at once. Otherwise a download is asked for,
        // and the picture comes later through onAvatar().
        if (auto picture = BVVBarsHost::ask(host->avatarPicture)) {
            m_avatar->setImage(picture);
        } else {
            avatarReload();
        }
    }
    // The signings last until sceneDisable(), which drops them all in one call, so one added here
    // needs no matching line there.
    eventSign(eventBalanceUpdate, &BVVToolBarLobby::onBalance);
    eventSign(eventBalanceGameStart, &BVVToolBarLobby::onBalanceGameStart);
    eventSign(eventBalanceGameEnd, &BVVToolBarLobby::onBalanceGameEnd);
    eventSign(eventBalanceGame, &BVVToolBarLobby::onBalanceGame);
    eventSign(eventRatingUpdate, &BVVToolBarLobby::onRating);
    eventSign(eventStatusUpdate, &BVVToolBarLobby::onStatus);
    eventSign(eventProfileSave, &BVVToolBarLobby::onUpdateInfo);
    eventSign(eventProfileUpdate, &BVVToolBarLobby::onUpdateInfo);
    // The host supplies the names of the two avatar events, and a name it does not supply is
    // skipped.
    for (auto& name : {BVVBarsHost::ask(host->eventAvatarUploaded), BVVBarsHost::ask(host->eventAvatarDownloaded)})
        if (!name.empty())
            eventSign(name, &BVVToolBarLobby::onAvatar);
}

void BVVToolBarLobby::setViewsEnabled(bool on)
{
    // asComponent() gives null for a view that was never built, hence the check.
    for (auto* c : {asComponent(m_avatar), asComponent(m_flag), asComponent(m_rating)})
        if (c)
            c->setEnabled(on);
}

void BVVToolBarLobby::avatarReload()
{
    if (!m_avatar)
        return;
    // The indicator goes up before the download starts. If download() answered within the call,
    // onAvatar() would set the picture first and the indicator would then come on after it.
    m_avatar->showIndicator();
    if (auto& download = BVVBarsHost::current()->avatarDownload)
        download();
}

void BVVToolBarLobby::onAvatar(const Common::BVEventPtr& e)
{
    if (!m_avatar)
        return;
    // Serves the uploaded and the downloaded event alike. A failure clears the image; on success
    // the picture is read from the host, not from the event.
    if (!e || e->isError())
        m_avatar->setImage(nullptr);
    else
        m_avatar->setImage(BVVBarsHost::ask(BVVBarsHost::current()->avatarPicture));
}

void BVVToolBarLobby::sceneDisable()
{
    eventUnsignAll();
    BVVToolBarBase::sceneDisable();
}

void BVVToolBarLobby::fill()
{
    auto host = BVVBarsHost::current();
    SetNickname(BVVBarsHost::ask(host->nickname));
    SetRating(localizable("profile.profile_level1"), std::to_string(BVVBarsHost::ask(host->level, 0)));
    // Status, stars and money go through onRefresh(), which the layout can also call by itself;
    // the nickname and flag are reread only by a full fill().
    onRefresh();
    if (m_flag)
        m_flag->setFlag(BVVBarsHost::ask(host->country, 0));
}

void BVVToolBarLobby::onRefresh()
{
    SetStatus();
    SetRatingStar(currentGameId());
    SetCash(sessionCash());
}

void BVVToolBarLobby::onUpdateInfo(const Common::BVEventPtr& e)
{
    std::string line = "onUpdate " + (e ? e->m_name : std::string());
    if (e && e->m_data)
        line += " " + e->m_data->uniqueName();
    logErr(line, "red");
    auto host = BVVBarsHost::current();
    if (auto name = BVVBarsHost::ask(host->eventMinimal); !name.empty())
        eventUnsign(name, &BVVToolBarLobby::onUpdateInfo);
    fill();
    // The picture is asked for again here, where sceneEnable() would first accept the one the host
    // holds.
    avatarReload();
}

void BVVToolBarLobby::SetRatingStar(int32_t gameId)
{
    auto* c = asComponent(m_rating);
    if (!m_rating)
        return;
    // Undoes the hiding done in onAwake().
    if (auto n = c ? c->node() : nullptr)
        n->setActive(true);
    auto host = BVVBarsHost::current();
    if (gameId != 0) {
        // A level of -1 tells the view to show a game's stars instead of a level. With game 7 at 3
        // stars and a rate of 4.5 the call is setRating(3, 4.5, -1).
        int32_t stars = host->rateStar ? host->rateStar(gameId) : 0;
        m_rating->setRating(stars, host->rate ? host->rate(gameId) : 0.0, -1);
    } else {
        m_rating->setRating(BVVBarsHost::ask(host->levelStar, 0), BVVBarsHost::ask(host->rating, 0),
                            BVVBarsHost::ask(host->level, 0));
    }
}

void BVVToolBarLobby::onBalance(const Common::BVEventPtr&)
{
    if (!m_balanceFromGame)
        SetCash(sessionCash());
}

void BVVToolBarLobby::onBalanceGame(const Common::BVEventPtr& e)
{
    auto v = e ? e->dataAs<Common::BVMObject>() : nullptr;
    // The amount comes as text in the key or, when the key is empty, as the id. A key of "1500" is
    // shown as 1500: unlike the session's balance it is not divided by 100, so the sender must
    // give whole units. An event without such data leaves -1.
    int64_t amount = -1;
    if (v)
        amount = v->key().empty() ? v->id() : Common::BVCommon::stringToLong(v->key());
    // -1 stands for the session's balance.
    if (amount == -1)
        amount = sessionCash();
    SetCash(amount);
}

void BVVToolBarLobby::onRating(const Common::BVEventPtr&)
{
    // Only the level text is renewed; the stars wait for the next onRefresh().
    SetRating(localizable("profile.profile_level1"), std::to_string(BVVBarsHost::ask(BVVBarsHost::current()->level, 0)));
}

void BVVToolBarLobby::disableBankButton()
{
    for (auto& b : {bankButton, bankButton2})
        if (b)
            b->setInteractable(false);
    // The rich and status buttons are not touched by the loop above, so this flag is what stops
    // their presses.
    m_bankDisabled = true;
}

void BVVToolBarLobby::enableBankButton()
{
    for (auto& b : {bankButton, bankButton2})
        if (b)
            b->setInteractable(true);
    m_bankDisabled = false;
}

std::string BVVToolBarLobby::GetNickname() const { return nickText ? nickText->text() : std::string(); }
void BVVToolBarLobby::SetNickname(const std::string& text) { setText(nickText, text); }
std::string BVVToolBarLobby::GetCash() const { return cashText ? cashText->text() : std::string(); }

void BVVToolBarLobby::SetCash(int64_t amount)
{
    // Without a cash label the method ends here, and the navigation bar is not told either.
    if (!cashText)
        return;
    cashText->setText(amount < 0 ? std::string() : Common::BVCommon::moneyFormatted(amount));
    auto* bar = m_myNavbar ? dynamic_cast<BVVNavBarLobby*>(m_myNavbar) : nullptr;
    if (!bar) {
        // No bar given by the layout: the first lobby bar among the views.
        auto top = node();
        // Climbs to the root, so that the search covers the whole scene tree and not just what
        // lies below this bar.
        while (top && top->parent())
            top = top->parent();
        auto found = top ? top->componentInChildren<BVVNavBarLobby>(true) : nullptr;
        bar = found.get();
    }
    if (bar)
        bar->SetCash(amount);
}

void BVVToolBarLobby::SetRating(const std::string& r, const std::string& a)
{
    // With two labels the caption and the number are shown apart. With one they are joined without
    // a separator, so "Level" and "5" would read "Level5".
    if (ratingText2) {
        ratingText2->setText(a);
        setText(ratingText, r);
    } else {
        setText(ratingText, r + a);
    }
}

void BVVToolBarLobby::SetStatus()
{
    using Status = BVVBarsHost::Status;
    auto host = BVVBarsHost::current();
    setText(statusText, BVVBarsHost::ask(host->statusName));
    auto status = BVVBarsHost::ask(host->status, Status::None);
    // Indexed by the numeric value of Status, without a range check. The order must follow the
    // enum, and a new status needs an entry here and in kRows below.
    static const char* const kSuffix[] = {"", "_ordinary", "_club", "_vip", "_priviledge", "_vip_gold",
                                          "_vip_platinum"};
    const std::string suffix = kSuffix[static_cast<int>(status)];
    // No status: no sprite and fully transparent.
    auto show = [&](const std::shared_ptr<Platform::BVImageGraphic>& image, const std::string& collection,
                    const std::string& name) {
        if (!image)
            return;
        bool none = status == Status::None;
        image->setSprite(none ? nullptr : BVVSpriteStorage::sprite(collection, name));
        image->setAlpha(none ? 0.0f : 1.0f);
    };
    show(statusImage, "statusTable", "table_icon_status" + suffix);
    if (!statusFrame)
        return;
    // The frame may sit on the profile button's own view; the button then swaps sprites with it.
    bool onButton = profileButton && profileButton->node() && profileButton->node() == statusFrame->node();
    // A prefix of two or more characters selects a sprite family of its own. With prefix "big" and
    // the club status, the frame is "big_club" from collection "status_big" and the button uses
    // "big_club_hl" and "big_club_down".
    if (m_statusPrefix.size() > 1) {
        const std::string& p = m_statusPrefix;
        const std::string collection = "status_" + p;
        show(statusFrame, collection, p + suffix);
        if (!onButton)
            return;
        // These two statuses give the button no state sprites, matching the empty rows of kRows.
        // The frame itself has already been set by show(), so a privileged user still sees one.
        if (status == Status::None || status == Status::Privilege) {
            setProfileSprites(collection, nullptr, nullptr, nullptr);
            return;
        }
        const std::string base = p + suffix;
        // Kept in named strings because setProfileSprites() takes plain character pointers, which
        // must stay valid through the call.
        const std::string hl = base + "_hl", down = base + "_down";
        setProfileSprites(collection, base.c_str(), hl.c_str(), down.c_str());
    } else {
        show(statusFrame, "statusFrames", "ui_navbar_icon_status" + suffix);
        if (!onButton)
            return;
        struct Row { const char *selected, *highlighted, *pressed; };
        // A table, since the names do not all follow from the suffix: "_vip_gold" becomes
        // "status_gold" and "_vip_platinum" becomes "status_pt" in the highlighted and pressed
        // sprites.
        static const Row kRows[] = {
            {nullptr, nullptr, nullptr},
            {"ui_navbar_icon_status_ordinary", "avatar_frame_status_ordinary_hl", "avatar_frame_status_ordinary_down"},
            {"ui_navbar_icon_status_club", "avatar_frame_status_club_hl", "avatar_frame_status_club_down"},
            {"ui_navbar_icon_status_vip", "avatar_frame_status_vip_hl", "avatar_frame_status_vip_down"},
            {nullptr, nullptr, nullptr},
            {"ui_navbar_icon_status_vip_gold", "avatar_frame_status_gold_hl", "avatar_frame_status_gold_down"},
            {"ui_navbar_icon_status_vip_platinum", "avatar_frame_status_pt_hl", "avatar_frame_status_pt_down"}};
        const Row& r = kRows[static_cast<int>(status)];
        setProfileSprites("statusFrames", r.selected, r.highlighted, r.pressed);
    }
}

void BVVToolBarLobby::setProfileSprites(const std::string& collection, const char* selected, const char* highlighted,
                                        const char* pressed)
{
    // A null name gives a null sprite. The state set below takes highlighted, pressed and
    // selected, which is not the order of this method's parameters. The button is used unchecked
    // because the callers have already tested onButton.
    auto sprite = [&](const char* name) { return name ? BVVSpriteStorage::sprite(collection, name) : nullptr; };
    // The disabled state never has a sprite of its own.
    profileButton->setSpriteState({sprite(highlighted), sprite(pressed), sprite(selected), nullptr});
}

} // namespace BV::Views
