# Tests of the generator dialog and of the recording host it runs against.
if(NOT ZV_I386)
    add_executable(zv_recording_host_test RecordingHostTest.cpp)
    target_link_libraries(zv_recording_host_test PRIVATE zv_recording_host GTest::gtest_main)
    gtest_discover_tests(zv_recording_host_test)
endif()
