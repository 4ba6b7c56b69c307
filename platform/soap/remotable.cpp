/*
 * Counts live message objects, gives the base classes their descriptors and decides which item
 * types an array can hold.
 */
#include "platform/soap/remotable.h"

#include "platform/soap/member_storage.h"

#include <stdexcept>

namespace platform::soap {

std::atomic<long> TRemotable::s_live { 0 };

// Relaxed order is enough: the count stands alone and no other data is published through it.
TRemotable::TRemotable() noexcept { s_live.fetch_add(1, std::memory_order_relaxed); }

TRemotable::~TRemotable() { s_live.fetch_sub(1, std::memory_order_relaxed); }

const ClassDesc& TRemotable::classDesc() const { return TRemotableClass; }

// The base class keeps no members, so every index is out of range.
FieldRef TRemotable::field(int) { throw std::out_of_range("member index out of range"); }

long TRemotable::liveInstances() { return s_live.load(std::memory_order_relaxed); }

const ClassDesc& TSOAPHeader::classDesc() const { return TSOAPHeaderClass; }

bool supportedArrayItem(const TypeDesc* item)
{
    // Aliases are resolved first, so an alias of string counts as a string.
    item = effectiveType(item);
    if (item->kind == TypeKind::Class || item->kind == TypeKind::Enum)
        return true;
    // Arrays of arrays end here.
    if (item->kind != TypeKind::Simple)
        return false;
    switch (static_cast<const SimpleDesc*>(item)->simple) {
    case SimpleKind::String:
    case SimpleKind::Int:
    case SimpleKind::Long:
    case SimpleKind::Short:
    case SimpleKind::UnsignedByte:
    case SimpleKind::Double:
    case SimpleKind::AnyType:
    case SimpleKind::Byte:
        return true;
    default:
        return false;
    }
}

} // namespace platform::soap
