// BVApplication: the device, screen and edition facts: the screen class read from the root
// view, the device texts described once at start, and the summaries the session and the log
// send.

#include "app/BVApplication.h"

#include "app/BVApplicationRegistry.h"
#include "app/BVConfig.h"
#include "app/BVLocalizator.h"
#include "app/BVWebBridge.h"

#include "platform/device/BVPlatform.h"
#include "platform/device/BVScreen.h"

#include "core/BVCommon.h"

#include <charconv>
#include <limits>

namespace BV::Modules {

using Common::BVCommon;
using Config::BVConfig;

namespace {

// A float in the shortest form that reads back the same, without a fraction when integral.
std::string numberText(float value)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}

std::string orientationWord(Platform::BVScreenOrientation o)
{
    switch (o) {
    case Platform::BVScreenOrientation::Portrait:
        return "Portrait";
    case Platform::BVScreenOrientation::PortraitUpsideDown:
        return "PortraitUpsideDown";
    case Platform::BVScreenOrientation::LandscapeLeft:
        return "LandscapeLeft";
    case Platform::BVScreenOrientation::LandscapeRight:
        return "LandscapeRight";
    case Platform::BVScreenOrientation::AutoRotation:
        return "AutoRotation";
    default:
        return "Unknown";
    }
}

// The application's root, else the client's current one (queries outside a root answer
// the unknown values).
BVVRoot* currentRoot()
{
    auto* slot = BVApplicationRegistry::peek();
    if (!slot)
        return nullptr;
    return slot->applicationRoot ? slot->applicationRoot : slot->root;
}

} // namespace

// ---- Device and screen queries

void BVApplication::logStartFacts(const std::string& target) const
{
    const std::string blue = "blue";
    logMsg("target: " + target, blue);
    logMsg("version: " + m_version, blue);
    logMsg("project: " + m_projectName + "/" + m_projectId, blue);
    logMsg("code: " + m_code, blue);
    logMsg("partner: " + m_partner, blue);
    logMsg("device: " + m_device, blue);
    logMsg("os: " + m_os, blue);
    logMsg("cpu: " + m_cpu, blue);
    logMsg("gpu: " + m_gpu, blue);
    logMsg("language: " + languageSystem() + "/" + languageDefault(), blue);
    logMsg("platform: " + std::string(isPhone() ? "phone" : isPad() ? "pad" : isPc() ? "pc" : "unknown"), blue);
    logMsg("orientation: " +
               std::string(isUniversal() ? "universal" : isPortrait() ? "portrait" : isLandscape() ? "landscape" : ""),
           blue);
    logMsg("quality: " + std::string(isLD() ? "lo" : isSD() ? "sd" : "hd"), blue);
    logMsg("screen: " + std::string(isLong() ? "long" : isWide() ? "wide" : "ordinary") + " " + numberText(width()) +
               "x" + numberText(height()) + " dpi " + std::to_string(dpi()),
           blue);
}

BVVRoot::BVTType BVApplication::type() const
{
    auto* r = currentRoot();
    return r ? r->type() : BVVRoot::BVTTypeUnknown;
}

BVVRoot::BVTScreen BVApplication::screen() const
{
    auto* r = currentRoot();
    return r ? r->screen() : BVVRoot::BVTScreenUnknown;
}

BVVRoot::BVTOrientation BVApplication::orientation() const
{
    auto* r = currentRoot();
    return r ? r->orientation() : BVVRoot::BVTOrientationUnknown;
}

float BVApplication::scale() const
{
    auto* r = currentRoot();
    return r ? r->scale() : BVVRoot::BVTScaleUnknown;
}

float BVApplication::width() const
{
    auto* r = currentRoot();
    return r ? r->widthLogical() : BVVRoot::BVTWidthUnknown;
}

float BVApplication::height() const
{
    auto* r = currentRoot();
    return r ? r->heightLogical() : BVVRoot::BVTHeightUnknown;
}

