// Every seed of the SOAP reader's fuzz corpus, and every input that once
// broke the reader, replayed through its fuzz target on each test run.
#include "fuzz/reader_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(ReaderCorpus, EveryInputIsReadOrRefusedCleanly)
{
    const std::filesystem::path dir
        = std::filesystem::path(KORVO_TEST_DATA_DIR) / "fuzz" / "corpus_reader";
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::string bytes(
            (std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(e.path().filename().string());
        soap_fuzz::exerciseReader(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++n;
    }
    EXPECT_GE(n, 10);
}

} // namespace
