#include "PreparacaoBoleto_p.h"
#include "PrepararLayout.h"

#include "../TbqTitulo.h"

namespace bq {

using namespace preparacao;

TModeloBoleto PrepararLayout021(TbqTitulo& ATitulo)
{
    const auto& conta = ATitulo.Cedente.ContaBancaria;
    const TCaixasBoleto caixas = PrepararCaixas(ATitulo, false, conta.ImprimirDigitoBoleto == 1);

    // No fiduciary lines on this form.
    TModeloBoleto m = NovoModelo(
        TLayoutBoleto::TBoleto021, ATitulo, caixas, Instrucoes(ATitulo, false, false), true);
    ParaCadaParte(m, [&](TParteBoleto& p, bool) {
        // The form has the Banestes logo and no bank-name field.
        p.txtNomeBanco.clear();
        p.Logotipo = "021";
        p.txtCodigoBanco = CodigoDigito(ATitulo);
    });

    // The key is the barcode's free field: the barcode is read first, so the
    // key shows even on a title whose ChaveASBACE was never set.
    PreencherCodigoBarras(m, ATitulo);
    const std::string chave = "CHAVE ASBACE: " + ATitulo.ChaveASBACE;
    m.Recibo.txtChaveASBACE = chave;
    m.Registro.txtChaveASBACE = chave;
    m.Compensacao.txtChaveASBACE = chave;
    return m;
}

} // namespace bq
