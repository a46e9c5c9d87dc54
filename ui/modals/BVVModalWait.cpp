/*
 * Shows one localization key as a caption and a description. onAwake sets a starting caption, then
 * onStart replaces it with the key from the context, using an empty key when the context is not a
 * BVVModalText.
 */
#include "ui/modals/BVVModalWait.h"

#include "ui/modals/BVVModalManager.h"

namespace BV::Views {

namespace {

void setText(const std::shared_ptr<Platform::BVLabel>& label, const std::string& text)
{
    if (label)
        label->setText(text);
}

} // namespace

std::string BVVModalWait::caption() const { return WaitLabelText ? WaitLabelText->text() : std::string(); }

void BVVModalWait::setCaption(const std::string& key)
{
    if (key.empty()) {
        setText(WaitLabelText, "");
        return;
    }
    // The key "Loading", for instance, looks up "Loading" and "LoadingDescription".
    setText(WaitLabelText, localizable(key, key));
    setText(WaitDescription, localizable(key + "Description", ""));
}

void BVVModalWait::setIcon(const Platform::BVSpritePtr& sprite)
{
    if (sprite && WaitIcon)
        WaitIcon->setSprite(sprite);
}

void BVVModalWait::onAwake() { setCaption(""); }

void BVVModalWait::onStart()
{
    auto text = std::dynamic_pointer_cast<BVVModalText>(context());
    setCaption(text ? text->text : std::string());
}

} // namespace BV::Views
