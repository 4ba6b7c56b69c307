// libFuzzer entry: see run_fuzz.sh.
#include "AlvoFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    bq::fuzz::Exercitar(dados, tamanho);
    return 0;
}
