#!/usr/bin/env python3
"""A local stand-in for the services' host, for seeing the online path of the game in its window.

It serves a small cross-promotion catalogue (the version text, the thumbnail list, the app pictures
the content build made, and a video list) on 127.0.0.1, and records every form the game posts
(the feedback form, say) as one JSON line each.

    tools/fixture_server.py [--port 8080] [--pictures build/test/generated/core]
                            [--posts posts.jsonl] [--version 1] [--port-file FILE]

Then run the game with --network and a data-folder services.json whose "host" (or "promotion.host")
is http://127.0.0.1:PORT. Python 3 standard library only.
"""

import argparse
import json
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, urlsplit

VERSION_PATH = "/versionInfo/Woboroomcraft-Android.txt"
THUMBS_PATH = "/xmlForThumbs/Woboroomcraft-Android.xml"
VIDEOS_PREFIX = "/VideoMoreapps/xmlForVideos/"
PICTURE_PREFIX = "/thumbs/"

# The catalogue: picture name (made by the content build) and the app's store id.
APPS = [
    ("promo_cupcake", "bakery", "Cupcake Bakery"),
    ("promo_sheep", "farm", "Sunny Farm"),
    ("promo_fish", "ocean", "Ocean Friends"),
    ("promo_flower", "garden", "Flower Garden"),
]
STORE = "https://play.example.com/store/apps/details?id=com.example.wobo."
MAX_POST_BYTES = 1 << 20


def thumbs_xml(base):
    rows = "\n".join(
        '    <Bottom Imagelink="%s%s%s.png" ImageClicklink="%s%s"/>' % (base, PICTURE_PREFIX, picture, STORE, app)
        for picture, app, _ in APPS)
    return '<?xml version="1.0" encoding="utf-8"?>\n<LOAD>\n  <Icon>\n%s\n  </Icon>\n</LOAD>\n' % rows


def videos_xml(base):
    rows = "\n".join(
        '  <Link AppName="%s" VideoLink="%s/videos/%s.mp4" AppLink="%s%s"/>' % (name, base, app, STORE, app)
        for _, app, name in APPS)
    return '<?xml version="1.0" encoding="utf-8"?>\n<LOAD>\n%s\n</LOAD>\n' % rows


def default_pictures():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for build in ("test", "release", "release-tests"):
        folder = os.path.join(root, "build", build, "generated", "core")
        if os.path.isdir(folder):
            return folder
    return os.path.join(root, "build", "test", "generated", "core")


class Handler(BaseHTTPRequestHandler):
    server_version = "WoboFixture/1"

    def log_message(self, fmt, *args):
        sys.stderr.write("fixture_server: " + (fmt % args) + "\n")

    def reply(self, status, body, content_type="text/plain; charset=utf-8"):
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def base(self):
        return "http://127.0.0.1:%d" % self.server.server_address[1]

    def do_GET(self):
        path = urlsplit(self.path).path
        if path == "/remote-config.json":
            # No values: the game keeps its defaults, and its fetch still succeeds.
            return self.reply(200, "{}\n", "application/json")
        if path == VERSION_PATH:
            return self.reply(200, self.server.version_text)
        if path == THUMBS_PATH:
            return self.reply(200, thumbs_xml(self.base()), "application/xml")
        if path.startswith(VIDEOS_PREFIX):
            return self.reply(200, videos_xml(self.base()), "application/xml")
        if path.startswith(PICTURE_PREFIX):
            name = path[len(PICTURE_PREFIX):]
            # Only the catalogue's own pictures, never a path the request makes up.
            if name not in {picture + ".png" for picture, _, _ in APPS}:
                return self.reply(404, "no such picture\n")
            try:
                with open(os.path.join(self.server.pictures, name), "rb") as f:
                    return self.reply(200, f.read(), "image/png")
            except OSError:
                return self.reply(404, "the picture has not been built\n")
        if path == "/posts":
            with self.server.lock:
                return self.reply(200, json.dumps(self.server.posts, indent=2) + "\n", "application/json")
        return self.reply(404, "not here\n")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length < 0 or length > MAX_POST_BYTES:
            return self.reply(413, "too large\n")
        body = self.rfile.read(length).decode("utf-8", "replace")
        record = {"path": urlsplit(self.path).path, "fields": dict(parse_qsl(body, keep_blank_values=True))}
        with self.server.lock:
            self.server.posts.append(record)
            if self.server.posts_file:
                with open(self.server.posts_file, "a", encoding="utf-8") as f:
                    f.write(json.dumps(record) + "\n")
        self.reply(200, "ok\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080, help="0 takes a free port")
    parser.add_argument("--pictures", default=default_pictures(), help="the folder of the built pictures")
    parser.add_argument("--posts", default="", help="append each posted form to this file")
    parser.add_argument("--version", default="1", help="the catalogue's version text")
    parser.add_argument("--port-file", default="", help="write the port here once listening")
    args = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.version_text = args.version
    server.pictures = args.pictures
    server.posts_file = args.posts
    server.posts = []
    server.lock = threading.Lock()
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write("%d\n" % port)
        os.replace(args.port_file + ".tmp", args.port_file)
    sys.stderr.write("fixture_server: http://127.0.0.1:%d (pictures from %s)\n" % (port, args.pictures))
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
