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

void BankRegistry::Registrar(const std::string& nomeClasse, TbqBancoClasse classe)
{
    auto p = std::make_shared<const TbqBancoClasse>(std::move(classe));
    std::unique_lock trava(m_mutex);
    m_classes[nomeClasse] = std::move(p);
}

void BankRegistry::Remover(const std::string& nomeClasse)
{
    std::unique_lock trava(m_mutex);
    m_classes.erase(nomeClasse);
}

std::shared_ptr<const TbqBancoClasse> BankRegistry::Procurar(const std::string& nomeClasse) const
{
    std::shared_lock trava(m_mutex);
    const auto it = m_classes.find(nomeClasse);
    return it == m_classes.end() ? nullptr : it->second;
}

bool FormatarBoletoDoBanco(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente, std::string& ANossoNumero,
                           std::string& ACarteira, std::string& AEspecieDocumento, std::string& AUsoBanco)
{
    const auto classe = BankRegistry::Instance().Procurar(NomeClasseBanco(ATitulo.Cedente.ContaBancaria.Banco.Codigo()));
    if (!classe || !classe->FormatarBoleto)
        return false;
    classe->FormatarBoleto(ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento, AUsoBanco);
    return true;
}

RegistroBancoTemporario::RegistroBancoTemporario(std::string nomeClasse, TbqBancoClasse classe)
    : m_nome(std::move(nomeClasse)), m_anterior(BankRegistry::Instance().Procurar(m_nome))
{
    BankRegistry::Instance().Registrar(m_nome, std::move(classe));
}

RegistroBancoTemporario::~RegistroBancoTemporario()
{
    if (m_anterior)
        BankRegistry::Instance().Registrar(m_nome, *m_anterior);
    else
        BankRegistry::Instance().Remover(m_nome);
}

} // namespace bq
