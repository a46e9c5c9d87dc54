#pragma once
// The view templates of the card toolkit, drawn with the kit: the card view, the stock, the
// trump indicator and the discard and trick piles, by the card sprite storage's role names.

#include "platform/scene/BVTemplate.h"

#include <map>
#include <string>

namespace BV::Game::Cards::Card {

std::map<std::string, Platform::BVTemplatePtr> cardTemplates();

} // namespace BV::Game::Cards::Card
