/*
 * Runs a user's photo album for several hosts, whose differences sit in one table of switches read
 * by kind. start() shows a valid list at once or asks the storage for it; updatePhotos() then
 * builds one cell per photo and requests the details, and when enough answers are in, ready()
 * centres the first photo. From then on the pager drives onCenterPhoto(), which loads the picture
 * and sets the index that del() uses. Adding goes through the camera events and an upload,
 * deleting through a request, and both change the album only after a successful answer.
 * m_PhotoPlaces must stay in the same order as the user's photo list, because one index addresses
 * both.
 */
#include "social/presents/BVVPhotoAlbum.h"

#include "common/http/BVImage.h"
#include "core/BVCallback.h"
#include "core/BVError.h"
#include "core/BVEvent.h"
#include "ui/screens/BVEntryHost.h"
#include "ui/screens/BVContextTextCode.h"
#include "platform/scene/BVScene.h"
#include "model/cache/BVStorage.h"
#include "model/users/BVMUser.h"
#include "model/users/BVMUserPhoto.h"
#include "session/BVSession.h"
#include "social/presents/BVPresentViews.h"
#include "social/presents/BVVPager.h"
#include "ui/media/camera/BVMedia.h"
#include "ui/modals/BVVModalManager.h"
#include "ui/navigation/BVNavigatorBase.h"
#include "ui/navigation/BVVLayout.h"

