#include "FunruralSql.h"

#include "reports/common/PeriodSql.h"

#include <QString>

// The three report statements repeat a few long pieces (the note filters, the
// family tax lines, the note returns). They are spelled once below as string
// literals and glued by the compiler, so every statement is still one
// constant text with nothing put together at run time.
//
// Aliases used throughout: N entry note, F supplier, E its entity, PEC the
// farmer of that entity (outer), CE the note's category, P the company's
// FUNRURAL parameters, A the settlement, TE a tax line of the note.

// clang-format off
// ---------------------------------------------------------------------------
// Pieces shared by the branches

// Note columns: filled for the analytic report only.
#define KF_NOTE_COLUMNS                                                                  \
    "       CASE WHEN :TIPORELATORIO = 0\n"                                              \
    "            THEN TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') END DATA_EMISSAO,\n"         \
    "       CASE WHEN :TIPORELATORIO = 0\n"                                              \
    "            THEN TO_CHAR(N.DATA_ENTRADA, 'DD/MM/YYYY') END DATA_ENTRADA,\n"         \
    "       CASE WHEN :TIPORELATORIO = 0 THEN N.NOTA_ENTRADA END NOTA_ENTRADA,\n"        \
    "       CASE WHEN :TIPORELATORIO = 0\n"                                              \
    "            THEN N.SEQUENCIAL_NOTA_ENTRADA END SEQUENCIAL_NOTA_ENTRADA,\n"

// Supplier columns: " 00000101 - JOAO DA SILVA" and the formatted CPF/CNPJ.
#define KF_SUPPLIER_COLUMNS                                                              \
    "       F.RAZAO_SOCIAL,\n"                                                           \
    "       TO_CHAR(F.CODIGO_FORNECEDOR, '00000000') || ' - ' ||\n"                      \
    "       NVL(F.RAZAO_SOCIAL, '') PECUARISTA,\n"                                       \
    "       CASE WHEN LENGTH(F.CGC) = 11 THEN KORVO.FORMATA_CPF(F.CGC)\n"                \
    "            ELSE KORVO.FORMATA_CNPJ(F.CGC) END CPFCNPJ,\n"

// Farmer columns every branch carries, the rates by person type first.
#define KF_PERSON_RATE(PF, PJ) "DECODE(E.TIPO_ENTIDADE, 'F', P." PF ", P." PJ ")"
#define KF_FARMER_COLUMNS                                                                \
    "       E.TIPO_ENTIDADE,\n"                                                          \
    "       PEC.INCIDENCIA_FUNRURAL,\n"                                                  \
    "       CASE WHEN PEC.INCIDENCIA_FUNRURAL = 'F' THEN 'Folha Pgto'\n"                 \
    "            ELSE 'Receita' END FORMA_CONTRIBUICAO,\n"                               \
    "       PEC.PREVIDENCIA_CONTRIBUICAO,\n"                                             \
    "       " KF_PERSON_RATE("FUNRURAL_PESSOA_FISICA", "FUNRURAL_PESSOA_JURIDICA")       \
    " ALIQ_FUNRURAL,\n"

#define KF_NOTE_JOINS                                                                    \
    "  FROM KORVO_MAT.NOTA_ENTRADA N\n"                                                  \
    "  JOIN KORVO_MAT.FORNECEDOR F\n"                                                    \
    "    ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"                                 \
    "  JOIN KORVO_VEN.ENTIDADE E\n"                                                      \
    "    ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"                                             \
    "  LEFT JOIN KORVO_PEC.PECUARISTA PEC\n"                                             \
    "    ON PEC.ID_ENTIDADE = E.ID_ENTIDADE\n"                                           \
    "  JOIN KORVO_MAT.CATEGORIA_NOTA_ENTRADA CE\n"                                       \
    "    ON CE.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n"

// Company, period (the whole end day), supplier.
#define KF_PERIOD_FILTERS                                                                \
    " WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"                                        \
    "   AND " KORVO_SQL_IN_PERIOD("N.DATA_ENTRADA") "\n"                                 \
    "   AND N.CODIGO_FORNECEDOR =\n"                                                     \
    "       DECODE(:CODIGO_FORNECEDOR, 0, N.CODIGO_FORNECEDOR, :CODIGO_FORNECEDOR)\n"

// The report's note filters: the above, the note's state, the acquisition
// indicators under key 1 and the contribution form (a supplier without a
// farmer row counts as on receipts).
#define KF_NOTE_FILTERS                                                                  \
    KF_PERIOD_FILTERS                                                                    \
    "   AND NVL(N.SITUACAO, 'A') NOT IN ('C', 'R')\n"                                    \
    "   AND (NVL(:FILTRA_INDAQUISICAO, 0) <> 1\n"                                        \
    "        OR NVL(CE.PREVIDENCIA_CONTRIBUICAO, PEC.PREVIDENCIA_CONTRIBUICAO)\n"        \
    "           IN (SELECT CI.NUMERO FROM KORVO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))\n"   \
    "   AND NVL(PEC.INCIDENCIA_FUNRURAL, 'R') =\n"                                       \
    "       DECODE(:FORMA_CONTRIBUICAO, 0, 'R', 1, 'F', NVL(PEC.INCIDENCIA_FUNRURAL, 'R'))\n"

// A tax line of the note, taxed (CODIGO_TIPO_TRIBUTACAO 1).
#define KF_TAX_LINE                                                                      \
    "    FROM KORVO_MAT.TRIBUTACAO_ENTRADA TE\n"                                         \
    "   WHERE TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"                  \
    "     AND TE.CODIGO_TIPO_TRIBUTACAO = 1\n"

// AGG over the note's family lines: FUNRURAL (7 when the company names
// none), GILRAT, SENAR and contribution types, restricted to
// CODIGO_TIPO_IMPOSTO unless that is 0 or null.
#define KF_FAMILY(AGG)                                                                   \
    "(SELECT " AGG "\n" KF_TAX_LINE                                                      \
    "     AND TE.CODIGO_TIPO_IMPOSTO IN (NVL(P.TIPO_IMPOSTO_FUNRURAL, 7),\n"             \
    "                                    P.TIPO_IMPOSTO_GILRAT,\n"                       \
    "                                    P.TIPO_IMPOSTO_SENAR,\n"                        \
    "                                    P.TIPO_IMPOSTO_CONTRIBUICAO_PREV)\n"            \
    "     AND TE.CODIGO_TIPO_IMPOSTO = DECODE(NVL(:CODIGO_TIPO_IMPOSTO, 0), 0,\n"        \
    "                                         TE.CODIGO_TIPO_IMPOSTO,\n"                 \
    "                                         :CODIGO_TIPO_IMPOSTO))"

// AGG over the note's lines of one separate contribution type (a type the
// parameters leave null has no lines).
#define KF_OF_TYPE(AGG, TYPE)                                                            \
    "(SELECT " AGG "\n" KF_TAX_LINE "     AND TE.CODIGO_TIPO_IMPOSTO = P." TYPE ")"

