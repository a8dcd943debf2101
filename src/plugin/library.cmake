# The loadable library ${CMAKE_BINARY_DIR}/lib/zvDataGenerator.zvl: the whole
# plug-in (every object of zv_plugin, so the exports are kept although nothing
# in the library refers to them), the menu image in its section PLUGIMAGE, and
# exactly the three entry points visible by name. The toolkit and the run-time
# library stay shared libraries, so a host and the plug-in use one toolkit
# instance (one application object, one message queue).
if(TARGET zv_plugin AND TARGET zvforms)
    # Symbols of the plug-in's code are hidden; the exports say otherwise.
    set_target_properties(zv_plugin PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)

    add_library(zvDataGenerator MODULE ${CMAKE_CURRENT_LIST_DIR}/PlugImageData.cpp)
    set_target_properties(zvDataGenerator PROPERTIES
        PREFIX ""
        OUTPUT_NAME zvDataGenerator
        SUFFIX ".zvl"
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/zvDataGenerator.map)
    target_link_libraries(zvDataGenerator PRIVATE
        "$<LINK_LIBRARY:WHOLE_ARCHIVE,zv_plugin>" zvforms zvrtl)
    target_link_options(zvDataGenerator PRIVATE
        -Wl,--version-script=${CMAKE_CURRENT_LIST_DIR}/zvDataGenerator.map)
    # Every symbol must resolve at link time (the sanitizer runtimes come from
    # the host program, so the check is left out there).
    if(NOT ZV_SANITIZE)
        target_link_options(zvDataGenerator PRIVATE -Wl,-z,defs)
    endif()
endif()
