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
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvellion/data
        OPTIONAL
        PATTERN ".stamp" EXCLUDE
        PATTERN "HighScore.txt*" EXCLUDE
        PATTERN "tarvellion.cfg*" EXCLUDE
        PATTERN "debug.txt" EXCLUDE)
# The data tool draws these beside the data directory (tools/datagen/pictures/DesktopIcons.h).
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        OPTIONAL)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/tarvellion.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.tarvellion.Tarvellion.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/tarvellion.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The install test (tests/app/InstallTest.cpp) installs this very build into
# a scratch prefix and starts the result, so the game and its data must be
# built before it runs.
if(TARGET test_app AND TARGET tarvellion)
  add_dependencies(test_app tarvellion)
  if(TARGET gamedata)
    add_dependencies(test_app gamedata)
  endif()
  target_compile_definitions(test_app PRIVATE TARVELLION_CMAKE_COMMAND="${CMAKE_COMMAND}")
endif()
