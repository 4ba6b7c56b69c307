#pragma once
// What the generated unit headers include: the message base classes, the
// member holders and the xs value types. Kept light: every part of every unit
// parses it.

#include "platform/soap/client_unit.h"
#include "platform/soap/descriptors.h"
#include "platform/soap/member_storage.h"
#include "platform/soap/remotable.h"
#include "platform/soap/variant.h"
#include "platform/soap/xml_document.h"
#include "platform/soap/xs_datetime.h"
#include "platform/soap/xs_decimal.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::soap {
class InvocationRegistry;
class RemotableTypeRegistry;
} // namespace platform::soap
