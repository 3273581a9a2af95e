#!/usr/bin/env python3
"""The Windows program in a console, as a player at a Windows PC meets it.

Wine gives a program whose standard streams are a terminal a real console
(GetConsoleMode succeeds), which it draws on that terminal. This drives such a
console through a pseudo-terminal: it types the answers as keys and reads the
screen back.

usage: wine_console_test.py WINE_RUN PROGRAM.exe"""

import os
import pty
import re
import select
import subprocess
import sys
import termios
import time
import unittest

WINE_RUN, PROGRAM = sys.argv[1], sys.argv[2]
PROMPTS = [
    "Mode 입력 (0=상비도스, 1=아비도스): ",
    "희귀 재료 개수: ",
    "고급 재료 개수: ",
    "일반 재료 개수: ",
    "가루 개수: ",
    "10개당 골드: ",
]
RESULTS = ("=== 결과 ===\n제작 상자 수 : 21\n고급재료 -> 가루: 21\n일반재료 -> 가루: 29\n"
           "가루 -> 희귀재료: 50\n총 골드: 630 G\nPress Enter to exit...")


def screen_text(raw):
    """What the terminal shows, as plain text: Wine draws blanks as cursor
    moves and wraps its output in cursor and erase sequences."""
    text = raw.decode("utf-8", errors="replace")
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07", "", text)
    return text.replace("\r\n", "\n").replace("\r", "")


class Console:
    """The program started on a new pseudo-terminal by `command`."""

    def __init__(self, command):
        self.master, follower = pty.openpty()
        environment = dict(os.environ, LC_ALL="C.UTF-8", TERM="xterm")
        self.process = subprocess.Popen(command, stdin=follower, stdout=follower,
                                        stderr=follower, start_new_session=True,
                                        env=environment, cwd=os.path.dirname(PROGRAM))
        os.close(follower)
        self.raw = b""
        self.consumed = 0

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)

    def _read(self, seconds):
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return False
        try:
            self.raw += os.read(self.master, 65536)
        except OSError:  # the terminal was hung up: everyone has left it
            return False
        return True

    def wait_for(self, text, seconds=15):
        """Reads the screen until `text` shows after what was consumed."""
        deadline = time.monotonic() + seconds
        while True:
            shown = screen_text(self.raw)
            found = shown.find(text, self.consumed)
            if found >= 0:
                self.consumed = found + len(text)
                return True
            left = deadline - time.monotonic()
            if left <= 0 or (not self._read(left) and self.process.poll() is not None):
                return False

    def nothing_more_shown(self, seconds=0.3):
        while self._read(seconds):
            pass
        return screen_text(self.raw)[self.consumed:].strip() == ""

    def type_line(self, text):
        """Types `text` and Enter, once the console waits for keys: it takes
        the terminal out of canonical mode only when the program reads, and
        keys typed before that are lost."""
        deadline = time.monotonic() + 15
        while termios.tcgetattr(self.master)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                raise AssertionError("the console never waited for keys")
            time.sleep(0.005)
        os.write(self.master, (text + "\r").encode())

    def exit_status(self, seconds=15):
        return self.process.wait(seconds)

    @property
    def screen(self):
        return screen_text(self.raw)


class WineConsole(unittest.TestCase):
    def start(self, command):
        console = Console(command)
        self.addCleanup(console.close)
        return console

    def test_typed_dialogue_with_full_width_digits_and_ideographic_space(self):
        console = self.start([WINE_RUN, PROGRAM])
        self.assertTrue(console.wait_for("=== Veldarin made by Pemberlin ===\n"), console.screen)
        answers = ["\uff11", "\u3000200", "\uff12\uff10\uff10\uff10", "5000\u3000", "1_000", "30"]
        for prompt, answer in zip(PROMPTS, answers):
            with self.subTest(prompt=prompt):
                self.assertTrue(console.wait_for(prompt), console.screen)
                # The program waits at its prompt: nothing more shows until a key is typed.
                self.assertTrue(console.nothing_more_shown(), console.screen)
                console.type_line(answer)
                self.assertTrue(console.wait_for(answer + "\n"), console.screen)  # the echo
        self.assertTrue(console.wait_for("\n" + RESULTS), console.screen)
        self.assertIsNone(console.process.poll())
        console.type_line("")
        self.assertEqual(console.exit_status(), 0)

    def test_double_clicked_program_waits_for_enter_after_an_error(self):
        # Alone on its console, as when Explorer starts it: the window would
        # close the moment it exits.
        console = self.start([WINE_RUN, PROGRAM])
        self.assertTrue(console.wait_for(PROMPTS[0]), console.screen)
        console.type_line("1,000")
        self.assertTrue(console.wait_for("1,000\n오류: Mode: 정수가 아닙니다\nPress Enter to exit..."),
                        console.screen)
        time.sleep(0.3)
        self.assertIsNone(console.process.poll(), "exited without waiting for Enter")
        console.type_line("")
        self.assertEqual(console.exit_status(), 1)

    def test_program_started_from_a_shell_exits_at_once_after_an_error(self):
        console = self.start([WINE_RUN, "cmd", "/c", os.path.basename(PROGRAM)])
        self.assertTrue(console.wait_for(PROMPTS[0]), console.screen)
        console.type_line("abc")
        self.assertTrue(console.wait_for("abc\n오류: Mode: 정수가 아닙니다\n"), console.screen)
        self.assertEqual(console.exit_status(), 1)
        self.assertNotIn("Press Enter to exit...", console.screen)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