// The same without the taxation filter (the separate rates of branch T take
// every line of the type).
#define KF_RATE_OF_TYPE(TYPE)                                                            \
    "(SELECT SUM(TE.ALIQUOTA)\n"                                                         \
    "    FROM KORVO_MAT.TRIBUTACAO_ENTRADA TE\n"                                         \
    "   WHERE TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"                  \
    "     AND TE.CODIGO_TIPO_IMPOSTO = P." TYPE ")"

#define KF_HAS_FUNRURAL_LINE                                                             \
    "EXISTS (SELECT 1\n" KF_TAX_LINE                                                     \
    "     AND TE.CODIGO_TIPO_IMPOSTO = NVL(P.TIPO_IMPOSTO_FUNRURAL, 7))"

#define KF_HAS_SEPARATE_LINE                                                             \
    "EXISTS (SELECT 1\n" KF_TAX_LINE                                                     \
    "     AND TE.CODIGO_TIPO_IMPOSTO IN (P.TIPO_IMPOSTO_SENAR,\n"                        \
    "                                    P.TIPO_IMPOSTO_GILRAT,\n"                       \
    "                                    P.TIPO_IMPOSTO_CONTRIBUICAO_PREV))"

#define KF_SETTLEMENT_LINK                                                               \
    "EXISTS (SELECT 1\n"                                                                 \
    "          FROM KORVO_PEC.ACERTO_NOTA_FISCAL ANF\n"                                  \
    "         WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"           \
    "           AND ANF.TIPO_NOTA <> 'C')"

// Returns of the note: issued return exit notes that reference it, plus the
// exit notes reached through its return documents. The second term is summed
// as well: more than one exit note there is legitimate data, and failing the
// whole report on it helped nobody.
#define KF_NOTE_RETURNS                                                                  \
    "NVL((SELECT SUM(NS.VALOR_TOTAL)\n"                                                  \
    "       FROM KORVO_MAT.NOTA_SAIDA_DOCUMENTOS NSD\n"                                  \
    "       JOIN KORVO_MAT.NOTA_SAIDA NS\n"                                              \
    "         ON NS.ID_NOTA_SAIDA = NSD.ID_NOTA_SAIDA\n"                                 \
    "       JOIN KORVO_VEN.CATEGORIA_PEDIDO CP\n"                                        \
    "         ON CP.ID_CATEGORIA_PEDIDO = NS.ID_CATEGORIA_PEDIDO\n"                      \
    "      WHERE NSD.ID_NOTA_FISCAL_REFERENCIADA = N.ID_NOTA_FISCAL\n"                   \
    "        AND NS.SITUACAO = 'I'\n"                                                    \
    "        AND CP.OPERACAO = 'D'), 0) +\n"                                             \
    "       NVL((SELECT SUM(NS.VALOR_TOTAL)\n"                                           \
    "              FROM KORVO_MAT.ENTRADA_NOTA_DEVOLUCAO EN\n"                           \
    "              JOIN KORVO_MAT.NOTA_DEVOLUCAO ND\n"                                   \
    "                ON ND.ID_NOTA_DEVOLUCAO = EN.ID_NOTA_DEVOLUCAO\n"                   \
    "              JOIN KORVO_MAT.NOTA_SAIDA NS\n"                                       \
    "                ON NS.ID_NOTA_SAIDA = ND.ID_NOTA_SAIDA\n"                           \
    "             WHERE EN.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"        \
    "               AND NS.SITUACAO = 'I'), 0)"

// Base of the settlement's slaughter batches: live weight when the purchase
// order was not on dead weight.
#define KF_BATCH_BASE                                                                    \
    "(SELECT ROUND(SUM(LAP.PESO * LAP.VALOR_UNITARIO) / 15.0, 2)\n"                      \
    "              FROM KORVO_PEC.ACERTO_LOTE AL\n"                                      \
    "              JOIN KORVO_PEC.LOTE_ABATE LA\n"                                       \
    "                ON LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE\n"                           \
    "              JOIN KORVO_PEC.ORDEM_COMPRA_GADO OC\n"                                \
    "                ON OC.ID_ORDEM_COMPRA = LA.ID_ORDEM_COMPRA\n"                       \
    "              JOIN KORVO_PEC.LOTE_ABATE_PRECO LAP\n"                                \
    "                ON LAP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE\n"                          \
    "             WHERE AL.ID_ACERTO = A.ID_ACERTO\n"                                    \
    "               AND LAP.TIPO_PESO = CASE WHEN OC.PESO_MORTO = 0 THEN 'V'\n"          \
    "                                        ELSE 'M' END)"

// Branches F and A take FUNRURAL as one tax: no separate SENAR, GILRAT and
// social-security lines.
#define KF_NO_SEPARATE_TAXES                                                             \
    "       0 TRIBUTACAO_SENAR,\n"                                                       \
    "       0 TRIBUTACAO_GILRAT,\n"                                                      \
    "       0 TRIBUTACAO_PREVIDENCIA,\n"                                                 \
    "       0 BASE_TRIBUTACAO_SENAR,\n"                                                  \
    "       0 BASE_TRIBUTACAO_GILRAT,\n"                                                 \
    "       0 BASE_TRIBUTACAO_PREVIDENCIA,\n"

// The three rates by the farmer's person type, from PARAMETROS (branch T reads
// them from the note's own tax lines instead).
#define KF_PERSON_RATES                                                                  \
    "       " KF_PERSON_RATE("FUNRURAL_PF_GILRAL", "FUNRURAL_PJ_GILRAL") " ALIQ_GILRAL,\n" \
    "       " KF_PERSON_RATE("FUNRURAL_PF_CONTRIBUICAO", "FUNRURAL_PJ_CONTRIBUICAO")     \
    " ALIQ_CONTPREV,\n"                                                                  \
    "       " KF_PERSON_RATE("FUNRURAL_PF_SENAR", "FUNRURAL_PJ_SENAR") " ALIQ_SENAR,\n"

// ---------------------------------------------------------------------------
// Level 1: one row per note and branch (per note and settlement in F).

// What the note's family lines give, null where it has none: the rate they
// were charged at, what they credited and their base. Every branch carries
// them, and level 1 takes them over the settlement's figures below.
#define KF_LINE_FIGURES                                                                  \
    "       " KF_FAMILY("SUM(TE.ALIQUOTA)") " ALIQ_LINHAS,\n"                           \
    "       " KF_FAMILY("SUM(TE.IMPOSTO_CREDITADO)") " FUNRURAL_LINHAS,\n"               \
    "       " KF_FAMILY("MAX(TE.BASE_CALCULO)") " BASE_LINHAS,\n"

// Branches A and T: no settlement, so no rate, amount or batch base of one.
#define KF_NO_SETTLEMENT                                                                 \
    "       0 ALIQUOTA_ACERTO,\n"                                                        \
    "       NULL FUNRURAL_ACERTO,\n"                                                     \
    "       NULL BASE_LOTES,\n"

