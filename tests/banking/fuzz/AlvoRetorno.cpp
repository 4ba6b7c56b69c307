#include "AlvoRetorno.h"

#include "ArquivoTexto.h"
#include "BankRegistry.h"
#include "Exception.h"
#include "Garantir.h"
#include "TbqCobranca.h"
#include "Utf8.h"

#include <string>

namespace bq::fuzz {

namespace {

    bool Utf8Valido(const std::string& s) { return ParaUtf8(ParaU32(s)) == s; }

    // What holds after any read, finished or refused half-way.
    void ConferirTitulos(const TbqCobranca& cob, const TStringList& linhas)
    {
        GARANTIR(cob.Titulos.Count() <= linhas.Count());
        for (int i = 0; i < cob.Titulos.Count(); ++i) {
            const TbqTitulo& t = cob.Titulos[i];
            // Fields are slices of one record: at most their width, whole characters.
            GARANTIR(ContarCaracteres(t.NossoNumero) <= 10);
            GARANTIR(ContarCaracteres(t.SeuNumero) <= 25);
            GARANTIR(ContarCaracteres(t.Sacado.Nome) <= 40);
            GARANTIR(
                Utf8Valido(t.SeuNumero) && Utf8Valido(t.Sacado.Nome) && Utf8Valido(t.Cedente.Nome));
            GARANTIR(t.TipoOcorrencia >= toRetornoRegistroConfirmado
                && t.TipoOcorrencia <= toRetornoOutrasOcorrencias);
            // Amounts are read as whole cents, exactly.
            for (const Currency v :
                { t.ValorDocumento, t.ValorDespesaCobranca, t.ValorAbatimento, t.ValorDesconto,
                    t.ValorMoraJuros, t.ValorIOF, t.ValorOutrasDespesas, t.ValorOutrosCreditos })
                GARANTIR(v.Units() % 100 == 0);
        }
    }

    void Ler(const char* banco, const TStringList& linhas)
    {
        const auto classe = BankRegistry::Instance().Procurar(std::string("TbqBanco") + banco);
        GARANTIR(classe && classe->LerRetorno);
        TbqCobranca cob;
        cob.NomeArquivo = "fuzz.ret";
        try {
            GARANTIR(classe->LerRetorno(cob, linhas));
            ConferirTitulos(cob, linhas);
            // What a person then reads: the text report of the titles.
            const TStringList relatorio = cob.GerarRelatorio();
            GARANTIR(relatorio.Count() >= 9 + 9 * cob.Titulos.Count());
        } catch (const Exception&) {
            // Refused: nothing of the file stays in the collection.
            GARANTIR(cob.Titulos.Count() == 0);
            GARANTIR(cob.DataArquivo.IsZero() && cob.NumeroArquivo == 0);
            GARANTIR(cob.LayoutArquivo == TbqCobranca().LayoutArquivo);
        }
    }

} // namespace

void ExercitarRetorno(LeitorRetorno leitor, const std::uint8_t* dados, std::size_t tamanho)
{
    static const bool pronto = [] {
        registerBuiltInBanks();
        return true;
    }();
    (void)pronto;
    TStringList linhas;
    try {
        linhas
            = DecodificarArquivoTexto(std::string(reinterpret_cast<const char*>(dados), tamanho));
    } catch (const Exception&) {
        // Damaged text (UTF-16 of an odd number of bytes): refused before any reader.
        GARANTIR(tamanho >= 2 && tamanho % 2 != 0);
        return;
    }
    const std::size_t largura = linhas.Count() ? ContarCaracteres(linhas[0]) : 0;
    switch (leitor) {
    case LeitorRetorno::Cnab400Banco341e653:
        Ler("341", linhas);
        Ler("653", linhas);
        break;
    case LeitorRetorno::Cnab240Banco104:
        // The other lengths belong to the other target (or to the refusal, which both reach).
        if (largura == 240 || linhas.Count() == 0)
            Ler("104", linhas);
        break;
    case LeitorRetorno::Cnab400Banco104:
        if (largura != 240)
            Ler("104", linhas);
        break;
    }
}

} // namespace bq::fuzz
