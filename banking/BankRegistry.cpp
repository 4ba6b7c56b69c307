/*
 * Keeps each bank's record of operations and finds it by class name or by three-digit code.
 * Registrar and Remover change the name map and the code slots under an exclusive lock.
 * ProcurarCodigo reads a slot without that lock, relying on m_guardadas to keep the record alive.
 * RegistroBancoTemporario swaps a record in and later puts the former one back.
 */
#include "BankRegistry.h"

#include "Rotinas.h"
#include "TbqTitulo.h"

#include <mutex>

namespace bq {

std::string NomeClasseBanco(const std::string& codigo)
{
    return "TbqBanco" + AjustarTexto(codigo, 3, false, '0');
}

BankRegistry& BankRegistry::Instance()
{
    static BankRegistry registro;
    return registro;
}

int BankRegistry::IndiceCodigo(std::string_view codigo3)
{
    // Exactly three digits keep the result within the 1000 slots: "041" gives 41, while "41" and
    // "4A1" give -1.
    if (codigo3.size() != 3)
        return -1;
    int n = 0;
    for (const char c : codigo3) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

void BankRegistry::Registrar(const std::string& nomeClasse, TbqBancoClasse classe)
{
    auto p = std::make_shared<const TbqBancoClasse>(std::move(classe));
    std::unique_lock trava(m_mutex);
    // Must come before the slot is filled, since a reader without the lock may take the pointer at
    // once and keep it after a replacement.
    m_guardadas.push_back(p);
    if (nomeClasse.rfind("TbqBanco", 0) == 0) {
        const int i = IndiceCodigo(std::string_view(nomeClasse).substr(8));
        if (i >= 0)
            m_porCodigo[static_cast<std::size_t>(i)].store(p.get(), std::memory_order_release);
    }
    // The move empties p, so it comes after the uses above.
    m_classes[nomeClasse] = std::move(p);
}

void BankRegistry::Remover(const std::string& nomeClasse)
{
    std::unique_lock trava(m_mutex);
    if (nomeClasse.rfind("TbqBanco", 0) == 0) {
        const int i = IndiceCodigo(std::string_view(nomeClasse).substr(8));
        if (i >= 0)
            m_porCodigo[static_cast<std::size_t>(i)].store(nullptr, std::memory_order_release);
    }
    m_classes.erase(nomeClasse);
}

const TbqBancoClasse* BankRegistry::ProcurarCodigo(std::string_view codigo3) const
{
    const int i = IndiceCodigo(codigo3);
    if (i < 0) {
        // A code that is not three digits has no slot, so the locked map is searched by name.
        const auto c = Procurar("TbqBanco" + std::string(codigo3));
        return c.get(); // kept alive by m_guardadas
    }
    // Pairs with the release store in Registrar, so the record's contents are visible along with
    // its pointer.
    return m_porCodigo[static_cast<std::size_t>(i)].load(std::memory_order_acquire);
}

std::shared_ptr<const TbqBancoClasse> BankRegistry::Procurar(const std::string& nomeClasse) const
{
    std::shared_lock trava(m_mutex);
    const auto it = m_classes.find(nomeClasse);
    return it == m_classes.end() ? nullptr : it->second;
}

bool FormatarBoletoDoBanco(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco)
{
    const auto classe = BankRegistry::Instance().Procurar(
        NomeClasseBanco(ATitulo.Cedente.ContaBancaria.Banco.Codigo()));
    if (!classe || !classe->FormatarBoleto)
        return false;
    classe->FormatarBoleto(
        ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
    return true;
}

RegistroBancoTemporario::RegistroBancoTemporario(std::string nomeClasse, TbqBancoClasse classe)
    : m_nome(std::move(nomeClasse))
    , m_anterior(BankRegistry::Instance().Procurar(m_nome))
{
    BankRegistry::Instance().Registrar(m_nome, std::move(classe));
}

RegistroBancoTemporario::~RegistroBancoTemporario()
{
    // Objects sharing a name must end in reverse order of creation, or an older record would
    // replace a newer one.
    if (m_anterior)
        BankRegistry::Instance().Registrar(m_nome, *m_anterior);
    else
        BankRegistry::Instance().Remover(m_nome);
}

} // namespace bq