#define KF_SETTLEMENT_RETURNS                                                            \
    "(SELECT SUM(AD.VALOR_TOTAL)\n"                                                      \
    "          FROM KORVO_PEC.ACERTO_DEVOLUCAO AD\n"                                     \
    "         WHERE AD.ID_ACERTO = A.ID_ACERTO)"

#define KF_BRANCH_F                                                                      \
    "SELECT 'F' TIPO,\n" KF_NOTE_COLUMNS KF_SUPPLIER_COLUMNS                             \
    "       N.TOTAL_PRODUTOS,\n"                                                         \
    "       CASE WHEN EXISTS (SELECT 1\n"                                                \
    "                           FROM KORVO_PEC.ITEM_ESPECIE_NOTA IEN\n"                  \
    "                          WHERE IEN.SEQUENCIAL_NOTA_ENTRADA =\n"                    \
    "                                N.SEQUENCIAL_NOTA_ENTRADA)\n"                       \
    "            THEN 1 ELSE 0 END AUTOMATICA,\n"                                        \
    KF_LINE_FIGURES                                                                      \
    "       A.ALIQUOTA_FUNRURAL ALIQUOTA_ACERTO,\n"                                      \
    "       A.VALOR_FUNRURAL FUNRURAL_ACERTO,\n"                                         \
    "       " KF_BATCH_BASE " BASE_LOTES,\n"                                             \
    KF_NO_SEPARATE_TAXES                                                                 \
    "       " KF_SETTLEMENT_RETURNS " DEVOLUCAO_ACERTO,\n"                               \
    "       " KF_NOTE_RETURNS " DEVOLUCAO_NOTA,\n"                                       \
    "       PEC.ID_ENTIDADE,\n" KF_FARMER_COLUMNS                                        \
    KF_PERSON_RATES                                                                      \
    "       A.ID_ACERTO,\n"                                                              \
    "       CE.PREVIDENCIA_CONTRIBUICAO PREVIDENCIA_CATEGORIA\n"                         \
    KF_NOTE_JOINS                                                                        \
    "  JOIN KORVO_PEC.PARAMETROS P\n"                                                    \
    "    ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"                                        \
    "  JOIN KORVO_PEC.ACERTO_NOTA_FISCAL ANF\n"                                          \
    "    ON ANF.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"                   \
    "   AND ANF.TIPO_NOTA <> 'C'\n"                                                      \
    "  JOIN KORVO_PEC.ACERTO A\n"                                                        \
    "    ON A.ID_ACERTO = ANF.ID_ACERTO\n"                                               \
    "   AND NVL(A.CANCELADO, 0) = 0\n"                                                   \
    KF_NOTE_FILTERS                                                                      \
    "   AND N.ORIGEM IN ('F', 'E')\n"

#define KF_BRANCH_A                                                                      \
    "SELECT 'A' TIPO,\n" KF_NOTE_COLUMNS KF_SUPPLIER_COLUMNS                             \
    "       N.TOTAL_PRODUTOS,\n"                                                         \
    "       0 AUTOMATICA,\n"                                                             \
    KF_LINE_FIGURES KF_NO_SETTLEMENT                                                     \
    KF_NO_SEPARATE_TAXES                                                                 \
    "       NULL DEVOLUCAO_ACERTO,\n"                                                    \
    "       " KF_NOTE_RETURNS " DEVOLUCAO_NOTA,\n"                                       \
    "       E.ID_ENTIDADE,\n" KF_FARMER_COLUMNS                                          \
    KF_PERSON_RATES                                                                      \
    "       NULL ID_ACERTO,\n"                                                           \
    "       CE.PREVIDENCIA_CONTRIBUICAO PREVIDENCIA_CATEGORIA\n"                         \
    KF_NOTE_JOINS                                                                        \
    "  JOIN KORVO_PEC.PARAMETROS P\n"                                                    \
    "    ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"                                       \
    KF_NOTE_FILTERS                                                                      \
    "   AND NOT " KF_SETTLEMENT_LINK "\n"                                                \
    "   AND " KF_HAS_FUNRURAL_LINE "\n"

#define KF_BRANCH_T                                                                      \
    "SELECT 'T' TIPO,\n" KF_NOTE_COLUMNS KF_SUPPLIER_COLUMNS                             \
    "       N.TOTAL_PRODUTOS,\n"                                                         \
    "       0 AUTOMATICA,\n"                                                             \
    KF_LINE_FIGURES KF_NO_SETTLEMENT                                                     \
    "       NVL(" KF_OF_TYPE("SUM(TE.IMPOSTO_CREDITADO)", "TIPO_IMPOSTO_SENAR")          \
    ", 0) TRIBUTACAO_SENAR,\n"                                                           \
    "       NVL(" KF_OF_TYPE("SUM(TE.IMPOSTO_CREDITADO)", "TIPO_IMPOSTO_GILRAT")         \
    ", 0) TRIBUTACAO_GILRAT,\n"                                                          \
    "       NVL(" KF_OF_TYPE("SUM(TE.IMPOSTO_CREDITADO)", "TIPO_IMPOSTO_CONTRIBUICAO_PREV") \
    ", 0) TRIBUTACAO_PREVIDENCIA,\n"                                                     \
    "       NVL(" KF_OF_TYPE("MAX(TE.BASE_CALCULO)", "TIPO_IMPOSTO_SENAR")               \
    ", 0) BASE_TRIBUTACAO_SENAR,\n"                                                      \
    "       NVL(" KF_OF_TYPE("MAX(TE.BASE_CALCULO)", "TIPO_IMPOSTO_GILRAT")              \
    ", 0) BASE_TRIBUTACAO_GILRAT,\n"                                                     \
    "       NVL(" KF_OF_TYPE("MAX(TE.BASE_CALCULO)", "TIPO_IMPOSTO_CONTRIBUICAO_PREV")   \
    ", 0) BASE_TRIBUTACAO_PREVIDENCIA,\n"                                                \
    "       NULL DEVOLUCAO_ACERTO,\n"                                                    \
    "       " KF_NOTE_RETURNS " DEVOLUCAO_NOTA,\n"                                       \
    "       F.ID_ENTIDADE,\n" KF_FARMER_COLUMNS                                          \
    "       NVL(" KF_RATE_OF_TYPE("TIPO_IMPOSTO_GILRAT") ", 0) ALIQ_GILRAL,\n"           \
    "       NVL(" KF_RATE_OF_TYPE("TIPO_IMPOSTO_CONTRIBUICAO_PREV") ", 0) ALIQ_CONTPREV,\n" \
    "       NVL(" KF_RATE_OF_TYPE("TIPO_IMPOSTO_SENAR") ", 0) ALIQ_SENAR,\n"             \
    "       NULL ID_ACERTO,\n"                                                           \
    "       CE.PREVIDENCIA_CONTRIBUICAO PREVIDENCIA_CATEGORIA\n"                         \
    KF_NOTE_JOINS                                                                        \
    "  JOIN KORVO_PEC.PARAMETROS P\n"                                                    \
    "    ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"                                        \
    KF_NOTE_FILTERS                                                                      \
    "   AND NOT " KF_SETTLEMENT_LINK "\n"                                                \
    "   AND NOT " KF_HAS_FUNRURAL_LINE "\n"                                              \
    "   AND " KF_HAS_SEPARATE_LINE "\n"

