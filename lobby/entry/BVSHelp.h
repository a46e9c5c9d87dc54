#pragma once
// The text screens: help on the topic of the screen that opened it (or on the current game),
// the help topics list, and the terms of use. Every text is a localized key.

#include "ui/screens/BVSEntryBase.h"

#include <array>
#include <optional>

namespace BV::Lobby {

class BVSHelp : public Views::BVSEntryBase {
public:
    BVSHelp() : Views::BVSEntryBase("BVSHelp") {}
    void OnBVSceneCreate() override;
    void onNavbarInfoButtonPress() override {}
    void onToolbarInfoButtonPress() override {}
};

class BVSHelpTopic : public Views::BVSEntryBase {
public:
    static constexpr std::array<const char*, 7> m_helps = {"Ratings", "Status", "Cashier", "Help",
                                                           "Rules",   "Privacy", "Game"};
    BVSHelpTopic() : Views::BVSEntryBase("BVSHelpTopic") {}
    void OnBVSceneCreate() override;
    void onNavbarInfoButtonPress() override {}
    void onToolbarInfoButtonPress() override {}
    void showHelp(int32_t i);
    void showHelp2(int32_t i);

    std::optional<std::string> m_handle;

private:
    void showTopic(const std::string& topic);
    // The entry of the topic shown is drawn disabled: pressing it would show the same page.
    void markShown(const std::string& topic);
};

class BVSRules : public Views::BVSEntryBase {
public:
    BVSRules() : Views::BVSEntryBase("BVSRules") {}
    void OnBVSceneCreate() override;
};

} // namespace BV::Lobby
