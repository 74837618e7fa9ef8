#!/usr/bin/python3
"""qzedit's peak memory with kitty pictures, in a real kitty on a private
Xvfb display: the Setup dialog, Map Edit, page flips between the help and the
map page, a row of arrow keys, then F10. Prints each program's peak resident
memory (its VmHWM, read before F10) and fails when the first is above the
goal.

    bench/kitty_memory.py [BUILD_DIR] [OTHER_QZEDIT ...]

Needs Xvfb, kitty, xdotool, ImageMagick's import and python3-pil. Every wait
is for a state of the window, with a long safety net.
"""

import io
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from PIL import Image

GOAL_MB = 4.5
PATIENCE_S = 120
FLIPS = 7  # odd: the arrows move the cursor on the map page
ARROWS = 40


def wait_for(condition, what):
    deadline = time.monotonic() + PATIENCE_S
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit(f"kitty_memory: gave up waiting for {what}")


class Display:
    """An Xvfb of its own, on the first free display number it finds."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            self.name = ":" + numbers.readline().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


def run_once(qzedit, display, folder):
    env = dict(os.environ, DISPLAY=display.name, LIBGL_ALWAYS_SOFTWARE="1", TERM="xterm-kitty",
               QZ_GRAPHICS="terminal")
    env.pop("TMUX", None)
    env.pop("STY", None)
    title = f"qzedit-memory-{os.getpid()}"
    # The shell leaves its process to the program and its pid in a file. The
    # peak is the program's VmHWM: its process's ru_maxrss would also count
    # the shell it replaced.
    starter = 'echo $$ > qzedit.pid; exec "$0"'
    kitty = subprocess.Popen(
        ["kitty", "--config", "NONE", "--title", title, "-o", "initial_window_width=110c", "-o",
         "initial_window_height=36c", "-o", "remember_window_size=no", "sh", "-c", starter, qzedit],
        cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = wait_for(lambda: subprocess.run(
            ["xdotool", "search", "--name", f"^{title}"], env=env, capture_output=True,
            text=True).stdout.split(), "the kitty window")[0]

        def capture():
            shot = subprocess.run(["import", "-window", window, "png:-"], env=env,
                                  capture_output=True)
            return Image.open(io.BytesIO(shot.stdout)).convert("RGB") if shot.returncode == 0 else None

        def keys(names):
            subprocess.run(["xdotool", "windowfocus", window, "key", "--delay", "20"] + names.split(),
                           env=env, check=True)

        def changed_from(before):
            def condition():
                now = capture()
                return now is not None and now.tobytes() != before.tobytes() and now
            return condition

        def blue_labels(image):
            # The Setup dialog's blue labels: a few hundred pixels of them.
            return image is not None and sum(
                1 for r, g, b in image.getdata() if b > 150 and r < 100 and g < 150) >= 200

        shown = wait_for(lambda: (lambda image: blue_labels(image) and image)(capture()),
                         "the Setup dialog")
        keys("alt+m")
        shown = wait_for(changed_from(shown), "the map editor")
        for _ in range(FLIPS):
            keys("F1")
            shown = wait_for(changed_from(shown), "a page flip")
        keys(" ".join(["Right"] * ARROWS))
        wait_for(changed_from(shown), "the cursor's moves")
        pid = open(os.path.join(folder, "qzedit.pid")).read().strip()
        with open(f"/proc/{pid}/status") as status:
            peak_kb = next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))
        keys("F10")
        wait_for(lambda: not os.path.exists(f"/proc/{pid}"), "the end of qzedit")
        return peak_kb / 1024.0
    finally:
        kitty.terminate()
        kitty.wait()


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(root, "build")
    programs = [os.path.join(build, "editor", "qzedit")] + [os.path.abspath(p) for p in sys.argv[2:]]
    qzmapgen = os.path.join(build, "mapgen", "qzmapgen")
    display = Display()
    failed = False
    try:
        for index, qzedit in enumerate(programs):
            folder = tempfile.mkdtemp()
            try:
                subprocess.run([qzmapgen, "G", "A"], cwd=folder, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, check=True)
                shutil.copy(os.path.join(folder, "MAPFILE.GEN"), os.path.join(folder, "MAPFILE.BAK"))
                peak_mb = run_once(qzedit, display, folder)
            finally:
                shutil.rmtree(folder)
            verdict = ""
            if index == 0 and peak_mb > GOAL_MB:
                verdict = f"  over the goal of {GOAL_MB} MB"
                failed = True
            print(f"{qzedit}: peak {peak_mb:.2f} MB{verdict}")
    finally:
        display.close()
    return 1 if failed else 0


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.default_int_handler)
    sys.exit(main())
