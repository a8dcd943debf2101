# The progress dialog of a generation run.
list(APPEND ZV_PLUGIN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ProgressF.cpp
)
