// libFuzzer entry for the SOAP reader: see run_fuzz_reader.sh.
#include "reader_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    soap_fuzz::exerciseReader(data, size);
    return 0;
}
