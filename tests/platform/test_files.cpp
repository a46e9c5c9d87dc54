/*
 * Runs the data folder and the read-only resource lookup against real files in a temporary
 * directory. The fixture opens a runtime scope, then a temporary directory, then a folder on its
 * data subdirectory, so that messages logged from construction on can be searched. Most tests
 * check an operation from more than one side: what it returned, what is left on disk and what was
 * logged. Where a loop tries several paths and checks the log, the history is cleared first, so
 * that an earlier case cannot satisfy a later one.
 */
#include "platform/files/BVDataFolder.h"
#include "platform/files/BVResourceDir.h"

#include "tests/support/BVTempDir.h"

#include "core/BVCommon.h"
#include "core/BVRuntime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace BV::Platform;
using BV::Common::BVCommon;
using BV::Common::BVRuntime;
using BV::Test::BVTempDir;

namespace {

// The order of the members matters: the folder's constructor can log and works on disk, so the
// scope and the temporary directory come before it.
struct FilesFixture : ::testing::Test {
    BVRuntime runtime;
    BVRuntime::Scope scope{runtime};
    BVTempDir tmp;
    BVDataFolder folder{tmp / "data"};

    // Searches the whole history since the test began or the archive was last cleared.
    bool logged(const std::string& text) { return BVCommon::logHistory().find(text) != std::string::npos; }
    // An absent file becomes a marker text, so a comparison fails readably instead of
    // dereferencing nothing; an empty file gives an empty string.
    std::string text(std::string_view rel)
    {
        auto b = folder.read(rel);
        return b ? std::string(b->begin(), b->end()) : "<absent>";
    }
};

} // namespace

TEST_F(FilesFixture, PathsThatCouldLeaveTheFolderAreRefused)
{
    tmp.write("outside/secret", "s");
    // The link sits inside the data folder, which must exist by now or this call throws.
    std::filesystem::create_directory_symlink(tmp / "outside", tmp / "data" / "link");

    // Besides climbing and absolute paths, the list has a/.., which resolves to the folder itself,
    // and link/new, whose target does not exist, so the refusal has to come from the link above
    // it.
    for (const char* bad : {"", "/etc/passwd", "../outside/secret", "a/../../outside/secret", "a/..", "..",
                            "a\\..\\b", "a\nb", "link/secret", "link/new"}) {
        runtime.log().archive.clear();
        EXPECT_FALSE(folder.write(bad, "x")) << bad;
        EXPECT_FALSE(folder.read(bad)) << bad;
        EXPECT_FALSE(folder.fileExists(bad)) << bad;
        EXPECT_TRUE(logged("path refused")) << bad;
    }
    // A write that followed the link would have created this file.
    EXPECT_FALSE(tmp.exists("outside/new"));
    EXPECT_EQ(tmp.read("outside/secret"), "s");
    EXPECT_FALSE(folder.removeFolder("link/"));
    EXPECT_TRUE(tmp.exists("outside/secret"));

    // Names that only look odd stay inside and are fine.
    EXPECT_TRUE(folder.write("a/..b/c..", "ok"));
    // The two dots count only as a whole path component, not as part of a name.
    EXPECT_EQ(text("a/..b/c.."), "ok");
}

TEST_F(FilesFixture, SaveReplacesTheWholeFileAndLeavesNoTemporaries)
{
    EXPECT_TRUE(folder.write("userData/user7/option", "a much longer first text"));
    EXPECT_TRUE(folder.write("userData/user7/option", "1"));
    // The second text is shorter on purpose: overwriting in place without truncating would leave
    // the tail of the first.
    EXPECT_EQ(text("userData/user7/option"), "1");
    EXPECT_EQ(tmp.files(), (std::vector<std::string>{"data/userData/user7/option"}));
}

TEST_F(FilesFixture, FailedSaveKeepsTheOldFile)
{
    ASSERT_TRUE(folder.write("app.global.config", "old"));
    // The next write runs out of room half way, as on a full disk.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, writing past the size limit returns an error instead of ending the
    // process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit drops, so the process may raise it again afterwards.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    bool ok = folder.write("app.global.config", std::string(64 * 1024, 'n'));
    // The limit holds for the whole process, so it is restored before any check can write output.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(text("app.global.config"), "old");
    EXPECT_EQ(tmp.files(), (std::vector<std::string>{"data/app.global.config"}));
    EXPECT_TRUE(logged("cannot write app.global.config"));
}

TEST_F(FilesFixture, MissingFileReadsAsAbsentAndIsLogged)
{
    EXPECT_FALSE(folder.read("device/unique"));
    EXPECT_FALSE(folder.fileExists("device/unique"));
    // folderExists asks about the folder that would hold the file: device is missing, while a bare
    // name is held by the data folder itself.
    EXPECT_FALSE(folder.folderExists("device/unique"));
    EXPECT_TRUE(logged("file absent: device/unique"));
    EXPECT_TRUE(folder.folderExists("toplevel")) << "a name without a folder lives in the data folder";
}

