#pragma once
// The base of every message class, and the holders its members use.
//
// A message object owns every object it reaches through its members: the
// objects of class-typed members (TXSDecimal and TXSDateTime included) and the
// items of arrays of classes. The holders below are unique owners, so
// assigning a new object releases the one it replaces, and one object (or one
// array) cannot be put into two members or two messages: freeing the root of a
// request or a reply frees the whole tree exactly once.

#include "platform/soap/descriptors.h"

#include <QtGlobal>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace platform::soap {

// Where one member of a message object is kept: the value field, whose C++
// type follows from the member's descriptor (see member_storage.h), and, for
// an optional member, its "specified" flag.
struct FieldRef
{
    void* value = nullptr;
    bool* specified = nullptr;
};

class TRemotable
{
public:
    TRemotable() noexcept;
    virtual ~TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    virtual const ClassDesc& classDesc() const;

    // Where member index (over the class chain, base members first) is kept,
    // for the registry-driven writer and reader. See FieldRef.
    virtual FieldRef field(int index);

    // Objects alive in this module, for the ownership tests.
    static long liveInstances();

private:
    static std::atomic<long> s_live;
};

// The header base class: a remotable that travels in the SOAP header.
class TSOAPHeader : public TRemotable
{
public:
    const ClassDesc& classDesc() const override;
};

// The invokable interfaces derive from this; nothing in the system implements
// one (a caller would obtain a proxy from a SOAP stack).
class IInvokable
{
public:
    virtual ~IInvokable() = default;
};

// Untyped part of Owned<T>: the writer and reader reach a class member through it.
class OwnedBase
{
public:
    TRemotable* object() const { return m_ptr.get(); }
    // Takes ownership; releases the object held before (taken out of the
    // field first). Giving back the object already held changes nothing.
    void reset(std::unique_ptr<TRemotable> p)
    {
        if (p && p.get() == m_ptr.get()) {
            (void)p.release();
            return;
        }
        auto old = std::exchange(m_ptr, std::move(p));
        old.reset();
    }
    std::unique_ptr<TRemotable> take() { return std::move(m_ptr); }

protected:
    OwnedBase() = default;
    ~OwnedBase() { reset(nullptr); }
    OwnedBase(OwnedBase&&) noexcept = default;
    OwnedBase& operator=(OwnedBase&& other) noexcept
    {
        if (this != &other)
            reset(other.take());
        return *this;
    }

private:
    std::unique_ptr<TRemotable> m_ptr;
};

// A class-typed member: owns at most one T.
template <class T> class Owned : public OwnedBase
{
public:
    Owned() = default;
    Owned(Owned&&) noexcept = default;
    Owned& operator=(Owned&&) noexcept = default;

    T* get() const { return static_cast<T*>(object()); }
    void set(std::unique_ptr<T> p) { reset(std::unique_ptr<TRemotable>(p.release())); }
};

// Untyped part of ObjectArray<T>.
class ObjectArrayBase
{
public:
    qsizetype size() const { return qsizetype(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    TRemotable* objectAt(qsizetype i) const { return m_items.at(size_t(i)).get(); }
    void appendObject(std::unique_ptr<TRemotable> p) { m_items.push_back(std::move(p)); }
    // Frees each item (nil first), then empties the array.
    void clear()
    {
        for (auto& item : m_items) {
            auto p = std::move(item);
            p.reset();
        }
        m_items.clear();
    }

protected:
    ObjectArrayBase() = default;
    ~ObjectArrayBase() { clear(); }
    ObjectArrayBase(ObjectArrayBase&& other) noexcept
        : m_items(std::move(other.m_items))
    {
        other.m_items.clear();
    }
    ObjectArrayBase& operator=(ObjectArrayBase&& other) noexcept
    {
        if (this != &other) {
            clear();
            m_items = std::move(other.m_items);
            other.m_items.clear();
        }
        return *this;
    }

private:
    std::vector<std::unique_ptr<TRemotable>> m_items;
};

// An array of a type class: owns its items. Move-only, so it cannot be shared
// between two members.
template <class T> class ObjectArray : public ObjectArrayBase
{
public:
    ObjectArray() = default;
    ObjectArray(ObjectArray&&) noexcept = default;
    ObjectArray& operator=(ObjectArray&&) noexcept = default;

    T* at(qsizetype i) const { return static_cast<T*>(objectAt(i)); }
    T* operator[](qsizetype i) const { return at(i); }
    // Appends an item and returns it (still owned by the array).
    T* append(std::unique_ptr<T> item)
    {
        T* raw = item.get();
        appendObject(std::unique_ptr<TRemotable>(item.release()));
        return raw;
    }
    T* appendNew() { return append(std::make_unique<T>()); }
};

// Untyped part of EnumArray<E>: the values' ordinals.
class EnumArrayBase
{
public:
    qsizetype size() const { return qsizetype(m_values.size()); }
    bool isEmpty() const { return m_values.empty(); }
    int32_t ordinalAt(qsizetype i) const { return m_values.at(size_t(i)); }
    void appendOrdinal(int32_t v) { m_values.push_back(v); }
    void clear() { m_values.clear(); }

protected:
    std::vector<int32_t> m_values;
};

// An array of an enumeration of the unit.
template <class E> class EnumArray : public EnumArrayBase
{
public:
    EnumArray() = default;
    EnumArray(std::initializer_list<E> values)
    {
        for (E v : values)
            append(v);
    }
    E at(qsizetype i) const { return E(ordinalAt(i)); }
    E operator[](qsizetype i) const { return at(i); }
    void append(E v) { appendOrdinal(int32_t(v)); }
};

} // namespace platform::soap
