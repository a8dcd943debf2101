# Fails unless `nm -D --defined-only LIBRARY` lists exactly the three entry
# points of the plug-in. Usage: cmake -DNM=nm -DLIBRARY=path -P CheckExports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
    # "address type name": the name is the last field.
    string(REGEX REPLACE ".* " "" name "${line}")
    list(APPEND names ${name})
endforeach()
list(SORT names)
set(expected get_plugin_info plugin_execute plugin_options_execute)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "Defined dynamic symbols of ${LIBRARY}:\n${listing}\nexpected exactly: ${expected}")
endif()
message(STATUS "exports: ${names}")
