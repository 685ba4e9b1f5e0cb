# Shared by scripts/run and scripts/test: installs what is missing from
# Debian's packages, then configures and builds one build folder.
# shellcheck shell=bash

KORVID_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Everything the build, the tests and the run command need.
KORVID_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libsimpleini-dev libcli11-dev nlohmann-json3-dev libglib2.0-dev
  libtag1-dev libicu-dev zlib1g-dev
  lame twolame strace locales python3 python3-mutagen
  xvfb xauth imagemagick fonts-liberation2
  clang-14 libclang-rt-14-dev
  dpkg-dev lintian desktop-file-utils appstream man-db
)

korvid_missing_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]}"
}

# A script started by another (scripts/test runs scripts/fuzz) inherits the
# mark of the list already checked and does not ask dpkg again.
korvid_install() {
  [ "${KORVID_PACKAGES_CHECKED:-}" = "$*" ] && return 0
  local missing
  missing=$(korvid_missing_packages "$@")
  if [ -z "$missing" ]; then
    export KORVID_PACKAGES_CHECKED="$*"
    return 0
  fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "These packages are missing and neither root nor sudo is available: $missing" >&2
      return 1
    fi
  fi
  echo "Installing: $missing"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing ||
    return
  export KORVID_PACKAGES_CHECKED="$*"
}

# Makes every AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer report fatal, so that a test with a report fails. Leaks of
# third-party libraries are suppressed in tests/sanitizer/lsan.supp only.
korvid_sanitizer_env() {
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$KORVID_ROOT/tests/sanitizer/lsan.supp:print_suppressions=0"
}

# The ordinary user the sanitizer pass runs as: root ignores file
# permissions, so a suite run as root cannot see a file its user could not
# read (as the journal once was) or a write it should be refused. Run as
# root, this makes the user "korvid-test" when it is missing and prints its
# name; run as anyone else, it prints that user, already unprivileged.
korvid_test_user() {
  if [ "$(id -u)" -ne 0 ]; then
    id -un
    return
  fi
  local user=korvid-test
  if ! id -u "$user" >/dev/null 2>&1; then
    useradd --create-home --user-group --shell /usr/sbin/nologin "$user" >&2
  fi
  echo "$user"
}

# Runs a command as `korvid_test_user` (given as the first argument), with
# the environment kept: runuser resets only HOME, SHELL, USER and LOGNAME.
# The user must be able to reach the sources, which the tests read.
korvid_as_user() {
  local user="$1"; shift
  if [ "$(id -un)" = "$user" ]; then
    "$@"
    return
  fi
  if ! runuser -u "$user" -- test -r "$KORVID_ROOT/CMakeLists.txt"; then
    echo "The user $user cannot read $KORVID_ROOT: check the tree out where others may read it" >&2
    return 1
  fi
  runuser -u "$user" -- "$@"
}

# The tree as `korvid_test_user` may read it: the checkout itself when that
# user can reach it, else a copy of it (without build folders and .git) in
# /var/tmp/korvid-tree, made again on every call. A checkout under /root
# (mode 0700) is one the user cannot reach.
korvid_tree_for_user() {
  local user="$1"
  if [ "$(id -un)" = "$user" ] || runuser -u "$user" -- test -r "$KORVID_ROOT/CMakeLists.txt"; then
    echo "$KORVID_ROOT"
    return
  fi
  local copy=/var/tmp/korvid-tree
  mkdir -p "$copy"
  chmod 0755 "$copy"
  find "$copy" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf {} +
  tar -C "$KORVID_ROOT" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$copy" -xf -
  chmod -R a+rX "$copy"
  echo "The user $user cannot read $KORVID_ROOT; its pass runs on a copy in $copy" >&2
  echo "$copy"
}

korvid_build() {
  local dir="$1"; shift
  cmake -S "$KORVID_ROOT" -B "$KORVID_ROOT/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$KORVID_ROOT/$dir" --parallel "$(nproc)"
}

# The fuzz targets' build folder: clang for libFuzzer, only the analysis
# library and the targets (the library is instrumented there).
# Warnings are errors in CI, as in scripts/test.
korvid_build_fuzz() {
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  korvid_build build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DKORVID_FUZZ=ON \
    -DKORVID_WERROR="$werror" -DBUILD_TESTING=OFF -DKORVID_WINDOW=OFF -DKORVID_BENCH=OFF "$@"
}
