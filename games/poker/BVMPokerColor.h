#pragma once
// BVMPokerColor: the poker table's colours, all derived from one theme colour read from pixel
// (0, 0) of the theme's colour picture: six shades made in HSV space, and the poker views'
// event when the theme changes. The colour and its listener belong to the calling client (a
// slot of its runtime), so several clients in one process each keep their own. Main thread only.

#include "core/BVObject.h"
#include "platform/scene/BVGeometry.h"

namespace BV::Game::Poker {

class BVMPokerColor : public Common::BVObject {
public:
    using Color = Platform::BVColor;
    static constexpr const char* eventAfterThemeChange = "/event/poker/theme_change";
    static constexpr const char* eventApplicationThemeChange = "/event/application/theme_change";
    static constexpr float uiRollAlpha = 0.5f;
    static constexpr float uiRollLightness = 0.6f;
    static constexpr float uiBackLightness = 0.8f;
    static constexpr Color m_colorDefault{0.008f, 0.346f, 0.9f, 1.0f};

    BVMPokerColor() : BVObject("BVMPokerColor") {}

    // The theme colour, read on first use (the listener made then too).
    static Color themeColor();
    static void themeColorDefineFromReadableTexture();
    void onTheme(const Common::BVEventPtr& e);

    static Color RGBToHSV(Color c);
    static Color HSVtoRGB(Color c);
    static bool isTransparentBlack(Color c);

    static Color themeColorSated();
    static Color themeColorSuperSated();
    static Color themeColorLight();
    static Color themeColorSuperLight();
    static Color themeColorDim();
    static Color themeColorDiscolor();

    // The shades of a given colour (the ones above use the theme colour).
    static Color sated(Color c);
    static Color superSated(Color c);
    static Color light(Color c);
    static Color superLight(Color c);
    static Color dim(Color c);
    static Color discolor(Color c);
};

} // namespace BV::Game::Poker
