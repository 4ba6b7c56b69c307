#pragma once
// One fuzz input as a bank's return file, through the reader of one layout.
// Throws nothing: the component's own refusals are valid answers to a bad
// file; anything else escaping, or a read that breaks its contract, traps.
#include <cstddef>
#include <cstdint>

namespace bq::fuzz {

enum class LeitorRetorno {
    Cnab400Banco341e653, // both banks read the same input
    Cnab240Banco104,
    Cnab400Banco104,
};

void ExercitarRetorno(LeitorRetorno leitor, const std::uint8_t* dados, std::size_t tamanho);

} // namespace bq::fuzz
