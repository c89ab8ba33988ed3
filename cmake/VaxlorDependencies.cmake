# Every third-party package the project uses, found once for all targets.

find_package(Boost 1.74 REQUIRED COMPONENTS serialization graph)
find_package(XercesC 3.2 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)

# Debian ships lp_solve as static archives only; the position-independent one
# is the one a shared library can take in.
find_path(LPSOLVE_INCLUDE_DIR lpsolve/lp_lib.h REQUIRED)
find_library(LPSOLVE_PIC_LIBRARY NAMES liblpsolve55_pic.a REQUIRED)
find_library(COLAMD_LIBRARY NAMES colamd REQUIRED)
add_library(lpsolve55 INTERFACE IMPORTED)
target_include_directories(lpsolve55 INTERFACE ${LPSOLVE_INCLUDE_DIR})
target_link_libraries(lpsolve55 INTERFACE ${LPSOLVE_PIC_LIBRARY} ${COLAMD_LIBRARY} dl m)

if(VAXLOR_BUILD_EDITOR)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Svg SvgWidgets PrintSupport
                 WebEngineWidgets Multimedia LinguistTools Test)
    pkg_check_modules(POPPLER_QT6 REQUIRED IMPORTED_TARGET poppler-qt6)
    # Compressed SVG pictures are unpacked by the editor itself, to a bound.
    find_package(ZLIB REQUIRED)
endif()
