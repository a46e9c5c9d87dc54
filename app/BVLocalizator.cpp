#include "app/BVLocalizator.h"

#include "core/BVCallback.h"
#include "core/BVEvent.h"
#include "core/BVRuntime.h"
#include "core/BVText.h"

#include <optional>

namespace BV::Modules {

using Common::BVAction;
using Common::BVCallback;
using Common::BVData;
using Common::BVDataPtr;
using Common::BVEventPtr;
using Common::BVRuntime;
using Common::BVText;

namespace {

// The runtime's localize hook; it doubles as the record of which object is the client's
// localizator, so the instance is found without a slot of its own.
struct LocalizeHook {
    BVLocalizator* owner = nullptr;
    std::string operator()(const std::string& key, const std::optional<std::string>& fallback) const
    {
        return owner->localize(key, fallback.value_or(std::string()));
    }
};

// The language every shipped text is written in.
constexpr const char* kShippedLanguage = "en";

bool hasTexts(const BVDataPtr& table)
{
    return table && (table->attrCount() > 0 || table->nodeCount() > 0);
}

BVLocalizator* hookOwner(const BVRuntime& runtime)
{
    const auto* hook = runtime.localize().target<LocalizeHook>();
    return hook ? hook->owner : nullptr;
}

} // namespace

BVLocalizator::BVLocalizator(std::string deviceLanguage)
    : BVObject("BVLocalizator"), m_deviceLanguage(std::move(deviceLanguage))
{
    BVRuntime& runtime = BVRuntime::current();
    if (!hookOwner(runtime)) {
        runtime.setLocalize(LocalizeHook{this});
        m_runtime = &runtime;
    }
    m_data = nullptr;
    const std::string code = this->systemLanguage();
    m_languageSystem = code;
    m_languageDefault = code;
    m_language = code;
}

BVLocalizator::~BVLocalizator()
{
    release();
}

BVLocalizator* BVLocalizator::instance()
{
    return hookOwner(BVRuntime::current());
}

std::shared_ptr<BVLocalizator> BVLocalizator::localizator()
{
    BVLocalizator* inst = instance();
    if (!inst)
        return nullptr;
    return std::static_pointer_cast<BVLocalizator>(inst->weak_from_this().lock());
}

void BVLocalizator::release()
{
    if (m_runtime && hookOwner(*m_runtime) == this)
        m_runtime->setLocalize(nullptr);
    m_runtime = nullptr;
}

// ---- Life cycle

bool BVLocalizator::onCreate()
{
    if (instance() != this)
        return false;
    m_data = nullptr;
    return true;
}

void BVLocalizator::onDestroy()
{
    release();
    m_data = nullptr;
}

// ---- Loading

bool BVLocalizator::init()
{
    logMsg("init try...");
    eventSend(eventInitTry, nullptr, 0);
    if (m_isDlc && m_isDlc()) {
        logMsg("fromWebResource...");
        auto data = std::make_shared<BVData>();
        auto cb = BVCallback::bvCallback(self(), BVAction::of(&BVLocalizator::onInit));
        // The completion has reported by the time this returns.
        if (data->fromWebResource(std::string(webResourcePath), cb))
            return true;
    } else {
        logMsg("fromResource...");
        auto data = std::make_shared<BVData>();
        if (data->fromResource(resourcePath)) {
            logMsg("init ok");
            // A document without the default language still opens the application; every
            // lookup then answers its fallback.
            loadData(data);
            eventSend(eventInit, nullptr, 0);
            return true;
        }
    }
    logErr("init failed");
    eventSend(eventInit, nullptr, 1);
    return false;
}

bool BVLocalizator::loadData(const BVDataPtr& data)
{
    if (!data || m_languageDefault.empty() || !data->isNode(m_languageDefault))
        return false;
    m_data = data;
    m_language = m_languageDefault;
    logMsg("data loaded");
    pickTexts();
    return true;
}

// A language the document holds no texts for (absent or an empty table) would leave every
// caller without a fallback blank, so its lookups read the shipped table instead. A language
// with texts keeps to itself: a key it lacks still answers the caller's fallback.
void BVLocalizator::pickTexts()
{
    m_textLanguage = m_language.empty() ? m_languageDefault : m_language;
    if (!m_data || hasTexts(m_data->node(m_textLanguage)) || !hasTexts(m_data->node(kShippedLanguage)))
        return;
    logWrn("no texts for '" + m_textLanguage + "': the '" + kShippedLanguage + "' texts are shown");
    m_textLanguage = kShippedLanguage;
}

void BVLocalizator::onInit(const BVEventPtr& event)
{
    if (!event)
        return;
    if (event->isOk()) {
        if (auto doc = event->dataAs<BVData>()) {
            if (loadData(doc))
                logMsg("init ok");
            else
                event->m_error = errorLocalizator;
            eventSend(eventInit, nullptr, event->m_error);
            return;
        }
        event->m_error = errorLocalizator;
    }
    logErr("init failed");
    eventSend(eventInit, nullptr, event->m_error);
}

// ---- Languages

std::string BVLocalizator::languageCode(const std::string& systemLanguage)
{
    if (systemLanguage == "Russian" || systemLanguage == "Belarusian" || systemLanguage == "Ukrainian")
        return "ru";
    if (systemLanguage == "Spanish")
        return "es";
    return "en";
}

const std::string& BVLocalizator::systemLanguage()
{
    if (m_languageSystem.empty())
        m_languageSystem = languageCode(m_deviceLanguage);
    return m_languageSystem;
}

std::string BVLocalizator::language()
{
    const BVLocalizator* inst = instance();
    if (!inst)
        return {};
    return inst->m_language.empty() ? inst->m_languageDefault : inst->m_language;
}

std::string BVLocalizator::languageSystem()
{
    BVLocalizator* inst = instance();
    return inst ? inst->systemLanguage() : std::string();
}

std::string BVLocalizator::languageDefault()
{
    const BVLocalizator* inst = instance();
    return inst ? inst->m_languageDefault : std::string();
}

void BVLocalizator::languageDefault(const std::string& code)
{
    BVLocalizator* inst = instance();
    if (!inst)
        return;
    inst->m_languageDefault = BVText::utf16Length(code) == 2 ? code : inst->systemLanguage();
    inst->pickTexts();
}

void BVLocalizator::languageSystemSet(const std::string& code)
{
    BVLocalizator* inst = instance();
    if (!inst)
        return;
    inst->m_language = code;
    inst->m_languageSystem = code;
    inst->m_languageDefault = code;
    inst->pickTexts();
}

std::string BVLocalizator::locale()
{
    const std::string lang = language();
    return lang + "_" + lang;
}

bool BVLocalizator::isLanguage(const std::string& code)
{
    const BVLocalizator* inst = instance();
    return inst && inst->m_language == code;
}

// ---- Texts

std::string BVLocalizator::text(const std::string& key)
{
    return text(key, std::string());
}

std::string BVLocalizator::text(const std::string& key, const std::string& fallback)
{
    const BVLocalizator* inst = instance();
    return inst ? inst->localize(key, fallback) : fallback;
}

std::string BVLocalizator::localize(const std::string& key, const std::string& fallback) const
{
    if (!m_data)
        return fallback;
    const std::string path = m_textLanguage + "." + key;
    if (!m_data->isAttr(path))
        return fallback;
    return m_data->attrStr(path).value_or(std::string());
}

} // namespace BV::Modules
