// Check-digit, text and date routines that every bank plug-in builds on. The
// expected values are worked by hand (or are the published examples); none is
// computed here.
#include "Currency.h"
#include "Exception.h"
#include "Rotinas.h"
#include "TDateTime.h"
#include "TbqTitulo.h"

#include <gtest/gtest.h>

using namespace bq;

namespace {

// One row of the check-digit table: the routine to run, the digits to give it and the text it must
// return. The routine is a plain function pointer taking just the digits, so the wrappers below
// fix the remaining arguments and one loop can drive routines of different signatures.
struct CasoDigito
{
    const char* nome;
    std::string (*rotina)(const char*);
    const char* entrada;
    const char* esperado;
};

// Weights 2 and 1 alternate from the right, the digits of each product are added, and the result
// is what the sum lacks to the next multiple of ten. For 001900000 that is 9*1 + 1*2 = 11, so 9.
std::string M10(const char* t) { return DigitoModulo10(t); }
// The second argument is the highest weight: weights run from 2 up to it, from the right, then
// restart at 2. The last argument asks for the raw remainder. Without it a remainder r gives 11-r,
// and 0 or 1 gives 0. For 237: 7*2 + 3*3 + 2*4 = 31, remainder 9, digit 2.
std::string M11b9(const char* t) { return DigitoModulo11(t, 9, false); }
// The raw form returns the remainder itself, which may be 10 and so take two characters; a caller
// with one place for it has to map that case first.
std::string M11b9Bruto(const char* t) { return DigitoModulo11(t, 9, true); }
std::string M11b7(const char* t) { return DigitoModulo11(t, 7, false); }
std::string M11b7Bruto(const char* t) { return DigitoModulo11(t, 7, true); }
std::string M11b10(const char* t) { return DigitoModulo11(t, 10, false); }
std::string Base9(const char* t) { return DigitoModulo11Base9(t); }
// Differs from the plain modulo 11 in one case, where remainder 0 gives 1 instead of 0. The text 1
// therefore stands for two remainders, 0 and 10.
std::string Alt(const char* t) { return DigitoModulo11Alternativo(t, 9, false); }
std::string AltBruto(const char* t) { return DigitoModulo11Alternativo(t, 9, true); }
// Weights run from the left, first 0 and then 1, 9, 7, 3 repeated, and the result is the last
// digit of the sum. The published row of 21 digits adds up to 358, hence 8.
std::string P1973(const char* t) { return DigitoPesos1973(t); }

// Sums worked by hand, weights noted in the row name.
const CasoDigito kDigitos[] = {
    { "m10 published 123", M10, "123", "0" },
    { "m10 published 001900000", M10, "001900000", "9" },
    { "m10 product 18 counts 1+8", M10, "9", "1" }, // 9*2 = 18 -> 1+8 = 9
    { "m10 sum multiple of ten gives 0", M10, "19", "0" }, // 9*2 = 18 -> 9, 1*1 -> 10
    { "m10 product 10 counts 1", M10, "55", "4" }, // 5*2 = 10 -> 1, 5*1 -> 6
    { "m10 empty", M10, "", "0" },
    { "m11 bank 001", M11b9, "001", "9" },
    { "m11 bank 237", M11b9, "237", "2" },
    { "m11 bank 341", M11b9, "341", "7" },
    { "m11 bank 104 remainder 1 gives 0", M11b9, "104", "0" },
    { "m11 bank 399", M11b9, "399", "9" },
    { "m11 bank 745", M11b9, "745", "5" },
    { "m11 remainder 0 gives 0", M11b9, "0", "0" },
    { "m11 raw remainder 10", M11b9Bruto, "5", "10" }, // 5*2 = 10
    { "m11 raw remainder 0", M11b9Bruto, "000", "0" },
    { "m11 weights restart after 9", M11b9Bruto, "100000000",
        "2" }, // 1*2 (9th from right restarts at 2)
    { "m11 base 7 restart", M11b7Bruto, "1000000", "2" }, // 7th from right: 2,3,4,5,6,7,2
    { "m11 base 7 not raw", M11b7, "1000000", "9" },
    { "m11 base 10 weight 10", M11b10, "100000000", "1" }, // 1*10 = 10 -> 11-10 = 1
    { "base9 wrapper", Base9, "001", "9" },
    { "alt remainder 0 gives 1", Alt, "0", "1" },
    { "alt remainder 1 gives 0", Alt, "6", "0" }, // 6*2 = 12 -> r 1
    { "alt remainder 10 gives 1", Alt, "5", "1" }, // r 10 -> 11-10
    { "alt other", Alt, "1", "9" }, // r 2 -> 9
    { "alt raw", AltBruto, "6", "1" },
    { "pesos1973 first weight is 0", P1973, "9", "0" },
    { "pesos1973 weights 0,1,9,7,3", P1973, "11111", "0" }, // 0+1+9+7+3 = 20
    { "pesos1973 published sum 8", P1973, "123412123456781234567", "8" },
};

} // namespace

