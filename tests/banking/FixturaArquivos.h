#pragma once
// What the bank-file tests share: a scratch folder, the raw bytes of a file,
// records put together by hand from their position tables, and a title whose
// every written field holds a distinct value.
#include "ArquivoTexto.h"
#include "BankRegistry.h"
#include "Exception.h"
#include "MensagemDeErro.h"
#include "TbqCobranca.h"
#include "TbqTitulo.h"
#include "TituloDeArquivo.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace arquivos_teste {

namespace fs = std::filesystem;

inline std::string LerBytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return { std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>() };
}

inline void GravarBytes(const fs::path& p, const std::string& b)
{
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << b;
}

inline std::string Brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

inline std::string Zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// A record from its pieces in order: {first position, text}. Each piece must
// begin where the one before it ended, and the record must come out `largura`
// wide, so a slip in the hand-made expectation fails loudly instead of
// comparing against a wrong record.
inline std::string Registro(
    std::size_t largura, std::initializer_list<std::pair<std::size_t, std::string>> pecas)
{
    std::string r;
    for (const auto& [posicao, texto] : pecas) {
        EXPECT_EQ(r.size() + 1, posicao) << "expected record: piece \"" << texto << "\"";
        r += texto;
    }
    EXPECT_EQ(r.size(), largura) << "expected record";
    return r;
}

// Characters ini..fim (1-based, inclusive) of a record.
inline std::string Campo(const std::string& registro, std::size_t ini, std::size_t fim)
{
    return bq::CopiarCaracteres(registro, ini, fim - ini + 1);
}

// A return record written over blanks: each text at its 1-based position,
// counted in characters (an "Ã" is one position).
class LinhaManual
{
public:
    explicit LinhaManual(std::size_t largura, char32_t fundo = U' ')
        : m_c(largura, fundo)
    { }
    LinhaManual& Em(std::size_t posicao, const std::string& texto)
    {
        const std::u32string t = bq::ParaU32(texto);
        for (std::size_t i = 0; i < t.size(); ++i)
            m_c.at(posicao - 1 + i) = t[i];
        return *this;
    }
    operator std::string() const { return bq::ParaUtf8(m_c); }
    std::string str() const { return bq::ParaUtf8(m_c); }

private:
    std::u32string m_c;
};

// The trailer of a CNAB 400 return: record type 9, 400 characters (the
// readers take nothing from it but refuse a file that does not end with it).
inline std::string TrailerRetorno400() { return "9" + Brancos(399); }

// A scratch folder per test, removed afterwards.
class PastaTemporaria : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { bq::registerBuiltInBanks(); }
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nome = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : nome)
            if (c == '/')
                c = '_';
        m_dir = fs::temp_directory_path()
            / ("korvo_bankfiles_" + std::to_string(::getpid()) + "_" + nome);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Caminho(const std::string& nome) const { return (m_dir / nome).string(); }

    // Writes the lines as a bank would (Windows-1252, CR LF) and reads them
    // through the collection, as the ERP does.
    std::string GravarRetorno(
        const std::vector<std::string>& linhas, const std::string& nome = "retorno.ret")
    {
        bq::TStringList l;
        for (const auto& s : linhas)
            l.Add(s);
        const std::string caminho = Caminho(nome);
        GravarBytes(caminho, bq::CodificarWindows1252(l.Text()));
        return caminho;
    }

    fs::path m_dir;
};

// Splits a file's bytes into lines on CR LF, failing on a bare CR or LF or a
// last line without its CR LF.
inline std::vector<std::string> LinhasCRLF(const std::string& bytes)
{
    std::vector<std::string> linhas;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t fim = bytes.find("\r\n", i);
        if (fim == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF";
            break;
        }
        const std::string l = bytes.substr(i, fim - i);
        EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << "bare CR or LF inside a line";
        linhas.push_back(l);
        i = fim + 2;
    }
    return linhas;
}

// A remittance of `titulos` copies of `modelo` with the nosso numeros
// 12345678, 12345679 ..., file number 42 of 05/03/2026 14:07:09.
inline bq::TbqCobranca Remessa(
    const std::string& caminho, bq::TLayoutArquivo layout, int titulos, const bq::TbqTitulo& modelo)
{
    bq::TbqCobranca cob;
    cob.NomeArquivo = caminho;
    cob.LayoutArquivo = layout;
    cob.NumeroArquivo = 42;
    cob.DataArquivo = bq::TDateTime::FromDateTime(2026, 3, 5, 14, 7, 9);
    for (int i = 0; i < titulos; ++i) {
        bq::TbqTitulo t = modelo;
        t.NossoNumero = std::to_string(12345678 + i);
        cob.Titulos.Add(t);
    }
    return cob;
}

// A bank's own LerRetorno over the lines, called as the driver calls it.
inline bool LerPeloBanco(
    const std::string& codigo, bq::TbqCobranca& cob, const std::vector<std::string>& linhas)
{
    bq::TStringList l;
    for (const auto& s : linhas)
        l.Add(s);
    return bq::BankRegistry::Instance().Procurar("TbqBanco" + codigo)->LerRetorno(cob, l);
}

// A return read with the occurrence codes 0, 1 ... ultimo in its titles, in
// order: each title carries what the layout's table maps its code to, and
// every code outside the table reads as "other occurrences".
inline void ConferirOcorrencias(
    const bq::TbqCobranca& cob, const std::map<int, bq::TTipoOcorrencia>& esperado, int ultimo)
{
    ASSERT_EQ(cob.Titulos.Count(), ultimo + 1);
    for (int c = 0; c <= ultimo; ++c) {
        const auto it = esperado.find(c);
        EXPECT_EQ(cob.Titulos[c].TipoOcorrencia,
            it == esperado.end() ? bq::toRetornoOutrasOcorrencias : it->second)
            << "code " << c;
    }
}

} // namespace arquivos_teste
