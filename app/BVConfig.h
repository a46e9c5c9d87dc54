#pragma once
// BVConfig: the per-edition tables keyed by the build-target name, the project-id sets,
// and the game table keyed by handle or id. Every operation is a pure function: the device
// facts an answer depends on (Huawei build, PC, web build) are passed in by the caller, and
// the outside-service registrations come from the build's settings (BVConfigSettings),
// which the host sets once before any client starts. Safe to call from any thread.

#include "app/BVConfigSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BV::Config {

class BVConfig {
public:
    // Reference resolution x by y of the interface and the weight z with which canvas
    // scaling follows the height (1) or the width (0).
    struct Reference {
        int32_t x = 0;
        int32_t y = 0;
        float z = 0.0f;
        bool operator==(const Reference&) const = default;
    };

    // ---- Settings of the build
    static std::shared_ptr<const BVConfigSettings> settings();
    static void setSettings(BVConfigSettings settings);

    // ---- Editions (exact, case-sensitive target names)
    static std::string application(std::string_view name);
    static std::string startScene(std::string_view name);
    static std::string projectNameByTarget(std::string_view name, bool platformIsHuawei);
    static std::string projectIdByTarget(std::string_view name, bool platformIsHuawei);
    static std::string versionByTarget(std::string_view name);

    static Reference padPortByTarget(std::string_view name);
    static Reference padLandByTarget(std::string_view name);
    static Reference phonePortByTarget(std::string_view name);
    static Reference phoneLandByTarget(std::string_view name);
    static Reference pcPortByTarget(std::string_view name);
    static Reference pcLandByTarget(std::string_view name);

    // ---- Project-id sets by platform or social network
    static bool projectIsAnd(int32_t pid);
    static bool projectIsFb(int32_t pid);
    static bool projectIsOsx(int32_t pid);
    static bool projectIsIos(int32_t pid);
    static bool projectIsMr(int32_t pid);
    static bool projectIsOk(int32_t pid);
    static bool projectIsRb(int32_t pid);
    static bool projectIsTw(int32_t pid);
    static bool projectIsVk(int32_t pid);
    static bool projectIsWeb(int32_t pid);
    static bool projectIsWin(int32_t pid);
    static std::string projectIconByProjectId(int32_t pid);

    // ---- Outside services (chosen by the first edition word the text contains)
    static int32_t vkID(std::string_view name, std::string_view platform);
    static std::string yandexId(std::string_view name);

    // ---- Per-edition values kept for the build
    static std::string bundleIdByTarget(std::string_view name, std::string_view platform);
    static std::string displayNameByTarget(std::string_view name);
    static std::string supportedModulesByTarget(std::string_view name);
    static std::string iconNameByTarget(std::string_view name);
    static int32_t versionCodeByTarget(std::string_view name);
    static std::string fbID(std::string_view name);
    static std::string fbNAME(std::string_view name);
    static std::string okID(std::string_view name);
    static std::string okKey(std::string_view name);
    static std::string gpgsID(std::string_view name);
    static std::string gpgsAchievements(std::string_view name);
    static std::string gaTrackKeyAndroid(std::string_view name);
    static std::string gaTrackKeyIOS(std::string_view name);
    static std::string gaTrackKeyOther(std::string_view name);
    static std::string cbAppId(std::string_view name);
    static std::string cbAppSign(std::string_view name);

    // ---- Games by handle (exact, case-sensitive; no text and the empty text mean no game)
    static int32_t gameId(std::string_view handle);
    static std::string handle(int32_t gameId);
    static std::string targetBySupportedGame(int32_t gid);
    static bool isGameSupportedByTarget(int32_t gid, std::string_view target, bool isWeb);
    // No target: whether the handle is one of the system's games at all.
    static bool isImplementedGame(std::string_view name, std::optional<std::string_view> target, bool isPc);
    static bool isDrawAvailableGame(std::string_view name);
    static bool isSurrenderAvailableGame(std::string_view name);
    static bool isExternalGame(std::string_view name);
    static bool isCasinoGame(std::string_view name);
    static bool isSlotGame(std::string_view name);
    static bool isTunnelGame(std::string_view name);
    static bool isOfflineGame(std::string_view name);
    // The build's game storage lists the handle (looked up unchanged); false without one.
    static bool isIncludedGame(std::string_view name);
};

} // namespace BV::Config