TEST(Digitos, Tabela)
{
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the row name
    // tells which one broke.
    for (const auto& c : kDigitos)
        EXPECT_EQ(c.rotina(c.entrada), c.esperado) << c.nome;
}

TEST(Digitos, NaoAlgarismoLevantaErroDeConversao)
{
    // Signs, blanks and separators are refused like letters, so callers must strip a formatted
    // number before asking for its digit. The last text ends in a two-byte UTF-8 letter.
    for (const char* t : { "12A4", " 1", "1-", "+1", "1,0", "12\xC3\xA9" }) {
        EXPECT_THROW(DigitoModulo10(t), ConvertError) << t;
        EXPECT_THROW(DigitoModulo11(t, 9, false), ConvertError) << t;
        EXPECT_THROW(DigitoModulo11Alternativo(t, 9, false), ConvertError) << t;
        EXPECT_THROW(DigitoPesos1973(t), ConvertError) << t;
    }
    try {
        DigitoModulo11("12A4", 9, false);
        // Reached only when nothing was thrown; without it the test would pass silently, because
        // the check sits in the handler.
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'A' não é um valor inteiro válido");
    }
}

// The limit comes from the weights: one 0 and five rounds of 1, 9, 7, 3 make 21 places. Exactly 21
// digits still work and 22 raise the error instead of being cut.
TEST(Digitos, Pesos1973RecusaMaisDe21Digitos)
{
    EXPECT_EQ(DigitoPesos1973(std::string(20, '1') + "2"),
        "3"); // all ones give 100; the final 2 meets weight 3 once more
    EXPECT_THROW(DigitoPesos1973(std::string(22, '1')), ConvertError);
}

