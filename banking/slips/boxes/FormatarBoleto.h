/*
 * Gives the listed banks functions of one shape, so that they can be attached to the plug-ins
 * interchangeably. The title comes in as const; the five strings are in-out references that hold
 * presets on entry and the bank's texts on return. There is no return value, so the caller sees
 * the outcome only in the strings. Pass five distinct strings, since the boxes are written one
 * after another and a shared one would keep only the last text.
 */
#pragma once
// The five boxes of a printed slip in the form each bank prescribes: agency and
// beneficiary code, nosso numero, carteira, kind of document and the bank's own
// use. A slip layout presets the five texts and hands them to the bank's
// FormatarBoleto, which rewrites them; a text a bank does not write keeps its
// preset. One file per bank, like the bank plug-ins themselves.
#include <string>

namespace bq {

// Forward declarations are enough because both types appear here only by reference; a source that
// reads the title's fields needs the full definition.
class BankRegistry;
class TbqTitulo;

// Attaches each bank's FormatarBoleto to its registered plug-in (banks not
// registered are skipped). Called when the built-in banks are registered.
void RegistrarFormatarBoleto(BankRegistry& registro);

// The nosso numero has two widths, chosen by the length of the beneficiary's agreement code, not
// by the number itself.
void FormatarBoleto001(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto004(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// The nosso numero ends in a double check digit, so its box needs room for one character more.
void FormatarBoleto021(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Lengths choose the widths: a beneficiary code of more than 7 characters is formatted with 9, a
// nosso numero of more than 7 with 12, and either with 7 otherwise.
void FormatarBoleto033(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Uses at most the first ten characters of the nosso numero.
void FormatarBoleto094(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// The kind of document depends on the title; a kind the bank has no code for empties the box
// instead of keeping the preset.
void FormatarBoleto104(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Also does the work for bank 246, so a change here reaches both.
void FormatarBoleto212(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Agency and carteira are repeated inside the nosso numero box.
void FormatarBoleto224(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Chooses among three forms by the account's correspondent bank and nosso numero rule.
void FormatarBoleto237(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Has no rules of its own: it passes everything on to FormatarBoleto212.
void FormatarBoleto246(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Identifies the beneficiary by account number and empties the kind of document.
void FormatarBoleto275(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Uses at most the first eleven characters of the nosso numero.
void FormatarBoleto329(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// The nosso numero box starts with the carteira, which also has its own box.
void FormatarBoleto341(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Kinds of document become numeric codes, with each indication kind sharing its plain kind's code
// (01 or 08). The agency box ends in a digit computed over nosso numero, agency and beneficiary
// code, so it depends on the title.
void FormatarBoleto347(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Here too the digit in the agency box is computed with the nosso numero, so two titles of one
// account can differ in that box.
void FormatarBoleto356(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// Does not write ACarteira, and writes only the kind of document unless CobrancaRegistrada is 1;
// the presets must therefore be printable.
void FormatarBoleto399(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
// The nosso numero box carries two digits, the second computed over the first.
void FormatarBoleto409(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto422(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto453(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto457(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto479(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto604(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto643(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto653(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto707(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto745(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto748(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);
void FormatarBoleto756(const TbqTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
    std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
    std::string& AUsoBanco);

} // namespace bq
