/*
 * Supplies the Oracle text behind the withholding-tax form: the company list, the report rows and
 * two search lists, plus the names of the report's date columns. The functions keep no state and
 * run nothing; the form loads the first two into its queries and joins the lines of a search list
 * into one text for the search window. Code 0 ties them together: the three lists add a 0 row, and
 * relatorio() reads a 0 code as "do not restrict".
 */
#include "ImpostoRetidoFonteSql.h"

#include "reports/common/PeriodSql.h"

namespace ImpostoRetidoFonteSql {

// Column order counts as well as the aliases: the form reads the code from column 0 and the label
// from column 1 of the row behind the combo entry.
QStringList empresas()
{
    // The mask '09' keeps a blank for the sign and pads to two digits, so company 5 becomes " 05";
    // the fixed entry starts with a blank to match. ORDER BY 1 sorts the whole UNION and puts 0
    // ahead of positive codes.
    return {
        "SELECT E.CODIGO_EMPRESA,",
        "       TO_CHAR(E.CODIGO_EMPRESA, '09') || ' - ' || NVL(E.RAZAO_SOCIAL, '') RAZAO_SOCIAL",
        "  FROM KORVO_FIS.EMPRESA E",
        " WHERE korvo.permissao_empresa(E.CODIGO_EMPRESA) = 1",
        "UNION",
        "SELECT 0 CODIGO_EMPRESA,",
        "       ' 00 - < Todas >' RAZAO_SOCIAL",
        "  FROM DUAL",
        " ORDER BY 1",
    };
}

// The inner query joins, filters and folds; the outer one derives the month texts, because
// ORDENACAO cannot be used by alias at the level that defines it. Titles due on the 10th and the
// 25th give two join rows per tax line, both carrying the 10th, so DISTINCT leaves one. On
// "Vencimento" with a period from the 15th, the first title is gone and the line carries the 25th.
// A TIPO_DATA outside the three texts matches no period branch and returns no rows. NVL on
// SITUACAO keeps notes where it is null, since NULL NOT IN (...) is not true.
QStringList relatorio()
{
    // ORDENACAO is the date the period is based on. For "Vencimento" it is the
    // earliest due date among the note's titles that fall in the period (the
    // WHERE clause has already dropped the others); the window runs before the
    // DISTINCT, so every title row of a tax line carries the same value and the
    // title rows fold into one.
    //
    // The period runs through the whole end day on every basis: an entry,
    // an issue or a due date may carry a time of day.
    //
    // The month-break ordering is switched on and off by a CASE that is
    // constant when TOTALIZA_MES_ANO is 0, which keeps one statement for both
    // layouts.
    return {
        "SELECT X.NOTA_ENTRADA,",
        "       X.SEQUENCIAL_NOTA_ENTRADA,",
        "       X.DATA_ENTRADA,",
        "       X.DATA_EMISSAO,",
        "       X.DATA_VENCIMENTO,",
        "       X.CODIGO_EMPRESA,",
        "       X.RAZAO_SOCIAL_EMPRESA,",
        "       X.RAZAO_SOCIAL,",
        "       X.CODIGO_RETENCAO,",
        "       X.IMPOSTO_CREDITADO,",
        "       X.DESCRICAO_IMPOSTO,",
        "       X.CODIGO_TIPO_IMPOSTO,",
        "       X.BASE_CALCULO,",
        "       X.VENCIMENTOS_NOTA,",
        "       X.USUARIO,",
        "       X.ORDENACAO,",
        "       TO_CHAR(X.ORDENACAO, 'YYYY/MM') ORDENACAO_QUEBRA,",
        "       NVL(TO_CHAR(X.ORDENACAO, 'MONTH'), '') || '/ ' ||",
        "       NVL(TO_CHAR(X.ORDENACAO, 'YYYY'), '') TOTALIZA_MES_ANO",
        "  FROM (SELECT DISTINCT",
        "               TR.ROWID ID_TRIBUTACAO_ENTRADA,",
        "               N.NOTA_ENTRADA,",
        "               N.SEQUENCIAL_NOTA_ENTRADA,",
        "               N.DATA_ENTRADA,",
        "               N.DATA_EMISSAO,",
        "               MIN(TP.DATA_VENCIMENTO)",
        "                 OVER (PARTITION BY N.SEQUENCIAL_NOTA_ENTRADA) DATA_VENCIMENTO,",
        "               N.CODIGO_EMPRESA,",
        "               TO_CHAR(E.CODIGO_EMPRESA, '09') || ' - ' ||",
        "               NVL(E.RAZAO_SOCIAL, '') RAZAO_SOCIAL_EMPRESA,",
        "               NVL(F.CGC, '') || ' - ' || NVL(F.RAZAO_SOCIAL, '') RAZAO_SOCIAL,",
        "               R.CODIGO_RETENCAO,",
        "               TR.IMPOSTO_CREDITADO,",
        "               I.DESCRICAO DESCRICAO_IMPOSTO,",
        "               TR.CODIGO_TIPO_IMPOSTO,",
        "               TR.BASE_CALCULO,",
        "               korvo_mat.pkg_nota_entrada.vencimentos_nota(N.SEQUENCIAL_NOTA_ENTRADA)",
        "                 VENCIMENTOS_NOTA,",
        "               TRIM(USER) USUARIO,",
        "               CASE :TIPO_DATA",
        "                 WHEN 'Entrada' THEN N.DATA_ENTRADA",
        "                 WHEN 'Emissao' THEN N.DATA_EMISSAO",
        "                 ELSE MIN(TP.DATA_VENCIMENTO)",
        "                        OVER (PARTITION BY N.SEQUENCIAL_NOTA_ENTRADA)",
        "               END ORDENACAO",
        "          FROM KORVO_MAT.NOTA_ENTRADA N",
        "          JOIN KORVO_MAT.TRIBUTACAO_ENTRADA TR",
        "            ON TR.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
        "          JOIN KORVO_FIS.TIPO_IMPOSTO I",
        "            ON I.CODIGO_TIPO_IMPOSTO = TR.CODIGO_TIPO_IMPOSTO",
        "          JOIN KORVO_MAT.FORNECEDOR F",
        "            ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
        "          JOIN KORVO_FIS.EMPRESA E",
        "            ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "          LEFT JOIN KORVO_FIS.TIPO_RETENCAO_IRRF R",
        "            ON R.ID_TIPO_RETENCAO_IRRF = TR.ID_TIPO_RETENCAO_IRRF",
        "          LEFT JOIN KORVO_MAT.VENCIMENTOS_NOTA V",
        "            ON V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
        "          LEFT JOIN KORVO_FIN.TITULO_PAGAR TP",
        "            ON TP.ID_TITULO_PAGAR = V.ID_TITULO_PAGAR",
        "         WHERE NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')",
        "           AND TR.IMPOSTO_CREDITADO > 0",
        "           AND I.RETENCAO_FONTE = 1",
        "           AND (:CODIGO_FORNECEDOR = 0",
        "                OR N.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)",
        "           AND ((:CODIGO_EMPRESA = 0",
        "                 AND korvo.permissao_empresa(N.CODIGO_EMPRESA) = 1)",
        "                OR N.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
        "           AND (:CODIGO_TIPO_IMPOSTO = 0",
        "                OR TR.CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO)",
        "           AND ((:TIPO_DATA = 'Entrada'",
        "                 AND " KORVO_SQL_IN_PERIOD("N.DATA_ENTRADA") ")",
        "                OR (:TIPO_DATA = 'Emissao'",
        "                    AND " KORVO_SQL_IN_PERIOD("N.DATA_EMISSAO") ")",
        "                OR (:TIPO_DATA = 'Vencimento'",
        "                    AND " KORVO_SQL_IN_PERIOD("TP.DATA_VENCIMENTO") "))",
        "       ) X",
        " ORDER BY X.CODIGO_TIPO_IMPOSTO,",
        "          X.CODIGO_EMPRESA,",
        "          CASE WHEN :TOTALIZA_MES_ANO = 1",
        "               THEN TO_CHAR(X.ORDENACAO, 'YYYY/MM')",
        "          END NULLS LAST,",
        "          X.CODIGO_RETENCAO NULLS LAST,",
        "          X.ORDENACAO NULLS LAST,",
        "          X.NOTA_ENTRADA,",
        "          X.SEQUENCIAL_NOTA_ENTRADA",
    };
}

// These are aliases of the outer SELECT, and the form sets a date hint for each in its
// constructor; an alias renamed in the statement has to be renamed here.
QStringList dateFields()
{
    return { "DATA_ENTRADA", "DATA_EMISSAO", "DATA_VENCIMENTO", "ORDENACAO" };
}

// Offers the tax types the report accepts: retencao_fonte = 1 stands here, in relatorio() and in
// the lookup of Edit_ImpostoExit, and the three have to stay alike.
QStringList pesquisaTipoImposto()
{
    // The quotes keep the accent and mixed case of the aliases, which Oracle would otherwise fold
    // to upper case.
    return {
        "SELECT codigo_tipo_imposto \"Código\",",
        "       descricao \"Descrição\"",
        "  FROM korvo_fis.tipo_imposto",
        " WHERE retencao_fonte = 1",
        "UNION",
        "SELECT 0 \"Código\",",
        "       '< Todos >' \"Descrição\"",
        "  FROM dual",
        " ORDER BY 1",
    };
}

QStringList pesquisaFornecedor()
{
    return {
        "SELECT codigo_fornecedor \"Código\",",
        "       razao_social \"Nome\"",
        "  FROM korvo_mat.fornecedor",
        "UNION",
        "SELECT 0 \"Código\",",
        "       '< Todos >' \"Nome\"",
        "  FROM dual",
        " ORDER BY 1",
    };
}

} // namespace ImpostoRetidoFonteSql
