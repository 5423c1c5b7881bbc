# The builds the scripts use, each configured with every option it depends on named on
# its command line, so that whatever configured the folder before (the run command, a hand
# run, an older checkout) cannot switch anything off. Sourced by run.sh, test.sh and the
# checks of the test command.

# The normal build: the window, the renderer, every test and the benchmark. The run command
# and the test command configure build/ with exactly these options and so never disagree;
# the run command then builds only the program.
configure_normal() {
  cmake -S . -B "$1" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMULLERLYER_BUILD_APP=ON \
    -DMULLERLYER_BUILD_TESTS=ON \
    -DMULLERLYER_BUILD_BENCH=ON \
    -DMULLERLYER_BUILD_FUZZ=OFF \
    -DMULLERLYER_SANITIZE=OFF >/dev/null
}

# The window and the core with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer (clang).
configure_sanitize() {
  CC=clang CXX=clang++ cmake -S . -B "$1" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug \
    -DMULLERLYER_BUILD_APP=ON \
    -DMULLERLYER_BUILD_TESTS=ON \
    -DMULLERLYER_BUILD_BENCH=OFF \
    -DMULLERLYER_BUILD_FUZZ=OFF \
    -DMULLERLYER_SANITIZE=ON >/dev/null
}

# The libFuzzer targets (clang).
configure_fuzz() {
  CC=clang CXX=clang++ cmake -S . -B "$1" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMULLERLYER_BUILD_APP=OFF \
    -DMULLERLYER_BUILD_TESTS=OFF \
    -DMULLERLYER_BUILD_BENCH=OFF \
    -DMULLERLYER_BUILD_FUZZ=ON \
    -DMULLERLYER_SANITIZE=OFF >/dev/null
}

# Where the end-to-end tests run: "display" when DISPLAY names an X server that answers,
# otherwise "xvfb" when Xvfb can be started. There is no third answer: a machine with
# neither fails here, and the test command with it.
# A display that does not answer at once is asked again: an X server resetting after its
# last client left refuses connections for a moment.
display_answers() {
  local attempt
  [ -n "${DISPLAY:-}" ] || return 1
  for attempt in 1 2 3 4 5; do
    xset q >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}

e2e_server() {
  if display_answers; then
    echo display
  elif command -v xvfb-run >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1; then
    echo xvfb
  else
    echo "no X server: DISPLAY does not answer and Xvfb is not installed" >&2
    return 1
  fi
}
