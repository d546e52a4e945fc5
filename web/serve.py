#!/usr/bin/env python3
"""Serves the built page (out/web) on the loopback address only.

usage: serve.py [PORT]   (default 8000; 0 takes a free port)
"""
import functools
import http.server
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "out", "web")

# A client that sends nothing for this long loses its connection, so that idle
# or stalled connections cannot pile up threads.
IDLE_SECONDS = 15


class Handler(http.server.SimpleHTTPRequestHandler):
    timeout = IDLE_SECONDS

    # A rebuilt page or player is asked for again rather than taken from the
    # browser's cache; the bundles carry their own version in the address.
    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    # A path that no file can have (a NUL, a lone surrogate) makes the file
    # system calls raise, which would end the connection without an answer.
    def send_head(self):
        path = self.translate_path(self.path)
        try:
            if "\0" not in path:
                os.fsencode(path)
                return super().send_head()
        except UnicodeEncodeError:
            pass
        self.send_error(400, "No file can have this name")
        return None


class Server(http.server.ThreadingHTTPServer):
    # The page asks for its player, emulators and bundle at once, and a
    # browser opens several connections: a short listen queue drops
    # connections, which the client tries again only a second or more later.
    request_queue_size = 1024


def parse_port(arg):
    """The port number in arg, or None when it is not one (0 takes a free port)."""
    if not arg.isascii() or not arg.isdigit() or int(arg) > 65535:
        return None
    return int(arg)


def main():
    arg = sys.argv[1] if len(sys.argv) > 1 else "8000"
    port = parse_port(arg)
    if port is None:
        print(f"serve.py: port {arg!r} is not a number from 0 to 65535; try make serve PORT=8080", file=sys.stderr)
        sys.exit(2)
    if not os.path.isfile(os.path.join(ROOT, "index.html")):
        sys.exit("out/web is not built yet: run make web")
    handler = functools.partial(Handler, directory=ROOT)
    try:
        server = Server(("127.0.0.1", port), handler)
    except OSError as e:
        print(f"cannot serve on 127.0.0.1 port {port}: {e.strerror}; try make serve PORT=another", file=sys.stderr)
        sys.exit(2)
    print(f"Serving out/web at http://127.0.0.1:{server.server_port}/  (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
