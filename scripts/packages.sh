# Debian packages, sourced by ./run and ./test.
# What the program needs to build and run.
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libxcb1-dev libcups2-dev libfontconfig-dev fonts-liberation fonts-urw-base35)
# What the tests need on top: GoogleTest, a private print server (with a PostScript driver and a simulated
# IPP Everywhere printer announced by avahi on a bus of its own), PDF and PostScript tools, static analysis,
# the package checker and the manual page reader, and the desktops the windows are tried on (X server, two
# window managers, a Wayland compositor, screen grabs).
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev poppler-utils mount
  cups-daemon cups-client cups-filters clang-tidy
  cups openprinting-ppds ghostscript cups-ipp-utils avahi-daemon dbus-daemon procps
  desktop-file-utils appstream lintian man-db
  xvfb openbox xfwm4 xdotool x11-utils weston qt6-wayland imagemagick)
