/*
 * Gives the fields of a message object known values, counts the objects it owns and compares two
 * such objects, all through run-time type descriptors. fill walks the members by index, draws
 * numbers from one Seed passed by reference and calls itself for nested records; fillArrayItems
 * does this for array items and calls back into fill. expectSame makes the matching walk over two
 * objects, so a kind added to a filler needs its branch in the comparison too. Field storage
 * arrives as an untyped pointer, and the descriptor's kind decides the cast, which nothing checks.
 */
#pragma once
// Filling and comparing message objects member by member through their
// descriptors, whatever the class: every member of every kind gets a value of
// its own (so a member read into its neighbour's field shows), records are
// filled down to a depth, arrays get two items. The comparison walks the
// same fields value by value, without going through the writer.

#include "platform/soap/member_storage.h"
#include "platform/soap/remotable.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace message_fields {

using namespace platform::soap;

inline SimpleKind simpleKind(const TypeDesc* t)
{
    return static_cast<const SimpleDesc*>(t)->simple;
}

// A value that differs from member to member and from record to record.
struct Seed
{
    // Counting starts at 1 because 0 would give zero for the integer kinds and false for Boolean,
    // values a field may well hold without having been filled.
    int next = 1;
    int take() { return next++; }
};

// v must point at storage of the type k stands for. With n = 7 an Int becomes -7000, a Double 7.1,
// a Decimal 7.07 and a DateTime 2007-08-08 at hour 7.
inline void fillSimple(SimpleKind k, void* v, int n)
{
    switch (k) {
    case SimpleKind::String:
        // Accents, markup and line ends (a carriage return alone too) travel as they are.
        *static_cast<QString*>(v) = QStringLiteral("ação <%1>\r\n& \"m\"\r").arg(n);
        break;
    case SimpleKind::Int:
        *static_cast<int32_t*>(v) = -1000 * n;
        break;
    // Even n = 1 gives 10000000000, more than 32 bits hold, so a value cut down to an int on the
    // way shows.
    case SimpleKind::Long:
        *static_cast<int64_t*>(v) = int64_t(n) * 10000000000LL;
        break;
    case SimpleKind::Short:
        *static_cast<int16_t*>(v) = int16_t(n);
        break;
    case SimpleKind::UnsignedByte:
        *static_cast<uint8_t*>(v) = uint8_t(n % 256);
        break;
    case SimpleKind::Boolean:
        *static_cast<bool*>(v) = n % 2 == 1;
        break;
    case SimpleKind::Double:
        *static_cast<double*>(v) = n + 0.1;
        break;
    case SimpleKind::Decimal:
        static_cast<OwnedBase*>(v)->reset(
            std::make_unique<TXSDecimal>(QStringLiteral("%1.0%2").arg(n).arg(n % 10)));
        break;
    case SimpleKind::DateTime: {
        // The remainders keep each part in range, and a day of at most 28 exists in every month: n
        // = 40 gives 2010-05-13, hour 16.
        auto d = std::make_unique<TXSDateTime>(2000 + n % 30, 1 + n % 12, 1 + n % 28, n % 24);
        d->setOffsetMinutes(-180);
        static_cast<OwnedBase*>(v)->reset(std::move(d));
        break;
    }
    case SimpleKind::AnyType:
        *static_cast<Variant*>(v) = n % 2 ? Variant(QStringLiteral("v%1").arg(n)) : Variant(n);
        break;
    default:
        ADD_FAILURE() << "no filler for this simple kind";
    }
}

// Declared ahead because fill and fillArrayItems call each other.
inline void fillArrayItems(const ArrayDesc* a, void* v, Seed& seed, int depth);

// Every member of object, records down to maxDepth (below it, records are left
// unset), marking optional members specified.
inline void fill(TRemotable& object, Seed& seed, int maxDepth, int depth = 0)
{
    const ClassDesc& cls = object.classDesc();
    // The index i must mean the same member in the descriptor and in object.field, since the kind
    // read from one picks the cast for the other.
    for (int i = 0; i < cls.totalMemberCount(); ++i) {
        const TypeDesc* t = effectiveType(cls.member(i).type);
        FieldRef f = object.field(i);
        // Skipping comes before any number is taken or flag set. With maxDepth 1 the top object's
        // records are filled, while the records inside those stay unset and their flags untouched.
        if (t->kind == TypeKind::Class && depth >= maxDepth)
            continue;
        switch (t->kind) {
        case TypeKind::Simple:
            fillSimple(simpleKind(t), f.value, seed.take());
            break;
        case TypeKind::Enum: {
            const auto* e = static_cast<const EnumDesc*>(t);
            // The remainder keeps the ordinal below valueCount: number 7 in an enumeration of
            // three values picks ordinal 1.
            setEnumOrdinal(f.value, seed.take() % e->valueCount);
            break;
        }
        case TypeKind::Class: {
            auto child = static_cast<const ClassDesc*>(t)->create();
            // Fill the child before its pointer is moved into the slot; after the move child is
            // empty. The shared seed lets the numbering run on through nested records.
            fill(*child, seed, maxDepth, depth + 1);
            static_cast<OwnedBase*>(f.value)->reset(std::move(child));
            break;
        }
        case TypeKind::Array:
            // This continue goes to the next member of the for loop, so the array stays as it was
            // and its specified flag is left alone.
            if (static_cast<const ArrayDesc*>(t)->item->kind == TypeKind::Class
                && depth >= maxDepth)
                continue;
            fillArrayItems(static_cast<const ArrayDesc*>(t), f.value, seed, depth);
            break;
        default:
            ADD_FAILURE() << cls.name << "." << cls.member(i).name << ": no filler";
        }
        // Values went straight into storage, so the flag has to be set by hand; members without
        // one have a null pointer here.
        if (f.specified)
            *f.specified = true;
    }
}

