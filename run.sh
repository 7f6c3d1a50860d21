#!/usr/bin/env bash
# Installs what is missing, builds, and starts ZentaroFundlore.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/tools/setup.sh"
exec "$here/build/src/ZentaroFundlore" "$@"
