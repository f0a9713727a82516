#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 with the types a browser needs for the web
build (WebAssembly compiles while it downloads only as application/wasm).
    serve_site.py FOLDER PORT
"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".mp3": "audio/mpeg",
        ".dat": "application/octet-stream",
        ".md2": "application/octet-stream",
    }

    def log_message(self, format, *args):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(SiteHandler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
