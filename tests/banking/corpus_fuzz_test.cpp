// Every seed of the fuzz corpus (and every input that once crashed the fuzzer)
// runs through the fuzz target on each test run.
#include "fuzz/AlvoFuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

TEST(CorpusFuzz, TodasAsSementes)
{
    const std::filesystem::path dir = std::filesystem::path(KORVO_TEST_DATA_DIR) / "fuzz" / "corpus";
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(e.path().filename().string());
        bq::fuzz::Exercitar(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++n;
    }
    EXPECT_GE(n, 19);
}
