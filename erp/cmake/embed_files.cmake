# cmake -DOUTPUT=<file.cpp> -DNAMESPACE=<ns> -DARRAY=<name> -DFILES=<a|b|...> -P embed_files.cmake
# Writes a C++ source holding each file's text as a raw string literal, with
# the file's base name (no extension) as its key.
string(REPLACE "|" ";" FILES "${FILES}")
set(content "// Generated from ${ARRAY} sources; do not edit.\n#include \"erp/embedded_files_p.h\"\n\nnamespace ${NAMESPACE} {\n\nconst EmbeddedFile ${ARRAY}[] = {\n")
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME_WE)
  file(READ "${file}" text)
  string(FIND "${text}" ")KORVO_EMBED\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the raw string delimiter")
  endif()
  string(APPEND content "    { \"${name}\", R\"KORVO_EMBED(${text})KORVO_EMBED\" },\n")
endforeach()
string(APPEND content "    { nullptr, nullptr },\n};\n\n} // namespace ${NAMESPACE}\n")
file(WRITE "${OUTPUT}.tmp" "${content}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
