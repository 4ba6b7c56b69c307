#include "RegrasCaixas_p.h"

#include <algorithm>

namespace bq::caixas {

std::string Aparar(std::string_view x)
{
    std::size_t ini = 0;
    std::size_t fim = x.size();
    while (ini < fim && static_cast<unsigned char>(x[ini]) <= ' ')
        ++ini;
    while (fim > ini && static_cast<unsigned char>(x[fim - 1]) <= ' ')
        --fim;
    return std::string(x.substr(ini, fim - ini));
}

std::string W(const TbqTitulo& t)
{
    const std::string& codigo = t.Cedente.CodigoCedente;
    const int largura = std::max<int>(7, static_cast<int>(Tamanho(codigo)));
    return AjustarTexto(codigo, largura, false, '0');
}

void FormatarAgenciaCarteira(const TbqTitulo& t, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira)
{
    const auto& ced = t.Cedente;
    const auto& c = ced.ContaBancaria;
    AAgenciaCodigoCedente
        = N(c.CodigoAgencia, 5) + "/" + N(ced.CodigoCedente, 8) + ced.DigitoCodigoCedente;
    ANossoNumero = N(c.CodigoAgencia, 4) + N(c.DigitoAgencia, 1) + "/" + N(t.Carteira, 3) + "/"
        + N(t.NossoNumero, 10) + "-" + DV(t);
    ACarteira = N(t.Carteira, 3);
}

} // namespace bq::caixas
