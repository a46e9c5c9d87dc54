#pragma once
// BVVCategoryCell: one cell of a category grid or list: a caption, an icon (by name from the
// sprite collection "icons", or downloaded), a user counter in a badge, and the press
// delegates the category screen binds. The kinds below fill it from their model in update().
// The icon's download is owned by the cell and reports to it only while the cell lives.
// Main thread only.

#include "model/tables/BVTableTypes.h"
#include "platform/scene/BVSprite.h"
#include "ui/view/BVVObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace BV::Common::Http {
class BVImage;
}
namespace BV::Platform {
class BVButton;
class BVImageGraphic;
class BVLabel;
} // namespace BV::Platform

namespace BV::Lobby {

class BVVCategoryCell : public Views::BVVObject {
public:
    using OnButtonPressDelegate = std::function<void(BVVCategoryCell*)>;

    explicit BVVCategoryCell(const char* className = "BVVCategoryCell") : BVVObject(className) {}
    ~BVVCategoryCell() override;

    // ---- View fields (set by the template)
    std::shared_ptr<Platform::BVButton> button;
    std::shared_ptr<Platform::BVImageGraphic> buttonIcon;
    std::shared_ptr<Platform::BVComponent> buttonIconMask;
    std::shared_ptr<Platform::BVLabel> CaptionText;
    std::shared_ptr<Platform::BVLabel> count;
    std::shared_ptr<Views::BVVObject> iconCount;
    OnButtonPressDelegate OnButtonPress;
    bool m_filled = false; // update() has run

    // ---- Virtual operations
    void onAwake() override;
    void onStart() override;
    virtual void update() {}

    // A sum of the server's counts: shown clamped to the 32-bit limit.
    void setCounter(int64_t sum);
    void showCounter(bool show);
    void setImages(const Platform::BVSpritePtr& icon, bool mask);
    void setCaption(const std::string& text);
    void onButtonPress();
    // Fetches a picture of the application's own web folder ("Resources/img/" + img).
    void download(const std::string& img, bool mask);
    // Fetches the picture at url; a failure leaves the icon as it is.
    void download2(const std::string& url);

    // The folder download() reads from.
    static std::string webImageFolder();
    // The sprite name of an icon path: icon/game/durak_h.png is durak_h.
    static std::string iconName(const std::string& icon);
    // Whether this client's edition is a slot edition (build-target name holds "slot").
    static bool isSlotEdition();

protected:
    // Looks the icon up by name in "icons" and applies it when found.
    void iconByName(const std::optional<std::string>& icon, bool mask);
    // Pictures-only cells: no caption, counter text or badge.
    void hideTexts();
    // The image the main button recolours, or none.
    std::shared_ptr<Platform::BVImageGraphic> buttonImage() const;
    void setButtonColor(float r, float g, float b, float a);
    void setMask(bool on);
    // Insets the icon mask by (x, y) on each side.
    void insetMask(float x, float y);

private:
    void fetch(const std::string& url);
    void onPicture(const Common::BVEventPtr& e);

    std::shared_ptr<Common::Http::BVImage> m_picture;
};

// A subcategory of the grid.
class BVVCategoryCollectionCategoryCell : public BVVCategoryCell {
public:
    explicit BVVCategoryCollectionCategoryCell(const char* className = "BVVCategoryCollectionCategoryCell")
        : BVVCategoryCell(className)
    {
    }
    Models::BVMCategoryPtr m_category;
    void update() override;
    void onStart() override;

private:
    void gamePicture(const Models::BVMCategory& c);
};

// The two-button cell of the "bank2" category.
class BVVCategoryCollectionDoubleCell : public BVVCategoryCollectionCategoryCell {
public:
    BVVCategoryCollectionDoubleCell() : BVVCategoryCollectionCategoryCell("BVVCategoryCollectionDoubleCell") {}
    std::shared_ptr<Platform::BVLabel> Caption2Text;
    OnButtonPressDelegate OnButton2Press;
    void update() override;
    void onButton2Press();
};

// A quick-play entry of a room.
class BVVCategoryCollectionQuickCell : public BVVCategoryCell {
public:
    BVVCategoryCollectionQuickCell() : BVVCategoryCell("BVVCategoryCollectionQuickCell") {}
    Models::BVMRoomPtr m_room;
    std::string m_key;
    std::shared_ptr<Platform::BVLabel> PlayText;
    OnButtonPressDelegate OnButtonPress2;
    void update() override;
    void onClassicPress();
};

// A room entry of the grid.
class BVVCategoryCollectionRoomCell : public BVVCategoryCell {
public:
    BVVCategoryCollectionRoomCell() : BVVCategoryCell("BVVCategoryCollectionRoomCell") {}
    Models::BVMRoomPtr m_room;
    void update() override;
};

// A list-style category entry.
class BVVCategoryTableCategoryCell : public BVVCategoryCell {
public:
    BVVCategoryTableCategoryCell() : BVVCategoryCell("BVVCategoryTableCategoryCell") {}
    Models::BVMCategoryPtr m_category;
    void update() override;
};

// A list-style room entry.
class BVVCategoryTableRoomCell : public BVVCategoryCell {
public:
    BVVCategoryTableRoomCell() : BVVCategoryCell("BVVCategoryTableRoomCell") {}
    Models::BVMRoomPtr m_room;
    void update() override;
};

} // namespace BV::Lobby
