// One run of the page's tests for the mutation run (tools/mutate_page), in
// StrykerJS's copy of the tree: `node tools/page_mutant_test.mjs`, with
// VELDARIN_MODULE naming the built WebAssembly module. StrykerJS names the
// mutant to switch on in __STRYKER_ACTIVE_MUTANT__; a page has no
// environment, so the name goes into the script itself. The page is built by
// the real assembler, then tested in Chromium (the engine table, then
// Playwright's checks), and only a mutant that survives there goes on to
// Firefox and WebKit. Exits non-zero as soon as one run fails: caught.
import { spawnSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';

// Everything this run changes is in a folder of its own: StrykerJS's copy of
// the tree is shared by its workers. The folder is inside that copy, so that
// the assembler finds its minifiers in the copy's node_modules.
mkdirSync('build', { recursive: true });
const out = mkdtempSync(resolve('build', 'mutant-'));
const sources = join(out, 'web');
cpSync('web', sources, { recursive: true });
// The web server set-ups the assembler writes the release's names into, beside the sources.
cpSync('packaging', join(out, 'packaging'), { recursive: true });
const mutant = process.env.__STRYKER_ACTIVE_MUTANT__;
const script = join(sources, 'page.js');
writeFileSync(script, `globalThis.__stryker__ = ${JSON.stringify(mutant === undefined ? {} : { activeMutant: mutant })};\n` +
  readFileSync(script, 'utf8'));

const page = join(out, 'veldarin.html');
const env = { ...process.env, VELDARIN_PAGE: page, VELDARIN_PAGE_OUTPUT: join(out, 'checks'), VELDARIN_BAIL: '1',
  VELDARIN_PAGE_UNCAPPED: '1', VELDARIN_WEB_SOURCES: sources };
// VELDARIN_MUTANT_CASES, a pattern of case names, narrows a run over a few
// lines of the script to the cases that exercise them (each engine's table
// and Playwright's checks alike); a survivor is then run against them all.
const cases = process.env.VELDARIN_MUTANT_CASES;
const engineCases = cases === undefined ? [] : [`--test-name-pattern=${cases}`];
const checkCases = cases === undefined ? [] : ['--grep', cases, '--pass-with-no-tests'];
const runs = [
  ['node', join(sources, 'assemble_page.mjs'), join(out, 'veldarin.wasm'), sources, page, join(out, 'site'),
    'rsvg-convert'],
  ['node', ...engineCases, 'tests/web/engine_test.mjs', 'chromium'],
  ['node_modules/.bin/playwright', 'test', '--config', 'playwright.config.mjs', '--max-failures=1', '--workers=1',
    ...checkCases],
  ['node', ...engineCases, 'tests/web/engine_test.mjs', 'firefox'],
  ['xvfb-run', '-a', 'node', ...engineCases, 'tests/web/engine_test.mjs', 'webkit'],
];
let status = 0;
try {
  for (const module of ['veldarin.wasm', 'veldarin_build.wasm']) {
    copyFileSync(join(dirname(process.env.VELDARIN_MODULE), module), join(out, module));
  }
  for (const [command, ...args] of runs) {
    const run = spawnSync(command, args, { env, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 64 * 1024 * 1024 });
    if (run.status !== 0) {
      const failures = `${run.stdout}${run.stderr}`.split('\n').filter((line) => /^not ok|✘|Error/.test(line));
      console.log(`caught by: ${[command, ...args].join(' ')}\n${failures.slice(0, 5).join('\n')}`);
      status = 1;
      break;
    }
  }
} finally {
  rmSync(out, { recursive: true, force: true });
}
process.exit(status);