namespace BV::Social {

namespace {
// The gallery pauses the application: its return must not start a game-services sign-in. A
// host of its own (tests) may take the flag; else the application's entry host does.
void skipNextGameServices(const std::function<void()>& own)
{
    if (own)
        own();
    else if (auto h = Views::BVEntryHost::current())
        h->gameServicesSkipNext();
}
} // namespace

using namespace Presents;
using Models::BVMUserPhoto;

void BVVUserPhotoCell::setLabel(const std::string& value)
{
    if (Label)
        Label->setText(value);
}

const BVVPhotoAlbum::Host& BVVPhotoAlbum::host(Kind kind)
{
    // counter in caption, empty text, list wait, closes modals, skip flag, upload wait,
    // delete wait, grid edges
    static const Host hosts[] = {
        {true, false, true, true, true, true, true, false},
        {false, true, true, true, true, true, true, true},
        {false, true, false, false, false, false, false, true},
    };
    return hosts[static_cast<int32_t>(kind)];
}

bool BVVPhotoAlbum::own() const { return m_user && m_user->isMe(); }

std::string BVVPhotoAlbum::counterText(int32_t number, int32_t count) const
{
    return localizable("album.titleAlbum", "Photo ") + std::to_string(number) + "/" + std::to_string(count);
}

void BVVPhotoAlbum::showCounter(const std::string& value)
{
    // The caption belongs to the host and is reached through the setCaption hook, which may be
    // unset; the other kinds write to the album's own label.
    if (host(m_kind).counterInCaption) {
        if (setCaption)
            setCaption(value);
    } else {
        text(m_counter, value);
    }
}

void BVVPhotoAlbum::layoutWait(bool on)
{
    // The layout is held weakly, so an answer arriving after the screen is gone, or an album
    // started without a layout, changes nothing.
    auto l = m_layout.lock();
    if (!l)
        return;
    if (on)
        l->waitShow("wait.Waiting");
    else
        l->waitHide();
}

void BVVPhotoAlbum::hideModals()
{
    if (auto m = modals())
        m->modalHideAll();
}

void BVVPhotoAlbum::start(const Models::BVMUserPtr& user, Kind kind, const std::shared_ptr<Views::BVVLayout>& layout)
{
    m_user = user;
    m_kind = kind;
    m_layout = layout;
    if (!user)
        return;
    const auto& h = host(kind);
    if (h.emptyText) {
        text(m_empty, user->photoList().empty() ? localizable("album.empty", "Photo ") : std::string());
        text(m_prev, localizable("album.prev", "Photo "));
        text(m_next, localizable("album.next", "Photo "));
        text(m_add, localizable("album.add", "Photo "));
        text(m_del, localizable("album.del", "Photo "));
    }
    if (m_pager) {
        // The pager's signal may fire after this album is gone; the weak token then no longer
        // locks, or holds null, and the call is dropped.
        std::weak_ptr<BVVObject*> guard = token();
        m_pager->onPageChanged().add([guard](int32_t index) {
            auto g = guard.lock();
            if (g && *g)
                static_cast<BVVPhotoAlbum*>(*g)->onCenterPhoto(index);
        });
    }
    const int32_t count = static_cast<int32_t>(user->photoList().size());
    // The stored count is brought in line with the list, because onCenterPhoto() rejects an index
    // at or above it.
    user->setPhotoCount(count);
    showCounter(counterText(count > 0 ? 1 : 0, count));
    m_PhotoPlaces.clear();
    // Signed before the storage is asked, so that an answer sent during the request is not missed.
    eventSign(user->eventPhotoList(), &BVVPhotoAlbum::onPhotoList);
    if (user->isValid(Models::BVMUser::dataPhotoList)) {
        updatePhotos(false);
        return;
    }
    // An embedded album that itself sits in a modal shows no layout wait while its list loads.
    if (h.listWait && !(kind == Kind::embedded && m_modal))
        layoutWait(true);
    if (auto c = storage())
        c->userPhotoList(user->id());
}

void BVVPhotoAlbum::onPhotoList(const Common::BVEventPtr& e)
{
    if (e && e->isError()) {
        // No detail answer follows a failed list: the wait ends here.
        ready(false);
        return;
    }
    updatePhotos(true);
}

std::shared_ptr<BVVUserPhotoCell> BVVPhotoAlbum::makeCell(size_t at)
{
    auto n = m_cellTemplate ? m_cellTemplate->build() : nullptr;
    auto cell = n ? n->component<BVVUserPhotoCell>() : nullptr;
    if (!cell || !m_cellPlace) {
        logErr("no photo cell");
        return nullptr;
    }
    // The new node is added first and then moved to its sibling index, which makes the order on
    // screen follow `at`. A refused cell gives null, and callers then leave it out of
    // m_PhotoPlaces.
    m_cellPlace->addChild(n);
    n->setSiblingIndex(static_cast<int32_t>(at));
    return cell;
}

void BVVPhotoAlbum::updatePhotos(bool clear)
{
    if (!m_user)
        return;
    // A copy, so the loop below is not disturbed if the user's list changes while cells are built.
    const auto photos = m_user->photoList();
    m_user->setPhotoCount(static_cast<int32_t>(photos.size()));
    if (clear) {
        // Nodes are detached before they are destroyed, so the pager, which counts the children of
        // the content, no longer sees them as pages.
        for (auto& c : m_PhotoPlaces)
            if (auto n = c ? c->node() : nullptr) {
                n->setParent(nullptr);
                n->destroy();
            }
        m_PhotoPlaces.clear();
    }
    // The previous round is unsigned and the counter reset before new requests go out, so each
    // round counts its answers from zero.
    for (auto& p : m_asked)
        if (p)
            eventUnsign(p->eventInfoName(), &BVVPhotoAlbum::onPhotoInfo);
    m_asked.clear();
    photocounter = 0;
    m_ready = false;
    if (photos.empty()) {
        // No detail answer will come: the album is ready with nothing to show, and says so
        // (a list that had photos leaves no counter of them behind).
        showCounter(counterText(0, 0));
        if (host(m_kind).emptyText)
            text(m_empty, localizable("album.empty", "Photo "));
        ready(false);
        return;
    }
    for (const auto& p : photos) {
        if (!p)
            continue;
        if (auto cell = makeCell(m_PhotoPlaces.size()))
            m_PhotoPlaces.push_back(cell);
        m_asked.push_back(p);
    }
    // An answer may arrive inside the request and lead back to updatePhotos(), which clears
    // m_asked; looping over a copy keeps the iteration valid. For the same reason all cells exist
    // before the first request.
    const auto asked = m_asked;
    for (const auto& p : asked) {
        eventSign(p->eventInfoName(), &BVVPhotoAlbum::onPhotoInfo);
        if (auto c = storage())
            c->userPhotoInfo(p->id());
    }
}

void BVVPhotoAlbum::onPhotoInfo(const Common::BVEventPtr& e)
{
    // Answers are counted without looking at their result, so a failed detail does not hold the
    // album back. With three photos the first two answers return below and the third one calls
    // ready().
    ++photocounter;
    if (!m_user || photocounter < static_cast<int32_t>(m_user->photoList().size()))
        return;
    if (auto p = e ? e->dataAs<BVMUserPhoto>() : nullptr)
        eventUnsign(p->eventInfoName(), &BVVPhotoAlbum::onPhotoInfo);
    ready(true);
}

void BVVPhotoAlbum::ready(bool any)
{
    // `any` is false after a failed or empty list, where there is no photo to centre but the wait
    // still has to end.
    m_ready = true;
    if (any && m_user && !m_user->photoList().empty())
        onCenterPhoto(0);
    if (m_kind != Kind::modal)
        layoutWait(false);
}

void BVVPhotoAlbum::onCenterPhoto(int32_t index)
{
    // Page indexes start at 0, and the counter shows one more: index 2 of 5 photos reads 3/5.
    if (!m_user || index < 0 || index >= m_user->photoCount())
        return;
    const auto& photos = m_user->photoList();
    // The cells are checked separately from the photos, as there are fewer of them when a template
    // failed to build.
    if (static_cast<size_t>(index) >= photos.size() || static_cast<size_t>(index) >= m_PhotoPlaces.size())
        return;
    m_currentSelected = index;
    const auto& photo = photos[static_cast<size_t>(index)];
    // A picture is requested only when its page is centred, so opening a long album does not load
    // every image at once.
    if (auto& cell = m_PhotoPlaces[static_cast<size_t>(index)]; cell && photo) {
        cell->setLabel(photo->title());
        cell->DownloadImageFromHttp(photo->url());
    }
    showCounter(counterText(index + 1, static_cast<int32_t>(photos.size())));
    if (host(m_kind).emptyText)
        text(m_empty, "");
}

void BVVPhotoAlbum::add()
{
    if (!own())
        return;
    const auto& h = host(m_kind);
    if (h.closesModals)
        hideModals();
    // Both handlers are signed before the gallery opens, and whichever event ends the session
    // removes the pair.
    eventSign(Views::BVMedia::eventCameraTake, &BVVPhotoAlbum::onImage);
    eventSign(Views::BVMedia::eventCameraClose, &BVVPhotoAlbum::onNoImage);
    m_camera = true;
    // The flag has to be set before uploadPhoto(), since opening the gallery is what pauses the
    // application.
    if (h.skipGameServices)
        skipNextGameServices(skipGameServices);
    Views::BVMedia::uploadPhoto(nullptr, 0);
}

void BVVPhotoAlbum::onImage(const Common::BVEventPtr& e)
{
    auto picture = e ? e->dataAs<Views::BVMediaPicture>() : nullptr;
    // An event without a texture is ignored, and the handlers stay signed for a later one.
    if (!picture || !picture->texture)
        return;
    auto s = session();
    auto url = s ? s->photoUrlUpload() : std::nullopt;
    if (!url)
        return; // not signed in: the picture is dropped, the camera handlers stay
    eventUnsign(Views::BVMedia::eventCameraTake, &BVVPhotoAlbum::onImage);
    eventUnsign(Views::BVMedia::eventCameraClose, &BVVPhotoAlbum::onNoImage);
    m_camera = false;
    auto image = Common::Http::BVImage::imageEmpty();
    image->imageSet(std::const_pointer_cast<Platform::BVTexture>(picture->texture));
    if (host(m_kind).uploadWait)
        if (auto m = modals())
            m->modalWaitShow("wait.Waiting");
    logMsg("photo upload");
    // The upload can finish after the album has closed, so the callback carries the weak token and
    // onUpload() runs only on a living album.
    std::weak_ptr<BVVObject*> guard = token();
    auto cb = Common::BVCallback::bvCallback(Common::BVAction::fn([guard](const Common::BVEventPtr& ev) {
                                                 auto g = guard.lock();
                                                 if (g && *g)
                                                     static_cast<BVVPhotoAlbum*>(*g)->onUpload(ev);
                                             }),
                                             nullptr);
    m_upload = image;
    if (!image->toHttp(*url, cb, false))
        logErr("photo upload refused");
}

void BVVPhotoAlbum::onNoImage(const Common::BVEventPtr&)
{
    eventUnsign(Views::BVMedia::eventCameraTake, &BVVPhotoAlbum::onImage);
    eventUnsign(Views::BVMedia::eventCameraClose, &BVVPhotoAlbum::onNoImage);
    m_camera = false;
}

void BVVPhotoAlbum::onUpload(const Common::BVEventPtr& e)
{
    const auto& h = host(m_kind);
    // The waits end before the answer is examined, so every failure path below leaves the screen
    // usable.
    if (h.uploadWait)
        if (auto m = modals())
            m->modalWaitHide(false);
    layoutWait(false);
    auto image = e ? e->dataAs<Common::Http::BVImage>() : nullptr;
    // An answer without an error still counts as failed unless it carries an image with an id of
    // at least 1 and a url; the photo record is built from these two.
    if (!e || e->isError() || !image || image->id() < 1 || !image->url()) {
        // The image host's own code is for the log; the user sees the upload's.
        logErr("photo upload failed: " + std::to_string(e ? e->m_error : 1));
        if (auto* nav = Views::BVNavigatorBase::navigator())
            nav->gotoScene("BVSError", Views::BVContextCode::make(Common::BVError::errorUserPhotoUpload));
        return;
    }
    auto photo = BVMUserPhoto::bvPhoto(image->id(), *image->url());
    if (!photo || photo->url().empty()) {
        logErr("uploaded photo without a usable file name");
        return;
    }
    if (auto c = storage())
        c->userPhotoAdd(photo);
    if (!m_user)
        return;
    // The album event the model sends rebuilds nothing here: this album follows the list event.
    m_user->photoAdd(photo, 0);
    // The photo went in at index 0 of the user's list, so its cell goes to the front of both the
    // strip and m_PhotoPlaces. Appending it instead would shift every later lookup by one.
    if (auto cell = makeCell(0))
        m_PhotoPlaces.insert(m_PhotoPlaces.begin(), cell);
    onCenterPhoto(0);
    // The strip returns to its origin, where the first page lies, so the new photo is the one in
    // view.
    if (auto content = m_cellPlace) {
        auto& t = content->transform();
        t.setAnchoredPosition({0.0f, 0.0f});
        if (h.gridEdges) {
            t.setOffsetMin({t.offsetMin().x, 0.0f});
            t.setOffsetMax({t.offsetMax().x, 0.0f});
        }
    }
}

void BVVPhotoAlbum::del()
{
    if (!own() || !m_user)
        return;
    const auto& photos = m_user->photoList();
    // The selection can be -1 after the last remaining photo was deleted, so both ends of the
    // range are checked before the cast is used as an index.
    if (m_currentSelected < 0 || static_cast<size_t>(m_currentSelected) >= photos.size())
        return;
    auto s = session();
    auto url = s ? s->photoUrlDel(std::to_string(photos[static_cast<size_t>(m_currentSelected)]->id())) : std::nullopt;
    // Without a session or a delete address nothing is sent, and neither the modals nor the wait
    // are touched.
    if (!url)
        return;
    std::weak_ptr<BVVObject*> guard = token();
    auto cb = Common::BVCallback::bvCallback(Common::BVAction::fn([guard](const Common::BVEventPtr& ev) {
                                                 auto g = guard.lock();
                                                 if (g && *g)
                                                     static_cast<BVVPhotoAlbum*>(*g)->onDelete(ev);
                                             }),
                                             nullptr);
    logMsg("photo delete");
    s->httpSend(*url, cb);
    const auto& h = host(m_kind);
    if (h.closesModals)
        hideModals();
    // The photo and its cell stay in place until onDelete() reports success, so a refused request
    // leaves the album unchanged.
    if (h.deleteWait)
        layoutWait(true);
}

void BVVPhotoAlbum::onDelete(const Common::BVEventPtr& e)
{
    if (host(m_kind).deleteWait)
        layoutWait(false);
    if (!e || e->isError() || !m_user)
        return;
    const int32_t at = m_currentSelected;
    if (at < 0 || static_cast<size_t>(at) >= m_user->photoList().size())
        return;
    // Worked out before photoDel() shortens the list, after which the comparison would no longer
    // hold.
    const bool wasLast = static_cast<size_t>(at) + 1 == m_user->photoList().size();
    m_user->photoDel(at);
    // The cell leaves at the same index as the photo, which keeps the two lists aligned; it is
    // deactivated and detached first so that it drops out of the strip at once.
    if (static_cast<size_t>(at) < m_PhotoPlaces.size()) {
        if (auto n = m_PhotoPlaces[static_cast<size_t>(at)] ? m_PhotoPlaces[static_cast<size_t>(at)]->node() : nullptr) {
            n->setActive(false);
            n->setParent(nullptr);
            n->destroy();
        }
        m_PhotoPlaces.erase(m_PhotoPlaces.begin() + at);
    }
    // With three photos, deleting index 2 selects index 1. Deleting index 1 keeps the selection at
    // 1, which is now the photo that followed. Deleting the only photo gives -1, and the empty
    // branch below returns before that is used.
    if (wasLast)
        m_currentSelected = at - 1;
    if (m_user->photoList().empty()) {
        showCounter(localizable("album.titleAlbum", "Photo ") + "0/0");
        if (host(m_kind).emptyText)
            text(m_empty, localizable("album.empty", "Photo "));
        return;
    }
    onCenterPhoto(m_currentSelected);
}

// ---- Embedded hosts

void BVVUserPhoto::sceneCreate(const Models::BVMUserPtr& user, const std::shared_ptr<Views::BVVLayout>& layout)
{
    if (!m_album) {
        logErr("no album");
        return;
    }
    // Set before start(), which reads it to decide whether to show the list wait.
    m_album->m_modal = m_modal;
    m_album->start(user, BVVPhotoAlbum::Kind::embedded, layout);
}

void BVVUserPhoto::add()
{
    if (m_album)
        m_album->add();
}

void BVVUserPhoto::del()
{
    if (m_album)
        m_album->del();
}

void BVVUserPhoto::take()
{
    if (auto m = modals())
        m->modalHideAll();
    // Uses the album's own hook when there is one; otherwise the entry host takes the flag.
    skipNextGameServices(m_album ? m_album->skipGameServices : nullptr);
}

void BVVUserPhoto::save()
{
    if (auto m = modals())
        m->modalHideAll();
}

void BVVModalUserPhoto::sceneCreate(const Models::BVMUserPtr& user)
{
    if (!m_album) {
        logErr("no album");
        return;
    }
    // No layout is passed, so every layoutWait() call of this album returns without effect.
    m_album->start(user, BVVPhotoAlbum::Kind::modal, nullptr);
}

void BVVModalUserPhoto::add()
{
    if (m_album)
        m_album->add();
}

void BVVModalUserPhoto::del()
{
    if (m_album)
        m_album->del();
}

} // namespace BV::Social
