// What only Playwright's hooks into Chromium show of veldarin.html and of the
// hosted folder's index.html: that the page asks for nothing but itself (the
// folder's page: nothing outside the folder), logs no error, stores nothing (the
// folder's page: the answers alone), passes
// axe-core in light and dark at a phone's and a desktop's size, and says
// what to do where JavaScript is off. What the page does for a player is in
// page_cases.mjs, run in every engine by engine_test.mjs.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import AxeBuilder from '@axe-core/playwright';
import { expect, test } from '@playwright/test';
import { fieldIds, noPlan, typicalAfterPlan, typicalFragment, typicalLines } from './page_cases.mjs';
import { servePage, serveSite } from './page_server.mjs';

const pagePath = process.env.VELDARIN_PAGE;
if (!pagePath) {
  throw new Error('VELDARIN_PAGE must name the built veldarin.html');
}
const fileAddress = pathToFileURL(pagePath).href;

let server;
let site;
test.beforeAll(async () => {
  server = await servePage(pagePath);
  site = await serveSite(join(dirname(pagePath), 'site'));
});
test.afterAll(async () => {
  await server.close();
  await site.close();
});

// What each may ask for: the page alone, or the folder's own files.
const origins = [
  { name: 'file', address: () => fileAddress, own: (url) => url === fileAddress },
  { name: 'http', address: () => server.address, own: (url) => url === server.address },
  { name: 'hosted folder', address: () => site.address, own: (url) => url.startsWith(site.address) },
];

// Opens the page and records what a player would never want: requests beyond
// the page itself, errors in the console, uncaught exceptions.
async function open(page, origin, fragment = '') {
  const seen = { requests: [], problems: [] };
  page.on('request', (request) => seen.requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      seen.problems.push(message.text());
    }
  });
  page.on('pageerror', (error) => seen.problems.push(error.message));
  await page.goto(origin.address() + fragment);
  await expect(page.locator('#planner')).toBeVisible();
  return seen;
}

// axe-core's checks, and the size of what a finger aims at, which it leaves
// out unless asked: 24x24 pixels, or room around a smaller target.
const audit = (page) => new AxeBuilder({ page }).options({ rules: { 'target-size': { enabled: true } } }).analyze();

const shownLines = (page) => page.locator('[id^="line-"]').allTextContents();
// What is left, then what more boxes take, whichever comes first on the page.
const afterPlanLines = async (page) => [...await page.locator('#after-plan .amounts:not(#more) li').allTextContents(),
  ...await page.locator('#more li').allTextContents()];

for (const origin of origins) {
  test.describe(`from ${origin.name}`, () => {
    test('typical plan typed key by key, only its own requests, no console errors', async ({ page }) => {
      const seen = await open(page, origin);
      await expect(page.locator('h1')).toHaveText('Veldarin made by Pemberlin');
      expect(await shownLines(page)).toEqual(noPlan);
      await page.check('#mode-1');
      for (const [i, value] of ['200', '2000', '5000', '1000', '30'].entries()) {
        await page.locator(`#${fieldIds[i]}`).pressSequentially(value);
      }
      expect(await shownLines(page)).toEqual(typicalLines);
      await expect(page.locator('#after-plan')).toBeVisible();
      expect(await afterPlanLines(page)).toEqual(typicalAfterPlan);
      await expect.poll(() => new URL(page.url()).hash).toBe(typicalFragment);
      expect(seen.requests[0]).toEqual(origin.address());
      expect(seen.requests.filter((url) => !origin.own(url))).toEqual([]);
      expect(seen.problems).toEqual([]);
      // Nothing is kept on the device but the address; the hosted app also
      // keeps the answers, for its own folder.
      const kept = origin.name === 'hosted folder' ? { 'veldarin answers /veldarin/': typicalFragment.slice(1) } : {};
      await expect.poll(() => page.evaluate(() => [document.cookie, { ...localStorage }, sessionStorage.length]))
        .toEqual(['', kept, 0]);
      expect(await page.context().cookies()).toEqual([]);
    });

    test('a fragment shows its plan at once', async ({ page }) => {
      const seen = await open(page, origin, typicalFragment);
      await expect(page.locator('#mode-1')).toBeChecked();
      expect(await shownLines(page)).toEqual(typicalLines);
      expect(seen.requests[0]).toEqual(origin.address());
      expect(seen.requests.filter((url) => !origin.own(url))).toEqual([]);
      expect(seen.problems).toEqual([]);
    });

    for (const scheme of ['light', 'dark']) {
      for (const [width, height] of [[360, 740], [1280, 800]]) {
        test(`axe-core finds nothing, ${scheme} at ${width}x${height}`, async ({ page }, testInfo) => {
          await page.emulateMedia({ colorScheme: scheme });
          await page.setViewportSize({ width, height });
          await open(page, origin, '#mode=1&a=200&b=20,00&c=5000&powder=1000&gold=30');
          await expect(page.locator('#b-error')).toBeVisible();
          // Once with a refusal beside its field, once with the plan and what follows it.
          for (const advanced of [null, '2000']) {
            if (advanced !== null) {
              await page.fill('#b', advanced);
              await expect(page.locator('#after-plan')).toBeVisible();
            }
            const report = await audit(page);
            expect(report.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`))
              .toEqual([]);
            const scroll = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
            expect(scroll).toBeLessThanOrEqual(0);
          }
          // The prices' part open: a price refused beside its field, then the plan that earns the most.
          await page.locator('#market summary').click();
          for (const rare of ['-1', '157']) {
            await page.fill('#price-rare', rare);
            await expect(page.locator(rare === '-1' ? '#price-rare-error' : '#worth')).toBeVisible();
            const report = await audit(page);
            expect(report.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`))
              .toEqual([]);
          }
          if (origin.name === 'file') {
            await page.screenshot({ path: testInfo.outputPath(`veldarin-${scheme}-${width}x${height}.png`),
              fullPage: true });
          }
        });
      }
    }
  });
}

