#!/usr/bin/env bash
# One entry point for a fresh Debian machine:
#   ./setup.sh run    install what is missing, build, and start Quillet
#   ./setup.sh test   install what is missing, build with sanitizers, run every test
#   ./setup.sh build  install what is missing and build only
#   ./setup.sh newuser [folder]
#                     also install an X server for scripts, build, and walk a
#                     new user's session on it (tools/newuser_run.sh); the
#                     screenshots and files land in the folder
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
what="${1:-build}"

# Every Debian package the tree needs to build, test and run.
packages=(
  g++ cmake ninja-build pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6opengl6-dev
  qtkeychain-qt6-dev
  libsqlite3-dev libssl-dev libboost-dev
  bison re2c python3
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)
# The new-user run drives the program on a virtual X server with real input;
# only that mode installs them.
if [ "$what" = newuser ]; then
  packages+=(xvfb xdotool matchbox-window-manager x11-apps)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Let ccache share objects between clones of the tree (CI builds a fresh clone).
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1

configure_and_build() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir"
}

case "$what" in
  run)
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_BUILD_TESTS=OFF -DQUILLET_BUILD_BENCH=OFF
    shift || true
    # The demo server's login: its password is a setting with no built-in value.
    # Without one, the first start makes a random one, kept readable by the user only.
    if [ -z "${QUILLET_DEMO_PASSWORD:-}" ]; then
      secret="${XDG_DATA_HOME:-$HOME/.local/share}/Quillet/demo-password"
      if [ ! -s "$secret" ]; then
        mkdir -p "$(dirname "$secret")"
        # Every stage reads its input to the end, so pipefail sees no broken pipe.
        pw="$(head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
        (umask 077; printf '%s' "${pw:0:16}" >"$secret")
      fi
      QUILLET_DEMO_PASSWORD="$(cat "$secret")"
    fi
    export QUILLET_DEMO_PASSWORD
    export TNS_ADMIN="${TNS_ADMIN:-$here/build/bin}"
    echo "Demo database: ${QUILLET_DEMO_USER:-HARBOUR}/<password>@QUILLET_DEMO"
    echo "  (password in \$QUILLET_DEMO_PASSWORD, else ${XDG_DATA_HOME:-$HOME/.local/share}/Quillet/demo-password)"
    exec build/bin/Quillet "$@"
    ;;
  build)
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ;;
  test)
    sanitize="${QUILLET_SANITIZE:-ON}"
    # No optimisation and line tables only: readable sanitizer reports, and
    # the instrumented optimiser was most of a full build's time on a small
    # machine (the tests run a little longer; they are not what takes long).
    configure_and_build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1" \
      "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -g1" -DQUILLET_SANITIZE="$sanitize" -DQUILLET_BUILD_BENCH=ON
    jobs="$(nproc)"
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs"
    ;;
  newuser)
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_BUILD_TESTS=OFF -DQUILLET_BUILD_BENCH=OFF
    exec tools/newuser_run.sh build/bin "${2:-newuser-run}"
    ;;
  *)
    echo "usage: $0 run|test|build|newuser [folder]" >&2
    exit 2
    ;;
esac