TEST_F(FilesFixture, SomethingElseWhereAFileShouldBeIsNamedNotAbsent)
{
    std::filesystem::create_directories(tmp / "data" / "device" / "code");
    // Opening a pipe that has no writer blocks a plain read, so the type has to be noticed without
    // waiting on it.
    ASSERT_EQ(::mkfifo((tmp / "data" / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(tmp / "data" / "gone", tmp / "data" / "dangling");
    struct Case {
        const char* path;
        const char* logged;
    } cases[] = {
        {"device/code", "file unreadable: device/code (is a directory)"},
        {"pipe", "file unreadable: pipe (not a regular file)"},
        {"dangling", "file absent: dangling (broken link)"},
    };
    for (const auto& c : cases) {
        runtime.log().archive.clear();
        EXPECT_FALSE(folder.read(c.path)) << c.path;
        EXPECT_TRUE(logged(c.logged)) << c.path << ": " << BVCommon::logHistory();
        // The newline right after the path picks out the bare message; the broken link's message
        // continues with its reason and does not match.
        EXPECT_FALSE(logged(std::string("file absent: ") + c.path + "\n")) << c.path;
    }
}

TEST_F(FilesFixture, FolderThatCannotBeUsedFailsEveryWriteWithALoggedError)
{
    tmp.write("notafolder", "x");
    BVDataFolder broken(tmp / "notafolder");
    EXPECT_FALSE(broken.isWritable());
    EXPECT_TRUE(logged("data folder is not usable"));
    EXPECT_FALSE(broken.write("device/code", "c"));
    EXPECT_TRUE(logged("write refused, data folder is not writable"));

    // A file standing where a folder is needed.
    ASSERT_TRUE(folder.write("userData", "file"));
    // The data folder itself is writable here; only the parent is blocked, and the file in its
    // place must survive.
    EXPECT_FALSE(folder.write("userData/uid", "7"));
    EXPECT_TRUE(logged("cannot create folder for userData/uid"));
    EXPECT_EQ(text("userData"), "file");
}

TEST_F(FilesFixture, RemoveFolderTakesEverythingInItButNeverTheDataFolder)
{
    folder.write("avatars/1.png", "p");
    folder.write("avatars/sub/2.png", "p");
    folder.write("keep", "k");
    EXPECT_TRUE(folder.removeFolder("avatars/"));
    EXPECT_FALSE(folder.removeFolder("avatars/")) << "already gone";
    // Three spellings of the data folder itself.
    for (const char* root : {".", "./", "a/.."})
        EXPECT_FALSE(folder.removeFolder(root)) << root;
    EXPECT_EQ(tmp.files(), (std::vector<std::string>{"data/keep"}));
    EXPECT_TRUE(folder.remove("keep"));
    // Unlike removeFolder, remove succeeds when there is nothing left to remove.
    EXPECT_TRUE(folder.remove("keep")) << "gone is gone";
}

TEST(ResourceDir, FindsAResourceByPathWithoutExtension)
{
    BVRuntime runtime;
    BVRuntime::Scope scope(runtime);
    BVTempDir tmp;
    tmp.write("res/xml/navigator.xml", "\xEF\xBB\xBF<navigator/>");
    tmp.write("res/xml/languages.txt", "txt");
    tmp.write("res/xml/both", "as-is");
    tmp.write("res/xml/both.xml", "xml");
    tmp.write("secret", "s");
    BVResourceDir res(tmp / "res");

    EXPECT_EQ(res.loadText("xml/navigator"), "<navigator/>") << "byte-order mark dropped";
    EXPECT_EQ(res.loadText("xml/languages"), "txt");
    // An exact name wins over the same name with an extension.
    EXPECT_EQ(res.loadText("xml/both"), "as-is");
    EXPECT_EQ(res.loadText("xml/missing"), std::nullopt);
    EXPECT_EQ(res.loadText("../secret"), std::nullopt);
    EXPECT_EQ(res.loadText("/etc/hostname"), std::nullopt);
    EXPECT_NE(BVCommon::logHistory().find("resource path refused"), std::string::npos);
}

// A save cut off by a crash leaves its temporary file; the next start removes it, in the
// folders below too, and leaves alone what is not one, or is a running process's.
TEST_F(FilesFixture, StaleTemporaryFilesOfSavesGoAtTheNextStart)
{
    // This process is certainly running, so a temporary file carrying its id counts as in use.
    const std::string live = ".c.tmp" + std::to_string(::getpid()) + "-3";
    // The two to be removed carry ids above Linux's highest, 4194304, so no process can own them.
    // The others miss a part of the pattern: no number, no leading dot, or letters where the id
    // belongs.
    for (const std::string& f : {std::string("d2/.terms.tmp999999999-1"), std::string("d2/sub/.uid.tmp999999998-12"),
                                 std::string("d2/") + live, std::string("d2/.x.tmp"), std::string("d2/x.tmp5-1"),
                                 std::string("d2/.y.tmpab-1"), std::string("d2/terms")})
        tmp.write(f, "old");
    // The sweep happens in the constructor, hence a second folder made after the files are in
    // place.
    BVDataFolder again{tmp / "d2"};
    EXPECT_FALSE(tmp.exists("d2/.terms.tmp999999999-1"));
    EXPECT_FALSE(tmp.exists("d2/sub/.uid.tmp999999998-12"));
    for (const std::string& kept : {"d2/" + live, std::string("d2/.x.tmp"), std::string("d2/x.tmp5-1"),
                                    std::string("d2/.y.tmpab-1"), std::string("d2/terms")})
        EXPECT_TRUE(tmp.exists(kept)) << kept;
    EXPECT_TRUE(logged("removed 2 temporary files"));
}
