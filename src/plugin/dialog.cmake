# The generator dialog: its layout in code, the schema browser, the
# constraint editor and the generation run.
list(APPEND ZV_PLUGIN_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PluginFLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginFBrowse.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginFEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginFGenerate.cpp
)
