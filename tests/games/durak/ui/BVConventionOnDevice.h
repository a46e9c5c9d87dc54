#pragma once
// The convention screens' fixture on the device profile a test's parameter names: the scene at
// the device's size in points, the test's long texts for every key it knows, the standard
// templates; check() is the geometry check of a laid-out screen, close() takes it and the
// modals away.

#include "tests/games/durak/ui/BVConventionFixture.h"
#include "tests/support/BVGeometryCheck.h"

#include "ui/style/BVVStyle.h"
#include "ui/templates/BVVStandardTemplates.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace BV::Test {

struct BVConventionOnDevice : BVConventionFixture, ::testing::WithParamInterface<const char*> {
    using Texts = std::map<std::string, std::string>;
    float scale = profile.kind == Platform::BVDeviceKind::Tablet ? 2.0f : 1.0f;

    // `texts` outlives the fixture (a table of the test's own).
    explicit BVConventionOnDevice(const Texts& texts)
        : BVConventionFixture(*Platform::BVDeviceProfile::byName(GetParam()))
    {
        runtime.setLocalize([&texts](const std::string& key, const std::optional<std::string>& fallback) {
            auto it = texts.find(key);
            return it != texts.end() ? it->second : fallback.value_or("");
        });
        scene.setSize(static_cast<float>(profile.widthPx) / scale, static_cast<float>(profile.heightPx) / scale);
        Views::BVVStandardTemplates::fill(*storage);
    }
    std::string check(const Platform::BVNodePtr& at)
    {
        probe.step(2);
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(at));
    }
    void close()
    {
        mgr->modalHideAll();
        if (screen)
            screen->destroy();
        screen = nullptr;
        probe.step();
    }
};

} // namespace BV::Test
