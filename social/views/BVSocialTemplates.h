#pragma once
// The social views' templates in the client's template library: the user badge ("UserBadge"),
// which the table page's players and watchers sections build their badges from. Laid out
// with the style table's kit; a template the client already holds (an edition's own) is kept.

namespace BV::Social {

class BVSocialTemplates {
public:
    static void registerAll();
};

} // namespace BV::Social
