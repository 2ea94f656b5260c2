#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh, which installs what is
# missing) and serves it on http://127.0.0.1:8080/ until Ctrl+C.
#   ./web.sh [--port N]
set -euo pipefail
cd "$(dirname "$0")"

scripts/build-web.sh
exec node web/serve.mjs build-web/dist "$@"
