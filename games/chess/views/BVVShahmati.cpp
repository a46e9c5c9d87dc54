#include "games/chess/views/BVVShahmati.h"

#include "games/chess/views/BVVShahmatiChangeFigure.h"

namespace BV::Game::Shahmati {

Platform::BVTemplatePtr BVVShahmati::registerTemplate()
{
    BVVGameTemplates::registerAll();
    auto& lib = Platform::BVTemplateLibrary::current();
    if (auto t = lib.get(templateName))
        return t;
    return lib.add(templateName, [] {
        return Board::buildSquareGameNode<BVVShahmati>(templateName, BVVShahmatiBoard::registerTemplate(),
                                                       BVVShahmatiPanel::registerTemplate());
    });
}

void BVVShahmati::showChangeFigure(const std::shared_ptr<Modal::BVMShahmatiChangeFigure>& choice)
{
    Modal::showChangeFigure(*this, choice);
}

} // namespace BV::Game::Shahmati
