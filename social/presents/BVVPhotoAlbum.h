#pragma once
// BVVPhotoAlbum: the one album core of the three album hosts (the album screen, the profile's
// embedded album and the own-profile modal's album): a strip of photo cells of one user, a
// counter, adding a photo from the gallery by a multipart upload to the image host and
// deleting the shown one. The hosts differ only as the Host table says. The photo addresses
// carry the session key: they go to the log without it. Main thread only; the upload and
// delete answers reach a destroyed album never (they hold it through its token).

#include "model/users/BVModelTypes.h"
#include "platform/scene/BVControls.h"
#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVLayout.h"
#include "ui/view/BVVPictures.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BV::Views {
class BVVLayout;
}

namespace BV::Social {

class BVVPager;

class BVVUserPhotoCell : public Views::BVVSimpleImage {
public:
    BVVUserPhotoCell() : BVVSimpleImage("BVVUserPhotoCell") {}
    void setLabel(const std::string& text);
    std::shared_ptr<Platform::BVLabel> Label;
};

class BVVPhotoAlbum : public Views::BVVObject {
public:
    enum class Kind : int32_t { screen = 0, embedded, modal };
    // How a host differs.
    struct Host {
        bool counterInCaption;  // else in m_counter
        bool emptyText;         // m_empty and the button labels
        bool listWait;          // the layout wait while the list loads (the embedded one: unless m_modal)
        bool closesModals;      // before picking or deleting
        bool skipGameServices;  // the skip flag when picking
        bool uploadWait;        // modal wait overlay during an upload
        bool deleteWait;        // layout wait overlay during a deletion
        bool gridEdges;         // after an upload the grid's top and bottom offsets go to 0 too
    };
    static const Host& host(Kind kind);

    BVVPhotoAlbum() : BVVObject("BVVPhotoAlbum") {}

    // Starts the album of `user` for a host of `kind`; `layout` shows its wait overlay.
    void start(const Models::BVMUserPtr& user, Kind kind, const std::shared_ptr<Views::BVVLayout>& layout);
    void add();
    void del();
    void onCenterPhoto(int32_t index);
    int32_t shown() const { return m_currentSelected; }
    bool ready() const { return m_ready; }
    const std::vector<std::shared_ptr<BVVUserPhotoCell>>& cells() const { return m_PhotoPlaces; }
    bool own() const;

    void onPhotoList(const Common::BVEventPtr& e);
    void onPhotoInfo(const Common::BVEventPtr& e);
    void onImage(const Common::BVEventPtr& e);
    void onNoImage(const Common::BVEventPtr& e);
    void onUpload(const Common::BVEventPtr& e);
    void onDelete(const Common::BVEventPtr& e);

    // The counter text of photo `index` (1-based) of `count`.
    std::string counterText(int32_t number, int32_t count) const;

    Models::BVMUserPtr m_user;
    Kind m_kind = Kind::screen;
    bool m_modal = false;
    int32_t m_currentSelected = -1;
    int32_t photocounter = 0;
    std::vector<std::shared_ptr<BVVUserPhotoCell>> m_PhotoPlaces;
    Platform::BVTemplatePtr m_cellTemplate;
    Platform::BVNodePtr m_cellPlace;
    std::shared_ptr<Platform::BVGridLayoutGroup> Glg;
    std::shared_ptr<Platform::BVLabel> m_counter, m_empty, m_prev, m_next, m_add, m_del;
    std::shared_ptr<BVVPager> m_pager;
    std::weak_ptr<Views::BVVLayout> m_layout;
    // Where the screen host shows its counter (its caption).
    std::function<void(const std::string&)> setCaption;
    // Sets the game-services skip flag before the gallery opens; none: the application's.
    std::function<void()> skipGameServices;

private:
    void updatePhotos(bool clear);
    void showCounter(const std::string& text);
    void layoutWait(bool on);
    void hideModals();
    std::shared_ptr<BVVUserPhotoCell> makeCell(size_t at);
    void ready(bool on);
    std::vector<Models::BVMUserPhotoPtr> m_asked;
    std::shared_ptr<Common::BVObject> m_upload;
    bool m_ready = false;
    bool m_camera = false;
};

// The album embedded in a profile screen's photo tab, on the album's node.
class BVVUserPhoto : public Views::BVVObject {
public:
    BVVUserPhoto() : BVVObject("BVVUserPhoto") {}
    void sceneCreate(const Models::BVMUserPtr& user, const std::shared_ptr<Views::BVVLayout>& layout);
    void add();
    void del();
    void take();
    void save();
    std::shared_ptr<BVVPhotoAlbum> m_album;
    bool m_modal = false;
};

// The album in the own-profile modal: no waits, no closing of modals.
class BVVModalUserPhoto : public Views::BVVObject {
public:
    BVVModalUserPhoto() : BVVObject("BVVModalUserPhoto") {}
    void sceneCreate(const Models::BVMUserPtr& user);
    void add();
    void del();
    std::shared_ptr<BVVPhotoAlbum> m_album;
};

} // namespace BV::Social
