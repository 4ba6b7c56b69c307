#pragma once
// Reading a statement's result in tests: every row of an open query, and
// amounts as the cents that print.

#include "platform/db/query.h"
#include "platform/runtime/value.h"

#include <QString>

#include <map>
#include <vector>

namespace korvo::testing {

// An amount in cents, rounded half away from zero (the stand-in computes in
// binary floating point, Oracle in decimal; cents are what prints). Throws
// on a null amount.
qint64 cents(const platform::runtime::Value& value);

// The rows of an open query, field name (upper case) to value.
using Row = std::map<QString, platform::runtime::Value>;
std::vector<Row> rows(platform::db::Query& query);

} // namespace korvo::testing
