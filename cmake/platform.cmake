# Presentations and main(). The headless runner is always built; the
# terminal and window presentations when their libraries are found.
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)

file(GLOB MIRQA_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER MIRQA_PLATFORM_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
file(GLOB MIRQA_TERMINAL_SOURCES CONFIGURE_DEPENDS src/platform/terminal/*.cpp)
file(GLOB MIRQA_WINDOW_SOURCES CONFIGURE_DEPENDS src/platform/window/*.cpp)
# Where the raster goes in a window is plain arithmetic, built (and tested) always.
list(FILTER MIRQA_WINDOW_SOURCES EXCLUDE REGEX ".*/raster_placement\\.cpp$")
list(APPEND MIRQA_PLATFORM_SOURCES src/platform/window/raster_placement.cpp)

# Terminal keys: the terminal's own sequences come from its terminfo entry.
pkg_check_modules(tinfo REQUIRED IMPORTED_TARGET tinfo)

add_library(mirqa_platform STATIC ${MIRQA_PLATFORM_SOURCES} ${MIRQA_TERMINAL_SOURCES})
target_link_libraries(mirqa_platform PUBLIC mirqa_app ZLIB::ZLIB PkgConfig::tinfo)

if(MIRQA_WINDOW AND MIRQA_WINDOW_SOURCES)
  pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
  if(SDL2_FOUND)
    # Xlib itself, for noticing a lost X connection (SDL loads the same library).
    pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
    target_sources(mirqa_platform PRIVATE ${MIRQA_WINDOW_SOURCES})
    target_link_libraries(mirqa_platform PUBLIC PkgConfig::SDL2 PkgConfig::X11)
    target_compile_definitions(mirqa_platform PUBLIC MIRQA_HAVE_WINDOW=1)
  else()
    message(STATUS "SDL2 not found: the window presentation is left out")
  endif()
endif()

include(${CMAKE_SOURCE_DIR}/cmake/version.cmake)
target_link_libraries(mirqa_platform PUBLIC mirqa_version)

add_executable(mirqa src/platform/main.cpp)
target_link_libraries(mirqa PRIVATE mirqa_platform)
