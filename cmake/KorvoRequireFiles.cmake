# korvo_require_files(VAR DESCRIPTION)
#
# Stops the configure when the list VAR is empty. A file(GLOB) or a
# list(FILTER) that finds nothing would otherwise leave its files out of the
# build and the tests without a word; DESCRIPTION says what was looked for
# and where (the pattern and the folder), for the message.
function(korvo_require_files var description)
  if(NOT ARGC EQUAL 2)
    message(FATAL_ERROR "korvo_require_files takes a list variable and one description")
  endif()
  list(LENGTH ${var} count)
  if(count EQUAL 0)
    message(FATAL_ERROR "No file found: ${description}")
  endif()
endfunction()
