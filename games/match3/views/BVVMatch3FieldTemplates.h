#pragma once
// The view templates of the match-3 board: the cell, the line sweeps, the blast, the lightning
// bullet and the field that holds them (plain or corner). The board keeps a pitch of 131 units
// a cell and scales itself to the largest square its area allows, every frame.

#include "platform/scene/BVTemplate.h"

namespace BV::Game::Match3::BVVMatch3FieldTemplates {

inline constexpr const char* cell = "match3_cell";
inline constexpr const char* lineHor = "match3_line_hor";
inline constexpr const char* lineVert = "match3_line_vert";
inline constexpr const char* explosion = "match3_explosion";
inline constexpr const char* bullet = "match3_bullet";
inline constexpr const char* field = "match3_field";
inline constexpr const char* fieldCorner = "match3_field_corner";

inline constexpr float kPitch = 131.0f;
inline constexpr float kGem = 122.0f;

Platform::BVTemplatePtr cellTemplate();
Platform::BVTemplatePtr lineHorTemplate();
Platform::BVTemplatePtr lineVertTemplate();
Platform::BVTemplatePtr explosionTemplate();
Platform::BVTemplatePtr bulletTemplate();
// The field for a board of `columns` × `rows`; it fills its parent.
Platform::BVTemplatePtr fieldTemplate();
Platform::BVTemplatePtr fieldCornerTemplate();

} // namespace BV::Game::Match3::BVVMatch3FieldTemplates
