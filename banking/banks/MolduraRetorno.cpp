#include "MolduraRetorno_p.h"

#include "../Exception.h"
#include "../TStringList.h"

namespace bq::arquivo {

namespace {
    constexpr char kCtrlZ = '\x1A';

    bool EmBranco(std::string_view linha)
    {
        return linha.find_first_not_of(std::string_view(" \t\x1A", 3)) == std::string_view::npos;
    }

    [[noreturn]] void Danificado(int linha, const std::string& oQue)
    {
        throw Exception(
            Formatar("Arquivo retorno danificado - linha %s: %s", { std::to_string(linha), oQue }));
    }

    // The UTF-8 mark in UTF-8 text (U+FEFF, as a UTF-8 or UTF-16 file decodes
    // it) and its three bytes read as Windows-1252 ("ï»¿"), as UTF-8.
    constexpr std::string_view kBOM = "\xEF\xBB\xBF";
    constexpr std::string_view kBOMLidoComoWindows1252 = "\xC3\xAF\xC2\xBB\xC2\xBF";

    bool TemBOM(std::string_view linha)
    {
        return linha.find(kBOM) != std::string_view::npos
            || linha.find(kBOMLidoComoWindows1252) != std::string_view::npos;
    }
} // namespace

void ExigirSemBOM(const TStringList& retorno)
{
    for (int i = 0; i < retorno.Count(); ++i)
        if (TemBOM(retorno[i]))
            Danificado(i + 1, "marca de ordem de bytes (BOM) fora do início do arquivo");
}

int LinhasDeRegistro(const TStringList& retorno)
{
    int n = retorno.Count();
    while (n > 0 && EmBranco(retorno[n - 1]))
        --n;
    return n;
}

std::string_view SemCtrlZ(std::string_view linha)
{
    while (!linha.empty() && linha.back() == kCtrlZ)
        linha.remove_suffix(1);
    return linha;
}

std::string TipoDeRegistro(const LinhaRetorno& linha, std::size_t posicao)
{
    const std::string tipo = linha.Copiar(posicao, 1);
    return tipo.empty() ? " " : tipo;
}

void ExigirRegistro(const LinhaRetorno& linha, std::size_t largura, std::size_t posicao,
    const char* tipo, const std::string& oQue)
{
    if (linha.Tamanho() == largura && linha.Copiar(posicao, 1) == tipo)
        return;
    Danificado(linha.Numero(),
        Formatar("esperado %s (registro tipo %s de %s caracteres), encontrado um registro tipo "
                 "'%s' de %s caracteres",
            { oQue, tipo, std::to_string(largura), TipoDeRegistro(linha, posicao),
                std::to_string(linha.Tamanho()) }));
}

int ExigirMoldura(const TStringList& retorno, const Moldura& moldura)
{
    // First: what follows a mark is not what the checks below take it for.
    ExigirSemBOM(retorno);
    const int trailer = LinhasDeRegistro(retorno) - 1;
    if (trailer < 0)
        throw Exception(kRetornoVazio);
    // The end first: a header alone is a file that lost its trailer.
    ExigirRegistro(LinhaRetorno(SemCtrlZ(retorno[trailer]), trailer + 1), moldura.largura,
        moldura.posicaoTipo, "9", "o trailer do arquivo");
    ExigirRegistro(LinhaRetorno(retorno[0], 1), moldura.largura, moldura.posicaoTipo, "0",
        "o cabeçalho do arquivo");

    int loteAberto = 0; // the line of the open batch's header; 0: none open
    for (int i = 1; i < trailer; ++i) {
        const LinhaRetorno linha(retorno[i], i + 1);
        // DOS tools that join text files leave the first one's end mark between them.
        if (retorno[i].find(kCtrlZ) != std::string::npos)
            Danificado(linha.Numero(), "marca de fim de texto (Ctrl-Z) antes do último registro");
        const std::string tipo = TipoDeRegistro(linha, moldura.posicaoTipo);
        if (tipo == "9") {
            int seguinte = i + 1;
            while (EmBranco(retorno[seguinte])) // stops at the last record at worst
                ++seguinte;
            Danificado(seguinte + 1,
                Formatar("registro depois do trailer do arquivo (linha %s); depois do trailer só "
                         "pode haver linhas em branco",
                    { std::to_string(linha.Numero()) }));
        }
        if (tipo == "0")
            Danificado(linha.Numero(),
                "um segundo cabeçalho de arquivo (registro tipo 0); o cabeçalho do arquivo é a "
                "linha 1");
        if (!moldura.lotes)
            continue;
        if (tipo == "1") {
            if (loteAberto)
                Danificado(linha.Numero(),
                    Formatar("cabeçalho de lote antes do trailer do lote aberto na linha %s",
                        { std::to_string(loteAberto) }));
            loteAberto = linha.Numero();
        } else if (tipo == "5") {
            loteAberto = 0;
        }
    }
    return trailer;
}

} // namespace bq::arquivo
