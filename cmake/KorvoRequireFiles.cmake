# korvo_require_nonempty(<variable> <what it should hold>)
#
# Stops the configure when the list in <variable> is empty. A file(GLOB) or a
# list(FILTER) that finds nothing means a folder moved or a pattern went
# stale, and the build would quietly leave those sources (or tests) out.
function(korvo_require_nonempty variable what)
  if("${${variable}}" STREQUAL "")
    message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE}: no ${what} found (${variable} is empty)")
  endif()
endfunction()
