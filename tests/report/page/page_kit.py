"""What the page's browser tests, its screenshots and its benchmark share: trees of image
files written header only, running tolvane-report, and headless Chromium driven through
Debian's chromium-driver, with every host name unresolvable so that no request can leave."""

import os
import shutil
import struct
import subprocess
import tempfile
import zlib

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


def png(width, height):
    """A PNG that is all header: the report reads nothing more."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IEND", b"")


def write_tree(root, sizes):
    """sizes: {path below root with '/': (width, height)}; names may be bytes."""
    for relative, (width, height) in sizes.items():
        path = os.path.join(os.fsencode(root), os.fsencode(relative))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(width, height))


def run_report(program, folder, arguments, expected_exit=(0, 1)):
    """Runs the report in folder; its standard output as bytes."""
    run = subprocess.run([program] + arguments, cwd=folder, capture_output=True, check=False)
    if run.returncode not in expected_exit:
        raise AssertionError("tolvane-report %s exited %d: %s" % (arguments, run.returncode, run.stderr.decode()))
    return run.stdout


class Browser:
    """Headless Chromium with a fresh profile, at a given window size and colour scheme."""

    def __init__(self, width=1280, height=800, dark=False):
        if not (os.access(CHROMIUM, os.X_OK) and os.access(CHROMEDRIVER, os.X_OK)):
            raise RuntimeError("chromium and chromium-driver are needed: scripts/install-deps installs them")
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="tolvane-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--hide-scrollbars",
                     "--host-resolver-rules=MAP * ~NOTFOUND", "--user-data-dir=" + self.profile,
                     "--window-size=%d,%d" % (width, height), "--force-device-scale-factor=1"):
            options.add_argument(flag)
        options.add_argument("--blink-settings=preferredColorScheme=%d" % (0 if dark else 1))
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
        self.driver.set_window_size(width, height)
        self.resize_viewport(width, height)

    def resize_viewport(self, width, height):
        # The window's frame takes room from the page: the page itself gets exactly this size.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def open(self, path, fragment=""):
        """Opens a page file and waits until its treemap and table are drawn."""
        self.driver.get("file://" + os.path.abspath(path) + fragment)
        self.wait_ready()

    def wait_ready(self):
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.driver, 60).until(
            lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def requests(self):
        """The URLs the page asked for since the last call, its own file:// included."""
        import json
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
