#!/usr/bin/env python3
"""Serves the built page (out/web) on the loopback address only.

usage: serve.py [PORT]   (default 8000; 0 takes a free port)
"""
import functools
import http.server
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "out", "web")


class Handler(http.server.SimpleHTTPRequestHandler):
    # A rebuilt page or player is asked for again rather than taken from the
    # browser's cache; the bundles carry their own version in the address.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    port = int(sys.argv[1]) if len(sys.argv) > 1 else 8000
    if not os.path.isfile(os.path.join(ROOT, "index.html")):
        sys.exit("out/web is not built yet: run make web")
    handler = functools.partial(Handler, directory=ROOT)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as e:
        sys.exit(f"cannot serve on 127.0.0.1 port {port}: {e.strerror}; try make serve PORT=another")
    print(f"Serving out/web at http://127.0.0.1:{server.server_port}/  (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
