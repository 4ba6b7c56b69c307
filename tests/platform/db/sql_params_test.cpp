/*
 * Checks that parseParams turns named parameters into question marks and lists their names, while
 * colons in literals, quoted identifiers, comments and operators stay untouched. Each table row
 * runs as a test of its own.
 */
#include "platform/db/sql_params.h"

#include <gtest/gtest.h>

using platform::db::parseParams;

namespace {

// There is one occurrence for each question mark, in order and as spelled; names holds each
// parameter once, ignoring case. So :Cod and :COD give two occurrences but the single name Cod.
struct ParamCase
{
    const char* name;
    const char* sql;
    const char* positional;
    std::vector<const char*> occurrences;
    std::vector<const char*> names;
};

// gtest finds this by argument lookup and shows the case name on failure instead of the raw bytes
// of the struct.
void PrintTo(const ParamCase& c, std::ostream* os) { *os << c.name; }

class ParamParserTest : public ::testing::TestWithParam<ParamCase>
{
};

TEST_P(ParamParserTest, FindsTheParameters)
{
    const ParamCase& c = GetParam();
    const auto p = parseParams(QString::fromUtf8(c.sql));
    EXPECT_EQ(p.positionalSql.toStdString(), c.positional);
    QStringList occ, names;
    for (const char* s : c.occurrences)
        occ << QString::fromUtf8(s);
    for (const char* s : c.names)
        names << QString::fromUtf8(s);
    EXPECT_EQ(p.occurrences, occ);
    EXPECT_EQ(p.names, names);
}

const ParamCase kCases[] = {
    { "simple", "select * from t where a = :A", "select * from t where a = ?", { "A" }, { "A" } },
    { "repeated name, first spelling kept", "x = :Cod or y = :COD", "x = ? or y = ?",
        { "Cod", "COD" }, { "Cod" } },
    { "numbered", "where k = :1 and (b)", "where k = ? and (b)", { "1" }, { "1" } },
    { "no space before", "Codigo_Empresa=:empresa", "Codigo_Empresa=?", { "empresa" },
        { "empresa" } },
    { "inside a literal", "where a = ':X' and b = :Y", "where a = ':X' and b = ?", { "Y" },
        { "Y" } },
    { "literal with doubled quote", "where a = 'it''s :X' and b = :Y",
        "where a = 'it''s :X' and b = ?", { "Y" }, { "Y" } },
    { "quoted identifier", "select \"a:b\" from t where c = :C",
        "select \"a:b\" from t where c = ?", { "C" }, { "C" } },
    { "line comment", "select 1 -- :NOT\nfrom t where a = :A",
        "select 1 -- :NOT\nfrom t where a = ?", { "A" }, { "A" } },
    { "block comment", "select /* :NOT */ :A from dual", "select /* :NOT */ ? from dual", { "A" },
        { "A" } },
    { "double colon is not a parameter", "select a::text, :B", "select a::text, ?", { "B" },
        { "B" } },
    { "assignment is not a parameter", "BEGIN x := :V; END;", "BEGIN x := ?; END;", { "V" },
        { "V" } },
    { "lone colon", "select ':' || a : b", "select ':' || a : b", {}, {} },
    { "underscore and digits", ":DATA_FINAL + 0.99999", "? + 0.99999", { "DATA_FINAL" },
        { "DATA_FINAL" } },
    { "unterminated literal swallows the rest", "where a = 'x :A", "where a = 'x :A", {}, {} },
    { "adjacent parameters", "(:A,:B)", "(?,?)", { "A", "B" }, { "A", "B" } },
};

// gtest accepts only letters, digits and underscores in a test name, so other characters become
// underscores. The names must still differ after that, or gtest rejects the duplicates. The cast
// is needed because isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Table, ParamParserTest, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<ParamCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

} // namespace
