#!/usr/bin/env bash
# Installs what is missing, builds the game for the web into build-web/ and serves the page on
# http://127.0.0.1:8000 (open it in a browser; on a phone, serve on the local network with
# WEB_HOST=0.0.0.0). --build only builds. Query options: see web/loader.js.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh web
tools/web/build.sh build-web
[ "${1:-}" = "--build" ] && exit 0
host=${WEB_HOST:-127.0.0.1}
echo "Isle Defence: http://$host:8000/   (Ctrl+C stops the server)"
exec python3 -m http.server 8000 --bind "$host" --directory build-web/web
