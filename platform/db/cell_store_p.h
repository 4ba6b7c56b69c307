#pragma once

// Private to platform/db: not API.

#include "platform/runtime/value.h"

#include <new>
#include <vector>

namespace platform::db::detail {

// The cells of a fetched result, row-major, in fixed chunks of raw storage:
// appending never moves a cell and constructs only what it stores. clear()
// destroys the cells but keeps the chunks, so a query that is opened again
// refills memory it already has (fresh memory costs a page fault per 4 KB,
// which dominated the fetch time); release() gives the chunks back.
class CellStore
{
public:
    using Value = platform::runtime::Value;
    static constexpr size_t kChunkBits = 10;
    static constexpr size_t kChunk = size_t(1) << kChunkBits;

    CellStore() = default;
    CellStore(CellStore&& other) noexcept
        : m_chunks(std::move(other.m_chunks))
        , m_size(other.m_size)
    {
        other.m_chunks.clear();
        other.m_size = 0;
    }
    CellStore& operator=(CellStore&&) = delete;
    CellStore(const CellStore&) = delete;
    ~CellStore() { release(); }

    void push_back(Value&& v)
    {
        const size_t chunk = m_size >> kChunkBits;
        if (chunk == m_chunks.size())
            m_chunks.push_back(static_cast<Value*>(::operator new(kChunk * sizeof(Value))));
        new (m_chunks[chunk] + (m_size & (kChunk - 1))) Value(std::move(v));
        ++m_size;
    }
    Value& operator[](size_t i) { return m_chunks[i >> kChunkBits][i & (kChunk - 1)]; }
    const Value& operator[](size_t i) const { return m_chunks[i >> kChunkBits][i & (kChunk - 1)]; }
    size_t size() const { return m_size; }
    void clear()
    {
        for (size_t i = 0; i < m_size; ++i)
            (*this)[i].~Value();
        m_size = 0;
    }
    void release()
    {
        clear();
        for (Value* chunk : m_chunks)
            ::operator delete(chunk);
        m_chunks.clear();
    }

private:
    std::vector<Value*> m_chunks;
    size_t m_size = 0;
};

} // namespace platform::db::detail
