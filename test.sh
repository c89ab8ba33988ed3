#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

vaxlor_install_packages
# Graphviz finds its output formats through a plugin configuration that its
# package normally writes; some images skip that step, and then dot lays out
# nothing.
if ! echo 'digraph {}' | dot -Tcanon >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then dot -c; else sudo dot -c; fi
fi
build_dir="${VAXLOR_BUILD_DIR:-build}"
vaxlor_build "$build_dir"

# Both passes run whatever the first one finds, so a failing test never hides
# what the sanitizers would report; the script fails if either pass failed.
failed=()
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" || failed+=(tests)

# The readers (with the number parsing they share in lib/support) and the project
# files take untrusted files, and the scene's tools delete items under the
# user's hand: run their tests once more under AddressSanitizer and UBSan,
# building only the libraries and those test binaries.
sanitize_dir="${VAXLOR_SANITIZE_BUILD_DIR:-build-sanitize}"
cmake -S . -B "$sanitize_dir" -G Ninja -DVAXLOR_SANITIZE=ON -DVAXLOR_BUILD_EDITOR=ON
cmake --build "$sanitize_dir" --parallel "$(nproc)" --target test_support test_readers test_editor_scene test_editor_archive
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$sanitize_dir" --output-on-failure --parallel "$(nproc)" --label-regex '^(support|readers|editor_scene|editor_archive)$' \
    || failed+=("sanitizer tests")

if [ ${#failed[@]} -ne 0 ]; then
    echo "test.sh: failed: ${failed[*]}" >&2
    exit 1
fi
echo "test.sh: every test passed, with and without the sanitizers"