// The three branches, then each row's share of its settlement, worked out once
// and only where a figure needs it: a note without family lines takes its
// share of the settlement's amount and batch base, and every note of a
// settlement with returns its share of the returns.
//
// The window column LINHAS (the number of rows, which nothing reads) keeps
// this level whole: a select holding a window function is neither merged into
// the selects above it nor given their filters, in SQLite as in Oracle.
// Merged, the share's subquery would be copied wherever the levels above name
// PARTE_ACERTO or a figure made from it: SQLite's plan of Q_Relatorio then
// codes it 20 times instead of once. The family-line, batch-base and returns
// look-ups belong to the union's branches, which stay whole either way: they
// are coded once with or without the column.

// A note's share of what belongs to its settlement as a whole (its amount,
// batch base and returns): the note's products among all of the settlement's
// notes, whatever period each falls in (the notes of a live link whose state
// keeps them in the reports), or equal parts when their products sum to 0 or
// null. Read from the union's row U (branch F), whose ID_ACERTO and
// TOTAL_PRODUTOS are the settlement's and the note's. Every report then
// counts a settlement once, also when its notes fall in different months.
#define KF_SETTLEMENT_SHARE                                                              \
    "(SELECT CASE WHEN NVL(SUM(SN.TOTAL_PRODUTOS), 0) = 0 THEN 1.0 / COUNT(*)\n"         \
    "                     ELSE NVL(U.TOTAL_PRODUTOS, 0) / SUM(SN.TOTAL_PRODUTOS) END\n"  \
    "                FROM KORVO_PEC.ACERTO_NOTA_FISCAL SANF\n"                           \
    "                JOIN KORVO_MAT.NOTA_ENTRADA SN\n"                                   \
    "                  ON SN.SEQUENCIAL_NOTA_ENTRADA = SANF.SEQUENCIAL_NOTA_ENTRADA\n"   \
    "               WHERE SANF.ID_ACERTO = U.ID_ACERTO\n"                                \
    "                 AND SANF.TIPO_NOTA <> 'C'\n"                                       \
    "                 AND NVL(SN.SITUACAO, 'A') NOT IN ('C', 'R'))"

#define KF_SHARE_NEEDED                                                                  \
    "U.TIPO = 'F'\n"                                                                    \
    "              AND (U.FUNRURAL_LINHAS IS NULL OR U.BASE_LINHAS IS NULL\n"          \
    "                   OR U.DEVOLUCAO_ACERTO IS NOT NULL)"

#define KF_BRANCHES_WITH_SHARE                                                           \
    "SELECT U.*,\n"                                                                      \
    "       CASE WHEN " KF_SHARE_NEEDED "\n"                                             \
    "            THEN " KF_SETTLEMENT_SHARE " END PARTE_ACERTO,\n"                       \
    "       COUNT(*) OVER () LINHAS\n"                                                   \
    "  FROM (" KF_BRANCH_F "UNION ALL\n" KF_BRANCH_A "UNION ALL\n" KF_BRANCH_T ") U\n"

// Level 1: what the branches took from the settlement, each share rounded to
// the cent note by note.
#define KF_LEVEL1                                                                        \
    "SELECT S.*,\n"                                                                      \
    "       NVL(S.ALIQ_LINHAS, S.ALIQUOTA_ACERTO) ALIQUOTA_FUNRURAL,\n"                  \
    "       CASE WHEN S.TIPO = 'T' THEN 0 ELSE NVL(S.ALIQ_LINHAS, 0) END ALIQUOTA,\n"    \
    "       CASE WHEN S.TIPO = 'F'\n"                                                    \
    "            THEN NVL(S.FUNRURAL_LINHAS,\n"                                          \
    "                     ROUND(S.FUNRURAL_ACERTO * S.PARTE_ACERTO, 2))\n"               \
    "            ELSE 0 END FUNRURAL,\n"                                                 \
    "       NVL(S.FUNRURAL_LINHAS, 0) TRIBUTACAO_FUNRURAL,\n"                            \
    "       NVL(NVL(S.BASE_LINHAS,\n"                                                    \
    "               ROUND(S.BASE_LOTES * S.PARTE_ACERTO, 2)), 0) BASEFUNRURAL,\n"        \
    "       NVL(ROUND(S.DEVOLUCAO_ACERTO * S.PARTE_ACERTO, 2), 0)\n"                     \
    "       + S.DEVOLUCAO_NOTA VALOR_DEVOLUCAO_ACERTO\n"                                 \
    "  FROM (" KF_BRANCHES_WITH_SHARE ") S\n"

// ---------------------------------------------------------------------------
// Level 2: the base worked back from the tax amount, the FUNRURAL amount
// recomputed on the base net of the row's returns (the note's own, and its
// share of its settlement's).

// X: the amount the base is worked back from; R: the rate it is divided by,
// the rate the amount was charged at: the family lines' rates, else the
// settlement's (a note without lines), and only failing both the company's
// rate for the person type.
#define KF_X                                                                             \
    "CASE WHEN L1.TIPO = 'T' THEN 0\n"                                                   \
    "                 WHEN L1.AUTOMATICA = 1 THEN L1.FUNRURAL\n"                         \
    "                 ELSE L1.TRIBUTACAO_FUNRURAL END"
#define KF_R                                                                             \
    "CASE WHEN NVL(L1.ALIQUOTA, 0) <> 0 THEN L1.ALIQUOTA\n"                              \
    "                         WHEN NVL(L1.ALIQUOTA_FUNRURAL, 0) <> 0\n"                  \
    "                         THEN L1.ALIQUOTA_FUNRURAL\n"                               \
    "                         ELSE NVL(L1.ALIQ_FUNRURAL, 1) END"
#define KF_NET_BASE                                                                      \
    "NVL(L1.BASEFUNRURAL, 0) -\n"                                                        \
    "       CASE WHEN NVL(L1.BASEFUNRURAL, 0) > 0\n"                                     \
    "            THEN L1.VALOR_DEVOLUCAO_ACERTO ELSE 0 END"

