#pragma once
// A view fixture put on one device profile: the device's platform installed, the scene sized at
// the client's own scale for it, and the geometry checks run as that device sees them. Used as
// `BVOnDevice<BVSomeViewFixture>`; the view fixture is made first, at its own size, and sized
// here after.

#include "tests/support/BVGeometryCheck.h"
#include "tests/support/BVTableShots.h"

#include "ui/style/BVVStyle.h"

#include <string>
#include <utility>

namespace BV::Test {

template <class ViewFixture>
struct BVOnDevice : ViewFixture, BVShotDevice {
    BVOnDevice(const char* profileName, bool withPictures) : BVShotDevice(profileName, withPictures)
    {
        fit(this->scene);
    }
    BVOnDevice(const Platform::BVDeviceProfile& profile, bool withPictures) : BVShotDevice(profile, withPictures)
    {
        fit(this->scene);
    }
    // The same with what the view fixture is made of (a seat count...).
    template <class Arg, class... Args>
    BVOnDevice(const char* profileName, bool withPictures, Arg&& arg, Args&&... args)
        : ViewFixture(std::forward<Arg>(arg), std::forward<Args>(args)...), BVShotDevice(profileName, withPictures)
    {
        fit(this->scene);
    }

    // What the checks find wrong under `at` once the scene has settled; empty when nothing.
    std::string check(const Platform::BVNodePtr& at)
    {
        this->probe.step(2);
        BVGeometryCheck::Device d{scale, profile.safeArea};
        BVGeometryCheck checker(d);
        checker.setBackdrop(Views::Style::background);
        return BVGeometryCheck::describe(checker.check(at));
    }
};

} // namespace BV::Test
