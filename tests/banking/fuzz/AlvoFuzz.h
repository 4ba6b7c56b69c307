#pragma once
// One fuzz input through the routines that take outside text. Throws nothing
// but the component's own exceptions; traps when a result breaks its contract.
#include <cstddef>
#include <cstdint>

namespace bq::fuzz {

void Exercitar(const std::uint8_t* dados, std::size_t tamanho);

} // namespace bq::fuzz
