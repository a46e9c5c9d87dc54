#pragma once
// BVVDevice: the device facts that variant holders and packs choose by: device class, screen
// shape and orientation, fixed once at start-up by the application (a slot of the client's
// runtime; unknown until set).

#include <cstdint>

namespace BV::Views {

struct BVVDevice {
    enum class Type : int32_t { Unknown = 0, Phone, Pad, Pc };
    enum class Screen : int32_t { Unknown = 0, Ordinary, Long, Wide };
    enum class Orientation : int32_t { Unknown = 0, Portrait, Landscape };

    Type type = Type::Unknown;
    Screen screen = Screen::Unknown;
    Orientation orientation = Orientation::Unknown;

    bool isPhone() const { return type == Type::Phone; }
    bool isPad() const { return type == Type::Pad; }
    bool isPc() const { return type == Type::Pc; }
    bool isOrdinary() const { return screen == Screen::Ordinary; }
    bool isLong() const { return screen == Screen::Long; }
    bool isWide() const { return screen == Screen::Wide; }
    bool isPortrait() const { return orientation == Orientation::Portrait; }
    bool isLandscape() const { return orientation == Orientation::Landscape; }

    // The calling client's facts.
    static BVVDevice current();
    static void setCurrent(const BVVDevice& device);
};

} // namespace BV::Views
