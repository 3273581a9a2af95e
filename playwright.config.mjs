// The web page in Debian's Chromium, run by CTest in the web preset with
// VELDARIN_PAGE naming the built page and VELDARIN_PAGE_OUTPUT the folder
// for screenshots. No browser is downloaded: Playwright drives the system's.
import { defineConfig } from '@playwright/test';

export default defineConfig({
  testDir: 'tests/web',
  testMatch: 'page_test.mjs',
  outputDir: process.env.VELDARIN_PAGE_OUTPUT ?? 'build/web/page-test-output',
  forbidOnly: true,
  retries: 0,
  workers: 2,
  reporter: [['list']],
  use: {
    browserName: 'chromium',
    // A failed check leaves what the page showed and Playwright's trace of it
    // in outputDir (`npx playwright show-trace FILE.zip` replays it).
    screenshot: 'only-on-failure',
    trace: 'retain-on-failure',
    launchOptions: {
      executablePath: '/usr/bin/chromium',
      // Root needs --no-sandbox; the rest keep Chromium off the network it cannot reach.
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
    },
  },
});
