// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/zud4_cli.hpp"
#include "save/file/save_file.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace zud4::test {

struct Outcome
{
    int code;
    std::string out;
    std::string err;
};

inline Outcome zud4(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::run_zud4(args, out, err);
    return {code, out.str(), err.str()};
}

// The arguments with every "{name}" in them replaced by the path of that file in the folder; {save}
// and {out} stand for save.sav and out.sav, {dir} for the folder itself.
inline std::vector<std::string> expand_placeholders(const std::vector<std::string>& args, const TempDir& dir)
{
    std::vector<std::string> expanded;
    for (const std::string& arg : args) {
        std::string text = arg;
        for (auto open = text.find('{'); open != std::string::npos; open = text.find('{')) {
            const auto close = text.find('}', open);
            const std::string name = text.substr(open + 1, close - open - 1);
            const std::string path = name == "dir" ? dir.path().string()
                : name == "out"                    ? dir.file("out.sav").string()
                : name == "save"                   ? dir.file("save.sav").string()
                                                   : dir.file(name).string();
            text.replace(open, close - open + 1, path);
        }
        expanded.push_back(text);
    }
    return expanded;
}

inline std::string path_text(const std::filesystem::path& path)
{
    return path.string();
}

// Loads a file the verbs wrote; fails the test when it is rejected.
inline SaveImage load(const std::filesystem::path& path)
{
    SaveImage image;
    const auto failure = load_save_image(path, image);
    EXPECT_FALSE(failure.has_value()) << path;
    return image;
}

} // namespace zud4::test
