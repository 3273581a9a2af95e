// The players' guide's pictures, from the built page at a phone's size
// (360×640, light, Debian's headless Chromium), each from the address that
// docs/guide/pictures.json writes beside its caption:
//   node tools/screenshot.mjs PAGE          makes docs/guide/NAME.png and writes the guide's
//                                            pictures and entry table from pictures.json
//   node tools/screenshot.mjs PAGE --check  fails unless, for each address, the page shows
//                                            within the picture every text its caption promises,
//                                            the entry table's forms read and refused as written,
//                                            and the guide matches pictures.json
// PAGE is the built veldarin.html; the hosted pictures are of the folder site/ beside it,
// served by nginx as the page tests serve it.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from '@playwright/test';
import { serveSite } from '../tests/web/page_server.mjs';

const [pagePath, mode] = process.argv.slice(2);
if (!pagePath || (mode !== undefined && mode !== '--check')) {
  throw new Error('usage: node tools/screenshot.mjs PAGE [--check]');
}
const checking = mode === '--check';
const guideFolder = join(dirname(fileURLToPath(import.meta.url)), '..', 'docs', 'guide');
const guidePath = join(guideFolder, 'index.md');
const { pictures, entries } = JSON.parse(readFileSync(join(guideFolder, 'pictures.json'), 'utf8'));

// The guide's parts made from pictures.json, each between its two markers.
const pictureStart = (name) => `<!-- picture ${name}: made by tools/screenshot from pictures.json -->`;
const entriesStart = '<!-- entries: made by tools/screenshot from pictures.json -->';
const partEnd = '<!-- end -->';
const attribute = (text) => text.replaceAll('&', '&amp;').replaceAll('"', '&quot;');
const whereOpened = { file: 'veldarin.html', hosted: '웹 서버에 올린 앱의 주소' };

function pictureBlock({ name, page, address, caption, alt }) {
  return [pictureStart(name), `<img src="${name}.png" alt="${attribute(alt)}" width="360">`, '', caption, '',
    `예시: ${whereOpened[page]} 뒤에 \`${address}\``, partEnd].join('\n');
}

const fieldNames = { a: '재료·가루', gold: '골드', target: '목표' };
function entriesBlock() {
  const rows = entries.map(({ form, field, typed, reads, refusal }) => `| ${form} | ${fieldNames[field]} | \`${typed}\` | ${
    refusal === undefined ? BigInt(reads).toLocaleString('en-US') : `받지 않음: "${refusal}"`} |`);
  return [entriesStart, '| 적는 꼴 | 칸 | 예 | 읽는 값 |', '|---|---|---|---|', ...rows, partEnd].join('\n');
}

// The guide with every part rewritten from pictures.json; a part with no markers is a fault.
function writtenGuide(guide) {
  const parts = [...pictures.map((picture) => [pictureStart(picture.name), pictureBlock(picture)]),
    [entriesStart, entriesBlock()]];
  return parts.reduce((text, [start, block]) => {
    const from = text.indexOf(start);
    const to = text.indexOf(partEnd, from);
    if (from < 0 || to < 0) {
      throw new Error(`${guidePath}: no "${start}" … "${partEnd}" to write into`);
    }
    return text.slice(0, from) + block + text.slice(to + partEnd.length);
  }, guide);
}

// Run in the page: why each text is not seen within the viewport (null when it is).
function unseen(texts) {
  return texts.map((text) => {
    const holders = [...document.body.querySelectorAll('*')].filter((element) => element.textContent.includes(text)
      && ![...element.children].some((child) => child.textContent.includes(text)));
    if (holders.length === 0) {
      return 'nowhere on the page';
    }
    const shown = holders.filter((element) => element.checkVisibility({ visibilityProperty: true }));
    if (shown.length === 0) {
      return 'hidden';
    }
    const inView = shown.some((element) => {
      const box = element.getBoundingClientRect();
      return box.top >= 0 && box.bottom <= window.innerHeight && box.width > 0;
    });
    return inView ? null : 'outside the picture';
  });
}

// Run in the page: the plan and what is left and more, or the field's refusal.
function shownAnswer(field) {
  const error = document.getElementById(`${field}-error`);
  return {
    refusal: error.hidden ? null : error.textContent,
    plan: [...document.querySelectorAll('#headline, #steps li, #after-plan li')].map((line) => line.textContent),
  };
}

