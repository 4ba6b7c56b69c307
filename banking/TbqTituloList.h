#pragma once
#include "TbqTitulo.h"

#include <memory>
#include <vector>

namespace bq {

// Owning list of titles.
class TbqTituloList
{
public:
    int Count() const { return static_cast<int>(m_itens.size()); }
    // Stores a new, independent copy of the title; the caller keeps its own.
    int Add(const TbqTitulo& ATitulo);
    // Takes ownership of the given title.
    void Insert(int Index, std::unique_ptr<TbqTitulo> ATitulo);
    // Takes ownership; the title it replaces is freed.
    void SetItem(int Index, std::unique_ptr<TbqTitulo> ATitulo);
    TbqTitulo& GetItem(int Index);
    const TbqTitulo& GetItem(int Index) const;
    TbqTitulo& operator[](int Index) { return GetItem(Index); }
    const TbqTitulo& operator[](int Index) const { return GetItem(Index); }
    // Frees the title and returns its former index; -1 (and nothing freed) when absent.
    int Remove(const TbqTitulo* ATitulo);
    int IndexOf(const TbqTitulo* ATitulo) const;
    void Clear() { m_itens.clear(); }

    // First index from AStartAt whose item is a T (exactly, or a subclass when
    // not AExact); -1 when none, also when AStartAt is past the end.
    template <class T> int FindInstanceOf(bool AExact, int AStartAt) const
    {
        for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
            const TbqTitulo* item = m_itens[static_cast<std::size_t>(i)].get();
            if (AExact ? typeid(*item) == typeid(T) : dynamic_cast<const T*>(item) != nullptr)
                return i;
        }
        return -1;
    }

private:
    void ChecarIndice(int Index, int limite) const;
    std::vector<std::unique_ptr<TbqTitulo>> m_itens;
};

} // namespace bq
