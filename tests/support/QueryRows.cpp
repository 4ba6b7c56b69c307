/*
 * Copies an open query's records into maps, from the first to the end, and turns amounts into
 * whole cents.
 */
#include "tests/support/QueryRows.h"

#include <cmath>
#include <stdexcept>

namespace korvo::testing {

qint64 cents(const platform::runtime::Value& value)
{
    if (value.isEmptyOrNull())
        throw std::runtime_error("null amount");
    // 0.29 * 100.0 falls just below 29 in binary; rounding gives 29, truncation 28.
    return std::llround(value.asFloat() * 100.0);
}

std::vector<Row> rows(platform::db::Query& query)
{
    std::vector<Row> result;
    const QStringList names = query.fieldNames();
    for (query.first(); !query.eof(); query.next()) {
        Row row;
        for (const QString& name : names)
            row[name.toUpper()] = query.fieldByName(name).value();
        result.push_back(std::move(row));
    }
    return result;
}

} // namespace korvo::testing
