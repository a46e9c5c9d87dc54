#pragma once
// BVLocalizator: the interface language and the localized texts by dotted key, read from the
// shipped languages document ("xml/localizator/languages": one child per language code, keys
// as nested elements with the text in the last part's attribute).
//
// One instance per client: the first one constructed while its client's runtime has none
// becomes that client's instance and installs the runtime's localize hook, so every
// BVObject::localizable of the client reaches it. The static operations work on the calling
// thread's client's instance. The runtime must outlive the instance. Main thread only.

#include "core/BVData.h"
#include "core/BVObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace BV::Common {
class BVRuntime;
}

namespace BV::Modules {

class BVLocalizator : public Common::BVObject {
public:
    static constexpr const char* eventInitTry = "/event/localizator/init/try";
    static constexpr const char* eventInit = "/event/localizator/init";
    static constexpr int64_t errorLocalizator = 10501;
    static constexpr const char* resourcePath = "xml/localizator/languages";
    static constexpr const char* webResourcePath = "xml/localizator/languages.xml";

    // deviceLanguage: the engine's name of the device's language ("Russian", "Spanish", ...).
    explicit BVLocalizator(std::string deviceLanguage = {});
    ~BVLocalizator() override;

    // The calling client's instance, or null.
    static std::shared_ptr<BVLocalizator> localizator();

    // ---- Life cycle
    bool onCreate() override;
    void onDestroy() override;

    // ---- Loading
    bool init();
    bool loadData(const Common::BVDataPtr& data);
    void onInit(const Common::BVEventPtr& event);
    // Whether the asset storage works in downloadable-content mode; unset means it does not.
    void dlcModeSet(std::function<bool()> isDlc) { m_isDlc = std::move(isDlc); }

    // ---- Languages
    static std::string language();
    static std::string languageSystem();
    static std::string languageDefault();
    static void languageDefault(const std::string& code);
    static void languageSystemSet(const std::string& code);
    static std::string locale();
    static bool isLanguage(const std::string& code);

    // ---- Texts
    static std::string text(const std::string& key);
    static std::string text(const std::string& key, const std::string& fallback);
    std::string localize(const std::string& key, const std::string& fallback) const;

    // The language code of an engine language name: "ru", "es" or "en".
    static std::string languageCode(const std::string& systemLanguage);

private:
    static BVLocalizator* instance();
    const std::string& systemLanguage();
    void release();
    void pickTexts();

    Common::BVDataPtr m_data;
    std::string m_language;
    std::string m_languageSystem;
    std::string m_languageDefault;
    std::string m_deviceLanguage;
    std::string m_textLanguage; // the table lookups read (see pickTexts)
    std::function<bool()> m_isDlc;
    Common::BVRuntime* m_runtime = nullptr; // set while this is its client's instance
};

} // namespace BV::Modules
