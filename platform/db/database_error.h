#pragma once

#include "platform/db/db_export.h"
#include "platform/runtime/exception.h"

namespace platform::db {

// A failure of the database engine or of the server. The message is the
// driver's own text ("ORA-01979: ..." on Oracle, "no such table: X" on
// SQLite, or one of ours for a construct the SQLite stand-in cannot run).
// It never carries the statement text: statements may hold secrets (the role
// password of SET ROLE), and the error window shows and copies messages.
class PLATFORM_DB_EXPORT DatabaseError : public platform::runtime::Exception
{
public:
    explicit DatabaseError(const QString& message, int nativeCode = 0);
    ~DatabaseError() override;

    int nativeCode() const { return m_nativeCode; }

private:
    int m_nativeCode;
};

} // namespace platform::db
