#pragma once
// The failure screens: the error screen for a failed operation, the fatal screen for a lost
// or ended session, the single-kind fatal screens, maintenance, update required and "not
// available". A failure code always shows as the key "errors.error" followed by the code.

#include "ui/screens/BVSEntryBase.h"

namespace BV::Lobby {

class BVSError : public Views::BVSEntryBase {
public:
    BVSError() : Views::BVSEntryBase("BVSError") {}
    void OnBVSceneCreate() override;
};

// The screens with a close button that returns to signing in.
class BVSCloseable : public Views::BVSEntryBase {
public:
    void onCloseTouch();

protected:
    using Views::BVSEntryBase::BVSEntryBase;
};

class BVSFatal : public BVSCloseable {
public:
    BVSFatal() : BVSCloseable("BVSFatal") {}
    void OnBVSceneCreate() override;
};

// BVSBan, BVSBlock, BVSDrop, BVSKill and BVSTimeout differ only in their caption.
class BVSFatalKind : public BVSCloseable {
public:
    void OnBVSceneCreate() override;

protected:
    BVSFatalKind(const char* className, const char* captionKey, const char* emptyKey)
        : BVSCloseable(className), m_captionKey(captionKey), m_emptyKey(emptyKey)
    {
    }
    const char* m_captionKey;
    const char* m_emptyKey;
};

class BVSBan : public BVSFatalKind {
public:
    BVSBan() : BVSFatalKind("BVSBan", "enter.titleBan", "enter.titleBan") {}
};
class BVSBlock : public BVSFatalKind {
public:
    BVSBlock() : BVSFatalKind("BVSBlock", "enter.titleBlock", "enter.titleBlock") {}
};
class BVSDrop : public BVSFatalKind {
public:
    BVSDrop() : BVSFatalKind("BVSDrop", "enter.titleDrop", "enter.titleDrop") {}
};
class BVSKill : public BVSFatalKind {
public:
    BVSKill() : BVSFatalKind("BVSKill", "enter.titleKill", "enter.titleKill") {}
};
class BVSTimeout : public BVSFatalKind {
public:
    BVSTimeout() : BVSFatalKind("BVSTimeout", "enter.titleTimeout", "enter.titleFatal") {}
};

class BVSEmergency : public BVSCloseable {
public:
    BVSEmergency() : BVSCloseable("BVSEmergency") {}
    void OnBVSceneCreate() override;
};

class BVSUpdate : public Views::BVSEntryBase {
public:
    BVSUpdate() : Views::BVSEntryBase("BVSUpdate") {}
    void OnBVSceneCreate() override;
    void onButtonDown() { openUpdateUrl(); }
    bool openUpdateUrl();
};

class BVSNotAvailable : public Views::BVSEntryBase {
public:
    BVSNotAvailable() : Views::BVSEntryBase("BVSNotAvailable") {}
    void OnBVSceneCreate() override;
};

} // namespace BV::Lobby
