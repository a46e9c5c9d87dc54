/*
 * Chooses the template or sprite variant that fits the current BVVDevice. The fixed-slot holders
 * test the device facts in order and return the matching slot. BVSpecific instead turns each
 * variant's name into a full description, filling unstated properties from the running device, and
 * compares that with the device's own description. Among the matches it returns the one that
 * states the most properties.
 */
#include "ui/templates/BVVSpecific.h"

#include "ui/templates/BVVDevice.h"

namespace BV::Views {

namespace {

bool has(const std::string& s, const char* part)
{
    return s.find(part) != std::string::npos;
}

} // namespace

Platform::BVTemplatePtr DeviceSpecificPrefabPT::getPrefab() const
{
    return BVVDevice::current().isPad() ? tabPrefab : defaultPrefab;
}

// The long pad is tested before the plain pad, which would otherwise catch it. A chosen slot is
// returned as it is, so an empty `tabLongPrefab` gives null and not the default.
Platform::BVTemplatePtr DeviceSpecificPrefabPTwl::getPrefab() const
{
    auto d = BVVDevice::current();
    if (d.isPad() && d.isLong())
        return tabLongPrefab;
    return d.isPad() ? tabPrefab : defaultPrefab;
}

// The long test after the pad test covers every other device type: a long Pc or Unknown device
// also gets `phoneLongPrefab`, while a long pad gets `tabPrefab`.
Platform::BVTemplatePtr DeviceSpecificPrefabPwlT::getPrefab() const
{
    auto d = BVVDevice::current();
    if (d.isPad())
        return tabPrefab;
    return d.isLong() ? phoneLongPrefab : defaultPrefab;
}

Platform::BVTemplatePtr DeviceSpecificPrefabPwlTwl::getPrefab() const
{
    auto d = BVVDevice::current();
    if (d.isPad() && d.isLong())
        return tabLongPrefab;
    if (d.isPad())
        return tabPrefab;
    return d.isLong() ? phoneLongPrefab : defaultPrefab;
}

// The default serves only an Unknown device type; a known type with an empty slot gives null.
Platform::BVTemplatePtr BVDeviceSpecific::getPrefab() const
{
    auto d = BVVDevice::current();
    if (d.isPhone())
        return m_phonePrefab;
    if (d.isPad())
        return m_tabPrefab;
    if (d.isPc())
        return m_pcPrefab;
    return defaultPrefab;
}

Platform::BVTemplatePtr BVOrientationSpecific::getPrefab() const
{
    auto d = BVVDevice::current();
    if (d.isPortrait())
        return m_portraitPrefab;
    if (d.isLandscape())
        return m_landscapePrefab;
    return defaultPrefab;
}

Platform::BVSpritePtr DeviceSpecificSpritePT::getSprite() const
{
    return BVVDevice::current().isPad() ? tabSprite : defaultSprite;
}

// ---- Name words

std::string BVSpecificItem::deviceSpecifier() const
{
    if (has(m_name, "Phone"))
        return "phone";
    if (has(m_name, "Tab") || has(m_name, "Pad"))
        return "pad";
    if (has(m_name, "PC"))
        return "pc";
    return {};
}

std::string BVSpecificItem::orientationSpecifier() const
{
    if (has(m_name, "Land"))
        return "land";
    if (has(m_name, "Port"))
        return "port";
    return {};
}

std::string BVSpecificItem::screenSpecifier() const
{
    if (has(m_name, "Ord"))
        return "ord";
    if (has(m_name, "Long"))
        return "long";
    if (has(m_name, "Wide"))
        return "wide";
    return {};
}

// The search is case-sensitive, which keeps "And" from being found inside "Land". The first letter
// is then lowered, so "Ios" becomes "ios".
std::string BVSpecificItem::platformSpecifier() const
{
    for (const char* w : {"And", "Ios", "Win", "Mac", "Lnx", "Web"})
        if (has(m_name, w)) {
            std::string s = w;
            s[0] = static_cast<char>(s[0] - 'A' + 'a');
            return s;
        }
    return {};
}

std::string BVSpecificItem::currentDeviceSpecifier()
{
    auto d = BVVDevice::current();
    return d.isPhone() ? "phone" : d.isPad() ? "pad" : d.isPc() ? "pc" : "";
}

std::string BVSpecificItem::currentOrientationSpecifier()
{
    auto d = BVVDevice::current();
    return d.isLandscape() ? "land" : d.isPortrait() ? "port" : "";
}

std::string BVSpecificItem::currentScreenSpecifier()
{
    auto d = BVVDevice::current();
    return d.isOrdinary() ? "ord" : d.isLong() ? "long" : d.isWide() ? "wide" : "";
}

// On a long landscape pad, "MenuTab" under the holder "Menu" states only the device and becomes
// "Menupadlandlongand"; "MenuPhone" becomes "Menuphonelandlongand" and will not match.
void BVSpecificItem::calculateFullName(const std::string& holderName)
{
    auto pick = [](const std::string& stated, const std::string& current) { return stated.empty() ? current : stated; };
    m_fullName = holderName + pick(deviceSpecifier(), currentDeviceSpecifier()) +
                 pick(orientationSpecifier(), currentOrientationSpecifier()) +
                 pick(screenSpecifier(), currentScreenSpecifier()) + pick(platformSpecifier(), "and");
}

// Counts the stated properties, from 0 to 4: "MenuTabLand" has 2.
void BVSpecificItem::calculateWeight()
{
    m_weight = 0;
    for (auto& w : {deviceSpecifier(), orientationSpecifier(), screenSpecifier(), platformSpecifier()})
        m_weight += w.empty() ? 0 : 1;
}

std::string BVSpecific::holderName() const
{
    auto n = node();
    return n ? n->name() : std::string();
}

Platform::BVTemplatePtr BVSpecific::getPrefab() const
{
    // A sole variant is returned without looking at its name or the device.
    if (m_prefabs.size() == 1)
        return m_prefabs.front();
    std::string own = holderName();
    size_t cut = own.empty() ? 0 : own.size() - 1;
    std::vector<BVSpecificItem> items;
    for (auto& t : m_prefabs) {
        if (!t)
            continue;
        BVSpecificItem it;
        it.m_prefab = t;
        // The size check matters because substr() throws when it starts past the end. A name too
        // short to cut gives no words, so that variant fits any device with weight 0.
        it.m_name = t->name().size() > cut ? t->name().substr(cut) : std::string();
        it.calculateFullName(own);
        it.calculateWeight();
        items.push_back(std::move(it));
    }
    // Stable by weight: equal weights keep the list order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 1; i < items.size(); ++i)
            if (items[i].m_weight < items[i - 1].m_weight) {
                std::swap(items[i], items[i - 1]);
                swapped = true;
            }
    }
    std::string key = own + BVSpecificItem::currentDeviceSpecifier() + BVSpecificItem::currentOrientationSpecifier() +
                      BVSpecificItem::currentScreenSpecifier() + "and";
    Platform::BVTemplatePtr answer;
    // The loop runs on after a match, so the last and therefore heaviest one wins: on a landscape
    // pad "MenuTabLand" beats "MenuTab". Equal weights go to the later list entry, and no match
    // gives null.
    for (auto& it : items)
        if (it.m_fullName == key)
            answer = it.m_prefab;
    return answer;
}

} // namespace BV::Views