int32_t BVApplication::dpi() const
{
    auto* r = currentRoot();
    float d = r ? r->dpi() : 0.0f;
    if (!(d > 0.0f))
        return 0;
    if (d >= static_cast<float>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(d);
}

std::string BVApplication::targetName() const
{
    auto* r = currentRoot();
    return r ? r->m_targetName : std::string();
}

std::string BVApplication::bundleId() const
{
    auto platform = Platform::BVPlatform::current();
    if (platform && !platform->applicationId().empty())
        return platform->applicationId();
    return BVConfig::bundleIdByTarget(targetName(), m_platform.empty() ? platformAnd : m_platform);
}

bool BVApplication::platformIsHuawei() const
{
    return m_platform == platformAnd && bundleId().find("huawei") != std::string::npos;
}

bool BVApplication::isWeb() const
{
    return m_webBridge && m_webBridge->isWeb();
}

bool BVApplication::isTest() const
{
    return isWeb() ? m_webBridge->isTest() : true;
}

bool BVApplication::isEmulator() const
{
    return m_device.find("Desktop") != std::string::npos || m_os.find("OS X") != std::string::npos ||
           m_os.find("Windows") != std::string::npos;
}

std::string BVApplication::companyPrefix() const
{
    // Reverse-domain prefixes of the operator's application identifiers, by project.
    if (m_projectId == "46")
        return "net.client.ios";
    if (m_projectId == "47")
        return "net.client.nardi";
    return "net.client";
}

std::string BVApplication::language() const
{
    return BVLocalizator::language();
}

std::string BVApplication::languageSystem() const
{
    return BVLocalizator::languageSystem();
}

std::string BVApplication::languageDefault() const
{
    return BVLocalizator::languageDefault();
}

std::string BVApplication::locale() const
{
    return BVLocalizator::locale();
}

void BVApplication::describeDevice()
{
    auto* r = root();
    auto platform = Platform::BVPlatform::current();
    Platform::BVDeviceFacts facts = platform ? platform->facts() : Platform::BVDeviceFacts{};
    float dpiValue = r ? r->dpi() : 0.0f;
    int32_t w = r ? r->width() : 0;
    int32_t h = r ? r->height() : 0;
    std::string orientationName = "Unknown";
    if (platform && platform->screen())
        orientationName = orientationWord(platform->screen()->currentOrientation());

    m_friend = "";
    m_device = "[" + facts.deviceKind + "].[" + facts.model + "].[" + facts.deviceName + "].[" + facts.platform +
               "].[" + facts.systemLanguage + "].[" + numberText(dpiValue) + " DPP]";
    m_os = "[" + facts.osFamily + "].[" + facts.osDescription + "]";
    m_cpu = "[" + facts.processorType + "].[" + std::to_string(facts.processorCount) + " CORES].[" +
            std::to_string(facts.processorFrequencyMhz) + " GHZ].[" + std::to_string(facts.memoryMb) + " MB]";
    m_gpu = "[" + facts.graphicsName + "].[" + facts.graphicsInterface + "].[" +
            std::to_string(facts.graphicsDeviceId) + "].[" + facts.graphicsVendor + "].[" +
            std::to_string(facts.graphicsVendorId) + "].[" + facts.graphicsVersion + "].[" +
            (facts.graphicsMultiThreaded ? "true" : "false") + "].[" + std::to_string(facts.shaderLevel) + "].[" +
            std::to_string(facts.maxCubemapSize) + "].[" + std::to_string(facts.maxTextureSize) + "].[" +
            std::to_string(facts.renderTargetCount) + "].[" + std::to_string(facts.graphicsMemoryMb) + " MB]";
    m_display = "[" + std::to_string(w) + "x" + std::to_string(h) + "d" + numberText(dpiValue) + "." +
                orientationName + "]";
    m_info = "deviceModel=[" + facts.model + "],deviceName=[" + facts.deviceName + "],deviceType=[" +
             facts.deviceKind + "],operatingSystem=[" + facts.osDescription + "],processorCount=[" +
             std::to_string(facts.processorCount) + "],systemMemorySize=[" + std::to_string(facts.memoryMb) +
             "],graphicsDeviceName=[" + facts.graphicsName + "],screenWidth=[" + std::to_string(w) +
             "],screenHeight=[" + std::to_string(h) + "],screenDpi=[" + numberText(dpiValue) + "],";
}

std::string BVApplication::local() const
{
    return "[" + localIP() + "].[" + localCountry() + "].[" + localCity() + "].[" + localLanguage() + "]";
}

std::string BVApplication::system(bool encode, bool json) const
{
    std::string languageText = languageSystem() + "/" + languageDefault() + "," + locale();
    std::string sizeText = numberText(width()) + "x" + numberText(height());
    std::string text;
    if (!json) {
        text = "[" + m_projectName + "," + m_projectId + "].[" + targetName() + "," + m_version + "].[" + m_code +
               "].[" + m_partner + "].[" + m_platform + "," + languageText + "].[" + m_device + "].[" + m_os +
               "].[" + m_cpu + "].[" + m_gpu + "].[" + sizeText + "," + std::to_string(dpi()) + "]";
    } else {
        const std::pair<const char*, std::string> members[] = {
            {"project_code", m_projectName}, {"project_id", m_projectId},
            {"target_name", targetName()},   {"version", m_version},
            {"device_id", m_code},           {"partner", m_partner},
            {"platform", m_platform},        {"language", languageText},
            {"screen_size", sizeText},       {"screen_dpi", std::to_string(dpi())},
            {"device", m_device},            {"os", m_os},
            {"cpu", m_cpu},                  {"gpu", m_gpu},
        };
        text = "{";
        bool first = true;
        for (const auto& [name, value] : members) {
            if (!first)
                text += ",";
            first = false;
            text += "\"" + std::string(name) + "\": \"" + value + "\"";
        }
        text += "}";
    }
    return encode ? BVCommon::urlEncode(text) : text;
}

std::string BVApplication::description() const
{
    return "project: [" + m_projectName + "(" + m_projectId + ")].[target '" + targetName() + "'].[ver " +
           m_version + "]\n" + "platform: [" + m_platform + "].[language '" + languageSystem() + "/" +
           languageDefault() + "']\n" + "screen: [" + numberText(width()) + "x" + numberText(height()) + "].[dpi " +
           std::to_string(dpi()) + "]\n" + "device: " + m_device + "\n" + "system: " + m_os + "\n" + "cpu: " +
           m_cpu + "\n" + "gpu: " + m_gpu + "\n";
}

} // namespace BV::Modules
