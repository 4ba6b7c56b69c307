#pragma once

// The schema and fixture scripts, compiled in from erp/schema and
// erp/fixtures (see cmake/embed_files.cmake). Each array ends with a null entry.
namespace erp::detail {

struct EmbeddedFile
{
    const char* name;
    const char* text;
};

extern const EmbeddedFile kSchemaFiles[];
extern const EmbeddedFile kFixtureFiles[];

} // namespace erp::detail
