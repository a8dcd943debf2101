# The plug-in boundary: the three exported entry points.
list(APPEND ZV_PLUGIN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Exports.cpp
)
