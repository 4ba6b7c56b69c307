/*
 * Defines the destructor where Component is complete, so owned components can be deleted.
 */
#include "band.h"

#include "component.h"

namespace platform::report {

Band::Band(BandKind kind)
    : m_kind(kind)
{ }

Band::~Band() = default;

} // namespace platform::report
