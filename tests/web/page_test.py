#!/usr/bin/env python3
"""The web build's page in headless Chromium (software WebGL), as a phone would show it.

  tests/web/page_test.py PAGE_DIR [--native-game FILE] [--figures FILE] [--images DIR]

Serves PAGE_DIR on a loopback port, opens it at a phone's size (390x844 CSS px, device pixel
ratio 3, touch) and checks, in order: the first frame comes within FIRST_FRAME_LIMIT_S; the canvas
is WebGL 2; a drag on the joystick moves the player; a tap on pause opens the home screen; a reload
continues with the progress stored before it; a fixed-step frame matches the desktop build's
--screenshot of the same frame (with --native-game); a browser without WebGL shows its message.
--figures writes the measured figures as
JSON; --images writes the page's screenshots there. Exit 0 when every check passes.
Only loopback addresses are used; the browser's profile and every file made are removed at the end.
"""

import argparse
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

FIRST_FRAME_LIMIT_S = 20.0  # software WebGL on a shared CI machine; a phone takes about 2 s
CSS_W, CSS_H, DPR = 390, 844, 3
# Where the controls are on a 390x844 portrait screen (CSS px): the joystick's centre, bottom left,
# and the pause button, top right (docs/player-controls.md; the HUD anchors them to those corners).
JOYSTICK = (97, 735)
PAUSE = (346, 116)
COLOUR_TOLERANCE = 3  # per channel, as the render tests compare colours
MATCHING_SHARE = 0.97  # of the pixels; edges rasterise a little differently between GL drivers
SCREENSHOT_FRAMES = 60


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


def decode_png(data):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG, without filtering tricks skipped."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"PNG depth {depth} colour type {colour}"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 3 else bytes(v for j, v in enumerate(line) if j % 4 != 3))
        previous = line
    return width, height, rows


def matching_share(png_a, png_b):
    wa, ha, a = decode_png(png_a)
    wb, hb, b = decode_png(png_b)
    if (wa, ha) != (wb, hb):
        return 0.0, f"sizes differ: {wa}x{ha} and {wb}x{hb}"
    same = 0
    for ra, rb in zip(a, b):
        for x in range(wa):
            i = 3 * x
            if (abs(ra[i] - rb[i]) <= COLOUR_TOLERANCE and abs(ra[i + 1] - rb[i + 1]) <= COLOUR_TOLERANCE
                    and abs(ra[i + 2] - rb[i + 2]) <= COLOUR_TOLERANCE):
                same += 1
    return same / (wa * ha), ""