#define KF_LEVEL2                                                                        \
    "SELECT L1.DATA_EMISSAO,\n"                                                          \
    "       L1.DATA_ENTRADA,\n"                                                          \
    "       L1.NOTA_ENTRADA,\n"                                                          \
    "       L1.SEQUENCIAL_NOTA_ENTRADA,\n"                                               \
    "       L1.RAZAO_SOCIAL,\n"                                                          \
    "       L1.PECUARISTA,\n"                                                            \
    "       L1.CPFCNPJ,\n"                                                               \
    "       L1.TOTAL_PRODUTOS,\n"                                                        \
    "       L1.FUNRURAL,\n"                                                              \
    "       L1.TRIBUTACAO_FUNRURAL,\n"                                                   \
    "       L1.FORMA_CONTRIBUICAO,\n"                                                    \
    "       NVL(L1.PREVIDENCIA_CATEGORIA, L1.PREVIDENCIA_CONTRIBUICAO)\n"                \
    "         PREVIDENCIA_CONTRIBUICAO,\n"                                               \
    "       L1.TIPO_ENTIDADE,\n"                                                         \
    "       L1.INCIDENCIA_FUNRURAL,\n"                                                   \
    "       L1.ALIQ_FUNRURAL,\n"                                                         \
    "       L1.ALIQ_GILRAL,\n"                                                           \
    "       L1.ALIQ_CONTPREV,\n"                                                         \
    "       L1.ALIQ_SENAR,\n"                                                            \
    "       CASE WHEN " KF_X " = 0 THEN 0\n"                                             \
    "            ELSE ROUND(" KF_X " * 100.0 /\n"                                        \
    "                       NULLIF(" KF_R ", 0), 2)\n"                                   \
    "       END BASEFUNRURAL,\n"                                                         \
    "       L1.VALOR_DEVOLUCAO_ACERTO VALOR_DEVOLUCAO,\n"                                \
    "       ROUND(CASE WHEN L1.BASEFUNRURAL > 0\n"                                       \
    "                   AND L1.VALOR_DEVOLUCAO_ACERTO > 0\n"                             \
    "                   AND L1.ALIQUOTA_FUNRURAL > 0\n"                                  \
    "                  THEN ROUND((L1.BASEFUNRURAL - L1.VALOR_DEVOLUCAO_ACERTO)\n"       \
    "                             * L1.ALIQUOTA_FUNRURAL / 100.0, 2)\n"                  \
    "                  WHEN L1.AUTOMATICA = 1 THEN L1.FUNRURAL\n"                        \
    "                  ELSE L1.TRIBUTACAO_FUNRURAL END, 2) VALOR_FUNRURAL,\n"            \
    "       " KF_NET_BASE " BASEFUNRURAL2,\n"                                            \
    "       CASE WHEN L1.TIPO = 'T' THEN 0\n"                                            \
    "            ELSE " KF_NET_BASE " END BASE_POR_ALIQUOTA,\n"                          \
    "       NVL(L1.TRIBUTACAO_SENAR, 0) TRIBUTACAO_SENAR,\n"                             \
    "       NVL(L1.TRIBUTACAO_GILRAT, 0) TRIBUTACAO_GILRAT,\n"                           \
    "       NVL(L1.TRIBUTACAO_PREVIDENCIA, 0) TRIBUTACAO_PREVIDENCIA,\n"                 \
    "       NVL(L1.BASE_TRIBUTACAO_SENAR, 0) BASE_TRIBUTACAO_SENAR,\n"                   \
    "       NVL(L1.BASE_TRIBUTACAO_GILRAT, 0) BASE_TRIBUTACAO_GILRAT,\n"                 \
    "       NVL(L1.BASE_TRIBUTACAO_PREVIDENCIA, 0) BASE_TRIBUTACAO_PREVIDENCIA\n"        \
    "  FROM (" KF_LEVEL1 ") L1\n"

// ---------------------------------------------------------------------------
// Level 3: one group per note and classification (per supplier and
// classification when the note columns are null).

#define KF_LEVEL3                                                                        \
    "SELECT L2.DATA_EMISSAO,\n"                                                          \
    "       L2.DATA_ENTRADA,\n"                                                          \
    "       L2.NOTA_ENTRADA,\n"                                                          \
    "       L2.SEQUENCIAL_NOTA_ENTRADA,\n"                                               \
    "       L2.RAZAO_SOCIAL,\n"                                                          \
    "       L2.PECUARISTA,\n"                                                            \
    "       L2.CPFCNPJ,\n"                                                               \
    "       L2.FORMA_CONTRIBUICAO,\n"                                                    \
    "       L2.PREVIDENCIA_CONTRIBUICAO,\n"                                              \
    "       L2.TIPO_ENTIDADE,\n"                                                         \
    "       L2.INCIDENCIA_FUNRURAL,\n"                                                   \
    "       L2.ALIQ_FUNRURAL,\n"                                                         \
    "       SUM(L2.TOTAL_PRODUTOS) TOTAL_PRODUTOS,\n"                                    \
    "       SUM(L2.FUNRURAL) FUNRURAL,\n"                                                \
    "       SUM(L2.TRIBUTACAO_FUNRURAL) TRIBUTACAO_FUNRURAL,\n"                          \
    "       SUM(L2.VALOR_DEVOLUCAO) VALOR_DEVOLUCAO,\n"                                  \
    "       SUM(L2.BASEFUNRURAL2) BASEFUNRURAL2,\n"                                      \
    "       SUM(L2.BASE_POR_ALIQUOTA) BASE_POR_ALIQUOTA,\n"                              \
    "       SUM(L2.VALOR_FUNRURAL) VALOR_FUNRURAL,\n"                                    \
    "       SUM(L2.BASEFUNRURAL) BASEFUNRURAL,\n"                                        \
    "       SUM(L2.TRIBUTACAO_SENAR) TRIBUTACAO_SENAR,\n"                                \
    "       SUM(L2.TRIBUTACAO_GILRAT) TRIBUTACAO_GILRAT,\n"                              \
    "       SUM(L2.TRIBUTACAO_PREVIDENCIA) TRIBUTACAO_PREVIDENCIA,\n"                    \
    "       SUM(L2.BASE_TRIBUTACAO_SENAR) BASE_TRIBUTACAO_SENAR,\n"                      \
    "       SUM(L2.BASE_TRIBUTACAO_GILRAT) BASE_TRIBUTACAO_GILRAT,\n"                    \
    "       SUM(L2.BASE_TRIBUTACAO_PREVIDENCIA) BASE_TRIBUTACAO_PREVIDENCIA,\n"          \
    "       MAX(L2.ALIQ_GILRAL) ALIQ_GILRAL,\n"                                          \
    "       MAX(L2.ALIQ_CONTPREV) ALIQ_CONTPREV,\n"                                      \
    "       MAX(L2.ALIQ_SENAR) ALIQ_SENAR\n"                                             \
    "  FROM (" KF_LEVEL2 ") L2\n"                                                        \
    " WHERE L2.VALOR_FUNRURAL <> 0\n"                                                    \
    " GROUP BY L2.DATA_EMISSAO,\n"                                                       \
    "          L2.DATA_ENTRADA,\n"                                                       \
    "          L2.NOTA_ENTRADA,\n"                                                       \
    "          L2.SEQUENCIAL_NOTA_ENTRADA,\n"                                            \
    "          L2.RAZAO_SOCIAL,\n"                                                       \
    "          L2.PECUARISTA,\n"                                                         \
    "          L2.CPFCNPJ,\n"                                                            \
    "          L2.FORMA_CONTRIBUICAO,\n"                                                 \
    "          L2.PREVIDENCIA_CONTRIBUICAO,\n"                                           \
    "          L2.TIPO_ENTIDADE,\n"                                                      \
    "          L2.INCIDENCIA_FUNRURAL,\n"                                                \
    "          L2.ALIQ_FUNRURAL\n"

