# The Debian package of the tree cmake/install.cmake installs, made by CPack
# (scripts/package.sh): kvr-508_VERSION_ARCH.deb in <build>/package/. Its
# dependencies come from the shared libraries the programs link
# (dpkg-shlibdeps); the programs are stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KVR_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the KVR-508 project")
set(CPACK_PACKAGE_CONTACT "KVR-508 maintainers <maintainers@users.noreply.c-seed-21b4e91b.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration utility for KVR-640Slim Modbus gateways")
set(CPACK_PACKAGE_DESCRIPTION
"KVR-508 finds KVR-640Slim gateways (Modbus TCP on Ethernet to Modbus
RTU/ASCII on serial lines) on the local network, reads and edits their user
or background configuration, writes it back and restarts them, keeps
configurations in *.inf files and shows the address reports that gateways
send.

The package holds the Qt window (kvr-508), the command-line companion for
scripts and batches (kvr-508-cli), a gateway simulator to try both without
hardware (kvr-gateway-sim), and the user manuals in Chinese and English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Chinese glyphs and Qt's own texts in Chinese for the window.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-zenhei | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
