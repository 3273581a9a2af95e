// veldarin.html as a player meets it, in a real browser: opened from disk and
// from a static web server, typed into, shared by address and checked for
// accessibility. The expected texts are written out here on their own, so a
// slip in the page or the module shows up as a failure.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import AxeBuilder from '@axe-core/playwright';
import { expect, test } from '@playwright/test';

const pagePath = process.env.VELDARIN_PAGE;
if (!pagePath) {
  throw new Error('VELDARIN_PAGE must name the built veldarin.html');
}
const pageBytes = readFileSync(pagePath);
const fileAddress = pathToFileURL(pagePath).href;

const noPlan = ['제작 상자 수 : —', '고급재료 -> 가루: —', '일반재료 -> 가루: —', '가루 -> 희귀재료: —',
  '총 골드: — G'];
const resultLines = ([box, b, c, a, gold]) => [`제작 상자 수 : ${box}`, `고급재료 -> 가루: ${b}`,
  `일반재료 -> 가루: ${c}`, `가루 -> 희귀재료: ${a}`, `총 골드: ${gold} G`];
const typicalLines = resultLines([21, 21, 29, 50, 630]);
const typicalAfterPlan = ['희귀 재료 7개 남음', '고급 재료 5개 남음', '일반 재료 294개 남음', '가루 0개 남음',
  '희귀 재료 26개 더', '고급 재료 140개 더', '일반 재료 292개 더', '가루 300개 더'];
const fieldIds = ['a', 'b', 'c', 'powder', 'gold'];
const typicalFragment = '#mode=1&a=200&b=2000&c=5000&powder=1000&gold=30';