inline void fillArrayItems(const ArrayDesc* a, void* v, Seed& seed, int depth)
{
    const TypeDesc* item = effectiveType(a->item);
    for (int i = 0; i < 2; ++i) {
        // A record item uses up a number of its own before its members take theirs: from 5, an
        // item with two simple members takes 5, 6 and 7, and the next starts at 8.
        const int n = seed.take();
        switch (item->kind) {
        case TypeKind::Class: {
            auto child = static_cast<const ClassDesc*>(item)->create();
            // Passing the same value as limit and depth makes fill skip records and arrays of
            // records at once, which also ends the recursion for a class that contains itself;
            // enums and arrays of simple items are still filled.
            fill(*child, seed, depth + 1, depth + 1); // items: their simple members only
            static_cast<ObjectArrayBase*>(v)->appendObject(std::move(child));
            break;
        }
        case TypeKind::Enum:
            static_cast<EnumArrayBase*>(v)->appendOrdinal(
                n % static_cast<const EnumDesc*>(item)->valueCount);
            break;
        case TypeKind::Simple:
            switch (simpleKind(item)) {
            case SimpleKind::String:
                static_cast<std::vector<QString>*>(v)->push_back(QStringLiteral("item %1").arg(n));
                break;
            case SimpleKind::Int:
                static_cast<std::vector<int32_t>*>(v)->push_back(n);
                break;
            case SimpleKind::AnyType:
                static_cast<std::vector<Variant>*>(v)->push_back(
                    Variant(QStringLiteral("a%1").arg(n)));
                break;
            default:
                ADD_FAILURE() << a->name << ": no filler for its items";
            }
            break;
        default:
            ADD_FAILURE() << a->name << ": no filler for its items";
        }
    }
}

// The number of message objects (records, decimals, date-times, array items)
// object owns, itself not included.
inline int ownedObjects(TRemotable& object)
{
    const ClassDesc& cls = object.classDesc();
    int n = 0;
    for (int i = 0; i < cls.totalMemberCount(); ++i) {
        const TypeDesc* t = effectiveType(cls.member(i).type);
        FieldRef f = object.field(i);
        // Decimals and date-times count as simple by kind, yet sit in an owning slot as records
        // do.
        const bool owned = t->kind == TypeKind::Class
            || (t->kind == TypeKind::Simple
                && (simpleKind(t) == SimpleKind::Decimal || simpleKind(t) == SimpleKind::DateTime));
        if (owned) {
            if (TRemotable* o = static_cast<OwnedBase*>(f.value)->object())
                n += 1 + ownedObjects(*o);
        } else if (t->kind == TypeKind::Array
            && static_cast<const ArrayDesc*>(t)->item->kind == TypeKind::Class) {
            // The array itself isn't counted, and objectAt is dereferenced unchecked, so its items
            // must not be null.
            auto* a = static_cast<ObjectArrayBase*>(f.value);
            for (qsizetype k = 0; k < a->size(); ++k)
                n += 1 + ownedObjects(*a->objectAt(k));
        }
    }
    return n;
}

inline void expectSameSimple(SimpleKind k, const void* a, const void* b, const std::string& where)
{
    switch (k) {
    case SimpleKind::String:
        EXPECT_EQ(static_cast<const QString*>(a)->toStdString(),
            static_cast<const QString*>(b)->toStdString())
            << where;
        break;
    case SimpleKind::Int:
        EXPECT_EQ(*static_cast<const int32_t*>(a), *static_cast<const int32_t*>(b)) << where;
        break;
    case SimpleKind::Long:
        EXPECT_EQ(*static_cast<const int64_t*>(a), *static_cast<const int64_t*>(b)) << where;
        break;
    case SimpleKind::Short:
        EXPECT_EQ(*static_cast<const int16_t*>(a), *static_cast<const int16_t*>(b)) << where;
        break;
    case SimpleKind::UnsignedByte:
        EXPECT_EQ(*static_cast<const uint8_t*>(a), *static_cast<const uint8_t*>(b)) << where;
        break;
    case SimpleKind::Boolean:
        EXPECT_EQ(*static_cast<const bool*>(a), *static_cast<const bool*>(b)) << where;
        break;
    case SimpleKind::Double:
        // Equality is exact, with no tolerance: the filler's n + 0.1 has no finite binary form, so
        // a writer that drops digits can fail here.
        EXPECT_EQ(*static_cast<const double*>(a), *static_cast<const double*>(b)) << where;
        break;
    case SimpleKind::Decimal:
    case SimpleKind::DateTime: {
        TRemotable* oa = static_cast<const OwnedBase*>(a)->object();
        TRemotable* ob = static_cast<const OwnedBase*>(b)->object();
        // One side missing is a failure and two missing sides are equal; either way the break
        // keeps the casts below from a null object.
        EXPECT_EQ(oa == nullptr, ob == nullptr) << where;
        if (!oa || !ob)
            break;
        if (k == SimpleKind::Decimal)
            EXPECT_EQ(static_cast<TXSDecimal&>(*oa), static_cast<TXSDecimal&>(*ob)) << where;
        else
            EXPECT_EQ(static_cast<TXSDateTime&>(*oa), static_cast<TXSDateTime&>(*ob)) << where;
        break;
    }
    case SimpleKind::AnyType:
        EXPECT_EQ(*static_cast<const Variant*>(a), *static_cast<const Variant*>(b)) << where;
        break;
    default:
        ADD_FAILURE() << where << ": no comparison for this simple kind";
    }
}

