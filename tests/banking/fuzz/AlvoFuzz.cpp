/*
 * Turns one fuzz input into calls on the banking routines and traps when a result breaks a checked
 * rule. Exercitar takes the first three bytes as a mode and two parameters and hands the rest, as
 * text, to one of six helpers, which check lengths, character sets or round trips with GARANTIR.
 * Calls that may refuse bad input go through Tolerar. The two helpers that build titles call
 * Preparar first, because they need the bank registrations.
 */
#include "AlvoFuzz.h"

#include "ArquivoTexto.h"
#include "BankRegistry.h"
#include "Exception.h"
#include "Garantir.h"
#include "Rotinas.h"
#include "TStringList.h"
#include "TbqTitulo.h"
#include "Utf8.h"

#include <string>

namespace bq::fuzz {

namespace {

    // Read by the callback of bank 990 while a barcode is built, so it must be set before
    // CodigoBarra runs.
    std::string CampoLivreDaEntrada;

    void Preparar()
    {
        // The static initializer runs once per process, so later inputs do not register the banks
        // again.
        static const bool pronto = [] {
            registerBuiltInBanks();
            TbqBancoClasse c;
            c.GetCampoLivreCodigoBarra = [](const TbqTitulo&) { return CampoLivreDaEntrada; };
            BankRegistry::Instance().Registrar("TbqBanco990", c);
            return true;
        }();
        (void)pronto;
    }

    bool SoAscii(const std::string& s)
    {
        // Where char is signed, bytes from 0x80 up are negative; without the cast this test would
        // never match.
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        return true;
    }

    // An empty string passes too, so callers also check the length.
    bool SoAlgarismos(const std::string& s)
    {
        return s.find_first_not_of("0123456789") == std::string::npos;
    }

    // Swallows Exception only: a failed GARANTIR still traps, and standard exceptions such as
    // those of std::stoi pass through.
    template <class F> void Tolerar(F&& f)
    {
        try {
            f();
        } catch (const Exception&) {
            // The component's own refusal is a valid answer to bad input.
        }
    }

    void Digitos(const std::string& t, int base)
    {
        Tolerar([&] {
            const std::string d = DigitoModulo10(t);
            GARANTIR(d.size() == 1 && SoAlgarismos(d));
        });
        Tolerar([&] {
            const std::string d = DigitoModulo11(t, base, false);
            GARANTIR(d.size() == 1 && SoAlgarismos(d));
        });
        // With true the result may be 10, which takes two characters, so it is checked as a
        // number.
        Tolerar([&] {
            const int r = std::stoi(DigitoModulo11(t, base, true));
            GARANTIR(r >= 0 && r <= 10);
        });
        Tolerar([&] { GARANTIR(DigitoModulo11Alternativo(t, base, false).size() <= 2); });
        Tolerar([&] { GARANTIR(DigitoPesos1973(t).size() == 1); });
    }

    void Texto(const std::string& t, int largura, bool esquerda, char fill)
    {
        // Runs outside Tolerar, so a refusal here would escape the target.
        const std::string r = AjustarTexto(t, largura, esquerda, fill);
        GARANTIR(SoAscii(r));
        GARANTIR(r.size() == static_cast<std::size_t>(largura));
        GARANTIR(r.find('?') == std::string::npos);
        const std::string z = RemoverZerosEsquerda(t);
        GARANTIR(z.size() <= t.size());
    }

    void Mascara(const std::string& t)
    {
        // Without a \x01 the whole text is the mask and the value stays empty.
        const std::size_t sep = t.find('\x01');
        const std::string mascara = t.substr(0, sep);
        const std::string valor = sep == std::string::npos ? std::string() : t.substr(sep + 1);
        const std::string r = AplicarMascara(mascara, valor);
        GARANTIR(ContarCaracteres(r) <= ContarCaracteres(mascara));
    }

    void CodigoDeBarras(const std::string& t, std::uint8_t a, std::uint8_t b)
    {
        Preparar();
        CampoLivreDaEntrada = t;
        TbqTitulo titulo;
        titulo.Cedente.ContaBancaria.Banco.SetCodigo("990");
        titulo.DataVencimento = TDateTime::FromDayNumber(30000 + a * 97 + b);
        // Covers negative and very large amounts: a = 0, b = 1 gives -256 units.
        titulo.ValorDocumento = Currency::FromUnits(
            (static_cast<std::int64_t>(a) << 40) - (static_cast<std::int64_t>(b) << 8));
        Tolerar([&] {
            const TbqCobCodBar cb = titulo.CodigoBarra();
            GARANTIR(cb.Codigo.size() == 44 && SoAlgarismos(cb.Codigo));
            GARANTIR(cb.LinhaDigitavel().size() == 54);
            // The 44 digits form 22 pairs of 10 characters, with 4 before and 3 after: 227.
            GARANTIR(cb.GerarPadraoBarras().size() == 4 + 22 * 10 + 3);
        });
        TbqCobCodBar solto;
        solto.Codigo = t;
        Tolerar([&] { solto.LinhaDigitavel(); });
        // An odd length rounds up to a full pair: 3 characters give 7 + 2 * 10 = 27.
        const std::string padrao = solto.GerarPadraoBarras();
        GARANTIR(padrao == "Erro" || padrao.size() == 7 + (t.size() + 1) / 2 * 10);
    }

