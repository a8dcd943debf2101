# Tests of the value engine: random source, field settings record, type-code
# table, generators and parameter production.
if(NOT ZV_I386)
    add_executable(zv_engine_test
        ${CMAKE_CURRENT_LIST_DIR}/FieldTypesTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/GeneratorsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ParamValueTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/RandomSourceTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TestFieldTest.cpp
    )
    target_link_libraries(zv_engine_test PRIVATE zv_plugin GTest::gtest_main)
    gtest_discover_tests(zv_engine_test)
endif()
