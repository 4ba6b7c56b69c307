#pragma once
#include <string>

namespace bq {

// The bank of an account, known by its three-digit code.
class TbqBanco
{
public:
    const std::string& Codigo() const { return m_codigo; }
    // Keeps the last three characters, zero-padded on the left ("1" -> "001",
    // "0341" -> "341"); "000" (also "" and "0") leaves the code empty.
    void SetCodigo(const std::string& codigo);
    // Modulo 11 base 9 check digit of the code; "" for an empty code.
    std::string Digito() const;
    // The name the bank's plug-in reports. Throws "O banco %s não está
    // disponível" when no plug-in is registered for the code.
    std::string Nome() const;

    void Assign(const TbqBanco& outro) { SetCodigo(outro.m_codigo); }
    friend bool operator==(const TbqBanco&, const TbqBanco&) = default;

private:
    std::string m_codigo;
};

} // namespace bq
