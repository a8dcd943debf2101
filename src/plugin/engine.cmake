# The value engine: random source, field settings record, type-code table,
# generators and the production of parameter values.
list(APPEND ZV_PLUGIN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FieldTypes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Generators.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParamValue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RandomSource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestField.cpp
)
