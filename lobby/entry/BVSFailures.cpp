/*
 * Fills the failure screens from the context they were opened with and handles their buttons. The
 * error, fatal and maintenance screens look for a text first, then a code, then use a fixed label.
 * A text serves both as the localization key and as part or all of the fallback, so an
 * untranslated message still reaches the player. The update screen instead takes its address from
 * the host.
 */
#include "lobby/entry/BVSFailures.h"

#include "ui/screens/BVContextTextCode.h"

#include <map>

namespace BV::Lobby {

namespace {
// Code 42 gives "errors.error42"; a negative code keeps its sign, as in "errors.error-5".
std::string codeKey(int64_t code) { return "errors.error" + std::to_string(code); }
} // namespace

void BVSError::OnBVSceneCreate()
{
    captionText("enter.titleError", "Error");
    // The fallback quotes the raw value after this prefix, so an untranslated code 42 reads as the
    // prefix followed by " error '42'".
    const std::string prefix = localizable("errors.error");
    if (auto text = Views::textOf(context()))
        setLabel("errorText", *text, prefix + " error '" + *text + "'");
    else if (auto code = Views::codeOf(context()))
        setLabel("errorText", codeKey(*code), prefix + " error '" + std::to_string(*code) + "'");
    else
        setLabel("errorText", "enter.titleError", "Error");
}

void BVSCloseable::onCloseTouch()
{
    // A touch is ignored while the screen may not go back.
    if (!canPressBack())
        return;
    logMsg("onCloseTouch");
    goBack();
}

void BVSFatal::OnBVSceneCreate()
{
    hideBackButton();
    captionText("enter.titleFatal", "Fatal Error");
    setLabel("closeButtonLabel", "enter.buttonClose", "Close");
    // The button and its label are separate fields, so both follow canDoBack; switching only one
    // would leave a caption without a button or the reverse.
    const bool back = canDoBack();
    if (auto l = field("closeButtonLabel"))
        l->setActive(back);
    setVisible("closeButton", back);
    // Maps a known failure text to its caption key and to the name of the field to reveal:
    // "errors.errorBan" sets the caption "enter.titleBan" and shows "Ban". The match is exact, and
    // other texts keep the general caption.
    static const std::map<std::string, std::pair<const char*, const char*>> kinds = {
        {"errors.errorBan", {"enter.titleBan", "Ban"}},         {"errors.errorBlock", {"enter.titleBlock", "Block"}},
        {"errors.errorDrop", {"enter.titleDrop", "Drop"}},      {"errors.errorKill", {"enter.titleKill", "Kill"}},
        {"errors.errorTimeout", {"enter.titleTimeout", "Timeout"}},
    };
    if (auto text = Views::textOf(context())) {
        setLabel("errorText", *text, *text);
        setLabel("closeButtonLabel", "enter.buttonReenter", "Close");
        if (auto it = kinds.find(*text); it != kinds.end()) {
            captionText(it->second.first, "Fatal Error");
            setVisible(it->second.second, true);
        }
    } else if (auto code = Views::codeOf(context())) {
        setLabel("errorText", codeKey(*code), std::to_string(*code));
    } else {
        setLabel("errorText", "enter.titleFatal", "Fatal Error");
    }
}

// The kinds supply their caption and empty-context keys through the constructor. The empty key is
// used only when there is no context at all; for a timeout it differs from the caption key.
void BVSFatalKind::OnBVSceneCreate()
{
    hideBackButton();
    captionText(m_captionKey, "Fatal Error");
    setLabel("closeButtonLabel", "enter.buttonReenter", "Close");
    const bool back = canDoBack();
    if (auto l = field("closeButtonLabel"))
        l->setActive(back);
    setVisible("closeButton", back);
    if (auto text = Views::textOf(context()))
        setLabel("errorText", *text, *text);
    else if (context())
        setLabel("errorText", "enter.titleTimeout", "Fatal Error");
    else
        setLabel("errorText", m_emptyKey, "Fatal Error");
}

void BVSEmergency::OnBVSceneCreate()
{
    hideBackButton();
    captionText("enter.titleEmergency", "Under maintenance");
    setLabel("closeButtonLabel", "enter.buttonClose", "Close");
    // With neither text nor code the label uses the key that codeKey would build for 10007.
    if (auto text = Views::textOf(context()))
        setLabel("errorText", *text, *text);
    else if (auto code = Views::codeOf(context()))
        setLabel("errorText", codeKey(*code), std::to_string(*code));
    else
        setLabel("errorText", "errors.error10007", "Under maintenance");
}

void BVSUpdate::OnBVSceneCreate()
{
    captionText("enter.titleUpdate", "Update required");
    setLabel("captionLabel", "update.caption", "Dear player!");
    setLabel("contextLabel", "update.context",
             "The version of the app you are running is no longer supported. You should update your app to the "
             "latest version to continue playing.");
    setLabel("footerLabel", "update.footer", "Enjoy your game!");
    setLabel("updateButtonLine1Label", "update.button_line_1", "update");
    setLabel("updateButtonLine2Label", "update.button_line_2", "available");
    // Without an address the button would lead nowhere, so it is hidden.
    auto url = host()->projectUpdateUrl();
    if (!url || url->empty())
        setVisible("closeButton", false);
}

bool BVSUpdate::openUpdateUrl()
{
    // The address is read again at the press, so the empty check is repeated rather than relying
    // on the hidden button.
    auto url = host()->projectUpdateUrl();
    if (!url || url->empty())
        return false;
    // The store page opens in the system: only a secure page or the store's own address.
    if (url->rfind("https://", 0) != 0 && url->rfind("market:", 0) != 0) {
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        // It is case-sensitive, and a plain http address ends here too.
        logErr("update address refused");
        return false;
    }
    return host()->openUrl(*url);
}

void BVSNotAvailable::OnBVSceneCreate()
{
    captionText("enter.titleNotAvailable", "Not available");
    setLabel("errorText", "enter.notAvailable", "Not available now");
}

} // namespace BV::Lobby