class PageTest:
    def __init__(self, args):
        self.args = args
        self.failures = []
        self.figures = {}
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      functools.partial(Handler, directory=args.page))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"
        self.browser = cdp.Browser(chromium=args.chromium)
        self.browser.attach()
        self.browser.call("Page.enable")
        self.browser.call("Runtime.enable")

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what, flush=True)
        if not ok:
            self.failures.append(what)
        return ok

    def probe(self):
        return json.loads(self.browser.evaluate("Module.UTF8ToString(Module._fiveseals_probe())"))

    def phone(self, dpr=DPR):
        self.browser.call("Emulation.setDeviceMetricsOverride", width=CSS_W, height=CSS_H, deviceScaleFactor=dpr,
                          mobile=True)
        self.browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def open(self, query="", reload=False):
        """Loads the page; seconds from navigation to the first frame, or None."""
        # a mark on the page that goes: what is read after it is the new page's
        self.browser.evaluate("window.fivesealsOldPage = true")
        if reload:
            self.browser.call("Page.reload", ignoreCache=False)
        else:
            self.browser.call("Page.navigate", url=self.base + query)
        ready = self.browser.wait_for("!window.fivesealsOldPage && window.fiveseals && "
                                      "(window.fiveseals.error || window.fiveseals.firstFrameMs)", FIRST_FRAME_LIMIT_S * 2)
        if not ready or self.browser.evaluate("window.fiveseals.error"):
            self.console()
            return None
        return self.browser.evaluate("window.fiveseals.firstFrameMs") / 1000.0

    def console(self):
        for e in self.browser.events:
            if e.get("method") == "Runtime.exceptionThrown":
                print("  page exception:", e["params"]["exceptionDetails"].get("exception", {}).get("description"))
            elif e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] in ("error", "warning"):
                print("  console:", " ".join(str(a.get("value")) for a in e["params"]["args"]))
        self.browser.events.clear()

    def wait_frames(self, n, timeout=30):
        start = self.probe()["frames"]
        return self.browser.wait_for(f"Module._fiveseals_frames() >= {start + n}", timeout)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def set_visibility(self, state):
        # What a browser does when its tab is hidden or shown again (headless tabs stay visible).
        self.browser.evaluate("Object.defineProperty(document, 'visibilityState', {value: '%s', configurable: true});"
                              "document.dispatchEvent(new Event('visibilitychange'))" % state)

    def shot(self, name):
        png = self.browser.screenshot()
        if self.args.images:
            with open(os.path.join(self.args.images, name + ".png"), "wb") as f:
                f.write(png)
        return png

    def run(self):
        self.phone()
        first = self.open()
        if not self.check(first is not None and first <= FIRST_FRAME_LIMIT_S,
                          f"first frame within {FIRST_FRAME_LIMIT_S:.0f} s ({first if first is None else round(first, 2)} s)"):
            return
        self.figures["first_frame_s"] = round(first, 2)
        version = self.browser.evaluate("(() => { const gl = Module.canvas.getContext('webgl2');"
                                        " return gl ? gl.getParameter(gl.VERSION) + ' / ' + gl.getParameter(gl.RENDERER) : ''; })()")
        size = self.browser.evaluate("Module.canvas.width + 'x' + Module.canvas.height")
        self.check("WebGL 2" in version, f"WebGL 2 in the renderer string ({version})")
        self.check(size == f"{CSS_W * DPR}x{CSS_H * DPR}", f"the canvas has the screen's pixels ({size})")

        # Frames a second on software WebGL, over 3 s of play.
        self.wait_frames(30)
        f0, t0 = self.probe()["frames"], time.monotonic()
        time.sleep(3)
        fps = (self.probe()["frames"] - f0) / (time.monotonic() - t0)
        self.figures["fps_swiftshader"] = round(fps, 1)
        print(f"     {fps:.1f} frames a second on software WebGL")
        self.shot("web-hud")

        # The joystick: a drag up from its centre walks the player forward.
        before = self.probe()
        jx, jy = JOYSTICK
        self.touch("touchStart", jx, jy)
        for step in range(1, 11):
            self.touch("touchMove", jx, jy - 8 * step)
            time.sleep(0.03)
        for _ in range(40):  # held for a while: the frames go on meanwhile
            self.touch("touchMove", jx, jy - 80)
            time.sleep(0.05)
        self.wait_frames(10)
        self.shot("web-joystick")
        self.touch("touchEnd", 0, 0)
        after = self.probe()
        moved = (before["player"] and after["player"] and
                 sum((a - b) ** 2 for a, b in zip(after["player"], before["player"])) ** 0.5)
        self.check(bool(moved) and moved > 0.5, f"a drag on the joystick moves the player ({before['player']} -> {after['player']})")

        # Hidden (another tab, the home button): the game pauses and the saves sync at once.
        syncs = self.browser.evaluate("Module.saves.syncs")
        self.set_visibility("hidden")
        hidden = self.probe()
        started = self.browser.evaluate("Module.saves.pending || Module.saves.syncs > %d" % syncs)
        self.set_visibility("visible")
        shown = self.probe()
        self.check(hidden["paused"] and not shown["paused"] and bool(started),
                   f"hiding the page pauses the game and syncs the saves at once (paused {hidden['paused']}, "
                   f"then {shown['paused']}; sync started {bool(started)})")

        # Pause: a tap opens the home screen.
        self.wait_frames(10)
        px, py = PAUSE
        self.touch("touchStart", px, py)
        self.wait_frames(3)
        self.touch("touchEnd", px, py)
        home = self.browser.wait_for("JSON.parse(Module.UTF8ToString(Module._fiveseals_probe())).state == 'Home'", 10)
        self.wait_frames(20)
        self.shot("web-home")
        self.check(bool(home), f"a tap on pause opens the home screen (state {self.probe()['state']})")

        # Saves: once the syncs after the last commit are done, a reload reads the same progress back.
        synced = self.browser.wait_for("Module.saves.syncs > 0 && !Module.saves.pending && !Module.saves.scheduled", 10)
        self.figures["save_sync_ms"] = round(self.browser.evaluate("Module.saves.lastSyncMs"), 1)
        stored = self.probe()["store"]
        self.check(bool(synced) and stored != "", f"the progress was synced to the browser's storage "
                   f"({self.figures['save_sync_ms']} ms for the last sync)")
        again = self.open(reload=True)
        restored = self.probe()["storeAtStart"] if again is not None else None
        self.check(restored == stored, "a reload continues with the stored progress"
                   + ("" if restored == stored else f" (before: {stored!r}, read back: {restored!r})"))

        if self.args.native_game:
            self.compare_with_native()
        self.without_webgl()

    def without_webgl(self):
        # A browser without WebGL says so on the page instead of failing silently.
        bare = cdp.Browser(chromium=self.args.chromium, extra_args=("--disable-3d-apis",))
        try:
            bare.attach()
            bare.call("Page.navigate", url=self.base)
            shown = bare.wait_for("window.fiveseals && window.fiveseals.error == 'no-webgl2' && "
                                  "document.getElementById('message').textContent", 20)
            self.check(bool(shown) and "WebGL 2" in shown, f"without WebGL 2 the page says so ({shown!r})")
        finally:
            bare.close()

    def compare_with_native(self):
        # The same fixed-step frame, drawn by the page and by the desktop build, at 1:1 pixels.
        self.phone(dpr=1)
        self.browser.call("Page.navigate", url="about:blank")
        self.browser.call("Storage.clearDataForOrigin", origin=self.base.rsplit("/", 1)[0], storageTypes="all")
        self.open(f"?screenshot=1&frames={SCREENSHOT_FRAMES}&seed=1")
        done = self.browser.wait_for("window.fiveseals.ended", 60)
        web_png = None
        if done:
            b64 = self.browser.evaluate(
                "(() => { const b = Module.FS.readFile('/screenshot.png'); let s = '';"
                " for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));"
                " return btoa(s); })()")
            import base64
            web_png = base64.b64decode(b64)
        if not self.check(web_png is not None, "the page wrote its fixed-step screenshot"):
            return
        work = tempfile.mkdtemp(prefix="fiveseals-native-")
        try:
            native = os.path.join(work, "native.png")
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
            subprocess.run([self.args.native_game, "--screenshot", native, "--frames", str(SCREENSHOT_FRAMES),
                            "--seed", "1", "--size", f"{CSS_W}x{CSS_H}", "--data-dir", os.path.join(work, "data")],
                           env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
            with open(native, "rb") as f:
                native_png = f.read()
            if self.args.images:
                with open(os.path.join(self.args.images, "web-vs-native-web.png"), "wb") as f:
                    f.write(web_png)
            share, why = matching_share(web_png, native_png)
            self.figures["screenshot_matching_share"] = round(share, 4)
            self.check(share >= MATCHING_SHARE, f"the page's frame {SCREENSHOT_FRAMES} matches the desktop's --screenshot "
                       f"({100 * share:.2f}% of pixels within {COLOUR_TOLERANCE} per channel) {why}")
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def close(self):
        self.browser.close()
        self.server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("page")
    parser.add_argument("--native-game")
    parser.add_argument("--figures")
    parser.add_argument("--images")
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()
    test = PageTest(args)
    try:
        test.run()
    finally:
        test.console()
        test.close()
    if args.figures:
        with open(args.figures, "w") as f:
            json.dump(test.figures, f, indent=1)
    print("page test: " + ("all checks passed" if not test.failures else f"{len(test.failures)} check(s) failed"))
    return 1 if test.failures else 0


if __name__ == "__main__":
    sys.exit(main())
