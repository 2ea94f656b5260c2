# `cmake --install <build> --prefix P` lays the game out the way a desktop
# expects it:
#   P/bin/tarvellion
#   P/share/tarvellion/data/                  the generated data and content/
#   P/share/applications/tarvellion.desktop
#   P/share/metainfo/io.github.tarvellion.Tarvellion.metainfo.xml
#   P/share/icons/hicolor/<N>x<N>/apps/tarvellion.png
#   P/share/man/man6/tarvellion.6
# The binary finds its data as ../share/tarvellion/data from its own
# directory (app/UserPaths.h), so bin and share stay siblings under P.
include(GNUInstallDirs)

if(TARGET tarvellion)
  install(TARGETS tarvellion RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The data directory of the build tree also holds what a build-tree run wrote
# into it (scores, remembered settings); none of that belongs to a package.
# It may be a symbolic link to another build's data (the sanitizer build of
# test.sh reads the release build's), so it is resolved when installing;
# the icons the data tool draws beside it (tools/datagen/pictures/
# DesktopIcons.h) are found beside its real place.
install(CODE "
  file(REAL_PATH \"${CMAKE_BINARY_DIR}/data\" tarvellion_data)
  get_filename_component(tarvellion_icons \"\${tarvellion_data}/../icons/hicolor\" ABSOLUTE)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/tarvellion/data\"
       TYPE DIRECTORY OPTIONAL FILES \"\${tarvellion_data}/\"
       REGEX \"/\\\\.stamp$\" EXCLUDE
       REGEX \"/HighScore\\\\.txt[^/]*$\" EXCLUDE
       REGEX \"/tarvellion\\\\.cfg[^/]*$\" EXCLUDE
       REGEX \"/debug\\\\.txt$\" EXCLUDE)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons\"
       TYPE DIRECTORY OPTIONAL FILES \"\${tarvellion_icons}\")
")

# The man page and the AppStream file carry the version of project().
configure_file(${CMAKE_SOURCE_DIR}/packaging/tarvellion.6.in ${CMAKE_BINARY_DIR}/packaging/tarvellion.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/io.github.tarvellion.Tarvellion.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/io.github.tarvellion.Tarvellion.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tarvellion.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/io.github.tarvellion.Tarvellion.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tarvellion.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The install test (tests/app/InstallTest.cpp) installs this very build into
# a scratch prefix and starts the result, and the exit code test
# (tests/app/ExitCodeTest.cpp) starts the game binary itself, so the game and
# its data must be built before they run.
if(TARGET test_app AND TARGET tarvellion)
  add_dependencies(test_app tarvellion)
  if(TARGET gamedata)
    add_dependencies(test_app gamedata)
  endif()
  target_compile_definitions(test_app PRIVATE TARVELLION_CMAKE_COMMAND="${CMAKE_COMMAND}"
                                               TARVELLION_GAME_BINARY="$<TARGET_FILE:tarvellion>")
endif()
