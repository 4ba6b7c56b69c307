#pragma once
// Replays a fuzz corpus folder in a test, one test per file: the file's name
// is the test's name, so an input that fails, throws or traps (a fuzz target
// stops on a broken promise) is named in the output, on the "[ RUN ]" line
// printed before it runs.
//
//   INSTANTIATE_TEST_SUITE_P(Corpus, MyReplay,
//       ::testing::ValuesIn(korvo::testing::corpusFiles(folder)),
//       korvo::testing::corpusTestName);
//   TEST_P(MyReplay, ...) { const std::string bytes = GetParam().bytes(); ... }

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace korvo::testing {

struct CorpusFile
{
    std::filesystem::path path;
    std::string testName; // letters, digits and '_' only, unique in its list

    std::string bytes() const
    {
        std::ifstream f(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
};

inline void PrintTo(const CorpusFile& f, std::ostream* os) { *os << f.path.string(); }

// The files of `folders`, in order of name within each folder (a missing
// folder lists none). A test name is `prefix` and the file's name with every
// character gtest does not take as '_'; a name that two files would share
// gets a number.
inline std::vector<CorpusFile> corpusFiles(
    const std::filesystem::path& folder, const std::string& prefix = {})
{
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file())
            paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());
    std::vector<CorpusFile> files;
    std::set<std::string> taken;
    for (const auto& p : paths) {
        std::string name = prefix;
        for (unsigned char c : p.filename().string())
            name += std::isalnum(c) ? char(c) : '_';
        std::string unique = name;
        for (int n = 2; !taken.insert(unique).second; ++n)
            unique = name + "_" + std::to_string(n);
        files.push_back({ p, unique });
    }
    return files;
}

inline std::string corpusTestName(const ::testing::TestParamInfo<CorpusFile>& info)
{
    return info.param.testName;
}

} // namespace korvo::testing
