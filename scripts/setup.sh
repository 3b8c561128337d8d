# Shared by run.sh and test.sh: installs what the build needs, then configures
# and builds the Release build in build/. Sourced, not run.

TALLYFERN_PACKAGES="g++ cmake make pkg-config qt6-base-dev qt6-tools-dev qt6-l10n-tools libqt6svg6
fonts-wqy-microhei libssl-dev nettle-dev
libdeflate-dev libxxhash-dev libicu-dev libgtest-dev rhash coreutils openssl python3 libglib2.0-bin
xxhash help2man xvfb openbox xdotool xclip x11-utils imagemagick tesseract-ocr tesseract-ocr-eng
clang libclang-rt-14-dev llvm e2fsprogs mount"

tallyfern_install_packages() {
  missing=""
  for pkg in $TALLYFERN_PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)
    case "$status" in
      *"ok installed") ;;
      *) missing="$missing $pkg" ;;
    esac
  done
  [ -z "$missing" ] && return 0

  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  echo "Installing:$missing"
  $sudo apt-get update -qq || return 1
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

tallyfern_build() {
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release || return 1
  fi
  cmake --build build --parallel "$(nproc)"
}

# The checked build in build-san/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, the unit tests and the fuzz targets.
tallyfern_sanitize_build() {
  if [ ! -f build-san/CMakeCache.txt ]; then
    cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DTALLYFERN_SANITIZE=ON -DTALLYFERN_FUZZ=ON \
      $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) || return 1
  fi
  cmake --build build-san --parallel "$(nproc)"
}

tallyfern_setup() {
  tallyfern_install_packages && tallyfern_build
}
