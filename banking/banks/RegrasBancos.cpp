#include "RegrasBancos_p.h"

#include "../Exception.h"
#include "../Relogio.h"
#include "../TbqTitulo.h"
#include "../Utf8.h"

namespace bq::regras {

std::string DigitoComP(std::string_view x)
{
    const int r = R11(x, 7);
    if (r == 1)
        return "P";
    if (r == 0)
        return "0";
    return std::to_string(11 - r);
}

std::string AnoCorrente()
{
    int ano, mes, dia;
    Agora().DecodeDate(ano, mes, dia);
    return N(std::to_string(ano), 2);
}

std::string DigitoAgenciaCarteira(const TbqTitulo& t)
{
    const auto& c = t.Cedente.ContaBancaria;
    return M10(N(c.CodigoAgencia, 4) + N(t.Carteira, 3) + N(t.NossoNumero, 10));
}

std::string CampoLivreAgenciaCarteira(const TbqTitulo& t)
{
    const auto& c = t.Cedente.ContaBancaria;
    return N(c.CodigoAgencia, 4) + N(t.Carteira, 3) + N(t.Cedente.CodigoConvenio, 7) + N(t.NossoNumero, 10) +
           t.CalcularDigitoNossoNumero();
}

void RemessaIndisponivel(const std::string& codigo, const std::string& nome)
{
    throw Exception(Formatar("Geração de arquivo remessa não está disponível para o banco %s - %s", {codigo, nome}));
}

void RetornoIndisponivel(const std::string& codigo, const std::string& nome)
{
    throw Exception(
        Formatar("Processamento de arquivo retorno não está disponível para o banco %s - %s", {codigo, nome}));
}

bool SemRemessa(TbqCobranca&, TStringList&)
{
    return false;
}

bool SemRetorno(TbqCobranca&, const TStringList&)
{
    return false;
}

std::size_t Tamanho(std::string_view x)
{
    return ContarCaracteres(x);
}

} // namespace bq::regras
