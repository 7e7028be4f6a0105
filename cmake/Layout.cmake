# Where `cmake --install` puts the game, under any prefix and DESTDIR: the folders of the file-system hierarchy, from
# GNUInstallDirs. A distribution that keeps games apart sets CMAKE_INSTALL_BINDIR=games and
# TENZARI_INSTALL_PACKAGEDDIR=share/games/tenzari.

include(GNUInstallDirs)
set(TENZARI_INSTALL_PACKAGEDDIR "${CMAKE_INSTALL_DATADIR}/tenzari" CACHE STRING
    "Where the folder that holds the game's resources goes, relative to the prefix")
# The name under which the desktop knows the game: its entry, icon and metainfo.
set(TENZARI_APP_ID example.tenzari.Tenzari)
set(TENZARI_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The installed game finds its resources from its own folder, so both folders must lie under the one prefix.
foreach(folder CMAKE_INSTALL_BINDIR TENZARI_INSTALL_PACKAGEDDIR)
    if(IS_ABSOLUTE "${${folder}}")
        message(FATAL_ERROR "${folder} must be relative to the prefix, not ${${folder}}")
    endif()
endforeach()
file(RELATIVE_PATH TENZARI_INSTALLED_PACKAGED_DIR "/${CMAKE_INSTALL_BINDIR}" "/${TENZARI_INSTALL_PACKAGEDDIR}")
