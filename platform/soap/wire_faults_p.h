#pragma once
// The faults of a reply: a SOAP 1.1 or SOAP 1.2 Fault element read into a
// SoapFault.

#include "platform/soap/soap_wire.h"

namespace platform::soap::wire {

class Reader;

// A SOAP 1.1 fault, the reader on its Fault element: faultcode,
// faultstring and detail are unqualified.
SoapFault fault11(Reader& reader);

// A SOAP 1.2 fault, the reader on its Fault element: Code/Value, the
// first Reason/Text and Detail, all in the envelope's namespace.
SoapFault fault12(Reader& reader);

} // namespace platform::soap::wire
