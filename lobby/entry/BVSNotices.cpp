#include "lobby/entry/BVSNotices.h"

#include "ui/screens/BVContextTextCode.h"
#include "platform/scene/BVGraphics.h"
#include "ui/view/BVVSmall.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

namespace BV::Lobby {

namespace {
// The amount in the view text agrees with the screen's threshold.
std::string lowerThan(const char* amount)
{
    return std::string("Your game balance is lower than <color=#ffff00>") + amount + "</color>";
}
constexpr const char* kHelpFallback =
    "Tap this button or your balance icon at the right bottom corner to get to the bank";
} // namespace

void BVSNotice::OnBVSceneCreate()
{
    auto t = texts();
    captionText(t.caption, t.captionFallback);
    // Without a header the bar's caption says it all; the empty line goes.
    if (t.header)
        setLabel("HeaderLabel", t.caption, t.captionFallback);
    else
        setVisible("HeaderLabel", false);
    setLabel("WebViewLabel", t.view, t.viewFallback);
    setLabel("CommentLabel", t.help, kHelpFallback);
    setLabel("TopUpButtonLabel", t.button, "Top-up");
}

void BVSNotice::onTopUpButtonPress()
{
    removeFromNavigator();
    pushScene("BVSBank");
}

BVSNotice::Texts BVSBalance::texts() const
{
    return {"enter.titleBalance", "Low balance", "balance.view", lowerThan("25.00"), "balance.help",
            "balance.topup_now", false};
}

BVSNotice::Texts BVSBalanceStatus::texts() const
{
    return {"enter.titleBalanceStatus", "Low balance", "balance.status", lowerThan("25.00"), "balance.help",
            "balance.buy_now", false};
}

BVSNotice::Texts BVSHello::texts() const
{
    return {"enter.titleHello", "Welcome!", "hello.view_" + host()->targetName(), lowerThan("100.00"), "hello.help",
            "hello.topup_now", true};
}

// ---- Downloads

void BVSDownloading::OnBVSceneCreate()
{
    hideBackButton();
    captionText("enter.titleDownloading", "Downloading");
    setLabel("errorText", "enter.downloading", "Content is loading, wait please...");
    setText("percentText", "");
    setVisible("m_progressLoading", false);
    setVisible("m_progressUnpacking", false);
}

void BVSDownloading::showProgress(const std::optional<std::string>& progress)
{
    setLabel("errorText", "enter.downloading", "Content is loading, wait please...");
    if (!progress) {
        setText("percentText", "");
    } else if (*progress == "100") {
        setVisible("m_progressLoading", false);
        setVisible("m_progressUnpacking", true);
        setText("percentText", "");
    } else {
        setVisible("m_progressLoading", true);
        auto bar = field("m_progressLoading");
        if (auto p = bar ? bar->component<Views::BVVProgerss>() : nullptr)
            p->setProgress(static_cast<float>(Common::BVCommon::stringToDouble(*progress) / 100.0));
        setVisible("m_progressUnpacking", false);
        setText("percentText", *progress + "%");
    }
}

void BVSDownloading::sceneUpdate()
{
    Views::BVSEntryBase::sceneUpdate();
    if (isCreated())
        showProgress(host()->downloadProgress());
}

void BVSDownloadingWeb::sceneUpdate()
{
    Views::BVSEntryBase::sceneUpdate();
    if (!isCreated() || (m_progress && *m_progress == "100"))
        return;
    int64_t now = Common::BVRuntime::current().now();
    if (now - lastTime <= 499)
        return;
    lastTime = now;
    if (m_progress && m_progress->empty()) {
        m_progress.reset();
        goBack();
        pushScene("BVSFatal", Views::BVContextCode::make(13001));
        return;
    }
    showProgress(m_progress);
}

// ---- Orientation

void BVSRotate::OnBVSceneCreate()
{
    captionText("enter.titleRotate", "Screen orientation");
    setLabel("m_select", "enter.rotateSelect", "Choose the layout");
    setLabel("m_selectPhone", "enter.rotatePhone", "Phone");
    setLabel("m_selectPad", "enter.rotatePad", "Tablet");
}

void BVSRotate::rotate(int32_t layout) { host()->rotate(layout); }

} // namespace BV::Lobby
