// ESLint's recommended rules for the page's script, the page's assembler and
// the browser tests; run by tools/lint.
import js from '@eslint/js';
import globals from 'globals';

export default [
  js.configs.recommended,
  {
    files: ['web/page.js', 'web/register_worker.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
  },
  {
    // Runs after page.js, in the same script of the hosted folder's page.
    files: ['web/keep_answers.js'],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, keeper: 'readonly', byId: 'readonly', answersFragment: 'readonly',
        copyText: 'readonly', exports: 'readonly' },
    },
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
