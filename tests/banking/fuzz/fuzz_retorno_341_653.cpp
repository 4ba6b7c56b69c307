// libFuzzer entry for one return-file reader: see run_fuzz_retornos.sh.
#include "AlvoRetorno.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    bq::fuzz::ExercitarRetorno(bq::fuzz::LeitorRetorno::Cnab400Banco341e653, dados, tamanho);
    return 0;
}
