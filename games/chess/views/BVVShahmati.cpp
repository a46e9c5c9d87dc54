/*
 * Builds the table view from the square board's frame with chess's own board and panel templates,
 * and passes the promotion choice on to the prompt's view code.
 */
#include "games/chess/views/BVVShahmati.h"

#include "games/chess/views/BVVShahmatiChangeFigure.h"

namespace BV::Game::Shahmati {

Platform::BVTemplatePtr BVVShahmati::registerTemplate()
{
    return BVVGameTemplates::registerGameView(templateName, [] {
        return Board::buildSquareGameNode<BVVShahmati>(templateName, BVVShahmatiBoard::registerTemplate(),
                                                       BVVShahmatiPanel::registerTemplate());
    });
}

void BVVShahmati::showChangeFigure(const std::shared_ptr<Modal::BVMShahmatiChangeFigure>& choice)
{
    // Without the Modal qualifier the name would find this method itself, not the function.
    Modal::showChangeFigure(*this, choice);
}

} // namespace BV::Game::Shahmati
