#!/usr/bin/env python3
"""Serves an ad-configuration answer for running the game locally.

    tools/ad_config_server.py tools/ad-config/pangle.json          # 127.0.0.1:5000
    tools/ad_config_server.py answer.json --port 5050 --status 500 --delay 3

Answers GET /v1/adconfig/191 with the file's bytes as they are (so a broken file tests the game's
refusals), every other path with 404. The game asks once, at start; point it here with
QUORVANE_AD_CONFIG_URL=http://127.0.0.1:5000 or build it with -DQV_AD_CONFIG_HOST=127.0.0.1.
"""
import argparse
import http.server
import sys
import time

PATH = "/v1/adconfig/191"


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("answer", help="the file whose bytes are the answer's body")
    p.add_argument("--port", type=int, default=5000)
    p.add_argument("--status", type=int, default=200, help="HTTP status of the answer (default 200)")
    p.add_argument("--delay", type=float, default=0, help="seconds to hold the answer back")
    a = p.parse_args()
    with open(a.answer, "rb") as f:
        body = f.read()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            if self.path != PATH:
                self.send_error(404)
                return
            time.sleep(a.delay)
            self.send_response(a.status)
            self.send_header("Content-Type", "application/json; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, fmt, *args):
            sys.stderr.write("ad config: " + (fmt % args) + "\n")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), Handler)
    sys.stderr.write(f"ad config: serving {a.answer} on http://127.0.0.1:{a.port}{PATH}\n")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
