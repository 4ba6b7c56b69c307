#pragma once
// Not API: copies and fills of the few characters of a bank field. A call of
// memcpy or memset costs more than the handful of stores such a field needs,
// so these write whole words, overlapping at the end, and never call out.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bq::curto {

inline void Copiar(char* destino, const char* origem, std::size_t n)
{
    if (n >= 8) {
        std::uint64_t x;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            std::memcpy(&x, origem + i, 8);
            std::memcpy(destino + i, &x, 8);
        }
        std::memcpy(&x, origem + n - 8, 8);
        std::memcpy(destino + n - 8, &x, 8);
    } else if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, origem, 4);
        std::memcpy(&b, origem + n - 4, 4);
        std::memcpy(destino, &a, 4);
        std::memcpy(destino + n - 4, &b, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            destino[i] = origem[i];
    }
}

inline void Preencher(char* destino, std::size_t n, char c)
{
    const std::uint64_t oito = 0x0101010101010101ull * static_cast<unsigned char>(c);
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            std::memcpy(destino + i, &oito, 8);
        std::memcpy(destino + n - 8, &oito, 8);
    } else if (n >= 4) {
        std::memcpy(destino, &oito, 4);
        std::memcpy(destino + n - 4, &oito, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            destino[i] = c;
    }
}

} // namespace bq::curto
