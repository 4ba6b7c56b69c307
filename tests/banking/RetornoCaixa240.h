/*
 * Each builder writes texts at 1-based positions over 240 blanks; position 8 holds the record
 * type, 0, 1, 3, 5 and 9 in file order, and position 14 tells segment T from U. RetornoBom puts
 * each U right after its T, inside the batch.
 */
#pragma once
// The records of a bank 104 CNAB 240 return, each with every field the reader
// takes: the bank-file tests put whole and damaged returns together from them.
#include "FixturaArquivos.h"

#include <string>

namespace arquivos_teste {

inline std::string CabecalhoRetorno()
{
    return LinhaManual(240)
        .Em(1, "104")
        .Em(4, "0000")
        .Em(8, "0")
        .Em(18, "2")
        .Em(19, "12345678000195")
        .Em(33, "0000000000123456")
        .Em(53, "01234")
        .Em(58, "5")
        .Em(59, "000000987654")
        .Em(71, "3")
        .Em(73, "FRIGORIFICO KORVO LTDA")
        .Em(103, "CAIXA ECONOMICA FEDERAL")
        .Em(143, "2")
        .Em(144, "16032026");
}

inline std::string LoteRetorno()
{
    // The date differs from the 16032026 in CabecalhoRetorno, so a test can tell which record it
    // came from.
    return LinhaManual(240)
        .Em(1, "1040001")
        .Em(8, "1")
        .Em(9, "T01")
        .Em(184, "00000042")
        .Em(192, "05032026");
}

// Stays a LinhaManual so a caller can overwrite fields with Em before converting it. A nossoNumero
// beyond 12 characters runs past position 58 and is overwritten from 59.
inline LinhaManual SegmentoT(const std::string& nossoNumero, const std::string& ocorrencia = "06")
{
    LinhaManual l(240);
    l.Em(1, "1040001")
        .Em(8, "3")
        .Em(9, "00001")
        .Em(14, "T")
        .Em(16, ocorrencia)
        .Em(47, nossoNumero)
        .Em(59, "NF123/1")
        .Em(74, "15032026")
        .Em(82, "000000000123456")
        .Em(133, "1")
        .Em(134, "000012345678909")
        .Em(149, "JOÃO DA SILVA")
        .Em(199, "000000000000250")
        .Em(214, "AB12");
    return l;
}

inline LinhaManual SegmentoU(const std::string& dataCredito = "16032026")
{
    // The value at 108 is 4 blanks plus 11 digits, ending at 122, just before the next field.
    LinhaManual l(240);
    l.Em(1, "1040001")
        .Em(8, "3")
        .Em(9, "00002")
        .Em(14, "U")
        .Em(18, "000000000000041")
        .Em(33, "000000000001234")
        .Em(48, "000000000000500")
        .Em(63, "000000000000007")
        .Em(108, "    00000000010")
        .Em(123, "000000000000100")
        .Em(146, dataCredito);
    return l;
}

// Fixed text, not counted from the segments placed before it.
inline std::string TrailerLoteRetorno()
{
    return LinhaManual(240).Em(1, "1040001").Em(8, "5").Em(18, "000004");
}

inline std::string TrailerArquivoRetorno()
{
    return LinhaManual(240).Em(1, "1049999").Em(8, "9").Em(18, "000001000006");
}

} // namespace arquivos_teste
