#pragma once
// The slip form: an A4 page in four parts, top to bottom the delivery receipt
// (when asked), the payer's receipt, the registration slip (when asked) and the
// compensation slip with the digitable line and the barcode, always at the foot
// of the page. One form draws all four layouts (TBoleto, TBoleto021,
// TBoleto104, TBoletoSemRegistro): their differences are in the model the
// preparation routines fill, plus the boxes only some have (the 021 key line,
// the 104 line at the top of the payer's receipt).
#include "../TModeloBoleto.h"

#include "platform/report/report.h"

#include <memory>

namespace platform::report {
class Document;
class SubReport;
}

namespace bq {

class TBoleto
{
public:
    // Lays the form out. Throws when the instruction lines cannot all be
    // printed in their box.
    explicit TBoleto(TModeloBoleto modelo);
    ~TBoleto();
    TBoleto(const TBoleto&) = delete;
    TBoleto& operator=(const TBoleto&) = delete;

    const TModeloBoleto& Modelo() const { return m_modelo; }
    platform::report::Report& Relatorio() { return m_relatorio; }

    // The pages, as every device draws them.
    std::unique_ptr<platform::report::Document> Gerar();
    // A modal preview window; returns when the user closes it.
    void Visualizar();

private:
    TModeloBoleto m_modelo;
    platform::report::Report m_relatorio;
};

} // namespace bq
