/*
 * Turns a string literal into a distinct application class at compile time. The literal becomes a
 * BVEditionName value, which serves as the template argument and then supplies the name handed to
 * the base constructor. Each life-cycle override logs, calls the base, logs again and passes any
 * result back unchanged, so callers see the base's own success or failure.
 */
#pragma once
// BVApplicationEdition: the edition application classes. Each edition is the application
// base under its own class name, so that the log shows which edition runs; it wraps the
// base's create, start, stop and destroy in log lines and adds nothing else.

#include "app/BVApplicationBase.h"

#include <algorithm>
#include <cstddef>

namespace BV::Modules {

// A string literal cannot be a template argument itself, but a class value holding its characters
// can. N is deduced from the literal, so the aliases below need not state a length.
template <size_t N>
struct BVEditionName {
    // N counts the terminating null, so the copy stays a valid C string: "BVApplicationBura" has
    // 17 characters and N is 18.
    constexpr BVEditionName(const char (&text)[N]) { std::copy_n(text, N, value); }
    // Must stay public: a class type used as a template argument may have no private data members.
    char value[N];
};

template <BVEditionName Name>
class BVApplicationEdition : public BVApplicationBase {
public:
    // Name is a template parameter object with static storage, so the pointer stays valid for the
    // whole run.
    BVApplicationEdition() : BVApplicationBase(Name.value) {}

    bool onCreate() override
    {
        logMsg("create...");
        bool ok = BVApplicationBase::onCreate();
        logMsg(ok ? "create ok" : "create failed");
        return ok;
    }
    bool onStart() override
    {
        logMsg("start...");
        bool ok = BVApplicationBase::onStart();
        logMsg(ok ? "start ok" : "start failed");
        return ok;
    }
    void onStop() override
    {
        logMsg("stop...");
        BVApplicationBase::onStop();
        logMsg("stop ok");
    }
    void onDestroy() override
    {
        logMsg("destroy...");
        BVApplicationBase::onDestroy();
        logMsg("destroy ok");
    }
};

using BVApplicationBura = BVApplicationEdition<"BVApplicationBura">;
using BVApplicationClub = BVApplicationEdition<"BVApplicationClub">;
using BVApplicationDebertz = BVApplicationEdition<"BVApplicationDebertz">;
using BVApplicationDevatka = BVApplicationEdition<"BVApplicationDevatka">;
using BVApplicationDomino = BVApplicationEdition<"BVApplicationDomino">;
using BVApplicationDurak = BVApplicationEdition<"BVApplicationDurak">;
using BVApplicationJoker = BVApplicationEdition<"BVApplicationJoker">;
using BVApplicationNardi = BVApplicationEdition<"BVApplicationNardi">;
using BVApplicationPoker = BVApplicationEdition<"BVApplicationPoker">;
using BVApplicationPool = BVApplicationEdition<"BVApplicationPool">;
using BVApplicationPref = BVApplicationEdition<"BVApplicationPref">;
using BVApplicationPyramid = BVApplicationEdition<"BVApplicationPyramid">;
using BVApplicationShahmati = BVApplicationEdition<"BVApplicationShahmati">;
using BVApplicationShashki = BVApplicationEdition<"BVApplicationShashki">;
using BVApplicationSlots = BVApplicationEdition<"BVApplicationSlots">;
using BVApplicationSnooker = BVApplicationEdition<"BVApplicationSnooker">;
using BVApplicationTest = BVApplicationEdition<"BVApplicationTest">;
using BVApplicationTysacha = BVApplicationEdition<"BVApplicationTysacha">;
using BVApplicationYahtzee = BVApplicationEdition<"BVApplicationYahtzee">;

} // namespace BV::Modules
