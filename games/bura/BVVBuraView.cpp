#include "games/bura/BVVBuraView.h"

#include "game/views/BVVGameTemplates.h"

namespace BV::Game::Bura {

void BVVBuraView::registerTemplate() { BVVGameTemplates::registerGameView(templateName); }

} // namespace BV::Game::Bura
