#pragma once
// Not API: turns libxlsxwriter's error numbers into the platform's exception.

#include "platform/runtime/exception.h"

#include <QString>
#include <xlsxwriter.h>

namespace platform::xlsx::detail {

inline void check(lxw_error error, const QString& what)
{
    if (error != LXW_NO_ERROR)
        throw platform::runtime::Exception(
            QStringLiteral("%1: %2").arg(what, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace platform::xlsx::detail
