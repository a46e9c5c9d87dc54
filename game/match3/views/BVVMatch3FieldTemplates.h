#pragma once
// The view templates of the match-3 board: the cell, the line sweeps, the blast, the lightning
// bullet and the field that holds them (plain or corner). The plain field's board keeps a pitch
// of 131 units a cell and scales itself to the largest square its area allows, every frame; the
// corner field's board takes that square by its size and its cells stretch with it, by anchors.

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Match3::BVVMatch3FieldTemplates {

inline constexpr const char* cell = "match3_cell";
inline constexpr const char* cellCorner = "match3_cell_corner";
inline constexpr const char* lineHor = "match3_line_hor";
inline constexpr const char* lineVert = "match3_line_vert";
inline constexpr const char* explosion = "match3_explosion";
inline constexpr const char* bullet = "match3_bullet";
inline constexpr const char* field = "match3_field";
inline constexpr const char* fieldCorner = "match3_field_corner";

inline constexpr float kPitch = 131.0f;
inline constexpr float kGem = 122.0f;

Platform::BVTemplatePtr cellTemplate();
// The corner field's cell: it spans the top left cell's rectangle of its container.
Platform::BVTemplatePtr cellCornerTemplate();
Platform::BVTemplatePtr lineHorTemplate();
Platform::BVTemplatePtr lineVertTemplate();
Platform::BVTemplatePtr explosionTemplate();
Platform::BVTemplatePtr bulletTemplate();
// The fields; each fills its parent.
Platform::BVTemplatePtr fieldTemplate();
Platform::BVTemplatePtr fieldCornerTemplate();
// Registers every template above in the client's library (the window builds its field from
// "match3_field_corner" when it is there).
void registerTemplates();

} // namespace BV::Game::Match3::BVVMatch3FieldTemplates