    void Bancos(const std::string& t, std::uint8_t a)
    {
        Preparar();
        static const char* kBancos[] = { "001", "004", "021", "033", "094", "104", "212", "224",
            "237", "246", "275", "329", "341", "347", "356", "399", "409", "422", "453", "457",
            "479", "604", "643", "653", "707", "745", "748", "756" };
        const char* banco = kBancos[a % 28];
        TbqTitulo titulo;
        titulo.Cedente.ContaBancaria.Banco.SetCodigo(banco);
        // Spread the input over the fields the rules read.
        std::string* campos[] = { &titulo.NossoNumero, &titulo.Carteira,
            &titulo.Cedente.CodigoCedente, &titulo.Cedente.ContaBancaria.NumeroConta,
            &titulo.Cedente.ContaBancaria.DigitoConta, &titulo.Cedente.ContaBancaria.CodigoAgencia,
            &titulo.Cedente.ContaBancaria.BancoCorrespondente, &titulo.DataJuliana,
            &titulo.Parcela };
        // Fields are cut at each \x02. Missing ones keep their defaults, and text after the ninth
        // is ignored.
        std::size_t inicio = 0;
        for (std::string* campo : campos) {
            const std::size_t fim = t.find('\x02', inicio);
            *campo = t.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
            if (fim == std::string::npos)
                break;
            inicio = fim + 1;
        }
        // The high bit picks the registration without hiding a bank: a = 12 and a = 152 both
        // select "341", registered and unregistered.
        titulo.CobrancaRegistrada = a & 0x80 ? 0 : 1;
        titulo.DataVencimento = TDateTime::FromDate(2026, 1, 1);
        Tolerar([&] { titulo.CalcularDigitoNossoNumero(); });
        Tolerar([&] {
            const TbqCobCodBar cb = titulo.CodigoBarra();
            GARANTIR(cb.Codigo.size() == 44 && SoAlgarismos(cb.Codigo));
        });
    }

    void Arquivo(const std::string& bytes)
    {
        const std::string texto = DecodificarWindows1252(bytes);
        TStringList linhas;
        linhas.SetText(texto);
        for (const auto& l : linhas) {
            // Positions count from 1, so a line of 78 characters yields 78 - 76 = 2.
            const std::size_t n = ContarCaracteres(l);
            GARANTIR(ContarCaracteres(CopiarCaracteres(l, 77, 3))
                == (n >= 79       ? 3u
                        : n >= 77 ? n - 76
                                  : 0u));
        }
        GARANTIR(CodificarWindows1252(texto) == bytes);
        GARANTIR(ContarCaracteres(texto) == bytes.size());
        // Arbitrary bytes as UTF-8: decoding never overruns and re-encodes cleanly.
        const std::u32string u = ParaU32(bytes);
        // Compares code points, not bytes, because malformed input need not come back byte for
        // byte.
        GARANTIR(ParaU32(ParaUtf8(u)) == u);
    }

} // namespace

void Exercitar(const std::uint8_t* dados, std::size_t tamanho)
{
    if (tamanho < 3)
        return;
    const std::uint8_t modo = dados[0];
    const std::uint8_t a = dados[1];
    const std::uint8_t b = dados[2];
    const std::string t(reinterpret_cast<const char*>(dados + 3), tamanho - 3);
    // Any mode byte is valid: 9 % 6 selects case 3.
    switch (modo % 6) {
    case 0:
        Digitos(t, a % 12);
        break;
    case 1:
        // The shift keeps the fill within 0 to 127, so it is ASCII: b = 97 sets esquerda and fills
        // with '0'.
        Texto(t, a % 120, b & 1, static_cast<char>(b >> 1));
        break;
    case 2:
        Mascara(t);
        break;
    case 3:
        CodigoDeBarras(t, a, b);
        break;
    case 4:
        Bancos(t, a);
        break;
    case 5:
        Arquivo(t);
        break;
    }
}

} // namespace bq::fuzz
