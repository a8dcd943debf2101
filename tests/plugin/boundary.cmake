# Tests of the plug-in boundary: the exports linked and loaded from the
# library file, the library's dynamic symbols and its menu image.
if(NOT ZV_I386 AND TARGET zvDataGenerator)
    add_executable(zv_boundary_test BoundaryTest.cpp)
    target_link_libraries(zv_boundary_test PRIVATE
        zv_plugin zv_recording_host GTest::gtest_main ${CMAKE_DL_LIBS})
    target_compile_definitions(zv_boundary_test PRIVATE
        ZV_PLUGIN_LIBRARY="$<TARGET_FILE:zvDataGenerator>")
    add_dependencies(zv_boundary_test zvDataGenerator)
    gtest_discover_tests(zv_boundary_test)

    # The library's dynamic symbol table defines exactly the three exports.
    add_test(NAME boundary.LibraryExportsExactlyTheThreeEntryPoints
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:zvDataGenerator>
                -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckExports.cmake)
endif()
