# Tests of the progress dialog against the headless backend.
if(NOT ZV_I386 AND TARGET zv_plugin AND TARGET zvforms)
    add_executable(zv_progress_test ProgressTest.cpp)
    target_link_libraries(zv_progress_test PRIVATE zv_plugin GTest::gtest_main)
    gtest_discover_tests(zv_progress_test)
endif()
