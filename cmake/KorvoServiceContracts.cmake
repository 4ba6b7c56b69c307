# korvo_add_service_contracts(TARGET <lib> ROOT <folder> [NAMESPACE <C++ namespace>])
#
# Runs services/contracts/soapgen.py over every *.contract file under ROOT and
# builds what it writes (one header, the class parts and the registration part
# per unit, and service_clients.h/.cpp) into the static library TARGET. The
# generated files live in the build tree only. Any contract error stops the
# configure (the file list is taken from the generator) or the build.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(korvo_add_service_contracts)
  cmake_parse_arguments(C "" "TARGET;ROOT;NAMESPACE" "" ${ARGN})
  if(NOT C_NAMESPACE)
    set(C_NAMESPACE services)
  endif()
  set(gen_dir ${PROJECT_SOURCE_DIR}/services/contracts)
  set(generator ${gen_dir}/soapgen.py ${gen_dir}/contract_model.py ${gen_dir}/emit_cpp.py)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${C_TARGET}_generated)
  file(GLOB_RECURSE contracts CONFIGURE_DEPENDS ${C_ROOT}/*.contract)
  korvo_require_files(contracts "contract files *.contract under ${C_ROOT}")
  # An edited contract may add units or class parts: configure again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${contracts} ${generator})
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${gen_dir}/soapgen.py --list-outputs ${C_ROOT}
    OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "service contracts under ${C_ROOT}:\n${errors}")
  endif()
  string(REPLACE "\n" ";" listed "${listed}")
  set(outputs)
  set(sources)
  foreach(f IN LISTS listed)
    if(f)
      list(APPEND outputs ${out}/${f})
      if(f MATCHES "\\.cpp$")
        list(APPEND sources ${out}/${f})
      endif()
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${Python3_EXECUTABLE} ${gen_dir}/soapgen.py --namespace ${C_NAMESPACE} --out ${out} ${C_ROOT}
    DEPENDS ${contracts} ${generator}
    COMMENT "Generating SOAP client units from ${C_ROOT}"
    VERBATIM)
  add_library(${C_TARGET} STATIC ${sources})
  # Tens of thousands of generated lines that run once, at load: compile them
  # quickly (line tables only for debugging).
  target_compile_options(${C_TARGET} PRIVATE -O1 -g1)
  target_include_directories(${C_TARGET} PUBLIC ${out})
  target_link_libraries(${C_TARGET} PUBLIC platform_soap)
endfunction()
