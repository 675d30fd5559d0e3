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
elseif(MINGW)
    # MinGW keeps the DWARF information inside the DLL, 96% of its size. The package
    # ships the DLL without it and the information in lmw.dll.debug beside it, which a
    # debugger finds through the DLL's debug link. The build tree keeps the whole DLL.
    # Both files are made from the built DLL, so --strip cannot empty the debug file.
    if(NOT CMAKE_OBJCOPY)
        message(FATAL_ERROR "objcopy is needed to install lmw.dll without its debug information")
    endif()
    install(CODE "
        set(lmw_bin_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        message(STATUS \"Installing: \${lmw_bin_dir}/lmw.dll.debug, and lmw.dll without it\")
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --only-keep-debug
                                \"$<TARGET_FILE:lmw>\" \"\${lmw_bin_dir}/lmw.dll.debug\"
                        COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-all
                                \"--add-gnu-debuglink=\${lmw_bin_dir}/lmw.dll.debug\"
                                \"$<TARGET_FILE:lmw>\" \"\${lmw_bin_dir}/lmw.dll\"
                        COMMAND_ERROR_IS_FATAL ANY)
        file(CHMOD \"\${lmw_bin_dir}/lmw.dll.debug\"
             PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${lmw_bin_dir}/lmw.dll.debug\")
    ")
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
