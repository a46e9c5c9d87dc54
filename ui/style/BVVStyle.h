#pragma once
// BVVStyle: the one style table of the client. Every colour, text size, spacing, corner radius
// and kit sprite name a template uses comes from here, so that every screen reads as one
// product and a change of look is a change of this file. Sizes are UI units (the canvas's
// pixels divided by the device scale, which is a whole number of at least 1), so a 44-unit
// target is at least 44 device pixels.

#include "platform/scene/BVGeometry.h"

namespace BV::Views::Style {

using Platform::BVColor;

// ---- Colours. Text colours keep at least 4.5:1 against the surfaces they are drawn on.
inline constexpr BVColor background{0.086f, 0.122f, 0.169f, 1.0f};   // screens
inline constexpr BVColor surface{0.141f, 0.184f, 0.243f, 1.0f};      // panels, cells, rows
inline constexpr BVColor surfaceRaised{0.196f, 0.247f, 0.314f, 1.0f}; // a cell pressed or selected
inline constexpr BVColor bar{0.059f, 0.090f, 0.129f, 1.0f};          // navigation, tool and status bars
inline constexpr BVColor field{0.965f, 0.969f, 0.976f, 1.0f};        // input fields (dark text)
inline constexpr BVColor primary{0.114f, 0.420f, 0.741f, 1.0f};      // default buttons (white text 4.9:1)
inline constexpr BVColor primaryPressed{0.102f, 0.369f, 0.659f, 1.0f};
inline constexpr BVColor secondary{0.275f, 0.333f, 0.408f, 1.0f};    // other buttons
inline constexpr BVColor danger{0.722f, 0.192f, 0.192f, 1.0f};
inline constexpr BVColor success{0.165f, 0.490f, 0.275f, 1.0f};
inline constexpr BVColor felt{0.094f, 0.357f, 0.235f, 1.0f};         // game tables
inline constexpr BVColor gold{0.957f, 0.769f, 0.227f, 1.0f};
inline constexpr BVColor scrim{0.0f, 0.0f, 0.0f, 0.6f};              // behind modals and waits
inline constexpr BVColor text{0.953f, 0.961f, 0.973f, 1.0f};         // on background, surface, bars, buttons
inline constexpr BVColor textMuted{0.722f, 0.757f, 0.800f, 1.0f};    // secondary text on the dark surfaces
inline constexpr BVColor textOnField{0.098f, 0.118f, 0.149f, 1.0f};  // typed text and hints on fields
inline constexpr BVColor hintOnField{0.361f, 0.392f, 0.431f, 1.0f};
inline constexpr BVColor textError{1.0f, 0.584f, 0.557f, 1.0f};      // on background and surface

// ---- Text sizes
inline constexpr float textTitle = 26.0f;   // a screen's or modal's heading
inline constexpr float textHeading = 20.0f; // section headings, cell titles
inline constexpr float textBody = 17.0f;    // ordinary text, buttons, fields
inline constexpr float textSmall = 14.0f;   // captions, counts, hints
inline constexpr float textMin = 12.0f;     // the smallest a shrinking label may go

// ---- Spacing and sizes
inline constexpr float gap = 8.0f;           // between elements of one group
inline constexpr float padding = 16.0f;      // inside panels, cells and screens' edges
inline constexpr float section = 24.0f;      // between groups
inline constexpr float radius = 10.0f;       // corner radius of the kit's panels and buttons
inline constexpr float touchMin = 44.0f;     // the smallest side of anything that can be pressed
inline constexpr float buttonHeight = 52.0f;
inline constexpr float fieldHeight = 52.0f;
inline constexpr float rowHeight = 64.0f;    // list rows and table rows
inline constexpr float barHeight = 56.0f;    // navigation, tool and status bars
inline constexpr float iconButton = 48.0f;   // square icon buttons (back, info, close)
inline constexpr float contentWidth = 480.0f; // widest a column of fields and buttons grows

// ---- The kit's sprites: resources/kit/NAME.svg, nine-sliced where they stretch.
namespace Sprite {
inline constexpr const char* plain = "plain"; // a white square, tinted to a style colour
inline constexpr const char* button = "button";
inline constexpr const char* buttonPressed = "button_pressed";
inline constexpr const char* buttonDisabled = "button_disabled";
inline constexpr const char* buttonSecondary = "button_secondary";
inline constexpr const char* panel = "panel";
inline constexpr const char* cell = "cell";
inline constexpr const char* cellSelected = "cell_selected";
inline constexpr const char* field = "field";
inline constexpr const char* badge = "badge";
inline constexpr const char* toggleTrack = "toggle_track";
inline constexpr const char* toggleKnob = "toggle_knob";
inline constexpr const char* progressTrack = "progress_track";
inline constexpr const char* progressFill = "progress_fill";
inline constexpr const char* bar = "bar";
inline constexpr const char* scrim = "scrim";
inline constexpr const char* felt = "felt";
inline constexpr const char* seat = "seat";
inline constexpr const char* seatTaken = "seat_taken";
inline constexpr const char* cardBack = "card_back";
inline constexpr const char* iconBack = "icon_back";
inline constexpr const char* iconClose = "icon_close";
inline constexpr const char* iconInfo = "icon_info";
inline constexpr const char* iconLock = "icon_lock";
inline constexpr const char* iconUser = "icon_user";
inline constexpr const char* iconTops = "icon_tops";
inline constexpr const char* iconCoins = "icon_coins";
inline constexpr const char* iconSettings = "icon_settings";
inline constexpr const char* iconChat = "icon_chat";
inline constexpr const char* avatar = "avatar";
} // namespace Sprite

} // namespace BV::Views::Style