// ---------------------------------------------------------------------------
// Level 4: GILRAT and the contribution by rate on the net base, SENAR on the
// gross base. A supplier without a farmer row is on receipts here as in the
// level-1 filter, so a line printed as "Receita" gets its GILRAT and
// contribution and its total equals its FUNRURAL amount.
//
// The amounts by rate apply to what was charged as one FUNRURAL amount
// (branches F and A); a note of separate lines (branch T) credited each
// contribution itself, so only its credited amounts count: its rows add
// nothing to BASE_POR_ALIQUOTA, and its worked-back BASEFUNRURAL is 0. SENAR
// by rate is taken whatever SENAR a branch-T note of the same group credited:
// in the synthetic report one group may hold both kinds of note.

#define KF_ON_RECEIPTS "NVL(L3.INCIDENCIA_FUNRURAL, 'R') = 'R'"

#define KF_LEVEL4                                                                        \
    "SELECT L3.DATA_EMISSAO,\n"                                                          \
    "       L3.DATA_ENTRADA,\n"                                                          \
    "       L3.NOTA_ENTRADA,\n"                                                          \
    "       L3.SEQUENCIAL_NOTA_ENTRADA,\n"                                               \
    "       L3.RAZAO_SOCIAL,\n"                                                          \
    "       L3.PECUARISTA,\n"                                                            \
    "       L3.CPFCNPJ,\n"                                                               \
    "       L3.TOTAL_PRODUTOS,\n"                                                        \
    "       L3.FUNRURAL,\n"                                                              \
    "       L3.TRIBUTACAO_FUNRURAL,\n"                                                   \
    "       L3.VALOR_DEVOLUCAO,\n"                                                       \
    "       L3.FORMA_CONTRIBUICAO,\n"                                                    \
    "       L3.PREVIDENCIA_CONTRIBUICAO,\n"                                              \
    "       L3.TIPO_ENTIDADE,\n"                                                         \
    "       L3.INCIDENCIA_FUNRURAL,\n"                                                   \
    "       L3.ALIQ_FUNRURAL,\n"                                                         \
    "       L3.BASEFUNRURAL2,\n"                                                         \
    "       L3.VALOR_FUNRURAL,\n"                                                        \
    "       L3.BASEFUNRURAL,\n"                                                          \
    "       CASE WHEN " KF_ON_RECEIPTS " THEN L3.ALIQ_GILRAL ELSE 0 END ALIQ_GILRAL,\n"  \
    "       ROUND(CASE WHEN " KF_ON_RECEIPTS "\n"                                        \
    "                  THEN L3.BASE_POR_ALIQUOTA * L3.ALIQ_GILRAL ELSE 0 END / 100.0, 2)\n" \
    "       + L3.TRIBUTACAO_GILRAT VALOR_GILRAL,\n"                                      \
    "       CASE WHEN " KF_ON_RECEIPTS " THEN L3.ALIQ_CONTPREV ELSE 0 END ALIQ_CONTPREV,\n" \
    "       ROUND(CASE WHEN " KF_ON_RECEIPTS "\n"                                        \
    "                  THEN L3.BASE_POR_ALIQUOTA * L3.ALIQ_CONTPREV ELSE 0 END / 100.0, 2)\n" \
    "       + L3.TRIBUTACAO_PREVIDENCIA VALOR_CONTPREV_CALC,\n"                          \
    "       L3.ALIQ_SENAR,\n"                                                            \
    "       CASE WHEN " KF_ON_RECEIPTS " OR L3.ALIQ_SENAR > 0\n"                         \
    "            THEN ROUND(L3.BASEFUNRURAL * L3.ALIQ_SENAR / 100.0, 2)\n"               \
    "            ELSE 0 END\n"                                                           \
    "       + L3.TRIBUTACAO_SENAR VALOR_SENAR,\n"                                        \
    "       SUM(L3.BASEFUNRURAL2) OVER () BASE_TOTAL,\n"                                 \
    "       CASE WHEN NVL(L3.INCIDENCIA_FUNRURAL, 'N') = 'F' THEN 'S'\n"                 \
    "            ELSE 'N' END INDOPCCP\n"                                                \
    "  FROM (" KF_LEVEL3 ") L3\n"

// ---------------------------------------------------------------------------
// Level 5: the contribution shown. On receipts it takes up whatever the rates
// leave of the FUNRURAL amount, so contribution, GILRAT and SENAR add up to it.

#define KF_CONTPREV                                                                      \
    "CASE WHEN L4.INDOPCCP = 'S' THEN L4.VALOR_CONTPREV_CALC\n"                          \
    "            WHEN NVL(L4.VALOR_CONTPREV_CALC, 0) > 0\n"                              \
    "            THEN NVL(L4.VALOR_CONTPREV_CALC, 0) +\n"                                \
    "                 (L4.VALOR_FUNRURAL - (NVL(L4.VALOR_CONTPREV_CALC, 0) +\n"          \
    "                                       NVL(L4.VALOR_GILRAL, 0) +\n"                 \
    "                                       NVL(L4.VALOR_SENAR, 0)))\n"                  \
    "            ELSE NVL(L4.VALOR_CONTPREV_CALC, 0) END"

#define KF_LEVEL5                                                                        \
    "SELECT L4.DATA_EMISSAO,\n"                                                          \
    "       L4.DATA_ENTRADA,\n"                                                          \
    "       L4.NOTA_ENTRADA,\n"                                                          \
    "       L4.SEQUENCIAL_NOTA_ENTRADA,\n"                                               \
    "       L4.RAZAO_SOCIAL,\n"                                                          \
    "       L4.PECUARISTA,\n"                                                            \
    "       L4.CPFCNPJ,\n"                                                               \
    "       L4.TOTAL_PRODUTOS,\n"                                                        \
    "       L4.FUNRURAL,\n"                                                              \
    "       L4.TRIBUTACAO_FUNRURAL,\n"                                                   \
    "       L4.VALOR_DEVOLUCAO,\n"                                                       \
    "       L4.FORMA_CONTRIBUICAO,\n"                                                    \
    "       L4.PREVIDENCIA_CONTRIBUICAO,\n"                                              \
    "       L4.TIPO_ENTIDADE,\n"                                                         \
    "       L4.INCIDENCIA_FUNRURAL,\n"                                                   \
    "       L4.ALIQ_FUNRURAL,\n"                                                         \
    "       L4.BASEFUNRURAL2,\n"                                                         \
    "       L4.VALOR_FUNRURAL,\n"                                                        \
    "       L4.BASEFUNRURAL,\n"                                                          \
    "       L4.ALIQ_GILRAL,\n"                                                           \
    "       L4.VALOR_GILRAL,\n"                                                          \
    "       L4.ALIQ_CONTPREV,\n"                                                         \
    "       L4.VALOR_CONTPREV_CALC,\n"                                                   \
    "       L4.ALIQ_SENAR,\n"                                                            \
    "       L4.VALOR_SENAR,\n"                                                           \
    "       L4.BASE_TOTAL,\n"                                                            \
    "       L4.INDOPCCP,\n"                                                              \
    "       " KF_CONTPREV " VALOR_CONTPREV,\n"                                           \
    "       " KF_CONTPREV "\n"                                                           \
    "       + NVL(L4.VALOR_GILRAL, 0) + NVL(L4.VALOR_SENAR, 0) VALOR_TOTAL_IMPOSTO,\n"   \
    "       CASE WHEN L4.INDOPCCP = 'S' THEN L4.VALOR_SENAR\n"                           \
    "            ELSE L4.VALOR_FUNRURAL END VALOR_FUNRURAL_PECUARISTA\n"                 \
    "  FROM (" KF_LEVEL4 ") L4\n"

