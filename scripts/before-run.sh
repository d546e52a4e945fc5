# Sourced by make run and make run-mkboot (scripts/run.sh, scripts/run-mkboot.sh):
# whether DOSBox can open a window (window=1), what the run needs installed
# (DOSBox only for a window), the build, and without a window the headless
# emulator's packages.
window=; [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || window=1
KRX_NEED_DOSBOX=$window bash scripts/deps.sh
make -s -j"$(nproc)" all
[ -n "$window" ] || bash tests/e2e/packages.sh