const failures = [];
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic', '--font-render-hinting=none'],
});
const site = pictures.some(({ page }) => page === 'hosted') ? await serveSite(join(dirname(pagePath), 'site')) : null;
const pageAddress = { file: pathToFileURL(pagePath).href, hosted: site?.address };

// A tab of its own, nothing remembered from another, with the answers of `address` on screen.
async function opened(page, address) {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1,
    colorScheme: 'light', reducedMotion: 'reduce' });
  if (page === 'hosted') {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.origin });
  }
  const tab = await context.newPage();
  await tab.goto(`${pageAddress[page]}${address}`);
  await tab.waitForSelector('#results:not([hidden])');
  return { tab, context };
}

try {
  for (const picture of pictures) {
    const { name, page, address, click = [], show, caption, promises } = picture;
    promises.filter((text) => !caption.includes(text)).forEach((text) => failures.push(
      `${name}: the caption does not say "${text}", which it promises`));
    const where = `${name}.png, ${page} page at ${address}`;
    const { tab, context } = await opened(page, address);
    // A control or a part the page no longer has is named, not waited for.
    const counts = await Promise.all([...click, show].map((selector) => tab.locator(selector).count()));
    const missing = [...click, show].filter((selector, i) => counts[i] === 0);
    if (missing.length > 0) {
      missing.forEach((selector) => failures.push(`${where}: nothing on the page matches "${selector}"`));
      await context.close();
      continue;
    }
    for (const selector of click) {
      await tab.click(selector);
    }
    await tab.$eval(show, (element) => window.scrollTo(0, element.getBoundingClientRect().top + window.scrollY - 8));
    await tab.mouse.move(0, 0);
    await tab.evaluate(() => document.fonts.ready);
    // What a click sets off (the clipboard, a fold opening) may take a moment.
    const seen = await tab.waitForFunction(`(${unseen})(${JSON.stringify(promises)}).every((why) => why === null)`,
      null, { timeout: 20000 }).then(() => true, () => false);
    if (!seen) {
      const why = await tab.evaluate(unseen, promises);
      promises.forEach((text, i) => {
        if (why[i] !== null) {
          failures.push(`${where}: "${text}" is ${why[i]}`);
        }
      });
    }
    if (!checking) {
      const path = join(guideFolder, `${name}.png`);
      await tab.screenshot({ path, animations: 'disabled', caret: 'hide' });
      execFileSync('zopflipng', ['-y', '--iterations=15', path, path], { stdio: 'ignore' });
    }
    await context.close();
  }

  const typical = '#mode=1&a=200&b=2000&c=5000&powder=1000&gold=30&target=25';
  const answerFor = async (field, typed) => {
    const address = typical.replace(new RegExp(`([#&]${field}=)[^&]*`), `$1${encodeURIComponent(typed)}`);
    const { tab, context } = await opened('file', address);
    const answer = await tab.evaluate(shownAnswer, field);
    await context.close();
    return { address, ...answer };
  };
  for (const { field, typed, reads, refusal } of entries) {
    const answer = await answerFor(field, typed);
    if (refusal !== undefined && answer.refusal !== refusal) {
      failures.push(`"${typed}" at ${answer.address}: the page says ${
        answer.refusal === null ? 'no refusal' : `"${answer.refusal}"`}, the guide "${refusal}"`);
    }
    if (reads !== undefined) {
      const plain = await answerFor(field, reads);
      if (answer.refusal !== null || JSON.stringify(answer.plan) !== JSON.stringify(plain.plan)) {
        failures.push(`"${typed}" at ${answer.address}: the page does not read it as ${reads} (${
          answer.refusal ?? answer.plan.join(' / ')})`);
      }
    }
  }
} finally {
  await browser.close();
  await site?.close();
}

const guide = readFileSync(guidePath, 'utf8');
if (checking && writtenGuide(guide) !== guide) {
  failures.push(`${guidePath} differs from pictures.json: run tools/screenshot`);
}
if (!checking) {
  writeFileSync(guidePath, writtenGuide(guide));
}
if (failures.length > 0) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(checking ? `${pictures.length} pictures and ${entries.length} entries as the guide says`
  : `wrote ${pictures.map(({ name }) => `${name}.png`).join(', ')} and ${guidePath}`);
