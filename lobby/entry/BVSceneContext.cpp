/*
 * Reads a text or a numeric code out of a screen's context object by trying the types that carry
 * one; a null or unrelated context gives an empty optional.
 */
#include "lobby/entry/BVSceneContext.h"

#include "ui/modals/BVVModal.h"

namespace BV::Lobby {

std::optional<std::string> textOf(const Common::BVObjectPtr& context)
{
    if (auto t = std::dynamic_pointer_cast<BVContextText>(context))
        return t->text;
    if (auto t = std::dynamic_pointer_cast<Views::BVVModalText>(context))
        return t->text;
    return std::nullopt;
}

std::optional<int64_t> codeOf(const Common::BVObjectPtr& context)
{
    if (auto c = std::dynamic_pointer_cast<BVContextCode>(context))
        return c->code;
    return std::nullopt;
}

} // namespace BV::Lobby
