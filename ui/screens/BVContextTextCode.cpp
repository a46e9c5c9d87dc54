/*
 * Reads a screen's context back as a text or as a failure code. A navigator value is told apart by
 * its key: a filled key makes it a text, an empty one a code, so it never answers both.
 */
#include "ui/screens/BVContextTextCode.h"

#include "ui/modals/BVVModal.h"

namespace BV::Views {

namespace {
// The navigator's own value: a text in its key, or a code in its id.
std::shared_ptr<Common::BVMObject> navigatorValue(const Common::BVObjectPtr& context)
{
    auto m = std::dynamic_pointer_cast<Common::BVMObject>(context);
    // Tested by class name, so other model objects with a key or an id are not mistaken for one.
    return m && m->className() == "BVVNavigatorValue" ? m : nullptr;
}
} // namespace

std::optional<std::string> textOf(const Common::BVObjectPtr& context)
{
    if (auto t = std::dynamic_pointer_cast<BVContextText>(context))
        return t->text;
    if (auto t = std::dynamic_pointer_cast<Views::BVVModalText>(context))
        return t->text;
    if (auto v = navigatorValue(context); v && !v->key().empty())
        return v->key();
    return std::nullopt;
}

std::optional<int64_t> codeOf(const Common::BVObjectPtr& context)
{
    if (auto c = std::dynamic_pointer_cast<BVContextCode>(context))
        return c->code;
    if (auto v = navigatorValue(context); v && v->key().empty())
        return v->id();
    return std::nullopt;
}

} // namespace BV::Views