TEST(AjustarTexto, Tabela)
{
    // The rows fix an order of steps: the ends are trimmed first, then characters outside the
    // accepted set become blanks, then the text is cut or filled. That is why four unfolded
    // letters stay four blanks although the fill is 0. The malformed row splits its literal
    // because a hex escape would otherwise take the following b as another digit.
    struct
    {
        const char* nome;
        const char* texto;
        // Counted in characters, not bytes: São João has 8 characters in 10 bytes, and still gets
        // two blanks to reach 10.
        int largura;
        // True keeps the first characters and fills on the right; false keeps the last ones and
        // fills on the left, as numbers need.
        bool esquerda;
        // The fill goes through the same cleaning as the text, so an asterisk pads with blanks and
        // x pads with X.
        char fill;
        const char* esperado;
    } casos[] = {
        { "published accents, left blank", "São João", 10, true, ' ', "SAO JOAO  " },
        { "published right zero keeps last", "12345", 3, false, '0', "345" },
        { "published pad left", "7", 3, false, '0', "007" },
        { "asterisk fill becomes blank", "7", 3, false, '*', "  7" },
        { "question mark is not kept", "a?b", 3, true, ' ', "A B" },
        { "left keeps first characters", "abcdef", 3, true, ' ', "ABC" },
        { "trim both ends and control chars", " \t x \r\n", 3, true, '0', "X00" },
        { "inner control becomes blank", "a\tb", 3, true, ' ', "A B" },
        { "all folded capitals", "àáâãäçèéêëìíîïñòóôõöùúûü", 24, true, ' ',
            "AAAAACEEEEIIIINOOOOOUUUU" },
        { "unfolded letters become blank", "åýß€", 4, true, '0', "    " },
        { "marks kept", "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>", 31, true, ' ',
            "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>" },
        { "lower-case fill is upper-cased", "1", 3, true, 'x', "1XX" },
        { "width zero", "abc", 0, true, ' ', "" },
        { "empty text right zero", "", 4, false, '0', "0000" },
        { "dotless i folds through upper case", "\xC4\xB1", 1, true, ' ', "I" },
        { "malformed utf-8 becomes blank",
            "a\xFF"
            "b",
            3, true, ' ', "A B" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(AjustarTexto(c.texto, c.largura, c.esquerda, c.fill), c.esperado) << c.nome;
}

TEST(AplicarMascara, Tabela)
{
    // A leading exclamation mark lines the value up with the last position, so a short value
    // leaves blanks in front and a surplus loses its first characters; without it both happen at
    // the end. For example, 9 digits in the 14 CNPJ positions leave five blanks before 678.
    // Literals are written even where no digit reaches them. The last field of the mask is the
    // blank character, an underscore when absent.
    struct
    {
        const char* nome;
        const char* mascara;
        const char* valor;
        const char* esperado;
    } casos[] = {
        { "cnpj full", "!##\\.###\\.###\\/####\\-##;0; ", "12345678000195", "12.345.678/0001-95" },
        { "cnpj short fills from the right", "!##\\.###\\.###\\/####\\-##;0; ", "678000195",
            "  .   .678/0001-95" },
        { "cpf full", "!###\\.###\\.###\\-##;0; ", "12345678909", "123.456.789-09" },
        { "cpf surplus drops leading", "!###\\.###\\.###\\-##;0; ", "9912345678909",
            "123.456.789-09" },
        { "cpf zero positions", "!000\\.000\\.000\\-00;0; ", "12345678909", "123.456.789-09" },
        { "cnpj zero positions", "!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195",
            "12.345.678/0001-95" },
        { "cep eight positions", "#####\\-###;0; ", "01310100", "01310-100" },
        { "cep short fills at the end", "#####\\-###;0; ", "0131", "0131 -   " },
        { "cep surplus dropped at the end", "#####\\-###;0; ", "013101009", "01310-100" },
        { "unescaped literal", "00000-000;0; ", "01310100", "01310-100" },
        { "empty value", "#####\\-###;0; ", "", "     -   " },
        { "default blank is underscore", "##-##", "1", "1_-__" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(AplicarMascara(c.mascara, c.valor), c.esperado) << c.nome;
}

TEST(RemoverZerosEsquerda, Tabela)
{
    // More than zeros can go: the letter in 00A5 is dropped with them, while a minus sign stops
    // the removal. A text of zeros becomes empty, not a single 0, so callers must be ready for no
    // digits at all.
    EXPECT_EQ(RemoverZerosEsquerda("000120"), "120");
    EXPECT_EQ(RemoverZerosEsquerda("00A5"), "5");
    EXPECT_EQ(RemoverZerosEsquerda("0000"), "");
    EXPECT_EQ(RemoverZerosEsquerda(""), "");
    EXPECT_EQ(RemoverZerosEsquerda("00-12"), "-12");
    EXPECT_EQ(RemoverZerosEsquerda("12300"), "12300");
}

TEST(FatorDeVencimento, TabelaDoCiclo)
{
    // The factor counts days from 07/10/1997 in four digits. After 9999 it restarts at 1000, not
    // 0000, so a cycle has 9000 values and the same factor stands for dates 9000 days apart.
    // 15/03/2026 is 386 days after the restart of 22/02/2025, hence 1386.
    struct
    {
        int a, m, d;
        const char* fator;
    } casos[] = {
        { 1997, 10, 7, "0000" },
        { 1997, 10, 8, "0001" },
        { 2000, 7, 2, "0999" },
        { 2000, 7, 3, "1000" },
        { 2025, 2, 21, "9999" },
        { 2025, 2, 22, "1000" },
        { 2025, 2, 23, "1001" },
        { 2049, 10, 13, "9999" },
        { 2049, 10, 14, "1000" },
        { 2026, 3, 15, "1386" },
    };
    for (const auto& c : casos)
        EXPECT_EQ(FatorDeVencimento(TDateTime::FromDate(c.a, c.m, c.d)), c.fator)
            << c.d << "/" << c.m << "/" << c.a;
}

TEST(FatorDeVencimento, HoraDoDiaNaoMudaOFator)
{
    // One second before the day on which the factor falls back to 1000: rounding the time up
    // instead of dropping it would give that value.
    EXPECT_EQ(FatorDeVencimento(TDateTime::FromDateTime(2025, 2, 21, 23, 59, 59)), "9999");
}

TEST(FatorDeVencimento, SemVencimentoEAntesDaBase)
{
    // A default date means no due date and gives the same text as the base day itself, so 0000
    // alone can't tell the two apart.
    EXPECT_EQ(FatorDeVencimento(TDateTime()), "0000");
    EXPECT_THROW(FatorDeVencimento(TDateTime::FromDate(1997, 10, 6)), DateError);
    // An hour late on the eve must not carry the date over to the base day.
    EXPECT_THROW(FatorDeVencimento(TDateTime::FromDateTime(1997, 10, 6, 23, 0, 0)), DateError);
    try {
        FatorDeVencimento(TDateTime::FromDate(1990, 1, 31));
        FAIL();
    } catch (const DateError& e) {
        // The adjacent literals join into one message; its dates are written day first with
        // four-digit years.
        EXPECT_STREQ(e.what(),
            "Data de vencimento 31/01/1990 anterior a 07/10/1997: não há fator de vencimento para "
            "ela");
    }
}

TEST(TDateTime, NumeroDoDiaEConversaoCivil)
{
    // Day 0 is 30/12/1899, which puts 01/01/1900 at 2. Shifting this origin would move the day
    // numbers below with it.
    EXPECT_EQ(TDateTime::FromDate(1899, 12, 30).DayNumber(), 0);
    EXPECT_EQ(TDateTime::FromDate(1900, 1, 1).DayNumber(), 2);
    // The base day of the due-date factor. The number on the next line, 45709, is 9999 days later,
    // the last day of the first cycle.
    EXPECT_EQ(TDateTime::FromDate(1997, 10, 7).DayNumber(), 35710);
    EXPECT_EQ(TDateTime::FromDayNumber(45709).FormatarDDMMYYYYBarras(), "21/02/2025");
    const auto d = TDateTime::FromDateTime(2024, 2, 29, 7, 5, 9);
    EXPECT_EQ(d.FormatarDataHora(), "29/02/2024 07:05:09");
    EXPECT_EQ(d.FormatarDDMMYY(), "290224");
    EXPECT_EQ(d.FormatarDDMMYYYY(), "29022024");
    EXPECT_EQ(d.FormatarYYMMDD(), "240229");
    EXPECT_EQ(d.FormatarHHMMSS(), "070509");
    // 2023 is not a leap year; the date is refused, not rolled on to 1 March.
    EXPECT_THROW(TDateTime::FromDate(2023, 2, 29), DateError);
    // Two-digit years turn at 70: 69 is read as 2069 and 70 as 1970.
    EXPECT_EQ(TDateTime::FromDDMMYY("311269").FormatarDDMMYYYYBarras(), "31/12/2069");
    EXPECT_EQ(TDateTime::FromDDMMYY("010170").FormatarDDMMYYYYBarras(), "01/01/1970");
}

TEST(Currency, CentavosEFormato)
{
    // A unit is a ten-thousandth, so 100 units make a cent and 50 are exactly half of one. The
    // negative rows show that the half moves away from zero, not upwards.
    EXPECT_EQ(Currency::FromUnits(50).Cents(), 1); // 0,0050 rounds half away from zero
    EXPECT_EQ(Currency::FromUnits(49).Cents(), 0);
    EXPECT_EQ(Currency::FromUnits(-50).Cents(), -1);
    EXPECT_EQ(Currency::FromUnits(-49).Cents(), 0);
    // Dots group thousands and the comma starts up to four decimals, which fill the units exactly.
    // A fifth decimal is refused instead of rounded.
    EXPECT_EQ(Currency::Parse("1.234,5678").Units(), 12345678);
    EXPECT_EQ(Currency::Parse("-0,5").Cents(), -50);
    EXPECT_THROW(Currency::Parse("1,23456"), ConvertError);
    EXPECT_THROW(Currency::Parse("abc"), ConvertError);
    // The digits are valid, but times 10000 the amount no longer fits 64 bits.
    EXPECT_THROW(Currency::Parse("99999999999999999"), ConvertError);
    EXPECT_EQ(Currency::FromCents(123456789).FormatarBR(), "1.234.567,89");
    // The sign has to survive a zero integer part, where it can't come from the units of the
    // amount.
    EXPECT_EQ(Currency::FromCents(-5).FormatarBR(), "-0,05");
    EXPECT_EQ(Currency::FromCents(100000).FormatarBR(), "1.000,00");
    EXPECT_EQ(Currency::FromCents(0).FormatarBR(), "0,00");
    // The sum must be checked before it is made, since signed overflow is undefined in C++.
    EXPECT_THROW(Currency::FromUnits(INT64_MAX) + Currency::FromUnits(1), ConvertError);
}

TEST(ModuloHsbc, SomaExata)
{
    TbqTitulo t;
    // In binary floating point 0.1 + 0.2 gives 0.30000000000000004, so this row fails if the sum
    // is ever done in double.
    EXPECT_EQ(t.ModuloHsbc("0,1", "0,2", "0"), "0,3");
    EXPECT_EQ(t.ModuloHsbc("1", "2", "3"), "6");
    EXPECT_EQ(t.ModuloHsbc("1,50", "-0,25", " 2 "), "3,25");
    EXPECT_EQ(t.ModuloHsbc("1E2", "0", "0"), "100");
    // The comma is the only decimal mark here, and an empty operand is an error, not a zero.
    EXPECT_THROW(t.ModuloHsbc("1.5", "0", "0"), ConvertError);
    EXPECT_THROW(t.ModuloHsbc("", "0", "0"), ConvertError);
}

// Whether a field would lose anything but its fill: what the free fields and
// the bank files refuse a number or an identifier on.
TEST(CabeSemCortar, SoOEnchimentoPodeSair)
{
    // This is the question to ask before AjustarTexto, which cuts without complaint. The text is
    // trimmed and cleaned, then only the part beyond the width matters: it must consist of the
    // fill character. In 0012345 at width 5 the surplus is 00 and may go; in 1012345 it is 10, and
    // the 1 would be lost.
    const struct
    {
        const char* nome;
        const char* texto;
        int largura;
        // Picks the side of the surplus, matching AjustarTexto: true loses characters at the right
        // end, false at the left.
        bool esquerda;
        char enchimento;
        bool cabe;
    } casos[] = {
        { "shorter", "123", 5, false, '0', true },
        { "exact", "12345", 5, false, '0', true },
        { "leading zeros go", "0012345", 5, false, '0', true },
        { "a digit would go", "1012345", 5, false, '0', false },
        { "blanks around are trimmed first", "  12345 ", 5, false, '0', true },
        { "a blank inside is not a zero", "1 2345", 5, false, '0', false },
        { "a letter is not a zero", "A02345", 5, false, '0', false },
        { "trailing blanks inside a text stay", "ABC   X", 3, true, ' ', false },
        { "a text of its width", "ABC", 3, true, ' ', true },
        { "what cleaning blanks goes too", "ABC?\x01", 3, true, ' ', true },
        { "a letter past the width stays", "ABCD", 3, true, ' ', false },
        { "accents counted as characters", "ÇÃO", 3, true, ' ', true },
        { "folded accents are letters", "ÇÃOÉ", 3, true, ' ', false },
        { "zeros before an accented text", "00ÇÃO", 3, false, '0', true },
        { "no width", "1", 0, false, '0', false },
        { "nothing, no width", "", 0, false, '0', true },
    };
    for (const auto& c : casos)
        EXPECT_EQ(CabeSemCortar(c.texto, c.largura, c.esquerda, c.enchimento), c.cabe) << c.nome;
}
