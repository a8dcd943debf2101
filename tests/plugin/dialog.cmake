# Tests of the generator dialog, played by the headless user against the
# recording host, and of the recording host itself.
if(NOT ZV_I386)
    add_executable(zv_recording_host_test RecordingHostTest.cpp)
    target_link_libraries(zv_recording_host_test PRIVATE zv_recording_host GTest::gtest_main)
    gtest_discover_tests(zv_recording_host_test)

    if(TARGET zv_plugin AND TARGET zvforms)
        add_executable(zv_dialog_test
            PluginFBrowseTest.cpp PluginFEditTest.cpp PluginFGenerateTest.cpp)
        target_link_libraries(zv_dialog_test PRIVATE
            zv_plugin zv_recording_host GTest::gtest_main)
        gtest_discover_tests(zv_dialog_test)

        # Counts every allocation of its process through its own operator
        # new, so it has an executable of its own; the sanitizers bring their
        # own allocator (and their own leak check) and are left out.
        if(NOT ZV_SANITIZE)
            add_executable(zv_dialog_memory_test PluginFRunMemoryTest.cpp)
            target_link_libraries(zv_dialog_memory_test PRIVATE
                zv_plugin zv_recording_host GTest::gtest_main)
            gtest_discover_tests(zv_dialog_memory_test)
        endif()
    endif()
endif()
