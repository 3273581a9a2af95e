/* The least a program holding this dialogue can do: read seven lines and
 * print a fixed block of the same size as the planner's, with no Unicode
 * handling and no calculation. The whole-run benchmark compares against it. */
#include <stdio.h>

static const char block[] =
    "=== Veldarin made by Pemberlin ===\n"
    "Mode xxxxxx (0=xxxxxxxxxxxx, 1=xxxxxxxxxxxx): "
    "xxxxxx xxxxxx xxxxxx: "
    "xxxxxx xxxxxx xxxxxx: "
    "xxxxxx xxxxxx xxxxxx: "
    "xxxxxx xxxxxx: "
    "10xxxxxxxx xxxxxx: "
    "\n=== xxxxxx ===\n"
    "xxxxxx xxxxxx xxx : 21\n"
    "xxxxxxxxxxxx -> xxxxxx: 21\n"
    "xxxxxxxxxxxx -> xxxxxx: 29\n"
    "xxxxxx -> xxxxxxxxxxxx: 50\n"
    "x xxxxxx: 630 G\n"
    "Press Enter to exit...";

int main(void) {
    char line[4098];
    for (int i = 0; i < 7 && fgets(line, sizeof line, stdin) != NULL; ++i) {
    }
    fputs(block, stdout);
    return fflush(stdout) == 0 ? 0 : 1;
}
