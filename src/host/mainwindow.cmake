# zvhost's main window (Qt): a library of its own, so the tests drive the
# same window; zvhost shows it when a display is there (ZV_HOST_MAIN_WINDOW
# makes main.cpp call RunMainWindow).
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(zvhostwindow STATIC ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp)
target_include_directories(zvhostwindow PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zvhostwindow PUBLIC zvhostcore zvforms Qt6::Widgets)

target_link_libraries(zvhost PRIVATE zvhostwindow)
target_compile_definitions(zvhost PRIVATE ZV_HOST_MAIN_WINDOW)
