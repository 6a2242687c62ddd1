# What `cmake --install` leaves under the prefix: the DLL in bin/, its import library in lib/,
# the headers in include/ and a CMake package in lib/cmake/vorna/ whose imported target
# vorna::vorna carries all three.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(VORNA_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vorna)

install(TARGETS vorna45 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_ARCHIVE_OUTPUT_DIRECTORY}/libvorna45.dll.a DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/api/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/vornaConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/vornaConfig.cmake
  INSTALL_DESTINATION ${VORNA_PACKAGE_DIR}
  PATH_VARS CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR CMAKE_INSTALL_INCLUDEDIR)
# The library is 32-bit only: the version file refuses a build of another pointer size.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/vornaConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/vornaConfig.cmake ${CMAKE_BINARY_DIR}/package/vornaConfigVersion.cmake
  DESTINATION ${VORNA_PACKAGE_DIR})
