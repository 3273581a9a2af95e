// The README's picture of the page on a phone: `node tools/screenshot.mjs PAGE OUT.png`.
// The typical plan at 360×640, light, in Debian's headless Chromium, the
// first screen as a player sees it.
import { pathToFileURL } from 'node:url';
import { chromium } from '@playwright/test';

const [pagePath, out] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic', '--font-render-hinting=none'],
});
const tab = await browser.newPage({ viewport: { width: 360, height: 640 }, colorScheme: 'light' });
await tab.goto(`${pathToFileURL(pagePath).href}#mode=1&a=200&b=2000&c=5000&powder=1000&gold=30`);
await tab.waitForSelector('#after-plan:not([hidden])');
await tab.screenshot({ path: out });
await browser.close();
