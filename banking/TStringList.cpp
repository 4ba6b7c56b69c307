#include "TStringList.h"

namespace bq {

int TStringList::Add(std::string linha)
{
    m_linhas.push_back(std::move(linha));
    return Count() - 1;
}

std::string TStringList::Text() const
{
    std::string r;
    for (const auto& l : m_linhas) {
        r += l;
        r += "\r\n";
    }
    return r;
}

void TStringList::SetText(const std::string& texto)
{
    m_linhas.clear();
    std::string atual;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '\r' || c == '\n') {
            m_linhas.push_back(std::move(atual));
            atual.clear();
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n')
                ++i;
        } else {
            atual.push_back(c);
        }
    }
    if (!atual.empty())
        m_linhas.push_back(std::move(atual));
}

} // namespace bq
