# What `cmake --install` adds for a host program: a pkg-config file and a
# CMake package configuration with the imported target pympdf::pympdf. Both
# find the installation from where they lie, so an installation made with
# `cmake --install <build> --prefix <dir>`, or moved later, stays usable.

include(CMakePackageConfigHelpers)

set(PYMPDF_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/pympdf)
set(PYMPDF_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# pkg-config: the prefix is reached from the file's own folder.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(PYMPDF_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH PYMPDF_PC_UP "/prefix/${PYMPDF_PKGCONFIG_DIR}" "/prefix")
  string(REGEX REPLACE "/$" "" PYMPDF_PC_UP "${PYMPDF_PC_UP}")
  set(PYMPDF_PC_PREFIX "\${pcfiledir}/${PYMPDF_PC_UP}")
endif()
list(JOIN PYMPDF_PKGCONFIG_PRIVATE_MODULES " " PYMPDF_PC_REQUIRES_PRIVATE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pympdf.pc.in ${CMAKE_BINARY_DIR}/pympdf.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/pympdf.pc DESTINATION ${PYMPDF_PKGCONFIG_DIR})

# CMake: the exported target, the configuration that loads it, its version.
install(EXPORT pympdfTargets NAMESPACE pympdf:: DESTINATION ${PYMPDF_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/pympdfConfig.cmake.in
  ${CMAKE_BINARY_DIR}/pympdfConfig.cmake INSTALL_DESTINATION ${PYMPDF_PACKAGE_DIR})
# Until 1.0 a minor version may change the interface.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/pympdfConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/pympdfConfig.cmake ${CMAKE_BINARY_DIR}/pympdfConfigVersion.cmake
  DESTINATION ${PYMPDF_PACKAGE_DIR})
