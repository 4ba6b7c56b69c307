#pragma once
// The bank plug-ins. The core never names a bank: it builds "TbqBanco" + the
// three-digit code, finds the class here and calls one of six operations by its
// name. A class may leave operations empty; only the call sites that need a
// missing operation fail (slip layouts keep their presets instead).
//
// Adding a bank, or an operation of a bank (box formatting, remittance and
// return layouts): fill the matching member in the bank's Classe() record, e.g.
//   c.GerarRemessa = &TbqBanco341::GerarRemessa;
// Operations hold no state: everything comes through their arguments.
#include "TStringList.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace bq {

class TbqTitulo;
class TbqCobranca;

struct TbqBancoClasse
{
    std::function<std::string()> GetNomeBanco;
    std::function<std::string(const TbqTitulo& ATitulo)> CalcularDigitoNossoNumero;
    // Positions 20-44 of the barcode: exactly 25 digits (the core refuses anything else).
    std::function<std::string(const TbqTitulo& ATitulo)> GetCampoLivreCodigoBarra;
    // Rewrites the five slip boxes; the caller presets them and prints what they hold afterwards.
    std::function<void(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
        std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
        std::string& AUsoBanco)>
        FormatarBoleto;
    // Adds the remittance file's lines; True when the file is complete (only then is it written).
    std::function<bool(TbqCobranca& ACobranca, TStringList& Remessa)> GerarRemessa;
    // Adds one title per title record of the return file (lines decoded to characters).
    std::function<bool(TbqCobranca& ACobranca, const TStringList& Retorno)> LerRetorno;
};

// "TbqBanco" + AjustarTexto(codigo, 3, right-aligned, '0'): "1" and "001" name the same class.
std::string NomeClasseBanco(const std::string& codigo);

class BankRegistry
{
public:
    static BankRegistry& Instance();

    // Registers (or replaces) a class under its name, e.g. "TbqBanco001".
    void Registrar(const std::string& nomeClasse, TbqBancoClasse classe);
    // For test doubles only; the system never unregisters a bank.
    void Remover(const std::string& nomeClasse);
    std::shared_ptr<const TbqBancoClasse> Procurar(const std::string& nomeClasse) const;
    // The class of a three-digit code ("TbqBanco" + codigo3), without building
    // the name, taking a lock or counting a reference: the barcode path asks
    // on every title. The pointer stays valid for the registry's life, even
    // after the class is replaced or removed.
    const TbqBancoClasse* ProcurarCodigo(std::string_view codigo3) const;

private:
    static int IndiceCodigo(std::string_view codigo3);

    mutable std::shared_mutex m_mutex;
    std::map<std::string, std::shared_ptr<const TbqBancoClasse>, std::less<>> m_classes;
    // Codes 000 to 999. Every class ever registered stays in m_guardadas, so
    // a pointer handed out never dangles (only test doubles are ever replaced).
    std::array<std::atomic<const TbqBancoClasse*>, 1000> m_porCodigo {};
    std::vector<std::shared_ptr<const TbqBancoClasse>> m_guardadas;
};

// The slip layouts' call of FormatarBoleto: the title's beneficiary-account
// bank rewrites the five preset boxes. A bank without a plug-in, or without
// the operation, is skipped silently and the presets stay (returns false).
bool FormatarBoletoDoBanco(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);

// Registers the 28 banks of the system. Idempotent; the module calls it when it
// loads and the tests in their set-up (a static library drops self-registering
// objects nobody references, so registration is an explicit call).
void registerBuiltInBanks();

// Registers a test double for the lifetime of the object.
class RegistroBancoTemporario
{
public:
    RegistroBancoTemporario(std::string nomeClasse, TbqBancoClasse classe);
    ~RegistroBancoTemporario();
    RegistroBancoTemporario(const RegistroBancoTemporario&) = delete;
    RegistroBancoTemporario& operator=(const RegistroBancoTemporario&) = delete;

private:
    std::string m_nome;
    std::shared_ptr<const TbqBancoClasse> m_anterior;
};

} // namespace bq
