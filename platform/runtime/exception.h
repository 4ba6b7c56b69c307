#pragma once

#include "platform/runtime/runtime_export.h"

#include <QString>
#include <stdexcept>

namespace platform::runtime {

// The platform's general exception class. The message is kept as a QString so
// Portuguese texts survive unchanged; what() gives the same text in UTF-8.
class PLATFORM_RUNTIME_EXPORT Exception : public std::runtime_error
{
public:
    explicit Exception(const QString& message);
    ~Exception() override;

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace platform::runtime
