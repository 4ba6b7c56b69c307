/*
 * Joins the lines into one text and splits a text back into lines, replacing the previous content.
 */
#include "TStringList.h"

namespace bq {

int TStringList::Add(std::string linha)
{
    m_linhas.push_back(std::move(linha));
    return Count() - 1;
}

std::string TStringList::Text() const
{
    std::size_t tamanho = 0;
    for (const auto& l : m_linhas)
        tamanho += l.size() + 2;
    std::string r;
    r.reserve(tamanho);
    for (const auto& l : m_linhas) {
        r += l;
        r += "\r\n";
    }
    return r;
}

void TStringList::SetText(const std::string& texto)
{
    m_linhas.clear();
    std::size_t i = 0;
    while (i < texto.size()) {
        std::size_t fim = i;
        while (fim < texto.size() && texto[fim] != '\r' && texto[fim] != '\n')
            ++fim;
        m_linhas.push_back(texto.substr(i, fim - i));
        if (fim == texto.size())
            break;
        // CR LF is stepped over as one break, so "a", CR LF, CR LF, "b" gives three lines, the
        // middle one empty; counting each character would give five.
        i = fim + (texto[fim] == '\r' && fim + 1 < texto.size() && texto[fim + 1] == '\n' ? 2 : 1);
    }
}

} // namespace bq
