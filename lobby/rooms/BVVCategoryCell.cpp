/*
 * Fills the cells of the lobby's category and room lists with captions, icons and player counts.
 * The owner sets a cell's model and calls update(), which marks the cell as filled so that a later
 * onAwake() does not put the defaults back. Icons come from the sprite storage by name or, for
 * other applications, over HTTP; the download answers later through onPicture(), guarded by the
 * cell's weak token. Masked cells hide their texts after the counter is set, because setting it
 * can show them again.
 */
#include "lobby/rooms/BVVCategoryCell.h"

#include "common/http/BVImage.h"
#include "core/BVCallback.h"
#include "core/BVCommon.h"
#include "core/BVEvent.h"
#include "lobby/rooms/BVLobbyCounts.h"
#include "lobby/rooms/BVSLobby.h"
#include "model/tables/BVMCategory.h"
#include "model/tables/BVMRoom.h"
#include "platform/net/BVUrl.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "ui/style/BVVKit.h"
#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVGameStorage.h"
#include "ui/templates/BVVSpriteStorage.h"

namespace BV::Lobby {

namespace {

// The other applications' cells are drawn "white" over their pictures: on the kit's tinted
// cells that is the light text on the cell's own surface, so that the caption keeps its
// contrast whether or not the picture came.
constexpr Platform::BVColor kWhite = Views::Style::text;
constexpr Platform::BVColor kWhiteCell = Views::Style::surface;

// Both types load their icon from the web and use the light colours, but only "other" takes its
// caption from the project texts.
bool isOtherType(const std::string& type)
{
    return type == "other" || type == "pointOther";
}

void setActive(const std::shared_ptr<Platform::BVComponent>& c, bool on)
{
    if (c)
        if (auto n = c->node())
            n->setActive(on);
}

// The whole texture as a sprite pivoted at its centre.
Platform::BVSpritePtr wholeSprite(const std::shared_ptr<const Platform::BVTexture>& texture)
{
    auto s = std::make_shared<Platform::BVSprite>();
    s->name = "picture";
    s->texture = texture;
    s->rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    s->pivot = {0.5f, 0.5f};
    return s;
}

} // namespace

BVVCategoryCell::~BVVCategoryCell()
{
    // The picture belongs to the cell and ends with it; an answer that still arrives is stopped by
    // the token check in fetch().
    if (m_picture)
        m_picture->destroy();
}

// ---- Base

void BVVCategoryCell::onAwake()
{
    // A cell filled before it woke keeps what update() gave it.
    if (m_filled)
        return;
    if (CaptionText)
        CaptionText->setText(localizable("lobby.unknown", "Unknown"));
    if (count)
        setCounter(0);
}

void BVVCategoryCell::onStart()
{
    // The slot editions' cells keep their captions: the pictures carry no names, and without
    // them every machine looked the same.
}

bool BVVCategoryCell::isSlotEdition()
{
    auto source = BVLobbySource::current();
    // A substring is enough, so the word may stand anywhere in the target name.
    return source && source->settings.targetName.find("slot") != std::string::npos;
}

void BVVCategoryCell::setCounter(int64_t sum)
{
    // From here on the converted value decides, not the raw sum: it is both the number written and
    // the test for showing the badge.
    const int32_t value = BVLobbyCounts::shown(sum);
    // The label counts as part of the badge only when its node is a direct child of the badge's
    // node; only then does it show a number.
    const bool inBadge = count && iconCount && count->node() && iconCount->node() &&
                         count->node()->parent() == iconCount->node();
    if (iconCount)
        value > 0 ? iconCount->show() : iconCount->hide();
    if (!count)
        return;
    if (inBadge) {
        count->setText(std::to_string(value));
        setActive(count, value > 0);
    } else {
        // A counter outside the badge names the other players in general, whatever the count.
        count->setText(localizable("games.others", ""));
        setActive(count, true);
    }
}

// Touches the badge alone; the label's own active state stays as setCounter() left it.
void BVVCategoryCell::showCounter(bool show)
{
    if (iconCount)
        show ? iconCount->show() : iconCount->hide();
}

void BVVCategoryCell::setImages(const Platform::BVSpritePtr& icon, bool mask)
{
    if (buttonIcon)
        buttonIcon->setSprite(icon);
    setMask(mask);
}

void BVVCategoryCell::setCaption(const std::string& text)
{
    if (CaptionText)
        CaptionText->setText(text);
}

void BVVCategoryCell::onButtonPress()
{
    if (OnButtonPress)
        OnButtonPress(this);
}

std::string BVVCategoryCell::webImageFolder()
{
    auto source = BVLobbySource::current();
    if (!source)
        return {};
    if (source->settings.web && !source->webTargetPath.empty())
        return source->webTargetPath + "Resources/img/";
    const auto& url = source->absoluteUrl;
    auto slash = url.rfind('/');
    // The file name is cut off at the last slash: "a/b/app.html" gives "a/b/Resources/img/". An
    // address without a slash is used whole.
    return (slash == std::string::npos ? url : url.substr(0, slash)) + "/Resources/img/";
}

void BVVCategoryCell::download(const std::string& img, bool mask)
{
    // The mask is set at once, while the sprite follows only when the download answers.
    setMask(mask);
    fetch(webImageFolder() + img);
}

void BVVCategoryCell::download2(const std::string& url)
{
    setMask(true);
    fetch(url);
}

void BVVCategoryCell::fetch(const std::string& url)
{
    std::string why;
    // The check comes before the old picture is destroyed, so a refused address leaves the current
    // picture or download alone. The log gets the forLog() form instead of the raw address.
    if (!Platform::BVUrl::checked(url, &why)) {
        logErr("icon address refused " + Platform::BVUrl::forLog(url) + ": " + why);
        return;
    }
    // A cell keeps one picture object at a time, so the former one is destroyed before its pointer
    // is replaced.
    if (m_picture)
        m_picture->destroy();
    m_picture = std::make_shared<Common::Http::BVImage>();
    m_picture->create();
    // The answer can come after the cell is gone, so the callback holds no strong reference and
    // calls onPicture() only through a live token.
    std::weak_ptr<BVVObject*> guard = token();
    m_picture->fromHttp(url, Common::BVCallback::bvCallback(
                                 Common::BVAction::fn([guard](const Common::BVEventPtr& e) {
                                     auto g = guard.lock();
                                     if (g && *g)
                                         static_cast<BVVCategoryCell*>(*g)->onPicture(e);
                                 }),
                                 nullptr));
}

void BVVCategoryCell::onPicture(const Common::BVEventPtr& e)
{
    auto ima = e ? e->dataAs<Common::Http::BVImage>() : nullptr;
    // A sprite needs a picture with a positive width and height; on failure the icon already shown
    // stays. A null event is logged as -1.
    if (!e || !e->isOk() || !ima || !ima->image() || ima->image()->width <= 0 || ima->image()->height <= 0) {
        logErr("icon download failed " + std::to_string(e ? e->m_error : -1));
        return;
    }
    // A cell that is being retired ignores the picture even though it still exists.
    if (buttonIcon && !isRetire())
        buttonIcon->setSprite(wholeSprite(ima->image()));
}

std::string BVVCategoryCell::iconName(const std::string& icon)
{
    // The folder goes first, so dots in it do not matter, and the name then ends at its first dot:
    // "img/v1.2/chess.big.png" gives "chess". A name without a dot is kept whole.
    auto slash = icon.rfind('/');
    std::string last = slash == std::string::npos ? icon : icon.substr(slash + 1);
    return last.substr(0, last.find('.'));
}

void BVVCategoryCell::iconByName(const std::optional<std::string>& icon, bool mask)
{
    if (!icon || icon->empty())
        return;
    // An unknown name changes nothing, so the previous sprite and mask state remain.
    if (auto sprite = Views::BVVSpriteStorage::sprite("icons", iconName(*icon)))
        setImages(sprite, mask);
}

void BVVCategoryCell::hideTexts()
{
    setActive(CaptionText, false);
    setActive(count, false);
    if (iconCount)
        iconCount->hide();
}

std::shared_ptr<Platform::BVImageGraphic> BVVCategoryCell::buttonImage() const
{
    auto n = button ? button->node() : nullptr;
    return n ? n->component<Platform::BVImageGraphic>() : nullptr;
}

void BVVCategoryCell::setButtonColor(float r, float g, float b, float a)
{
    if (auto image = buttonImage())
        image->setColor({r, g, b, a});
}

void BVVCategoryCell::setMask(bool on)
{
    if (buttonIconMask)
        buttonIconMask->setEnabled(on);
}

void BVVCategoryCell::insetMask(float x, float y)
{
    auto n = buttonIconMask ? buttonIconMask->node() : nullptr;
    if (!n)
        return;
    // The opposite signs move all four edges inwards. With 55 and 40 the mask ends up 110 narrower
    // and 80 lower than its anchor rectangle.
    n->transform().setOffsetMin({x, y});
    n->transform().setOffsetMax({-x, -y});
}

// ---- Grid category

void BVVCategoryCollectionCategoryCell::update()
{
    // Set even when the model is missing, so waking later does not write the default caption.
    m_filled = true;
    if (!m_category) {
        logErr("category cell without a category");
        return;
    }
    const auto& c = *m_category;
    setCaption(localizable("lobby." + c.m_title, c.m_title));
    if (c.m_type == "other") {
        // Replaces the caption set just above; "pointOther" keeps the first one.
        setCaption(localizable("enter.project_" + c.m_title, ""));
        if (CaptionText)
            CaptionText->setColor(kWhite);
        if (button)
            setButtonColor(kWhiteCell.r, kWhiteCell.g, kWhiteCell.b, kWhiteCell.a);
    }
    if (isOtherType(c.m_type)) {
        if (c.m_icon && !c.m_icon->empty())
            download2(*c.m_icon);
    } else {
        iconByName(c.m_icon, c.m_mask);
        // Runs after the named icon so that the game's own picture wins where there is one;
        // otherwise the named icon stays.
        gamePicture(c);
    }
    setCounter(c.allUsers());
    if (c.m_mask) {
        hideTexts();
        setButtonColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void BVVCategoryCollectionCategoryCell::gamePicture(const Models::BVMCategory& c)
{
    // A game's point shows the game's own picture where its description names one.
    std::string handle = c.m_name;
    // The first room's handle is preferred, and the category's own name serves only when there is
    // no room to ask.
    if (!c.m_rooms.items().empty() && c.m_rooms.items().front().second)
        handle = c.m_rooms.items().front().second->m_handle;
    auto game = handle.empty() ? nullptr : Views::BVVGameStorage::getGameDescription(handle);
    if (!game || game->lobbyPicture.empty())
        return;
    // These pictures are shown unmasked, whatever the category's mask flag gave to the named icon.
    if (auto sprite = Views::Kit::sprite(game->lobbyPicture))
        setImages(sprite, false);
}

void BVVCategoryCollectionCategoryCell::onStart()
{
    BVVCategoryCell::onStart();
    if (!button || !m_category)
        return;
    setCounter(m_category->allUsers());
    if (isOtherType(m_category->m_type)) {
        if (CaptionText)
            CaptionText->setColor(kWhite);
        setButtonColor(kWhiteCell.r, kWhiteCell.g, kWhiteCell.b, kWhiteCell.a);
    }
}

// ---- Two buttons

void BVVCategoryCollectionDoubleCell::update()
{
    m_filled = true;
    if (!m_category) {
        logErr("double cell without a category");
        return;
    }
    const auto& title = m_category->m_title;
    // The title forms two keys, one per button: "chess" looks up "lobby.c1chess" and
    // "lobby.c2chess", with the bare title as the fallback for both.
    setCaption(localizable("lobby.c1" + title, title));
    if (Caption2Text)
        Caption2Text->setText(localizable("lobby.c2" + title, title));
}

void BVVCategoryCollectionDoubleCell::onButton2Press()
{
    if (OnButton2Press)
        OnButton2Press(this);
}

// ---- Quick play

void BVVCategoryCollectionQuickCell::update()
{
    m_filled = true;
    if (!m_room) {
        logErr("quick cell without a room");
        return;
    }
    const auto& r = *m_room;
    if (PlayText)
        PlayText->setText(localizable("quick.PlayQuickButtonLabel", m_key));
    // The key is part of the lookup, so one game can have a different caption for each quick mode;
    // the room's name is the fallback.
    setCaption(localizable("games." + r.m_handle + "_" + m_key, r.m_name));
    iconByName(r.m_icon, true);
    setCounter(r.m_userCount);
    // Overrides setCounter(), which hides the badge when the count is zero.
    showCounter(true);
    // This has to follow the counter calls, which would show the badge again. Both mask flags may
    // be set: this one insets the mask, the next makes the button transparent.
    if (r.m_mask2) {
        hideTexts();
        insetMask(55.0f, 40.0f);
    }
    if (r.m_mask) {
        hideTexts();
        setButtonColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void BVVCategoryCollectionQuickCell::onClassicPress()
{
    if (OnButtonPress2)
        OnButtonPress2(this);
}

// ---- Grid room

void BVVCategoryCollectionRoomCell::update()
{
    m_filled = true;
    if (!m_room) {
        logErr("room cell without a room");
        return;
    }
    const auto& r = *m_room;
    // A contact room is named from the lobby texts and falls back to its handle, while a game
    // falls back to the room's name.
    if (r.m_type == "contact")
        setCaption(localizable("lobby." + r.m_handle, r.m_handle));
    else
        setCaption(localizable("games." + r.m_handle, r.m_name));
    iconByName(r.m_icon, r.m_mask);
    setCounter(r.m_userCount);
    // The texts are hidden after setCounter() for the same reason as in the quick cell.
    if (r.m_mask2) {
        hideTexts();
        insetMask(55.0f, 40.0f);
    }
    if (r.m_mask) {
        hideTexts();
        setButtonColor(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

// ---- List entries

void BVVCategoryTableCategoryCell::update()
{
    m_filled = true;
    // Without a category the cell keeps its caption and, unlike the grid cells, logs nothing.
    if (m_category)
        setCaption(localizable("lobby." + m_category->m_name, m_category->m_name));
}

void BVVCategoryTableRoomCell::update()
{
    m_filled = true;
    // The part of the path before the first dot names the game: "chess.2.15" looks up
    // "games.chess". A path without a dot is used whole.
    if (m_room)
        setCaption(localizable("games." + m_room->m_path.substr(0, m_room->m_path.find('.')), m_room->m_name));
}

} // namespace BV::Lobby
