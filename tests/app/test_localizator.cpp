/*
 * Exercises BVLocalizator, the lookup of interface texts by language, from picking a language code
 * to reading an XML document and answering dotted keys. Resource folders stand in for the
 * runtime's file access, either in memory or from the source tree, and a listener records the init
 * events. A localizator is constructed, then created, then initialised, and the static queries go
 * to the instance that belongs to the runtime in scope. One runtime holds one localizator at a
 * time, so tests that loop over cases destroy or drop each instance before making the next.
 */
#include "app/BVLocalizator.h"

#include "app/BVConfig.h"
#include "core/BVEvent.h"
#include "core/BVResources.h"
#include "core/BVRuntime.h"
#include "tests/support/BVTestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using BV::Common::BVEventPtr;
using BV::Common::BVObject;
using BV::Common::BVResourceFolder;
using BV::Common::BVRuntime;
using BV::Modules::BVLocalizator;

namespace {

// The shipped resources folder: a path without extension names an .xml file.
struct ShippedResources : BVResourceFolder {
    // Resolves paths against the source tree through the BV_SOURCE_DIR macro, so the result does
    // not depend on the working directory. A file that cannot be opened yields nullopt, not an
    // empty string.
    std::optional<std::string> loadText(const std::string& path) override
    {
        std::ifstream in(std::string(BV_SOURCE_DIR) + "/resources/" + path + ".xml", std::ios::binary);
        if (!in)
            return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Keeps "no such file" (nullopt) apart from "file with no content" (an empty string); the init
// failure test feeds both. Tests edit the map directly, and a change counts from the next load.
struct MemoryResources : BVResourceFolder {
    std::map<std::string, std::string> files;
    std::optional<std::string> loadText(const std::string& path) override
    {
        auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// Records name and error code of each event in order of arrival, so a test can compare the whole
// sequence, including repeats.
struct Listener : BVObject {
    Listener() : BVObject("Listener") {}
    void onEvent(const BVEventPtr& e) { got.emplace_back(e->m_name, e->m_error); }
    std::vector<std::pair<std::string, int64_t>> got;
};

// A text holder whose localizable calls go through the runtime's hook.
struct Caption : BVObject {
    Caption() : BVObject("Caption") {}
};

const char* kDoc = R"(<languages>
  <en><enter title="Welcome" empty=""/><billiards><convention yes="Yes"/></billiards><only en_only="English only"/></en>
  <ru><enter title="Privet" empty="x"/></ru>
</languages>)";

// Gives each test a fresh runtime, an in-memory document and a listener that is already
// subscribed. No localizator exists yet, so a test can still replace the document or the folder
// before init() reads it.
class LocalizatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env.runtime().setResources(m_files);
        m_files->files[BVLocalizator::resourcePath] = kDoc;
        m_listener->create();
        // Subscribing here, before a test builds its localizator, means that no init event can be
        // missed.
        m_listener->eventSign(BVLocalizator::eventInitTry, &Listener::onEvent);
        m_listener->eventSign(BVLocalizator::eventInit, &Listener::onEvent);
    }

    // Stops after create() and leaves init() to the caller, so tests can look at the state before
    // loading or set the download mode first. EXPECT is used because a gtest ASSERT cannot return
    // from a function with a non-void result.
    std::shared_ptr<BVLocalizator> make(const std::string& deviceLanguage)
    {
        auto loc = std::make_shared<BVLocalizator>(deviceLanguage);
        EXPECT_TRUE(loc->create());
        return loc;
    }

    // Drops the eventInitTry entries and keeps the order and duplicates of the rest, so a
    // completion reported twice shows up as two elements.
    std::vector<std::pair<std::string, int64_t>> inits() const
    {
        std::vector<std::pair<std::string, int64_t>> out;
        for (const auto& e : m_listener->got)
            if (e.first == BVLocalizator::eventInit)
                out.push_back(e);
        return out;
    }

    // Copies the archive into one string under the log's lock, so callers can search it without
    // holding that lock. Entries pile up over a test, so a match may come from an earlier step
    // unless the archive is cleared.
    std::string log()
    {
        auto& st = m_env.runtime().log();
        std::lock_guard guard(st.lock);
        std::string all;
        for (const auto& entry : st.archive)
            all += entry + "\n";
        return all;
    }

    // Declared first, so it is built before the files and the listener and destroyed after them.
    BV::Test::BVTestRuntime m_env;
    std::shared_ptr<MemoryResources> m_files = std::make_shared<MemoryResources>();
    std::shared_ptr<Listener> m_listener = std::make_shared<Listener>();
};

} // namespace

TEST(Localizator, SystemLanguageMapsToThreeCodes)
{
    struct Case {
        const char* engine;
        const char* code;
    };
    // Names are matched exactly: "Russian" gives "ru", while lower-case "russian" falls to "en"
    // like an unknown or empty name.
    for (auto [engine, code] : std::initializer_list<Case>{{"Russian", "ru"},
                                                           {"Belarusian", "ru"},
                                                           {"Ukrainian", "ru"},
                                                           {"Spanish", "es"},
                                                           {"Japanese", "en"},
                                                           {"English", "en"},
                                                           {"Unknown", "en"},
                                                           {"", "en"},
                                                           {"russian", "en"}}) {
        EXPECT_EQ(BVLocalizator::languageCode(engine), code) << engine;
        // A new runtime per case keeps the instances apart. Locals end in reverse order, so the
        // localizator goes first, then the scope, then the runtime.
        BVRuntime runtime;
        BVRuntime::Scope scope(runtime);
        // Neither create() nor init() is called: the constructor alone settles the system, default
        // and current language.
        auto loc = std::make_shared<BVLocalizator>(engine);
        EXPECT_EQ(BVLocalizator::languageSystem(), code) << engine;
        EXPECT_EQ(BVLocalizator::languageDefault(), code) << engine;
        EXPECT_EQ(BVLocalizator::language(), code) << engine;
    }
}

TEST_F(LocalizatorTest, LoadsAndLooksUpInTheCurrentLanguage)
{
    auto loc = make("English");
    EXPECT_EQ(BVLocalizator::text("enter.title", "Hello"), "Hello"); // nothing loaded yet
    ASSERT_TRUE(loc->init());
    // The attempt is announced before the outcome, and each comes exactly once with error 0.
    EXPECT_EQ(m_listener->got, (std::vector<std::pair<std::string, int64_t>>{{BVLocalizator::eventInitTry, 0},
                                                                           {BVLocalizator::eventInit, 0}}));
    EXPECT_EQ(BVLocalizator::text("enter.title"), "Welcome");
    EXPECT_EQ(BVLocalizator::text("billiards.convention.yes", "Y"), "Yes");
    EXPECT_EQ(BVLocalizator::text("billiards.convention.no", "No!"), "No!");
    // Without a fallback argument a missing key gives an empty string, so the result alone cannot
    // tell it from a key that is present but blank.
    EXPECT_EQ(BVLocalizator::text("billiards.convention.no"), "");
    EXPECT_EQ(BVLocalizator::text("billiards", "group"), "group"); // a group is no text
    EXPECT_EQ(BVLocalizator::text("", "none"), "none");
    EXPECT_EQ(BVLocalizator::text("enter.empty", "fallback"), ""); // present but empty
    // Every object's localizable goes through the same instance.
    auto caption = std::make_shared<Caption>();
    EXPECT_EQ(caption->localizable("enter.title", "Hello"), "Welcome");
    EXPECT_EQ(caption->localizable("enter.missing", "Hello"), "Hello");
    EXPECT_EQ(caption->localizable("enter.missing"), "");
    EXPECT_NE(log().find("init ok"), std::string::npos);
    EXPECT_NE(log().find("data loaded"), std::string::npos);
}

TEST_F(LocalizatorTest, SwitchedLanguageReadsTheSameDocumentWithoutSecondAttempt)
{
    auto loc = make("English");
    ASSERT_TRUE(loc->init());
    // One call moves the current, system and default language together. The document is already in
    // memory, so the Russian table can be read without another init().
    BVLocalizator::languageSystemSet("ru");
    EXPECT_EQ(BVLocalizator::language(), "ru");
    EXPECT_EQ(BVLocalizator::languageSystem(), "ru");
    EXPECT_EQ(BVLocalizator::languageDefault(), "ru");
    EXPECT_EQ(BVLocalizator::locale(), "ru_ru");
    EXPECT_EQ(BVLocalizator::text("enter.title"), "Privet");
    // Missing in Russian, present in English: the caller's fallback, not the English text.
    EXPECT_EQ(BVLocalizator::text("only.en_only", "fb"), "fb");
    // The Russian table has texts, so the switch must not log the English substitution, even
    // though single keys are missing from it.
    EXPECT_EQ(log().find("texts are shown"), std::string::npos);
}

// A language the document has no texts for would leave every caller without a fallback blank:
// its lookups read the English table, and the switch says so in the log.
TEST_F(LocalizatorTest, ALanguageWithoutTextsReadsTheEnglishTable)
{
    struct Case {
        const char* what;
        const char* doc;
        const char* device;
        const char* gui; // what the locator switches to; empty: no switch
    };
    const Case cases[] = {
        {"switched to a language without a node", kDoc, "English", "es"},
        {"switched to an empty table", "<languages><en><enter title=\"Welcome\"/></en><ru/></languages>", "English", "ru"},
        {"a device language with an empty table", "<languages><en><enter title=\"Welcome\"/></en><ru/></languages>", "Russian", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        {
            auto& st = m_env.runtime().log();
            std::lock_guard guard(st.lock);
            // The second and third case expect the same message for 'ru'. Without clearing, the
            // third would pass on the entry left by the second.
            st.archive.clear();
        }
        m_files->files[BVLocalizator::resourcePath] = k.doc;
        auto loc = make(k.device);
        ASSERT_TRUE(loc->init());
        // Tests the first character, so an empty string skips the switch and the device language
        // stays in force.
        if (*k.gui)
            BVLocalizator::languageSystemSet(k.gui);
        EXPECT_EQ(BVLocalizator::text("enter.title"), "Welcome");
        EXPECT_EQ(BVLocalizator::text("enter.missing", "fb"), "fb");
        // The one case without a switch has a Russian device, hence "ru" here.
        const std::string lang = *k.gui ? k.gui : "ru";
        EXPECT_EQ(BVLocalizator::language(), lang) << "the language itself stays what was chosen";
        EXPECT_NE(log().find("no texts for '" + lang + "': the 'en' texts are shown"), std::string::npos);
        // Frees the runtime's single place; otherwise create() in the next round would fail.
        loc->destroy();
    }
}

TEST_F(LocalizatorTest, LanguageQueries)
{
    auto loc = make("Russian");
    // No document is loaded in this test: the language queries work from the stored codes alone.
    BVLocalizator::languageSystemSet("en");
    EXPECT_EQ(BVLocalizator::locale(), "en_en");
    EXPECT_FALSE(BVLocalizator::isLanguage("ru"));
    EXPECT_TRUE(BVLocalizator::isLanguage("en"));
    EXPECT_FALSE(BVLocalizator::isLanguage("EN"));
    // A two-letter code is taken as it is, even one that languageCode() never gives in the mapping
    // test. The three-letter "deu" below is not kept, and the default goes back to the system
    // language, "en" at this point.
    BVLocalizator::languageDefault(std::string("de"));
    EXPECT_EQ(BVLocalizator::languageDefault(), "de");
    BVLocalizator::languageDefault(std::string("deu"));
    EXPECT_EQ(BVLocalizator::languageDefault(), "en"); // the system language
    EXPECT_EQ(BVLocalizator::language(), "en");
}

TEST_F(LocalizatorTest, DeviceLanguageWithoutNodeKeepsNoDocument)
{
    auto loc = make("Spanish");
    // init() reports success although kDoc has no "es" node, but the document is not kept. That is
    // why the later switch to "ru" still answers the fallback, unlike an English start followed by
    // a switch to "es", which reads the English table.
    ASSERT_TRUE(loc->init());
    EXPECT_EQ(inits(), (std::vector<std::pair<std::string, int64_t>>{{BVLocalizator::eventInit, 0}}));
    EXPECT_EQ(log().find("data loaded"), std::string::npos);
    EXPECT_EQ(BVLocalizator::text("enter.title", "Hello"), "Hello");
    BVLocalizator::languageSystemSet("ru");
    EXPECT_EQ(BVLocalizator::text("enter.title", "Hello"), "Hello");
    EXPECT_TRUE(BVLocalizator::isLanguage("ru"));
}

TEST_F(LocalizatorTest, NoDocumentAnswersTheFallback)
{
    auto loc = make("English");
    EXPECT_EQ(BVLocalizator::text("bugreport.fail"), "");
    EXPECT_EQ(BVLocalizator::text("bugreport.fail", "Error"), "Error");
}

TEST_F(LocalizatorTest, MissingOrBrokenResourceFailsTheInitEvent)
{
    struct Case {
        const char* what;
        std::optional<std::string> text;
    };
    for (const auto& c : std::initializer_list<Case>{{"missing", std::nullopt},
                                                     {"malformed", "<languages><en a=\"1\"></languages>"},
                                                     {"empty", ""},
                                                     {"two roots", "<a><en/></a><b/>"}}) {
        SCOPED_TRACE(c.what);
        // Listener and folder outlive each round, so both are reset; otherwise events or the text
        // of the previous case would leak into this one.
        m_listener->got.clear();
        m_files->files.erase(BVLocalizator::resourcePath);
        if (c.text)
            m_files->files[BVLocalizator::resourcePath] = *c.text;
        auto loc = make("English");
        EXPECT_FALSE(loc->init());
        // Each kind of bad input ends the same way: init() returns false and a single event
        // carries error 1.
        EXPECT_EQ(inits(), (std::vector<std::pair<std::string, int64_t>>{{BVLocalizator::eventInit, 1}}));
        EXPECT_EQ(BVLocalizator::text("en.a", "fb"), "fb");
        EXPECT_NE(log().find("init failed"), std::string::npos);
        loc->destroy();
    }
}

TEST_F(LocalizatorTest, NoResourceFolderFailsTheInitEvent)
{
    // A null folder has the same outcome as a folder that lacks the file.
    m_env.runtime().setResources(nullptr);
    auto loc = make("English");
    EXPECT_FALSE(loc->init());
    EXPECT_EQ(inits(), (std::vector<std::pair<std::string, int64_t>>{{BVLocalizator::eventInit, 1}}));
}

TEST_F(LocalizatorTest, DocumentWithoutDefaultLanguageStillReportsSuccess)
{
    m_files->files[BVLocalizator::resourcePath] = "<languages><ru><a b=\"c\"/></ru></languages>";
    auto loc = make("English");
    EXPECT_TRUE(loc->init());
    EXPECT_EQ(inits(), (std::vector<std::pair<std::string, int64_t>>{{BVLocalizator::eventInit, 0}}));
    BVLocalizator::languageSystemSet("ru");
    // The key does exist under "ru", but the document was dropped at init() because it has no node
    // for the device language "en".
    EXPECT_EQ(BVLocalizator::text("a.b", "fb"), "fb");
}

TEST_F(LocalizatorTest, DownloadableContentPathReportsThroughItsCompletion)
{
    auto loc = make("English");
    // The mode is a callable, set before init() so that loading takes the download path. The event
    // is checked right after init() returns, so completion happens within the call here.
    loc->dlcModeSet([] { return true; });
    EXPECT_TRUE(loc->init());
    EXPECT_EQ(inits(), (std::vector<std::pair<std::string, int64_t>>{{BVLocalizator::eventInit, 0}}));
    EXPECT_EQ(BVLocalizator::text("enter.title"), "Welcome");
    EXPECT_NE(log().find("fromWebResource..."), std::string::npos);
}

TEST_F(LocalizatorTest, DownloadableContentWithoutDefaultLanguage)
{
    m_files->files[BVLocalizator::resourcePath] = "<languages><ru/></languages>";
    auto loc = make("English");
    loc->dlcModeSet([] { return true; });
    EXPECT_TRUE(loc->init());
    // Return value and event differ on this path: init() is true while the event carries
    // errorLocalizator. The ordinary path reports 0 for a document without the device language.
    EXPECT_EQ(inits(), (std::vector<std::pair<std::string, int64_t>>{
                           {BVLocalizator::eventInit, BVLocalizator::errorLocalizator}}));
    EXPECT_EQ(BVLocalizator::text("enter.title", "fb"), "fb");
}

TEST_F(LocalizatorTest, DownloadableContentFailureReportsTwice)
{
    m_files->files.clear();
    auto loc = make("English");
    loc->dlcModeSet([] { return true; });
    EXPECT_FALSE(loc->init());
    // A failed load on the download path raises the event twice, both with error 1, so a
    // subscriber must cope with a repeat.
    EXPECT_EQ(inits(), (std::vector<std::pair<std::string, int64_t>>{{BVLocalizator::eventInit, 1},
                                                                   {BVLocalizator::eventInit, 1}}));
}

TEST_F(LocalizatorTest, SecondInstanceFailsCreationAndFirstStays)
{
    auto first = make("English");
    ASSERT_TRUE(first->init());
    auto second = std::make_shared<BVLocalizator>("Russian");
    // The place is already taken, so create() refuses. The static queries keep answering from the
    // first instance, with its language and its texts.
    EXPECT_FALSE(second->create());
    EXPECT_EQ(BVLocalizator::localizator(), first);
    EXPECT_EQ(BVLocalizator::language(), "en");
    EXPECT_EQ(BVLocalizator::text("enter.title"), "Welcome");
    second.reset(); // its end does not take the first one's place away
    EXPECT_EQ(BVLocalizator::localizator(), first);

    // destroy() gives up the place at once, although the test still holds a pointer to the object.
    // With no instance, language() is empty, isLanguage() is false and lookups return the
    // fallback.
    first->destroy();
    EXPECT_EQ(BVLocalizator::localizator(), nullptr);
    EXPECT_EQ(BVLocalizator::text("enter.title", "fb"), "fb");
    EXPECT_EQ(BVLocalizator::language(), "");
    EXPECT_FALSE(BVLocalizator::isLanguage("en"));
    EXPECT_EQ(std::make_shared<Caption>()->localizable("enter.title", "fb"), "fb");

    // After a restart a new one takes over.
    auto next = make("Spanish");
    EXPECT_EQ(BVLocalizator::localizator(), next);
    EXPECT_EQ(BVLocalizator::language(), "es");
}

TEST_F(LocalizatorTest, DroppedInstanceClearsTheHook)
{
    {
        // The constructor already registers the instance, before create(). Dropping the last
        // pointer without destroy() must therefore clear both the registration and the runtime's
        // localize hook.
        auto loc = std::make_shared<BVLocalizator>("English");
        EXPECT_NE(BVLocalizator::localizator(), nullptr);
    }
    EXPECT_EQ(BVLocalizator::localizator(), nullptr);
    EXPECT_FALSE(m_env.runtime().localize());
}

TEST(Localizator, EachClientHasItsOwn)
{
    auto files = std::make_shared<MemoryResources>();
    files->files[BVLocalizator::resourcePath] = kDoc;
    BVRuntime a;
    BVRuntime b;
    // Declared after the runtimes and outside the scoped blocks, so the instances survive each
    // change of scope and are released before the runtimes they belong to.
    std::shared_ptr<BVLocalizator> locA;
    std::shared_ptr<BVLocalizator> locB;
    {
        BVRuntime::Scope scope(a);
        a.setResources(files);
        locA = std::make_shared<BVLocalizator>("English");
        ASSERT_TRUE(locA->create());
        ASSERT_TRUE(locA->init());
    }
    {
        BVRuntime::Scope scope(b);
        b.setResources(files);
        locB = std::make_shared<BVLocalizator>("Russian");
        ASSERT_TRUE(locB->create());
        ASSERT_TRUE(locB->init());
        EXPECT_EQ(BVLocalizator::text("enter.title"), "Privet");
    }
    {
        BVRuntime::Scope scope(a);
        EXPECT_EQ(BVLocalizator::localizator(), locA);
        EXPECT_EQ(BVLocalizator::text("enter.title"), "Welcome");
        // The languages are crossed over: A goes from "en" to "ru" and B from "ru" to "en". State
        // shared between the runtimes would show up as the wrong title in one of them.
        BVLocalizator::languageSystemSet("ru");
    }
    {
        BVRuntime::Scope scope(b);
        BVLocalizator::languageSystemSet("en");
        EXPECT_EQ(BVLocalizator::text("enter.title"), "Welcome");
        locB->destroy();
    }
    BVRuntime::Scope scope(a);
    // A still answers in Russian after B was switched to English and destroyed.
    EXPECT_EQ(BVLocalizator::text("enter.title"), "Privet");
    locA->destroy();
}

// Whatever language the device or the locator picks, the shipped English texts show.
TEST(Localizator, ShippedTextsShowInEveryLanguageTheClientPicks)
{
    BV::Test::BVTestRuntime env;
    env.runtime().setResources(std::make_shared<ShippedResources>());
    struct Case {
        const char* device;
        const char* gui;
    };
    for (auto [device, gui] : std::initializer_list<Case>{{"English", "ru"}, {"Russian", ""}, {"Spanish", ""}, {"Russian", "en"}}) {
        SCOPED_TRACE(std::string(device) + " / " + gui);
        auto loc = std::make_shared<BVLocalizator>(device);
        ASSERT_TRUE(loc->create());
        ASSERT_TRUE(loc->init());
        if (*gui)
            BVLocalizator::languageSystemSet(gui);
        // No fallback is passed, so a lookup that finds nothing gives an empty string and fails
        // the check.
        EXPECT_EQ(BVLocalizator::text("month.m1"), "January");
        EXPECT_EQ(BVLocalizator::text("game.chat"), "Chat");
        EXPECT_EQ(BVLocalizator::text("wait.Waiting"), "Please wait");
        loc->destroy();
    }
}

TEST(Localizator, ShippedDocumentHoldsTheDeviceLanguagesAndTheGameHelp)
{
    BV::Test::BVTestRuntime env;
    env.runtime().setResources(std::make_shared<ShippedResources>());
    for (const char* device : {"Russian", "Spanish", "English"}) {
        auto loc = std::make_shared<BVLocalizator>(device);
        ASSERT_TRUE(loc->create());
        ASSERT_TRUE(loc->init()) << device;
        // A document without a node for the device language is dropped at init(), so these English
        // lookups succeed only if the shipped file has a node for each device listed.
        BVLocalizator::languageSystemSet("en");
        EXPECT_EQ(BVLocalizator::text("month.m1"), "January");
        EXPECT_EQ(BVLocalizator::text("month.m12"), "December");
        EXPECT_EQ(BVLocalizator::text("billiards.convention.yes"), "Yes");
        EXPECT_EQ(BVLocalizator::text("shashki.convention.game_speed_superblitz"), "Super blitz");
        loc->destroy();
    }
    auto loc = std::make_shared<BVLocalizator>("English");
    ASSERT_TRUE(loc->create());
    ASSERT_TRUE(loc->init());
    int32_t found = 0;
    // Counts ids, not distinct keys: two ids with the same key would count twice. Ids without a
    // key are skipped, and the bound below is a minimum, so further help texts do not break the
    // test.
    for (int32_t id = 1; id <= 129; ++id) {
        const std::string key = BV::Config::BVConfig::targetBySupportedGame(id);
        if (!key.empty() && !BVLocalizator::text("help.text_" + key).empty())
            ++found;
    }
    EXPECT_GE(found, 40);
    loc->destroy();
}