// When the page first paints, in Chromium's paint timing: the start of its
// first contentful paint, read in the page.
const firstContentfulPaint = () => new Promise((resolve) => {
  new PerformanceObserver((entries) => {
    const paint = entries.getEntriesByName('first-contentful-paint')[0];
    if (paint !== undefined) {
      resolve(paint.startTime);
    }
  }).observe({ type: 'paint', buffered: true });
});
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// What a player waits for before anything shows is the page's bytes, not its
// script: the first paint within 1.10 times a page of the same bytes with
// the script left out (a comment of its length in its place). The medians of
// many loads, the two pages in turn, so that a busy machine slows both alike;
// both served cross-origin isolated, where Chromium does not coarsen the
// timing to 4 ms.
test('the first paint within 1.10 times a static page of the same bytes', async ({ browser }, testInfo) => {
  test.setTimeout(180_000);
  const page = readFileSync(pagePath, 'utf8');
  const script = page.match(/<script>[\s\S]*<\/script>/)[0];
  const staticPage = page.replace(script, () => `<!--${'x'.repeat(Buffer.byteLength(script) - '<!---->'.length)}-->`);
  expect(Buffer.byteLength(staticPage)).toBe(Buffer.byteLength(page));
  const staticPath = testInfo.outputPath('static', 'veldarin.html');
  mkdirSync(dirname(staticPath), { recursive: true });
  writeFileSync(staticPath, staticPage);
  const isolated = { 'cross-origin-opener-policy': 'same-origin', 'cross-origin-embedder-policy': 'require-corp' };
  const servers = { page: await servePage(pagePath, isolated), static: await servePage(staticPath, isolated) };
  const context = await browser.newContext({ viewport: { width: 360, height: 740 } });
  const painted = { page: [], static: [] };
  try {
    for (let round = 0; round < 41; round += 1) {
      for (const which of round % 2 === 0 ? ['page', 'static'] : ['static', 'page']) {
        const tab = await context.newPage();
        await tab.goto(servers[which].address);
        painted[which].push(await tab.evaluate(firstContentfulPaint));
        await tab.close();
      }
    }
  } finally {
    await context.close();
    await servers.page.close();
    await servers.static.close();
  }
  const ratio = median(painted.page) / median(painted.static);
  console.log(`first paint: median ${median(painted.page).toFixed(1)} ms against ${median(painted.static).toFixed(1)} ms ` +
    `for the static page, ${ratio.toFixed(3)} times`);
  expect(ratio).toBeLessThanOrEqual(1.1);
});

test('without JavaScript a message stands in for the form', async ({ browser }) => {
  const context = await browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(fileAddress);
  await expect(page.locator('#needs-script')).toBeVisible();
  await expect(page.locator('#planner')).toBeHidden();
  await expect(page.locator('#results')).toBeHidden();
  await context.close();
});
