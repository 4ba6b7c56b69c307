/*
 * Owns its titles through pointers, so a title keeps its address while others come and go. IndexOf
 * and Remove rely on that: they look for the same object, not for one with equal contents.
 */
#include "TbqTituloList.h"

#include "Exception.h"

namespace bq {

// The limit is inclusive. Insert passes Count() so that it can append; the others pass Count() -
// 1, which refuses every index on an empty list.
void TbqTituloList::ChecarIndice(int Index, int limite) const
{
    if (Index < 0 || Index > limite)
        throw Exception("Índice da lista fora dos limites (" + std::to_string(Index) + ")");
}

int TbqTituloList::Add(const TbqTitulo& ATitulo)
{
    // Stores a copy, unlike Insert and SetItem, which take over the caller's object.
    m_itens.push_back(std::make_unique<TbqTitulo>(ATitulo));
    return Count() - 1;
}

void TbqTituloList::Insert(int Index, std::unique_ptr<TbqTitulo> ATitulo)
{
    ChecarIndice(Index, Count());
    if (!ATitulo)
        throw Exception("Título nulo não pode entrar na lista");
    m_itens.insert(m_itens.begin() + Index, std::move(ATitulo));
}

void TbqTituloList::SetItem(int Index, std::unique_ptr<TbqTitulo> ATitulo)
{
    ChecarIndice(Index, Count() - 1);
    if (!ATitulo)
        throw Exception("Título nulo não pode entrar na lista");
    // Destroys the title that was there, so references to it become invalid.
    m_itens[static_cast<std::size_t>(Index)] = std::move(ATitulo);
}

TbqTitulo& TbqTituloList::GetItem(int Index)
{
    ChecarIndice(Index, Count() - 1);
    return *m_itens[static_cast<std::size_t>(Index)];
}

const TbqTitulo& TbqTituloList::GetItem(int Index) const
{
    ChecarIndice(Index, Count() - 1);
    return *m_itens[static_cast<std::size_t>(Index)];
}

int TbqTituloList::IndexOf(const TbqTitulo* ATitulo) const
{
    for (std::size_t i = 0; i < m_itens.size(); ++i)
        if (m_itens[i].get() == ATitulo)
            return static_cast<int>(i);
    return -1;
}

int TbqTituloList::Remove(const TbqTitulo* ATitulo)
{
    const int i = IndexOf(ATitulo);
    if (i >= 0)
        m_itens.erase(m_itens.begin() + i);
    return i;
}

} // namespace bq
