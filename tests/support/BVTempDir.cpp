/*
 * Gives a test a folder of its own, made under a unique name on construction and removed on
 * destruction. The other methods join a relative path to that root and keep no state besides it,
 * so each call looks at the disk afresh.
 */
#include "tests/support/BVTempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace BV::Test {

namespace fs = std::filesystem;

BVTempDir::BVTempDir()
{
    std::string tmpl = (fs::temp_directory_path() / "bvtest-XXXXXX").string();
    // mkdtemp replaces the six X's in the string's own buffer, so tmpl holds the real folder's
    // name afterwards.
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = tmpl;
}

BVTempDir::~BVTempDir()
{
    // With an error code these file system calls report failure without throwing; an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    // A test may have taken permissions away; give them back so everything goes.
    for (auto it = fs::recursive_directory_iterator(m_path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

fs::path BVTempDir::makeDir(std::string_view relative) const
{
    fs::path p = m_path / relative;
    fs::create_directories(p);
    return p;
}

void BVTempDir::write(std::string_view relative, std::string_view bytes) const
{
    fs::path p = m_path / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> BVTempDir::read(std::string_view relative) const
{
    std::ifstream in(m_path / relative, std::ios::binary);
    if (!in)
        return std::nullopt;
    // An empty file gives an empty string, not none.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool BVTempDir::exists(std::string_view relative) const
{
    std::error_code ec;
    return fs::exists(m_path / relative, ec);
}

std::vector<std::string> BVTempDir::files() const
{
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(m_path, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec))
            out.push_back(fs::relative(it->path(), m_path).string());
    // Directory iteration has no specified order; sorting lets a test compare the list with a
    // fixed one.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace BV::Test
