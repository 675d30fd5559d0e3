# The package a driver project consumes: the header, the DLL, its import library and a
# package configuration with the imported target lmw::lmw.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(lmw_config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/lmw)

target_include_directories(lmw INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
                                         $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS lmw EXPORT lmwTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/lmw.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(MSVC)
    install(FILES $<TARGET_PDB_FILE:lmw> DESTINATION ${CMAKE_INSTALL_BINDIR} OPTIONAL)
endif()

install(EXPORT lmwTargets NAMESPACE lmw:: DESTINATION ${lmw_config_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/lmwConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/lmwConfig.cmake
    INSTALL_DESTINATION ${lmw_config_dir})
# The version file also refuses a consumer whose pointer size differs: the DLL is x64 only.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/lmwConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/lmwConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/lmwConfigVersion.cmake
        DESTINATION ${lmw_config_dir})
