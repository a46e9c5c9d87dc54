#pragma once
// BVVModalWait: the view inside the wait templates: a caption, an optional second line and an
// icon. Its context, a caption key, becomes the caption when it starts.

#include "ui/modals/BVVModal.h"

#include "platform/scene/BVGraphics.h"
#include "platform/scene/BVSprite.h"

#include <memory>
#include <string>

namespace BV::Views {

class BVVModalWait : public BVVModal {
public:
    static constexpr const char* ClassName = "BVVModalWait";
    BVVModalWait() : BVVModal(ClassName) {}

    std::shared_ptr<Platform::BVLabel> WaitLabelText;
    std::shared_ptr<Platform::BVLabel> WaitDescription;
    std::shared_ptr<Platform::BVImageGraphic> WaitIcon;

    std::string caption() const;
    // A key: the caption shows its text (or the key), the description the key + "Description".
    void setCaption(const std::string& key);
    // A sprite replaces the icon's; none is ignored.
    void setIcon(const Platform::BVSpritePtr& sprite);

    void onAwake() override;
    void onStart() override;
};

} // namespace BV::Views
