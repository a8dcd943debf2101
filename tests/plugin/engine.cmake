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

# The reference sequences without GoogleTest, for the 32-bit build.
if(ZV_I386)
    add_executable(zv_engine_reference ${CMAKE_CURRENT_LIST_DIR}/EngineReferenceCheck.cpp)
    target_link_libraries(zv_engine_reference PRIVATE zv_plugin)
    find_program(ZV_QEMU_I386 qemu-i386)
    if(ZV_QEMU_I386)
        add_test(NAME zv_engine_reference
                 COMMAND ${ZV_QEMU_I386} $<TARGET_FILE:zv_engine_reference>)
    else()
        add_test(NAME zv_engine_reference COMMAND zv_engine_reference)
    endif()
endif()
