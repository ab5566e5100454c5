#!/usr/bin/env bash
# Re-records every golden picture after an intended change to what a screen
# shows: the README's test command with GX_RECORD_GOLDEN=1, which makes each
# golden comparison write the run's picture over the golden one, then a list
# of the pictures that changed. Look at each of them before committing.
set -euo pipefail
cd "$(dirname "$0")/.."
GX_RECORD_GOLDEN=1 bash scripts/test.sh || true
echo "Golden pictures changed (look at each before committing):"
git status --short -- '*/golden/*.png'
