// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.hpp"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace zud4::test {

// Gives tests a scratch folder of their own, whole-file reads and writes that throw when a file
// cannot be opened or written, and a picture of a folder tree to compare before and after an
// action. The folder exists from construction to destruction, so a path taken from a TempDir is of
// use only while that object lives. Snapshots read regular files through read_text, which itself
// goes through read_bytes, so a file that cannot be opened ends the snapshot with an exception.
TempDir::TempDir()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("zud4-test-" + std::to_string(random()));
        // False means the name is already taken, and another is drawn; other failures, such as a
        // missing parent folder, throw at once.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // A test may have taken rights from the folder, and without them its entries could not be
    // removed. The error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

Bytes read_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string read_text(const std::filesystem::path& path)
{
    const Bytes bytes = read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

void write_bytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void write_text(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::map<std::filesystem::path, std::string> folder_snapshot(const std::filesystem::path& folder)
{
    std::map<std::filesystem::path, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Looks at a link itself, so the file behind it is not read.
        const auto status = std::filesystem::symlink_status(entry.path());
        std::string state = std::to_string(static_cast<int>(status.type()));
        if (status.type() == std::filesystem::file_type::regular) {
            state += ":" + read_text(entry.path());
        }
        entries[entry.path()] = state;
    }
    return entries;
}

} // namespace zud4::test
