# What `cmake --install` puts where; the Debian package (cmake/debian_package.cmake)
# holds the same tree under /usr:
#   bin/                          kvr-508, kvr-508-cli, kvr-gateway-sim
#   share/kvr-508/manual/         the user manuals and their pictures, where
#                                 F1 finds them (widgets/help.cpp)
#   share/applications/           the desktop entry
#   share/icons/hicolor/          the icon, SVG and PNG sizes
#   share/man/man1/               manual pages
#   share/doc/kvr-508/            copyright and changelog
include(GNUInstallDirs)

set(KVR_PACKAGE_NAME kvr-508)
set(KVR_GENERATED_INSTALL_DIR ${CMAKE_BINARY_DIR}/install-files)
file(MAKE_DIRECTORY ${KVR_GENERATED_INSTALL_DIR})

install(TARGETS kvr-508-cli kvr-gateway-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(KVR_MAN_PAGES kvr-508-cli kvr-gateway-sim)

if(TARGET kvr-508)
  install(TARGETS kvr-508 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND KVR_MAN_PAGES kvr-508)
  install(FILES ${PROJECT_SOURCE_DIR}/res/manual/KVR-508_V10_UM.html
                ${PROJECT_SOURCE_DIR}/res/manual/KVR-508_V10_UM_EN.html
          DESTINATION ${CMAKE_INSTALL_DATADIR}/${KVR_PACKAGE_NAME}/manual)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/manual/images
          DESTINATION ${CMAKE_INSTALL_DATADIR}/${KVR_PACKAGE_NAME}/manual)
  install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/kvr-508.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/kvr-508.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  # The PNG sizes are rendered from the SVG at build time (librsvg2-bin).
  find_program(KVR_RSVG_CONVERT rsvg-convert)
  if(KVR_RSVG_CONVERT)
    set(icons "")
    foreach(size 16 22 24 32 48 64 128 256)
      set(png ${KVR_GENERATED_INSTALL_DIR}/icons/${size}x${size}/kvr-508.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KVR_GENERATED_INSTALL_DIR}/icons/${size}x${size}
        COMMAND ${KVR_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                ${PROJECT_SOURCE_DIR}/res/icons/kvr-508.svg
        DEPENDS ${PROJECT_SOURCE_DIR}/res/icons/kvr-508.svg
        COMMENT "Rendering the ${size}x${size} icon")
      list(APPEND icons ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(kvr_icons ALL DEPENDS ${icons})
  else()
    message(WARNING "rsvg-convert (librsvg2-bin) not found: the PNG icons are not installed")
  endif()
endif()

# Manual pages and the changelog are installed compressed, without a time
# stamp in the gzip header (reproducible; lintian asks for it).
find_program(KVR_GZIP gzip REQUIRED)
set(compressed "")
foreach(page ${KVR_MAN_PAGES})
  set(out ${KVR_GENERATED_INSTALL_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KVR_GENERATED_INSTALL_DIR}/man
    COMMAND ${KVR_GZIP} -9nc ${PROJECT_SOURCE_DIR}/res/man/${page}.1 > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/res/man/${page}.1
    VERBATIM)
  list(APPEND compressed ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/res/debian/changelog.in
               ${KVR_GENERATED_INSTALL_DIR}/changelog @ONLY)
set(changelog ${KVR_GENERATED_INSTALL_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${KVR_GZIP} -9nc ${KVR_GENERATED_INSTALL_DIR}/changelog > ${changelog}
  DEPENDS ${KVR_GENERATED_INSTALL_DIR}/changelog
  VERBATIM)
add_custom_target(kvr_compressed_docs ALL DEPENDS ${compressed} ${changelog})
install(FILES ${changelog} ${PROJECT_SOURCE_DIR}/res/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${KVR_PACKAGE_NAME})
