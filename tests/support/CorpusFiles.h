#pragma once
// Replays a fuzz corpus folder in a test: every file's bytes, one at a time,
// with the file's name in the trace of any failure.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace korvo::testing {

// Calls `use(data, size)` for every file in `folder`; returns how many.
template <typename Use> int forEachCorpusFile(const std::filesystem::path& folder, Use use)
{
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::string bytes(
            (std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(e.path().filename().string());
        use(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++n;
    }
    return n;
}

} // namespace korvo::testing
