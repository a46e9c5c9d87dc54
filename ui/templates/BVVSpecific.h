/*
 * Declares the holders whose getPrefab() or getSprite() is overridden to choose a variant by the
 * device. The fixed-slot classes build on one another, each adding slots and replacing the choice
 * made by its parent. BVSpecific uses BVSpecificItem as a scratch record for each listed variant.
 * The device is read anew at each call, so a holder keeps no choice of its own.
 */
#pragma once
// Variant holders: templates that stand for several layouts and hand out, through
// getPrefab(), the one that fits the running device (BVVDevice). Fixed-slot holders have a
// field per variant; BVSpecific picks from a list by the words in the variants' names.

#include "ui/view/BVVObject.h"

#include "platform/scene/BVSprite.h"

#include <string>
#include <vector>

namespace BV::Views {

// Root of the fixed-slot holders. It returns `defaultPrefab` on any device, and null while that
// slot is empty.
class DeviceSpecificPrefabBase : public BVVObject {
public:
    DeviceSpecificPrefabBase() : BVVObject("DeviceSpecificPrefabBase") {}
    explicit DeviceSpecificPrefabBase(const char* className) : BVVObject(className) {}
    Platform::BVTemplatePtr defaultPrefab;
    Platform::BVTemplatePtr getPrefab() const override { return defaultPrefab; }
};

// Splits pads from everything else: phones, Pc and Unknown devices all get `defaultPrefab`.
class DeviceSpecificPrefabPT : public DeviceSpecificPrefabBase {
public:
    DeviceSpecificPrefabPT() : DeviceSpecificPrefabBase("DeviceSpecificPrefabPT") {}
    explicit DeviceSpecificPrefabPT(const char* className) : DeviceSpecificPrefabBase(className) {}
    Platform::BVTemplatePtr tabPrefab;
    Platform::BVTemplatePtr getPrefab() const override;
};

// Adds a slot for pads with a long screen; other long devices still get `defaultPrefab`.
class DeviceSpecificPrefabPTwl : public DeviceSpecificPrefabPT {
public:
    DeviceSpecificPrefabPTwl() : DeviceSpecificPrefabPT("DeviceSpecificPrefabPTwl") {}
    Platform::BVTemplatePtr tabLongPrefab;
    Platform::BVTemplatePtr getPrefab() const override;
};

// Adds a slot for long screens on devices that are not pads; a pad gets `tabPrefab` whatever its
// screen.
class DeviceSpecificPrefabPwlT : public DeviceSpecificPrefabPT {
public:
    DeviceSpecificPrefabPwlT() : DeviceSpecificPrefabPT("DeviceSpecificPrefabPwlT") {}
    explicit DeviceSpecificPrefabPwlT(const char* className) : DeviceSpecificPrefabPT(className) {}
    Platform::BVTemplatePtr phoneLongPrefab;
    Platform::BVTemplatePtr getPrefab() const override;
};

// Combines both long slots, so pads and other devices are each split by screen shape.
class DeviceSpecificPrefabPwlTwl : public DeviceSpecificPrefabPwlT {
public:
    DeviceSpecificPrefabPwlTwl() : DeviceSpecificPrefabPwlT("DeviceSpecificPrefabPwlTwl") {}
    Platform::BVTemplatePtr tabLongPrefab;
    Platform::BVTemplatePtr getPrefab() const override;
};

class BVDeviceSpecific : public DeviceSpecificPrefabBase {
public:
    BVDeviceSpecific() : DeviceSpecificPrefabBase("BVDeviceSpecific") {}
    Platform::BVTemplatePtr m_phonePrefab, m_tabPrefab, m_pcPrefab;
    Platform::BVTemplatePtr getPrefab() const override;
};

// Chooses by orientation alone; `defaultPrefab` serves while the orientation is Unknown.
class BVOrientationSpecific : public DeviceSpecificPrefabBase {
public:
    BVOrientationSpecific() : DeviceSpecificPrefabBase("BVOrientationSpecific") {}
    Platform::BVTemplatePtr m_portraitPrefab, m_landscapePrefab;
    Platform::BVTemplatePtr getPrefab() const override;
};

// Falls back to `defaultPrefab` when the Android slot is empty, a check on the slot that the
// device holders do not make.
class BVOsSpecific : public DeviceSpecificPrefabBase {
public:
    BVOsSpecific() : DeviceSpecificPrefabBase("BVOsSpecific") {}
    Platform::BVTemplatePtr m_androidPrefab, m_iosPrefab, m_wpPrefab, m_pcPrefab;
    Platform::BVTemplatePtr getPrefab() const override { return m_androidPrefab ? m_androidPrefab : defaultPrefab; }
};

class DeviceSpecificSpriteBase : public Platform::BVComponent {
public:
    DeviceSpecificSpriteBase() : BVComponent("DeviceSpecificSpriteBase") {}
    explicit DeviceSpecificSpriteBase(std::string typeName) : BVComponent(std::move(typeName)) {}
    Platform::BVSpritePtr defaultSprite;
    virtual Platform::BVSpritePtr getSprite() const { return defaultSprite; }
};

class DeviceSpecificSpritePT : public DeviceSpecificSpriteBase {
public:
    DeviceSpecificSpritePT() : DeviceSpecificSpriteBase("DeviceSpecificSpritePT") {}
    Platform::BVSpritePtr tabSprite;
    Platform::BVSpritePtr getSprite() const override;
};

// One variant during a BVSpecific choice. `m_name` and `m_prefab` are set first, since the full
// name and the weight are both worked out from `m_name`.
struct BVSpecificItem {
    std::string m_name;
    // Compared as a whole with the device's key, so holder name, device, orientation, screen and
    // platform must be joined in the same order on both sides.
    std::string m_fullName;
    Platform::BVTemplatePtr m_prefab;
    int32_t m_weight = 0;

    std::string deviceSpecifier() const;
    std::string orientationSpecifier() const;
    std::string screenSpecifier() const;
    std::string platformSpecifier() const;
    static std::string currentDeviceSpecifier();
    static std::string currentOrientationSpecifier();
    static std::string currentScreenSpecifier();
    // calculateFullName() and BVSpecific::getPrefab() spell out the same "and" themselves, so a
    // change here has to be made there too.
    static std::string currentPlatformSpecifier() { return "and"; }
    void calculateFullName(const std::string& holderName);
    void calculateWeight();
};

// Variant names are expected to begin with the holder's node name, as that many characters, less
// one, are cut off before the words are searched. Null list entries are skipped when there are
// several.
class BVSpecific : public BVVObject {
public:
    BVSpecific() : BVVObject("BVSpecific") {}
    std::vector<Platform::BVTemplatePtr> m_prefabs;
    Platform::BVTemplatePtr getPrefab() const override;
    // The holder's own name: its node's name.
    std::string holderName() const;
};

} // namespace BV::Views
