/*
 * Builds the stock view from the current storage's deck template, ties it to its model and picks
 * the pile picture by the number of bones left. setImage asks the model for the count, stateFor
 * turns it into a state name, and stateChange shows the picture of that name. Without a model
 * setImage changes nothing, so deck() calls it after attaching one.
 */
#include "game/cards/views/BVVBoneDeck.h"

#include "game/cards/views/BVVBoneSpriteStorage.h"

namespace BV::Game::Cards::Bone {

namespace {

// Lower-cased, these must equal the names stateFor returns; a state that matches none leaves the
// pile blank.
const char* const kPictures[] = {"Widow", "Widow1", "Widow2", "Widow3", "Widow4", "Widow5"};

} // namespace

std::shared_ptr<BVVBoneDeck> BVVBoneDeck::deck(const std::shared_ptr<BVMBoneDeck>& model,
                                               const Platform::BVNodePtr& game, const std::string& templateName)
{
    auto storage = BVVBoneSpriteStorage::current();
    auto pattern = storage ? storage->templateOf(BVVBoneSpriteStorage::kDeck) : nullptr;
    auto n = pattern ? pattern->build() : nullptr;
    auto v = n ? n->component<BVVBoneDeck>() : nullptr;
    if (!v)
        return nullptr;
    v->setOwner(game);
    auto rect = partOf(game, templateName);
    (rect ? rect : game)->addChild(n);
    v->m_pieceTemplate = rect ? rect->find("card") : nullptr;
    v->m_model = model;
    if (model)
        model->setView(std::static_pointer_cast<IBVVBoneDeck>(v));
    v->m_piecePattern = storage->templateOf(BVVBoneSpriteStorage::kBone);
    v->setImage();
    return v;
}

void BVVBoneDeck::onStart()
{
    BVVBoneCollection::onStart();
    if (auto n = node())
        n->setName("deck");
    setImage();
}

const char* BVVBoneDeck::stateFor(int32_t n)
{
    // Name and count agree only up to 3: 5 bones give widow4, 10 give widow5 and 11 give widow.
    if (n <= 0)
        return "empty";
    if (n <= 3)
        return n == 1 ? "widow1" : n == 2 ? "widow2" : "widow3";
    if (n <= 5)
        return "widow4";
    if (n <= 10)
        return "widow5";
    return "widow";
}

void BVVBoneDeck::setImage()
{
    if (m_model)
        stateChange(stateFor(m_model->boneCount()));
}

// Each state but "empty" shows its own picture of the template.
void BVVBoneDeck::stateChange(const std::string& state)
{
    m_state = state;
    auto n = node();
    for (const char* picture : kPictures)
        showPart(n, picture, Views::BVVObject::lower(picture) == state);
}

} // namespace BV::Game::Cards::Bone
