#!/usr/bin/env bash
# Rewrites the kept pages (NAME.html) from their documents with the current
# converter; review the difference with git diff before committing it.
#   tests/data/export/html/regenerate.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../../../build}"
SCRIBORA_REGENERATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen SCRIBORA_TEST_DATA="$here/../.." \
  "$build/tests/tst_htmlgolden" >/dev/null || true
git -C "$here" status --short -- .