// ---------------------------------------------------------------------------
// Q_ProcessoSuspencao level 1: one row per note with a FUNRURAL amount.

#define KF_PROCESS_JOINS                                                                 \
    "  FROM KORVO_MAT.NOTA_ENTRADA N\n"                                                  \
    "  JOIN KORVO_MAT.FORNECEDOR F\n"                                                    \
    "    ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"                                 \
    "  JOIN KORVO_VEN.ENTIDADE E\n"                                                      \
    "    ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"                                             \
    "  JOIN KORVO_PEC.PECUARISTA PEC\n"                                                  \
    "    ON PEC.ID_ENTIDADE = E.ID_ENTIDADE\n"                                           \
    "  JOIN KORVO_PEC.PARAMETROS P\n"                                                    \
    "    ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"

#define KF_PROCESS_FILTERS                                                               \
    KF_PERIOD_FILTERS                                                                    \
    "   AND NVL(N.SITUACAO, 'A') <> 'C'\n"                                               \
    "   AND NOT EXISTS (SELECT 1\n"                                                      \
    "                     FROM KORVO_MAT.ENTRADA_NOTA_DEVOLUCAO EN\n"                    \
    "                    WHERE EN.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"

#define KF_PROCESS_COLUMNS                                                               \
    "       TO_CHAR(F.CODIGO_FORNECEDOR, '00000000') || ' - ' ||\n"                      \
    "       NVL(F.RAZAO_SOCIAL, '') PECUARISTA,\n"                                       \
    "       CASE WHEN LENGTH(F.CGC) = 11 THEN KORVO.FORMATA_CPF(F.CGC)\n"                \
    "            ELSE KORVO.FORMATA_CNPJ(F.CGC) END CPFCNPJ,\n"

// Settled cattle notes. Several FUNRURAL lines on a generated note are summed:
// the amount only decides whether the farmer is listed.
#define KF_PROCESS_SETTLED                                                               \
    "SELECT\n" KF_PROCESS_COLUMNS                                                        \
    "       CASE WHEN EXISTS (SELECT 1\n"                                                \
    "                           FROM KORVO_PEC.ITEM_ESPECIE_NOTA IEN\n"                  \
    "                          WHERE IEN.SEQUENCIAL_NOTA_ENTRADA =\n"                    \
    "                                N.SEQUENCIAL_NOTA_ENTRADA)\n"                       \
    "            THEN NVL((SELECT SUM(TE.IMPOSTO_CREDITADO)\n"                           \
    "                        FROM KORVO_MAT.TRIBUTACAO_ENTRADA TE\n"                     \
    "                       WHERE TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n" \
    "                         AND TE.CODIGO_TIPO_IMPOSTO = P.TIPO_IMPOSTO_FUNRURAL),\n"  \
    "                     A.VALOR_FUNRURAL)\n"                                           \
    "            ELSE NVL((SELECT SUM(TE.IMPOSTO_CREDITADO)\n" KF_TAX_LINE               \
    "                         AND TE.CODIGO_TIPO_IMPOSTO = 7), 0)\n"                     \
    "       END VALOR,\n"                                                                \
    "       PEC.ID_ENTIDADE,\n"                                                          \
    "       PEC.ID_PECUARISTA\n"                                                         \
    KF_PROCESS_JOINS                                                                     \
    "  JOIN KORVO_PEC.ACERTO_NOTA_FISCAL ANF\n"                                          \
    "    ON ANF.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"                   \
    "   AND ANF.TIPO_NOTA <> 'C'\n"                                                      \
    "  JOIN KORVO_PEC.ACERTO A\n"                                                        \
    "    ON A.ID_ACERTO = ANF.ID_ACERTO\n"                                               \
    "   AND NVL(A.CANCELADO, 0) = 0\n"                                                   \
    KF_PROCESS_FILTERS                                                                   \
    "   AND N.ORIGEM IN ('F', 'E')\n"

#define KF_PROCESS_STANDALONE                                                            \
    "SELECT\n" KF_PROCESS_COLUMNS                                                        \
    "       NVL((SELECT SUM(TE.IMPOSTO_CREDITADO)\n" KF_TAX_LINE                         \
    "               AND TE.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO), 0) VALOR,\n"     \
    "       PEC.ID_ENTIDADE,\n"                                                          \
    "       PEC.ID_PECUARISTA\n"                                                         \
    KF_PROCESS_JOINS KF_PROCESS_FILTERS                                                  \
    "   AND NVL(:CODIGO_TIPO_IMPOSTO, 0) <> 0\n"                                         \
    "   AND NOT " KF_SETTLEMENT_LINK "\n"

#define KF_PROCESS_SEPARATE                                                              \
    "SELECT\n" KF_PROCESS_COLUMNS                                                        \
    "       NVL((SELECT SUM(TE.IMPOSTO_CREDITADO)\n" KF_TAX_LINE                         \
    "               AND TE.CODIGO_TIPO_IMPOSTO IN (NVL(P.TIPO_IMPOSTO_SENAR, 0),\n"      \
    "                                              NVL(P.TIPO_IMPOSTO_GILRAT, 0),\n"     \
    "                                              NVL(P.TIPO_IMPOSTO_CONTRIBUICAO_PREV, 0))),\n" \
    "           0) VALOR,\n"                                                             \
    "       PEC.ID_ENTIDADE,\n"                                                          \
    "       PEC.ID_PECUARISTA\n"                                                         \
    KF_PROCESS_JOINS KF_PROCESS_FILTERS                                                  \
    "   AND NVL(:CODIGO_TIPO_IMPOSTO, 0) <> 0\n"                                         \
    "   AND NOT " KF_SETTLEMENT_LINK "\n"                                                \
    "   AND NOT " KF_HAS_FUNRURAL_LINE "\n"                                              \
    "   AND " KF_HAS_SEPARATE_LINE "\n"

