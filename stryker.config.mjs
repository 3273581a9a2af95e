// StrykerJS over the page's scripts, run by tools/mutate_page: each mutant of
// web/page.js, or of web/keep_answers.js (the hosted page's alone), is built
// into the pages by the real assembler and put through the browser tests by
// tools/page_mutant_test.mjs, Chromium first.
export default {
  mutate: ['web/page.js', 'web/keep_answers.js'],
  testRunner: 'command',
  commandRunner: { command: 'node tools/page_mutant_test.mjs' },
  coverageAnalysis: 'off',
  // Left as they are: the page's template is the assembler's, byte for byte.
  disableTypeChecks: false,
  // Two mutants at a time, one browser each, on the machine's two cores. Each
  // run builds its page in a folder of its own (the copy of the tree is shared).
  concurrency: 2,
  timeoutMS: 120000,
  // packaging/ stays: the hosted folder's tests serve it with its nginx set-up.
  ignorePatterns: ['/build', '/.stryker-tmp', '/fuzz', '/bench', '/man'],
  tempDirName: 'build/stryker-tmp',
  cleanTempDir: 'always',
  reporters: ['clear-text', 'progress', 'json'],
  jsonReporter: { fileName: 'build/page-mutation/mutation.json' },
  clearTextReporter: { allowColor: false, logTests: false, reportScoreTable: true },
  thresholds: { high: 100, low: 100, break: null },
};
