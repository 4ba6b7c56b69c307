/*
 * Implements the rules several bank plug-ins share: check digits, 25-digit free fields of the
 * barcode, and refusals for numbers or operations a bank cannot handle. The free-field builders
 * compose their text in a Juncao, whose NInteiro calls VerificarLugar and so throws through
 * NaoCabe before a significant digit is cut.
 */
#include "RegrasBancos_p.h"

#include "../Exception.h"
#include "../Relogio.h"
#include "../TbqTitulo.h"
#include "../Utf8.h"

namespace bq::regras {

namespace {
    const char* NomeDoNumero(Numero numero)
    {
        switch (numero) {
        case Numero::NossoNumero:
            return "Nosso número";
        case Numero::Convenio:
            return "Convênio";
        case Numero::CodigoCedente:
            return "Código do cedente";
        case Numero::Agencia:
            return "Agência";
        case Numero::Conta:
            return "Conta";
        }
        // Reached only by a value outside the enumeration, since the switch covers all five names.
        return "";
    }
} // namespace

void NaoCabe(std::string_view x, int n, Numero numero, const char* banco)
{
    throw Exception(Formatar(
        "%s \"%s\" não cabe nas %d posições do campo livre do código de barras do banco %s",
        { NomeDoNumero(numero), std::string(x), std::to_string(n), banco }));
}

void VerificarLugar(std::string_view x, int n, Numero numero, const char* banco)
{
    // With n = 4, "001234" passes and is later cut to "1234", while "51234" is refused.
    if (!CabeSemCortar(x, n))
        NaoCabe(x, n, numero, banco);
}

std::string DigitoComP(std::string_view x)
{
    // Remainders 2 to 10 give 9 down to 1. The other two need their own cases because 11 - r would
    // be 10 or 11, two characters in a one-character place.
    const int r = R11(x, 7);
    if (r == 1)
        return "P";
    if (r == 0)
        return "0";
    return std::to_string(11 - r);
}

std::string DigitoCarteiraOnze(const TbqTitulo& t)
{
    // Always 13 digits: carteira "9" and number "123" give "09" followed by "00000000123".
    return DigitoComP(Juncao().N(t.Carteira, 2).N(t.NossoNumero, 11).Vista());
}

std::string CampoLivreCarteiraOnze(const TbqTitulo& t, const char* banco)
{
    const auto& c = t.Cedente.ContaBancaria;
    // 4 + 2 + 11 + 7 places and the closing zero make 25. Carteira goes through plain N, so a
    // longer one keeps its last two digits instead of being refused.
    return Juncao()
        .NInteiro(c.CodigoAgencia, 4, Numero::Agencia, banco)
        .N(t.Carteira, 2)
        .NInteiro(t.NossoNumero, 11, Numero::NossoNumero, banco)
        .NInteiro(c.NumeroConta, 7, Numero::Conta, banco)
        .Mais("0")
        .Str();
}

std::string AnoCorrente()
{
    int ano, mes, dia;
    Agora().DecodeDate(ano, mes, dia);
    // N keeps the rightmost digits: 2024 gives "24".
    return N(std::to_string(ano), 2);
}

std::string DigitoAgenciaCarteira(const TbqTitulo& t)
{
    return M10(Juncao()
                   .N(t.Cedente.ContaBancaria.CodigoAgencia, 4)
                   .N(t.Carteira, 3)
                   .N(t.NossoNumero, 10)
                   .Vista());
}

std::string CampoLivreAgenciaCarteira(const TbqTitulo& t, const char* banco)
{
    Juncao f;
    f.NInteiro(t.Cedente.ContaBancaria.CodigoAgencia, 4, Numero::Agencia, banco)
        .N(t.Carteira, 3)
        .NInteiro(t.Cedente.CodigoConvenio, 7, Numero::Convenio, banco)
        .NInteiro(t.NossoNumero, 10, Numero::NossoNumero, banco);
    // The check digit reads agency, carteira and nosso numero, already in place.
    const std::string_view campo = f.Vista();
    // The first 7 characters are agency and carteira; the substring at 14 skips the 7 of the
    // agreement and takes the nosso número. These are the same 17 digits DigitoAgenciaCarteira
    // reads, so both digits agree. Adding this one to the 24 makes 25.
    const std::string dv
        = M10(Juncao().Mais(campo.substr(0, 7)).Mais(campo.substr(14, 10)).Vista());
    return f.Mais(dv).Str();
}

void RemessaIndisponivel(const std::string& codigo, const std::string& nome)
{
    throw Exception(Formatar(
        "Geração de arquivo remessa não está disponível para o banco %s - %s", { codigo, nome }));
}

void RetornoIndisponivel(const std::string& codigo, const std::string& nome)
{
    throw Exception(
        Formatar("Processamento de arquivo retorno não está disponível para o banco %s - %s",
            { codigo, nome }));
}

// Reports False without touching its arguments, where RemessaIndisponivel throws.
bool SemRemessa(TbqCobranca&, TStringList&) { return false; }

bool SemRetorno(TbqCobranca&, const TStringList&) { return false; }

std::size_t Tamanho(std::string_view x) { return ContarCaracteres(x); }

} // namespace bq::regras