// clang-format on

namespace {

// Q_Relatorio and Q_Resumo read the same levels 1 to 5 (KF_LEVEL5), so the
// summary's totals are the report's by construction.
//
// The rows of one supplier come together, under the chosen key, before the
// dates: suppliers often share a name, and ordering by the dates right after
// the name would interleave their notes and split each supplier into several
// blocks with partial subtotals. PECUARISTA begins with the supplier code in
// a fixed eight-digit format, so ordering by it orders by the code.
constexpr const char kRelatorio[]
    = "SELECT R.*\n"
      "  FROM (" KF_LEVEL5 ") R\n"
      " ORDER BY DECODE(:ORDENACAO, 0, R.RAZAO_SOCIAL, R.CPFCNPJ) NULLS LAST,\n"
      "          R.CPFCNPJ NULLS LAST,\n"
      "          R.PECUARISTA NULLS LAST,\n"
      "          TO_DATE(R.DATA_EMISSAO, 'DD/MM/YYYY') NULLS LAST,\n"
      "          TO_DATE(R.DATA_ENTRADA, 'DD/MM/YYYY') NULLS LAST,\n"
      "          R.NOTA_ENTRADA NULLS LAST,\n"
      "          R.SEQUENCIAL_NOTA_ENTRADA NULLS LAST,\n"
      "          R.FORMA_CONTRIBUICAO NULLS LAST,\n"
      "          R.PREVIDENCIA_CONTRIBUICAO NULLS LAST";

constexpr const char kResumo[] = "SELECT R.FORMA_CONTRIBUICAO,\n"
                                 "       R.PREVIDENCIA_CONTRIBUICAO,\n"
                                 "       SUM(R.BASEFUNRURAL2) BASEFUNRURAL2,\n"
                                 "       SUM(R.VALOR_CONTPREV) VALOR_CONTPREV,\n"
                                 "       SUM(R.VALOR_GILRAL) VALOR_GILRAL,\n"
                                 "       SUM(R.VALOR_SENAR) VALOR_SENAR,\n"
                                 "       SUM(R.VALOR_TOTAL_IMPOSTO) FUNRURAL\n"
                                 "  FROM (" KF_LEVEL5 ") R\n"
                                 " GROUP BY R.FORMA_CONTRIBUICAO,\n"
                                 "          R.PREVIDENCIA_CONTRIBUICAO\n"
                                 " ORDER BY R.FORMA_CONTRIBUICAO NULLS LAST,\n"
                                 "          R.PREVIDENCIA_CONTRIBUICAO NULLS LAST";

// The process check keeps the processes valid on the first or on the last day
// of the period (a process lying wholly inside the period is not listed).
constexpr const char kProcessoSuspencao[]
    = "SELECT L2.PECUARISTA,\n"
      "       L2.CPFCNPJ,\n"
      "       RP.NUMERO_PROCESSO,\n"
      "       TP.DESCRICAO TIPO,\n"
      "       RP.INICIO_VALIDADE,\n"
      "       RP.FIM_VALIDADE\n"
      "  FROM (SELECT L1.PECUARISTA,\n"
      "               L1.CPFCNPJ,\n"
      "               L1.ID_ENTIDADE,\n"
      "               L1.ID_PECUARISTA\n"
      "          FROM (" KF_PROCESS_SETTLED "UNION ALL\n" KF_PROCESS_STANDALONE
      "UNION ALL\n" KF_PROCESS_SEPARATE ") L1\n"
      "         WHERE L1.VALOR <> 0\n"
      "         GROUP BY L1.PECUARISTA,\n"
      "                  L1.CPFCNPJ,\n"
      "                  L1.ID_ENTIDADE,\n"
      "                  L1.ID_PECUARISTA) L2\n"
      "  JOIN KORVO_PEC.PECUARISTA_PROCESSO_JUDICIAL PP\n"
      "    ON PP.ID_PECUARISTA = L2.ID_PECUARISTA\n"
      "  JOIN KORVO_FIS.REINF_PROCESSO RP\n"
      "    ON RP.ID_REINF_PROCESSO = PP.ID_REINF_PROCESSO\n"
      "  LEFT JOIN KORVO_FIS.V_REINF_TIPO_PROCESSO TP\n"
      "    ON TP.CODIGO = RP.CODIGO_TIPO_PROCESSO\n"
      " WHERE (TRUNC(:DATA_INICIAL) BETWEEN RP.INICIO_VALIDADE\n"
      "            AND NVL(RP.FIM_VALIDADE, TO_DATE('31/12/2999', 'DD/MM/YYYY'))\n"
      "        OR TRUNC(:DATA_FINAL) BETWEEN RP.INICIO_VALIDADE\n"
      "            AND NVL(RP.FIM_VALIDADE, TO_DATE('31/12/2999', 'DD/MM/YYYY')))\n"
      " ORDER BY L2.PECUARISTA,\n"
      "          L2.CPFCNPJ NULLS LAST,\n"
      "          RP.NUMERO_PROCESSO NULLS LAST";

QStringList lines(const char* text) { return QString::fromUtf8(text).split(QLatin1Char('\n')); }

} // namespace

namespace FunruralSql {

QStringList empresa()
{
    return {
        "SELECT E.CODIGO_EMPRESA,",
        "       '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' ||",
        "       NVL(E.RAZAO_SOCIAL, '') RAZAO_SOCIAL",
        "  FROM KORVO_FIS.EMPRESA E",
        " WHERE korvo.permissao_empresa(E.CODIGO_EMPRESA) = 1",
        " ORDER BY 2",
    };
}

QStringList relatorio() { return lines(kRelatorio); }

QStringList resumo() { return lines(kResumo); }

QStringList processoSuspencao() { return lines(kProcessoSuspencao); }

QStringList tipoImpostoFunrural()
{
    return {
        " SELECT P.TIPO_IMPOSTO_FUNRURAL CODIGO_TIPO_IMPOSTO   ",
        "   FROM KORVO_PEC.PARAMETROS P                        ",
        "  WHERE P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA          ",
    };
}

QString pesquisaFornecedor()
{
    return QStringLiteral(
        " select f.codigo_fornecedor \"Código\", f.razao_social \"Razão Social\"    from "
        "korvo_mat.fornecedor f,         korvo_ven.v_entidade e   where f.id_entidade = "
        "e.id_entidade  union all  select 0 \"Código\", '<Todos>' \"Razão Social\" from dual ");
}

QString pesquisaIndicadorAquisicao()
{
    return QStringList {
        "SELECT V.CODIGO",
        ",V.DESCRICAO",
        "FROM KORVO_PEC.V_INDICADOR_AQUISICAO_PEC V",
        "WHERE NOT EXISTS(select 1 from korvo.clausula_in c",
        "where c.chave = 1",
        "and c.caracter = v.codigo",
        ")",
    }
        .join(QStringLiteral("   "));
}

} // namespace FunruralSql
