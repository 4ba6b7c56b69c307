#pragma once
#include "platform/runtime/value.h"

#include <QString>

namespace platform::report {

// The rows a report (or sub-report) walks: first, next, eof and the fields of
// the current row. Rows arrive in the order the groups need; the engine does
// not sort.
class Pipeline
{
public:
    virtual ~Pipeline() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    virtual int fieldCount() const = 0;
    // Index of a field by name without regard to case; -1 when there is none.
    virtual int fieldIndex(const QString& name) const = 0;
    // Value of a field of the current row (Null past the end).
    virtual platform::runtime::Value value(int index) const = 0;

    // Value by name; throws platform::runtime::Exception for an unknown field
    // (a misspelt field in a layout must not print as blank silently).
    platform::runtime::Value value(const QString& name) const;
};

} // namespace platform::report
