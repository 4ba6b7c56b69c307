#pragma once
// One fuzz input through the SOAP reader: as the reply of the operation its
// body names (risk-management and trip-monitoring units: recursive document
// lists, inheritance, a captured schema), and as a message by itself. Throws
// nothing: a SoapError is the reader's valid answer to a bad reply; anything
// else escaping, a leak, or a read that does not write back and read again to
// the same text traps.
#include <cstddef>
#include <cstdint>

namespace soap_fuzz {

void exerciseReader(const std::uint8_t* data, std::size_t size);

} // namespace soap_fuzz
