#pragma once
// BVMPrefConvention: the options of a Preference table on top of the framework's: the variant,
// the pool length, the all-pass progression and exit, eight house rules and the whist type,
// declared as rows: their wire form in the "convention" element, the quick-play presets and
// search conditions; besides them the variants' defaults and the lines of the table information
// grid. Three seats, 500 chips: the chip price is the whist price. The server decides what the
// options mean for play.

#include "game/conventions/BVMOptionsConvention.h"

#include <string>
#include <utility>
#include <vector>

namespace BV::Game::Pref::Convention {

class BVMPrefConvention : public BVMOptionsConvention {
public:
    explicit BVMPrefConvention(std::string name);

    // The rows, read leniently (the house rules as switches: "1", "true" or "yes" is on).
    // useDefault() leaves the variant, the all-pass rules and the bonus as a quick-play preset
    // left them; the Sochi keys ("sochi", "soch") preset the Sochi variant, any other Piter's.
    static const BVOptions& options();
    static bool isSochiKey(const std::string& key) { return key == "sochi" || key == "soch"; }

    std::vector<std::pair<std::string, std::string>> displayableFields() override;
    std::vector<std::string> displayableFields2() override;
    void overrideBet(const std::string& key) override;

    // The options that follow from a variant (1 Sochi, 2 Piter, 3 Rostov); the caller sets the
    // variant itself. Any other value changes nothing.
    void changeDefault(int32_t gameType);

    // The text of a progression (1..4) and of an exit (1..3); empty for any other value.
    static std::string progressText(int32_t progress);
    static std::string exitText(int32_t exit);

    std::vector<int32_t> m_whistPriceList;
    int32_t m_gameType = 1;
    int32_t m_pulyaDlina = 10;
    std::vector<int32_t> m_pulyaDlinaList{10, 20, 30};
    int32_t m_raspasyProgress = 0;
    int32_t m_raspasyExit = 1;
    bool m_whist10 = true;
    bool m_stalingrad = false;
    bool m_exitWithout3 = false;
    bool m_noWhistRaspasyExit = false;
    bool m_bonusForPrikup = false;
    bool m_raspasySlide = true;
    bool m_passPassWhist = true;
    bool m_firstTurnVsvetluy = true;
    int32_t m_whistType = 1;
    std::vector<int32_t> m_whistTypeList{1, 2, 3, 4};

    // One house rule: its field, wire attribute and the stem of its text keys.
    struct Rule {
        bool BVMPrefConvention::* field;
        const char* attr;
        const char* key;
    };
    static const std::vector<Rule>& rules();
};

} // namespace BV::Game::Pref::Convention
