# Debian packages, sourced by ./run and ./test.
# What the program needs to build and run, with the fonts its faces resolve to (the package depends on the
# same three, so that an install from it draws the same faces).
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libxcb1-dev libcups2-dev libfontconfig-dev
  fonts-dejavu-core fonts-liberation fonts-urw-base35)
# What the tests need on top: GoogleTest, a private print server (with a PostScript driver and a simulated
# IPP Everywhere printer announced by avahi on a bus of its own, in a mount namespace of its own), PDF and
# PostScript tools, static analysis, the package checker and the manual page reader, and the desktops the
# windows are tried on (X server, two window managers on a session bus of their own, a Wayland compositor,
# screen grabs).
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  cups-daemon cups-client cups-filters clang-tidy
  cups openprinting-ppds ghostscript cups-ipp-utils avahi-daemon dbus-daemon procps mount
  desktop-file-utils appstream lintian man-db
  xvfb openbox xfwm4 xdotool x11-utils weston qt6-wayland imagemagick)
