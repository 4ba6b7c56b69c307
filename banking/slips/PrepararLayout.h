#pragma once
// From a title to the texts of its slip. Each routine raises, in this order:
// "Nosso Número em branco ou Inválido (…)!" for an empty or zero nosso numero
// (a nosso numero with anything but digits raises ConvertError); the check
// digit's dispatch message when the account prints the digit; the bank-name
// message "O banco %s não está disponível"; then whatever the barcode raises.
// The bank's FormatarBoleto is skipped silently when the bank has none.
// Reading the barcode rewrites the title's ChaveASBACE, hence the non-const
// title. The processing date is today by the component's clock (Relogio.h).
#include "TModeloBoleto.h"

namespace bq {

class TbqTitulo;

// The form a title prints on: unregistered slips of bank 399, bank 104,
// bank 021, or the standard form.
TLayoutBoleto EscolherLayout(const TbqTitulo& ATitulo);

TModeloBoleto PrepararLayoutPadrao(TbqTitulo& ATitulo);
TModeloBoleto PrepararLayout021(TbqTitulo& ATitulo);
TModeloBoleto PrepararLayout104(TbqTitulo& ATitulo);
TModeloBoleto PrepararLayoutSemRegistro(TbqTitulo& ATitulo);

// The chosen form, prepared (what Visualizar, Imprimir and GerarPDF print).
TModeloBoleto PrepararLayout(TbqTitulo& ATitulo);

} // namespace bq
