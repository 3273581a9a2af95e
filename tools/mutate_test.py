#!/usr/bin/env python3
"""Checks which mutants tools/mutate makes of a small piece of C++."""

import importlib.machinery
import importlib.util
import os
import unittest

_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mutate")
_loader = importlib.machinery.SourceFileLoader("mutate", _path)
_spec = importlib.util.spec_from_loader("mutate", _loader)
mutate = importlib.util.module_from_spec(_spec)
_loader.exec_module(mutate)

SOURCE = """#include <array>
#define LIMIT 1 < 2
// a < b in a comment, and 7
/* x + y, 8 */
int f(int a, int b) {
    const char* text = "a < b, 9";
    const char sign = '<';
    std::array<int, 3> values{};
    bool ok = true;
    if (a < b) {
        a += 0x10;
    }
    g(a, b);
    return a * b;
}
"""


def mutated_lines(source):
    return {(m.line, mutate.line_text(mutate.apply(source, m), m.line) if m.replacement
             else "(deleted)") for m in mutate.mutants_of("f.cpp", source)}


class MutantsOf(unittest.TestCase):
    def setUp(self):
        self.made = mutated_lines(SOURCE)

    def test_comments_strings_characters_and_preprocessor_lines_are_left_alone(self):
        self.assertFalse({line for line, _ in self.made} & {1, 2, 3, 4, 6, 7})

    def test_template_brackets_are_not_operators(self):
        self.assertIn((8, "std::array<int, 4> values{};"), self.made)
        self.assertFalse([after for line, after in self.made if line == 8 and "<=" in after])

    def test_the_classic_mutants(self):
        for expected in [
            (9, "bool ok = false;"),
            (10, "if (!(a < b)) {"),
            (10, "if (a <= b) {"),
            (11, "a -= 0x10;"),
            (11, "a += 0x11;"),
            (11, "a += 0xF;"),
            (11, "(deleted)"),
            (13, "(deleted)"),
            (14, "return a / b;"),
        ]:
            self.assertIn(expected, self.made)

    def test_constants_move_below_zero(self):
        made = mutated_lines("int g(int x) {\n    return x < 0;\n}\n")
        self.assertIn((2, "return x < -1;"), made)
        self.assertIn((2, "return x < 1;"), made)

    def test_declarations_and_returns_are_not_deleted(self):
        self.assertNotIn((9, "(deleted)"), self.made)
        self.assertNotIn((14, "(deleted)"), self.made)


if __name__ == "__main__":
    unittest.main()
