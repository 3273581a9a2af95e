// ESLint's recommended rules for the page's script, the page's assembler and
// the browser tests; run by tools/lint.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    // One script in the page: page.js, then in the hosted folder the files
    // that add to it, each a function that page.js's start() is handed.
    files: ['web/page.js', 'web/register_worker.js', 'web/keep_answers.js', 'web/share_address.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
  },
  {
    files: ['web/service_worker.js', 'web/retire_worker.js'],
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    files: ['web/*.mjs', 'tools/*.mjs', 'bench/*.mjs', 'tests/web/*.mjs', '*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
