#include "games/durak/BVVDurakView.h"

#include "games/durak/BVVDurak.h"
#include "games/durak/BVVDurakPlace.h"

#include "game/views/BVVGameTemplates.h"

namespace BV::Game::Durak {

void BVVDurakView::registerTemplate()
{
    BVVGameTemplates::registerGameView(
        templateName, [](const Platform::BVNodePtr& n) -> std::shared_ptr<BVVGame> { return n->addComponent<BVVDurak>(); },
        [](const Platform::BVNodePtr& n) -> std::shared_ptr<BVVGamePlaceMy> {
            return n->addComponent<BVVDurakPlaceMy>();
        });
}

} // namespace BV::Game::Durak