// a and b hold the same members, specified alike, with the same values. Every
// difference is reported, each with its path.
inline void expectSame(TRemotable& a, TRemotable& b, const std::string& path)
{
    // The same descriptor address means one class, which lets a single cls, index and cast serve
    // both objects below.
    ASSERT_EQ(&a.classDesc(), &b.classDesc()) << path; // only this stops the walk (of one record)
    const ClassDesc& cls = a.classDesc();
    for (int i = 0; i < cls.totalMemberCount(); ++i) {
        // Paths grow as the walk descends: from m, member A, its item 1 and that item's member B
        // give m.A[1].B.
        const std::string where = path + "." + cls.member(i).name;
        const TypeDesc* t = effectiveType(cls.member(i).type);
        FieldRef fa = a.field(i), fb = b.field(i);
        if (fa.specified && fb.specified) {
            EXPECT_EQ(*fa.specified, *fb.specified) << where;
        }
        // Values are compared whatever the flags say, so a leftover value in a member unspecified
        // on both sides still counts as a difference.
        switch (t->kind) {
        case TypeKind::Simple:
            expectSameSimple(simpleKind(t), fa.value, fb.value, where);
            break;
        case TypeKind::Enum:
            EXPECT_EQ(enumOrdinal(fa.value), enumOrdinal(fb.value)) << where;
            break;
        case TypeKind::Class: {
            TRemotable* oa = static_cast<OwnedBase*>(fa.value)->object();
            TRemotable* ob = static_cast<OwnedBase*>(fb.value)->object();
            EXPECT_EQ(oa == nullptr, ob == nullptr) << where;
            if (oa && ob)
                expectSame(*oa, *ob, where);
            break;
        }
        case TypeKind::Array: {
            const TypeDesc* item = effectiveType(static_cast<const ArrayDesc*>(t)->item);
            if (item->kind == TypeKind::Class) {
                auto* xa = static_cast<ObjectArrayBase*>(fa.value);
                auto* xb = static_cast<ObjectArrayBase*>(fb.value);
                EXPECT_EQ(xa->size(), xb->size()) << where;
                // The shorter length bounds the loop: sizes 3 and 2 give one size failure, then
                // items 0 and 1 are compared.
                for (qsizetype k = 0; k < std::min(xa->size(), xb->size()); ++k)
                    expectSame(
                        *xa->objectAt(k), *xb->objectAt(k), where + "[" + std::to_string(k) + "]");
            } else if (item->kind == TypeKind::Enum) {
                auto* xa = static_cast<EnumArrayBase*>(fa.value);
                auto* xb = static_cast<EnumArrayBase*>(fb.value);
                EXPECT_EQ(xa->size(), xb->size()) << where;
                for (qsizetype k = 0; k < std::min(xa->size(), xb->size()); ++k)
                    EXPECT_EQ(xa->ordinalAt(k), xb->ordinalAt(k)) << where << "[" << k << "]";
            } else if (simpleKind(item) == SimpleKind::String) {
                EXPECT_EQ(*static_cast<std::vector<QString>*>(fa.value),
                    *static_cast<std::vector<QString>*>(fb.value))
                    << where;
            } else if (simpleKind(item) == SimpleKind::Int) {
                EXPECT_EQ(*static_cast<std::vector<int32_t>*>(fa.value),
                    *static_cast<std::vector<int32_t>*>(fb.value))
                    << where;
            } else if (simpleKind(item) == SimpleKind::AnyType) {
                EXPECT_EQ(*static_cast<std::vector<Variant>*>(fa.value),
                    *static_cast<std::vector<Variant>*>(fb.value))
                    << where;
            } else {
                ADD_FAILURE() << where << ": no comparison for its items";
            }
            break;
        }
        default:
            ADD_FAILURE() << where << ": no comparison";
        }
    }
}

} // namespace message_fields
