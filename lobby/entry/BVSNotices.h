#pragma once
// The notice screens: low balance (before a game, and its status twin), the first-launch
// greeting, the download progress screens and the orientation choice.

#include "ui/screens/BVSEntryBase.h"

#include <optional>

namespace BV::Lobby {

// BVSBalance, BVSBalanceStatus and BVSHello: one text and a top-up button to the bank.
class BVSNotice : public Views::BVSEntryBase {
public:
    void OnBVSceneCreate() override;
    void onTopUpButtonPress();

protected:
    struct Texts {
        const char* caption;
        const char* captionFallback;
        std::string view;
        std::string viewFallback;
        const char* help;
        const char* button;
        bool header;
    };
    BVSNotice(const char* className) : Views::BVSEntryBase(className) {}
    virtual Texts texts() const = 0;
};

// Shown below 2500 (25.00 in the hundredths of game money).
class BVSBalance : public BVSNotice {
public:
    BVSBalance() : BVSNotice("BVSBalance") {}

protected:
    Texts texts() const override;
};

class BVSBalanceStatus : public BVSNotice {
public:
    BVSBalanceStatus() : BVSNotice("BVSBalanceStatus") {}

protected:
    Texts texts() const override;
};

// Shown on a first launch below 10000 (100.00).
class BVSHello : public BVSNotice {
public:
    BVSHello() : BVSNotice("BVSHello") {}

protected:
    Texts texts() const override;
};

class BVSDownloading : public Views::BVSEntryBase {
public:
    BVSDownloading() : Views::BVSEntryBase("BVSDownloading") {}
    void OnBVSceneCreate() override;
    void sceneUpdate() override;

protected:
    explicit BVSDownloading(const char* className) : Views::BVSEntryBase(className) {}
    // Shows a progress text: none, "100" (unpacking) or a percent.
    void showProgress(const std::optional<std::string>& progress);
};

// The hosting web page sets m_progress; an empty value means the page failed.
class BVSDownloadingWeb : public BVSDownloading {
public:
    BVSDownloadingWeb() : BVSDownloading("BVSDownloadingWeb") {}
    void sceneUpdate() override;
    int64_t lastTime = 0;
    std::optional<std::string> m_progress;
};

class BVSRotate : public Views::BVSEntryBase {
public:
    BVSRotate() : Views::BVSEntryBase("BVSRotate") {}
    void OnBVSceneCreate() override;
    void onRotatePadPress() { rotate(1); }
    void onRotatePhoneLandPress() { rotate(2); }
    void onRotatePhonePortPress() { rotate(3); }

private:
    void rotate(int32_t layout);
};

} // namespace BV::Lobby
