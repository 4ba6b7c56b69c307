#pragma once
// Fixed-capacity text (state abbreviation, postal code): assigning a longer
// text keeps only its first N characters.
#include "Utf8.h"

#include <string>

namespace bq {

template <std::size_t N> class TextoCurto
{
public:
    TextoCurto() = default;
    TextoCurto(const std::string& texto)
        : m_texto(Cortar(texto))
    { }
    TextoCurto(const char* texto)
        : m_texto(Cortar(texto))
    { }
    TextoCurto& operator=(const std::string& texto)
    {
        m_texto = Cortar(texto);
        return *this;
    }
    TextoCurto& operator=(const char* texto) { return *this = std::string(texto); }
    operator const std::string&() const { return m_texto; }
    const std::string& str() const { return m_texto; }
    friend bool operator==(const TextoCurto&, const TextoCurto&) = default;

private:
    static std::string Cortar(const std::string& t) { return CopiarCaracteres(t, 1, N); }
    std::string m_texto;
};

using TEstado = TextoCurto<2>;
using TCEP = TextoCurto<8>;

} // namespace bq
