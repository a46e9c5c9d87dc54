#include "games/durak/BVVDurakView.h"

#include "game/views/BVVGameTemplates.h"

namespace BV::Game::Durak {

void BVVDurakView::registerTemplate() { BVVGameTemplates::registerGameView(templateName); }

} // namespace BV::Game::Durak
