# Debian packages, sourced by ./run and ./test.
# What the program needs to build and run.
RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libxcb1-dev libcups2-dev fonts-liberation fonts-urw-base35)
# What the tests need on top: GoogleTest, a private print server, PDF tools, static analysis, and the
# desktops the windows are tried on (X server, two window managers, a Wayland compositor, screen grabs).
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  cups-daemon cups-client cups-filters clang-tidy
  desktop-file-utils appstream
  xvfb openbox xfwm4 xdotool x11-utils weston qt6-wayland imagemagick)
