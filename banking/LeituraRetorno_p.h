#pragma once
// Not API: a return file is read whole or not at all. What reading a return
// changes in the collection is set aside when the read begins and put back
// when it ends in an exception, so a refused file leaves the titles, the
// file's number and date, the layout and the kind of movement as they were:
// a clerk never settles half of a damaged file.
#include "TbqCobranca.h"

#include <utility>

namespace bq {

class LeituraRetorno
{
public:
    // Takes the titles out of the collection (it starts the read empty).
    explicit LeituraRetorno(TbqCobranca& cob)
        : m_cob(cob)
        , m_titulos(std::move(cob.Titulos))
        , m_numero(cob.NumeroArquivo)
        , m_data(cob.DataArquivo)
        , m_layout(cob.LayoutArquivo)
        , m_movimento(cob.TipoMovimento)
    {
        cob.Titulos.Clear();
    }
    LeituraRetorno(const LeituraRetorno&) = delete;
    LeituraRetorno& operator=(const LeituraRetorno&) = delete;

    // The read is complete: what it set stays, the former titles are freed.
    void Concluir() { m_concluida = true; }

    ~LeituraRetorno()
    {
        if (m_concluida)
            return;
        m_cob.Titulos = std::move(m_titulos);
        m_cob.NumeroArquivo = m_numero;
        m_cob.DataArquivo = m_data;
        m_cob.LayoutArquivo = m_layout;
        m_cob.TipoMovimento = m_movimento;
    }

private:
    TbqCobranca& m_cob;
    TbqTituloList m_titulos;
    int m_numero;
    TDateTime m_data;
    TLayoutArquivo m_layout;
    TTipoMovimento m_movimento;
    bool m_concluida = false;
};

} // namespace bq
