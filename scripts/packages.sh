# Debian packages, sourced by ./run and ./test.
# What the program needs to build and run, with the fonts its faces resolve to (the package depends on the
# same three, so that an install from it draws the same faces).
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libxcb1-dev libcups2-dev libfontconfig-dev
  fonts-dejavu-core fonts-liberation fonts-urw-base35)
# What the tests need on top: GoogleTest, a private print server (with a PostScript driver, the drivers of
# schools' common printers and the PDF printer, and a simulated IPP Everywhere printer announced by avahi on
# a bus of its own, in a mount namespace of its own), the Italian locale's sources, PDF and PostScript
# tools, static analysis, dpkg-shlibdeps (the package's dependencies come from its binaries), the package
# checker and the manual page reader, the desktops the windows are tried on (X server, the window managers
# of openbox, Xfce, GNOME and KDE with KDE's title bars and its shortcut service (kglobalaccel5 for KWin 5;
# on Debian 13 a transitional package that brings KWin 6's kglobalacceld), each on a session bus of its own, three
# Wayland compositors: weston, mutter and KWin; window requests and screen grabs), and the screen reader
# they are heard through (Orca on the accessibility bus, speech-dispatcher's dummy voice, the settings Orca
# and the toolkits read).
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  cups-daemon cups-client cups-filters clang-tidy
  cups openprinting-ppds ghostscript cups-ipp-utils avahi-daemon dbus-daemon procps mount
  printer-driver-gutenprint printer-driver-hpcups printer-driver-brlaser printer-driver-cups-pdf locales
  dpkg-dev desktop-file-utils appstream lintian man-db
  xvfb openbox xfwm4 mutter kwin-x11 kwin-wayland breeze kwin-style-breeze libkf5globalaccel-bin
  dbus-session-bus-common xdotool wmctrl x11-utils weston qt6-wayland imagemagick
  orca speech-dispatcher speech-dispatcher-audio-plugins at-spi2-core python3-pyatspi dbus-bin
  libglib2.0-bin dconf-service dconf-gsettings-backend gsettings-desktop-schemas bsdutils)
# The Windows installer, built here: the MinGW-w64 cross compiler and tools, the source package's unpacker,
# NSIS, and Wine, under which the build runs its texts' generator. Its tests run it under Wine 8 on a private
# X server and print server.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev nsis wine wine64)
WINDOWS_TEST_PACKAGES=(xvfb xdotool googletest cups-daemon cups-client cups-filters poppler-utils imagemagick)
