#pragma once

#include "platform/db/db_export.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace platform::db {

// The ":NAME" parameters of a statement, found the way the original engine
// did, and the statement rewritten with "?" placeholders.
//  - a parameter is ':' followed by a letter, digit, '_', '$' or '#' run
//    (":1", ":CODIGO_EMPRESA");
//  - "::" and ":=" are not parameters;
//  - nothing inside '...' literals, "..." quoted identifiers, -- and /* */
//    comments is a parameter.
struct PLATFORM_DB_EXPORT ParsedParams
{
    QString positionalSql; // each occurrence replaced by '?'
    QStringList occurrences; // name per '?', in order (repeats kept)
    QStringList names; // distinct names in order of first appearance
};

PLATFORM_DB_EXPORT ParsedParams parseParams(const QString& sql);

} // namespace platform::db
