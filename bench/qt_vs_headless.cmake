# The Qt backend against the headless one: one generation run against the
# recording host on each, side by side in one process, and their ratio.
if(ZV_WITH_QT AND TARGET zv_plugin AND TARGET zvforms)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    # The benchmark build has no tests; the recording host comes from their
    # support folder all the same.
    if(NOT TARGET zv_recording_host)
        add_subdirectory(${CMAKE_SOURCE_DIR}/tests/support ${CMAKE_CURRENT_BINARY_DIR}/recording_host)
    endif()
    add_executable(zvbench_qt_vs_headless ${CMAKE_CURRENT_LIST_DIR}/qt_vs_headless.cpp)
    target_link_libraries(zvbench_qt_vs_headless PRIVATE
        zv_plugin zv_recording_host zvforms Qt6::Widgets)
endif()