let server;
let httpAddress;
test.beforeAll(async () => {
  server = createServer((request, response) => {
    if (request.url.split('?')[0] === '/veldarin.html') {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      response.end(pageBytes);
    } else {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  httpAddress = `http://127.0.0.1:${server.address().port}/veldarin.html`;
});
test.afterAll(() => new Promise((resolve) => server.close(resolve)));

const origins = [
  { name: 'file', address: () => fileAddress },
  { name: 'http', address: () => httpAddress },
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

const shownLines = (page) => page.locator('.lines p').allTextContents();
const afterPlanLines = (page) => page.locator('#after-plan li').allTextContents();

async function fillAll(page, mode, values) {
  if (mode !== null) {
    await page.check(`#mode-${mode}`);
  }
  for (const [i, id] of fieldIds.entries()) {
    await page.fill(`#${id}`, values[i]);
  }
}

for (const origin of origins) {
  test.describe(`from ${origin.name}`, () => {
    test('typical plan typed key by key, one request, no console errors', async ({ page }) => {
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
      expect(seen.requests).toEqual([origin.address()]);
      expect(seen.problems).toEqual([]);
      // Nothing is kept on the device but the address.
      expect(await page.evaluate(() => [document.cookie, localStorage.length, sessionStorage.length]))
        .toEqual(['', 0, 0]);
      expect(await page.context().cookies()).toEqual([]);
    });

    test('a fragment shows its plan at once', async ({ page }) => {
      const seen = await open(page, origin, typicalFragment);
      await expect(page.locator('#mode-1')).toBeChecked();
      expect(await shownLines(page)).toEqual(typicalLines);
      expect(seen.requests).toEqual([origin.address()]);
      expect(seen.problems).toEqual([]);
    });

    for (const scheme of ['light', 'dark']) {
      for (const [width, height] of [[360, 740], [1280, 800]]) {
        test(`axe-core finds nothing, ${scheme} at ${width}x${height}`, async ({ page }, testInfo) => {
          await page.emulateMedia({ colorScheme: scheme });
          await page.setViewportSize({ width, height });
          await open(page, origin, '#mode=1&a=200&b=2,000&c=5000&powder=1000&gold=30');
          await expect(page.locator('#b-error')).toBeVisible();
          // Once with a refusal beside its field, once with the plan and what follows it.
          for (const advanced of [null, '2000']) {
            if (advanced !== null) {
              await page.fill('#b', advanced);
              await expect(page.locator('#after-plan')).toBeVisible();
            }
            const report = await new AxeBuilder({ page }).analyze();
            expect(report.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`))
              .toEqual([]);
            const scroll = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
            expect(scroll).toBeLessThanOrEqual(0);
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

// Rows: mode, rare, advanced, common, powder, gold, then Box, B, C, A, Gold.
const planCases = [
  [0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0],
  [0, 1000, 1000, 2000, 0, 100, 16, 0, 0, 0, 1600],
  [1, 30, 50, 100, 99, 10, 0, 0, 0, 0, 0],
  [1, 30, 50, 100, 100, 10, 1, 0, 0, 1, 10],
  [1, 0, 50, 100, 500, 10, 1, 0, 0, 4, 10],
  [1, 40, 50, 100, -50, 10, 0, 0, 0, 0, 0],
  [1, 0, 50, 1080, 0, 10, 1, 0, 5, 4, 10],
  [1, 0, 460, 240, 500, 10, 2, 3, 0, 7, 20],
  [1, 0, 90, 600, 0, 10, 1, 0, 5, 4, 10],
  [1, 0, 90, 1000, 0, 10, 1, 0, 5, 4, 10],
  [1, 0, 190, 380, 500, 10, 2, 2, 1, 7, 20],
  [0, 500, 1000, 2000, 0, 100, 13, 4, 4, 6, 1300],
  [1, 51, 553, 1199, 0, 1, 4, 7, 5, 9, 4],
  [1, 200, 2000, 5000, 1000, 30, 21, 21, 29, 50, 630],
  [1, 200, 2000, 5000, 1000, -30, 21, 21, 29, 50, -630],
];

test('plans for stocks across every branch of the planner', async ({ page }) => {
  await open(page, origins[0]);
  for (const row of planCases) {
    await fillAll(page, row[0], row.slice(1, 6).map(String));
    expect(await shownLines(page), `entries ${row.slice(0, 6).join(', ')}`).toEqual(resultLines(row.slice(6)));
  }
});

test('modes 7 and -3 from an address are the second recipe, 0 the first', async ({ page }) => {
  await open(page, origins[0]);
  for (const [mode, checked] of [['7', '#mode-1'], ['-3', '#mode-1'], ['0', '#mode-0'], ['１', '#mode-1']]) {
    await page.evaluate((fragment) => { location.hash = fragment; }, `mode=${mode}&a=51&b=553&c=1199&powder=0&gold=1`);
    await expect(page.locator(checked)).toBeChecked();
  }
});

test('a total past 64 bits in full, and the longest amounts wrap at 320 pixels', async ({ page }) => {
  await page.setViewportSize({ width: 320, height: 640 });
  const most = '9223372036854775807';
  await open(page, origins[0], `#mode=1&a=${most}&b=${most}&c=${most}&powder=${most}&gold=${most}`);
  expect(await shownLines(page)).toEqual(
    resultLines(['107248512056450881', 0, 0, 0, '989192927095751342665565747362635967']));
  expect(await afterPlanLines(page)).toEqual(['희귀 재료 5684171138991896734개 남음',
    '고급 재료 4397188994314486162개 남음', '일반 재료 41개 남음', '가루 9223372036854775807개 남음',
    '희귀 재료만으로는 늘지 않음', '고급 재료만으로는 늘지 않음', '일반 재료만으로는 늘지 않음', '가루만으로는 늘지 않음']);
  expect(await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth)).toBeLessThanOrEqual(0);
});

test('what is left and what one more box takes follow the plan, and go with it', async ({ page }) => {
  await open(page, origins[0]);
  await expect(page.locator('#after-plan')).toBeHidden();
  await fillAll(page, 0, ['1000', '100', '100000', '5000', '7']);
  expect(await afterPlanLines(page)).toEqual(['희귀 재료 957개 남음', '고급 재료 41개 남음', '일반 재료 99888개 남음',
    '가루 5000개 남음', '희귀 재료만으로는 늘지 않음', '고급 재료 18개 더', '일반 재료만으로는 늘지 않음',
    '가루만으로는 늘지 않음']);
  await expect(page.locator('#after-plan')).toBeVisible();
  // Outside the live region: only the five result lines are announced.
  expect(await page.locator('[aria-live] #after-plan, #after-plan[aria-live], #after-plan [aria-live]').count()).toBe(0);
  await fillAll(page, 1, ['200', '2000', '5000', '1000', '30']);
  expect(await afterPlanLines(page)).toEqual(typicalAfterPlan);
  for (const [id, entry] of [['c', '5,000'], ['powder', ''], ['gold', 'x']]) {
    await page.fill(`#${id}`, entry);
    await expect(page.locator('#after-plan'), `${id}: ${entry}`).toBeHidden();
    await page.fill(`#${id}`, { c: '5000', powder: '1000', gold: '30' }[id]);
    await expect(page.locator('#after-plan')).toBeVisible();
    expect(await afterPlanLines(page)).toEqual(typicalAfterPlan);
  }
  await page.evaluate(() => { location.hash = 'a=200&b=2000&c=5000&powder=1000&gold=30'; });
  await expect(page.locator('#mode-1')).not.toBeChecked();
  await expect(page.locator('#after-plan')).toBeHidden();
});

const refusals = [
  ['abc', '정수가 아닙니다'],
  ['1.5', '정수가 아닙니다'],
  ['1e3', '정수가 아닙니다'],
  ['2,000', '정수가 아닙니다'],
  ['1__0', '정수가 아닙니다'],
  ['10_', '정수가 아닙니다'],
  ['- 5', '정수가 아닙니다'],
  ['   ', '정수가 아닙니다'],
  ['9223372036854775808', '범위를 벗어났습니다 (-9223372036854775808 ~ 9223372036854775807)'],
  ['-9223372036854775809', '범위를 벗어났습니다 (-9223372036854775808 ~ 9223372036854775807)'],
  ['1'.repeat(4097), '입력이 너무 깁니다'],
];

// What no keyboard types but a paste can bring: half of a surrogate pair.
async function typeLoneSurrogate(page, id) {
  await page.evaluate((fieldId) => {
    const input = document.getElementById(fieldId);
    input.value = `1${String.fromCharCode(0xD835)}`;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  }, id);
}

test('each refusal shows its reason beside the field and no plan', async ({ page }) => {
  await open(page, origins[0], typicalFragment);
  for (const id of fieldIds) {
    for (const [entry, reason] of refusals) {
      await page.fill(`#${id}`, entry);
      const input = page.locator(`#${id}`);
      await expect(page.locator(`#${id}-error`), `${id}: ${entry.slice(0, 20)}`).toHaveText(reason);
      await expect(input).toHaveAttribute('aria-invalid', 'true');
      await expect(input).toHaveAttribute('aria-describedby', `${id}-error`);
      expect(await shownLines(page)).toEqual(noPlan);
      await expect(page.locator('#copy')).toBeDisabled();
    }
    await typeLoneSurrogate(page, id);
    await expect(page.locator(`#${id}-error`)).toHaveText('올바른 UTF-8이 아닙니다');
    expect(await shownLines(page)).toEqual(noPlan);
    await page.fill(`#${id}`, { a: '200', b: '2000', c: '5000', powder: '1000', gold: '30' }[id]);
    await expect(page.locator(`#${id}-error`)).toBeHidden();
    expect(await shownLines(page)).toEqual(typicalLines);
  }
});

test('entries read as the console reads them', async ({ page }) => {
  await open(page, origins[0]);
  const readings = [
    ['\u3000２００\u3000', ' 2000 ', '+5_000', '1000', '030'],
    ['200', '２０００', '5000', '００1000', '\t30\u00a0'],
  ];
  for (const values of readings) {
    await fillAll(page, 1, values);
    expect(await shownLines(page), values.join('|')).toEqual(typicalLines);
  }
});

test('a cleared field is unanswered, not refused', async ({ page }) => {
  await open(page, origins[0], typicalFragment);
  await page.fill('#c', '');
  await expect(page.locator('#c-error')).toBeHidden();
  await expect(page.locator('#c')).not.toHaveAttribute('aria-invalid', 'true');
  expect(await shownLines(page)).toEqual(noPlan);
  await expect.poll(() => new URL(page.url()).hash).toBe('#mode=1&a=200&b=2000&powder=1000&gold=30');
});

test('copy puts the console\'s result block on the clipboard', async ({ page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.goto(httpAddress + typicalFragment);
  await page.click('#copy');
  await expect(page.locator('#copy-status')).toHaveText('결과를 복사했습니다.');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  expect(copied).toBe(`=== 결과 ===\n${typicalLines.join('\n')}\n`);
});

test('typing keeps the fragment current without new history entries', async ({ page }) => {
  await open(page, origins[0]);
  const before = await page.evaluate(() => history.length);
  await page.check('#mode-0');
  await page.locator('#a').pressSequentially('1 2');
  await page.locator('#gold').pressSequentially('+7');
  await expect.poll(() => new URL(page.url()).hash).toBe('#mode=0&a=1%202&gold=%2B7');
  expect(await page.evaluate(() => history.length)).toBe(before);
  await page.reload();
  await expect(page.locator('#mode-0')).toBeChecked();
  await expect(page.locator('#a')).toHaveValue('1 2');
  await expect(page.locator('#a-error')).toHaveText('정수가 아닙니다');
  await expect(page.locator('#gold')).toHaveValue('+7');
});

const fragments = [
  ['#', null, ['', '', '', '', '']],
  ['#%', null, ['', '', '', '', '']],
  ['#a=%ZZ&b=%E0%A4', null, ['%ZZ', '\uFFFD', '', '', '']],
  ['#mode=abc&a=12', null, ['12', '', '', '', '']],
  ['#mode=99999999999999999999&gold=5', null, ['', '', '', '', '5']],
  ['#mode=1&mode=0&a=1&a=2', 1, ['1', '', '', '', '']],
  ['#&&&==&=x&unknown=1&b', null, ['', '', '', '', '']],
  ['#mode=0&a=<script>alert(1)</script>', 0, ['<script>alert(1)</script>', '', '', '', '']],
  [`#mode=1&powder=${'9'.repeat(100000)}`, 1, ['', '', '', '9'.repeat(100000), '']],
];

test('no fragment can make the page fail', async ({ page }) => {
  for (const [fragment, mode, values] of fragments) {
    const seen = await open(page, origins[0], fragment);
    const where = fragment.slice(0, 40);
    for (const [i, id] of fieldIds.entries()) {
      await expect(page.locator(`#${id}`), where).toHaveValue(values[i]);
    }
    for (const m of [0, 1]) {
      expect(await page.isChecked(`#mode-${m}`), where).toBe(m === mode);
    }
    expect(await shownLines(page), where).toEqual(noPlan);
    expect(seen.problems, where).toEqual([]);
    page.removeAllListeners();
  }
});

test('no horizontal scrolling at 320 pixels wide, even with a long refusal', async ({ page }) => {
  await page.setViewportSize({ width: 320, height: 640 });
  await open(page, origins[0], '#mode=1&a=9223372036854775808&b=2000&c=5000&powder=1000&gold=30');
  await expect(page.locator('#a-error')).toBeVisible();
  expect(await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth)).toBeLessThanOrEqual(0);
});

test('Enter moves to the next question', async ({ page }) => {
  await open(page, origins[0]);
  await page.check('#mode-1');
  await page.keyboard.press('Enter');
  await expect(page.locator('#a')).toBeFocused();
  for (const [i, value] of ['200', '2000', '5000', '1000'].entries()) {
    await page.keyboard.type(value);
    await page.keyboard.press('Enter');
    await expect(page.locator(`#${fieldIds[i + 1]}`)).toBeFocused();
  }
  await page.keyboard.type('30');
  await page.keyboard.press('Enter');
  await expect(page.locator('#copy')).toBeFocused();
  expect(await shownLines(page)).toEqual(typicalLines);
});

test('a long session keeps answering', async ({ page }) => {
  await open(page, origins[0], typicalFragment);
  const last = await page.evaluate(() => {
    const gold = document.getElementById('gold');
    for (let i = 0; i < 20000; i += 1) {
      gold.value = String(i % 1000);
      gold.dispatchEvent(new Event('input', { bubbles: true }));
    }
    return document.getElementById('line-4').textContent;
  });
  expect(last).toBe(`총 골드: ${21 * 999} G`);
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

test('without WebAssembly a message stands in for the form', async ({ page }) => {
  await page.addInitScript(() => { delete window.WebAssembly; });
  await page.goto(fileAddress);
  await expect(page.locator('#unsupported')).toBeVisible();
  await expect(page.locator('#needs-script')).toBeHidden();
  await expect(page.locator('#planner')).toBeHidden();
});
