/*
 * Creates application objects from class names by looking in two places. The current client's own
 * makers, kept in its registry slot and changed through replace(), come first; the fixed table
 * shared by all clients comes second. make() and isKnown() consult both, while classNames() lists
 * only the fixed table.
 */
#include "app/editions/BVApplicationEditions.h"

#include "app/BVApplicationRegistry.h"
#include "app/editions/BVApplicationEdition.h"

#include <functional>
#include <map>

namespace BV::Modules {

namespace {
using Maker = BVApplicationEditions::Maker;

// Gives every edition the same signature: each call builds a new T and returns it as a pointer to
// the application base.
template <class T>
Maker maker()
{
    return [] { return std::static_pointer_cast<BVApplication>(std::make_shared<T>()); };
}

// Built on first use and shared afterwards, so it does not depend on the initialisation order of
// other static objects.
const std::map<std::string, Maker>& table()
{
    static const std::map<std::string, Maker> classes = {
        {"BV.Modules.BVApplicationBura", maker<BVApplicationBura>()},
        {"BV.Modules.BVApplicationClub", maker<BVApplicationClub>()},
        {"BV.Modules.BVApplicationDebertz", maker<BVApplicationDebertz>()},
        {"BV.Modules.BVApplicationDevatka", maker<BVApplicationDevatka>()},
        {"BV.Modules.BVApplicationDomino", maker<BVApplicationDomino>()},
        {"BV.Modules.BVApplicationDurak", maker<BVApplicationDurak>()},
        {"BV.Modules.BVApplicationJoker", maker<BVApplicationJoker>()},
        {"BV.Modules.BVApplicationNardi", maker<BVApplicationNardi>()},
        {"BV.Modules.BVApplicationPoker", maker<BVApplicationPoker>()},
        {"BV.Modules.BVApplicationPool", maker<BVApplicationPool>()},
        {"BV.Modules.BVApplicationPref", maker<BVApplicationPref>()},
        {"BV.Modules.BVApplicationPyramid", maker<BVApplicationPyramid>()},
        {"BV.Modules.BVApplicationShahmati", maker<BVApplicationShahmati>()},
        {"BV.Modules.BVApplicationShashki", maker<BVApplicationShashki>()},
        {"BV.Modules.BVApplicationSlots", maker<BVApplicationSlots>()},
        {"BV.Modules.BVApplicationSnooker", maker<BVApplicationSnooker>()},
        {"BV.Modules.BVApplicationTest", maker<BVApplicationTest>()},
        {"BV.Modules.BVApplicationTysacha", maker<BVApplicationTysacha>()},
        {"BV.Modules.BVApplicationYahtzee", maker<BVApplicationYahtzee>()},
    };
    return classes;
}
} // namespace

std::shared_ptr<BVApplication> BVApplicationEditions::make(const std::string& className)
{
    auto& own = BVApplicationRegistry::current().editionMakers;
    // A client's own maker has the final say: if it returns null, that null is the answer and the
    // system's class is not tried.
    if (auto it = own.find(className); it != own.end())
        return it->second();
    auto it = table().find(className);
    return it == table().end() ? nullptr : it->second();
}

bool BVApplicationEditions::isKnown(const std::string& className)
{
    return BVApplicationRegistry::current().editionMakers.count(className) > 0 || table().count(className) > 0;
}

void BVApplicationEditions::replace(const std::string& className, Maker maker)
{
    // The change touches only the current client's makers, so other clients go on building the
    // system's class under the same name.
    auto& own = BVApplicationRegistry::current().editionMakers;
    if (maker)
        own[className] = std::move(maker);
    else
        own.erase(className);
    BVApplicationRegistry::release();
}

// Names come out in the map's sorted order; a name added only through replace() is known to
// isKnown() but missing here.
std::vector<std::string> BVApplicationEditions::classNames()
{
    std::vector<std::string> out;
    for (auto& [name, make] : table())
        out.push_back(name);
    return out;
}

} // namespace BV::Modules
