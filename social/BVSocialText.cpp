/*
 * Stateless helpers; the event ones reach their data through requestOf, so a null event gives null
 * or an error code.
 */
#include "social/BVSocialText.h"

#include "core/BVText.h"
#include "session/BVSessionRequest.h"

namespace BV::Social {

std::string cutUtf16(const std::string& text, size_t max)
{
    size_t units = 0, pos = 0;
    while (pos < text.size()) {
        size_t at = pos;
        char32_t cp = Common::BVText::decodeNext(text, pos);
        // A character above 0xFFFF is a surrogate pair: with max 3, two such characters count 4,
        // so the cut falls before the second.
        units += cp > 0xFFFF ? 2 : 1;
        if (units > max)
            return text.substr(0, at);
    }
    return text;
}

std::string stripLang(const std::string& text)
{
    constexpr std::string_view prefix = "_lang=";
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0)
        return text;
    std::string rest = text.substr(prefix.size());
    auto cut = rest.find('_');
    return cut == std::string::npos ? rest : rest.substr(cut + 1);
}

std::shared_ptr<Modules::BVSessionRequest> requestOf(const Common::BVEventPtr& e)
{
    return e ? e->dataAs<Modules::BVSessionRequest>() : nullptr;
}

Common::BVDataPtr commandOf(const Common::BVEventPtr& e)
{
    auto r = requestOf(e);
    return r ? r->cmd() : nullptr;
}

Common::BVDataPtr answerOf(const Common::BVEventPtr& e)
{
    auto r = requestOf(e);
    return r ? r->msg() : nullptr;
}

int64_t eventError(const Common::BVEventPtr& e)
{
    // No event at all counts as a failure; an event with no code of its own and no request counts
    // as success.
    if (!e)
        return -1;
    if (e->m_error != 0)
        return e->m_error;
    auto r = requestOf(e);
    if (!r)
        return 0;
    if (r->isError())
        return r->error();
    for (const auto& el : {r->msg(), r->cmd()})
        if (el) {
            if (el->isName("error"))
                return el->error();
            if (auto err = el->node("error")) {
                int32_t code = err->attrInt("code");
                // An error child gives a nonzero result even without usable attributes, so callers
                // that test for 0 still see the failure.
                return code != 0 ? code : err->attrInt("id") != 0 ? err->attrInt("id") : 1;
            }
        }
    return 0;
}

} // namespace BV::Social
