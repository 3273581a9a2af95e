// What every engine must do with veldarin.html, written once and run by
// engine_test.mjs in Chromium, Firefox and WebKit through browsers.mjs. The
// expected texts are written out here on their own, so that a slip in the
// page or the module shows up as a failure.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

export const typicalFragment = '#mode=1&a=200&b=2000&c=5000&powder=1000&gold=30';
const typicalEntries = { a: '200', b: '2000', c: '5000', powder: '1000', gold: '30' };
export const fieldIds = ['a', 'b', 'c', 'powder', 'gold'];

const resultLines = ([box, b, c, a, gold]) => [`제작 상자 수 : ${box}`, `고급재료 -> 가루: ${b}`,
  `일반재료 -> 가루: ${c}`, `가루 -> 희귀재료: ${a}`, `총 골드: ${gold} G`];
export const noPlan = resultLines(['—', '—', '—', '—', '—']);
export const typicalLines = resultLines([21, 21, 29, 50, 630]);
export const typicalAfterPlan = ['희귀 재료 7개 남음', '고급 재료 5개 남음', '일반 재료 294개 남음', '가루 0개 남음',
  '희귀 재료만 26개 더', '고급 재료만 140개 더', '일반 재료만 292개 더', '가루만 220개 더', '모두 함께: 희귀 재료 26개 더'];
// The typical plan as the page leads with it: the boxes and the gold, then
// each step with its amounts.
const typicalSteps = ['고급 재료 21묶음(1,050개) → 가루 1,680', '일반 재료 29묶음(2,900개) → 가루 2,320',
  '가루 5,000 → 희귀 재료 500 (50번)', '상자 21개 제작 (희귀 693 · 고급 945 · 일반 1,806개) → 630 G'];
const typicalBest = { headline: '상자 21개 · 총 골드 630 G', steps: typicalSteps };
const typicalPlan = { best: typicalBest, lines: typicalLines, afterPlan: typicalAfterPlan, afterPlanShown: true,
  copyDisabled: false };
const withoutPlan = { best: null, lines: noPlan, afterPlanShown: false, copyDisabled: true };

// Functions run in the page: each stands alone, as the drivers send its text.
// A plan whose room is held while a price is refused is not seen, nor what follows it.
function shownPlan() {
  const texts = (selector) => [...document.querySelectorAll(selector)].map((element) => element.textContent);
  const seen = (id) => !document.getElementById(id).hidden && getComputedStyle(document.getElementById(id)).visibility
    !== 'hidden';
  return {
    best: !seen('plan') ? null
      : { headline: document.getElementById('headline').textContent, steps: texts('#steps li') },
    lines: texts('[id^="line-"]'),
    // What is left, then what more boxes take, whichever comes first on the page.
    afterPlan: [...texts('#after-plan .amounts:not(#more) li'), ...texts('#more li')],
    afterPlanShown: seen('after-plan'),
    copyDisabled: document.getElementById('copy').disabled,
  };
}

// What the page says of the console program's plan, beside its five lines.
const consoleNote = () => document.getElementById('console-note').textContent;
// Why no plan shows, where none does.
const waitingText = () => {
  const waiting = document.getElementById('waiting');
  return waiting.hidden ? null : waiting.textContent;
};

// Every entry given, near its largest, for the longest answer known: 4,221 bytes.
const longestFragment = '#mode=1&a=796958033809296452&b=3530215544652137026&c=6677478170814684595'
  + '&powder=6694449449063427072&gold=8528569942122774288&target=104620084440926130'
  + '&price-rare=6019696696134951936&price-advanced=2162768057992652543&price-common=8222536647255'
  + '&price-powder=2699865067981250&fee=2158460154176421747&other-gold=7746920289430306709';

// Stocks for which the best plan does better than the console's: a box
// more, and a lot fewer.
const oneBoxMoreFragment = '#mode=1&a=1583&b=11250&c=27585&powder=26089&gold=30';
const oneLotFewerFragment = '#mode=1&a=1896&b=20093&c=24465&powder=8753&gold=30';

// The boxes aimed at: the section's heading and lines, and the target's refusal.
function shownTarget() {
  const error = document.getElementById('target-error');
  const more = document.getElementById('more');
  return {
    heading: document.getElementById('more-heading').textContent,
    lines: more.hidden ? null : [...more.querySelectorAll('li')].map((line) => line.textContent),
    value: document.getElementById('target').value,
    reason: error.hidden ? null : error.textContent,
  };
}

// The ids of the lines of what is left, which the markup gives them, and of
// the section's lines and the plan's steps, which come and go and have none.
function lineIds() {
  const ids = (selector) => [...document.querySelectorAll(selector)].map((element) => element.id);
  return { left: ids('#after-plan .amounts:not(#more) li'), more: ids('#more li'), steps: ids('#steps li') };
}

// Puts a value into a field as a paste does, then reads the field back.
function fillField(id, value) {
  const input = document.getElementById(id);
  input.value = value;
  input.dispatchEvent(new Event('input', { bubbles: true }));
  const error = document.getElementById(`${id}-error`);
  return {
    reason: error.hidden ? null : error.textContent,
    invalid: input.getAttribute('aria-invalid'),
    describedBy: input.getAttribute('aria-describedby'),
  };
}

function answers() {
  return {
    mode: ['mode-0', 'mode-1'].findIndex((id) => document.getElementById(id).checked),
    values: ['a', 'b', 'c', 'powder', 'gold'].map((id) => document.getElementById(id).value),
  };
}

function focusRing() {
  const focused = document.activeElement;
  const style = getComputedStyle(focused);
  return { id: focused.id, ring: focused.matches(':focus-visible') && style.outlineStyle !== 'none' &&
    parseFloat(style.outlineWidth) > 0 };
}

// The hosted folder's files, and the folder's own address, as its host sees them asked for.
const siteRequests = ['', 'index.html', 'manifest.webmanifest', 'service-worker.js', 'icon-180.png', 'icon-192.png',
  'icon-512.png', 'icon-maskable-512.png'].map((file) => `/veldarin/${file}`);
// What the tests' second release of the folder changes: the page's heading,
// and the light background, which shows in the manifest, a file a browser's
// HTTP cache, or a shared one in front of the host, may still hold.
export const nextReleaseTitle = 'Veldarin 새 판';
export const nextReleaseBackground = '#fdfdfd';
const controlled = () => navigator.serviceWorker.controller !== null;
// A player's visit to the hosted app: the planner shown, and the page's look
// for a new release made. (WebKit loses a new worker whose page is left
// while it starts, and then waits for it until it is restarted: a visit
// left sooner is no visit the app can count on.)
const launched = () => {
  const form = document.getElementById('planner');
  return form !== null && !form.hidden && self.lookedForRelease === true;
};
const cacheNames = () => caches.keys();
const heading = () => document.querySelector('h1').textContent;

// Where each thing a player needs on the first screen is, in the viewport.
function firstScreen(more = []) {
  const ids = ['mode-0', 'mode-1', 'a', 'b', 'c', 'powder', 'gold', ...more];
  const outside = ids.filter((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return box.top < 0 || box.left < 0 || box.bottom > window.innerHeight || box.right > window.innerWidth ||
      box.height === 0;
  });
  return { size: [window.innerWidth, window.innerHeight], scrolled: [window.scrollX, window.scrollY], outside };
}

// The contrast of what a player reads and aims at, from the computed styles:
// text against what is behind it (4.5:1), the button and the field borders
// against the page (3:1). Returns what falls short.
function contrastShortfalls() {
  const channels = (colour) => colour.match(/[\d.]+/g).map(Number);
  const luminance = (colour) => {
    const [r, g, b] = channels(colour).slice(0, 3).map((value) => {
      const c = value / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (one, other) => {
    const [light, dark] = [luminance(one), luminance(other)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
  };
  const opaque = (colour) => channels(colour).length < 4 || channels(colour)[3] === 1;
  const behind = (element) => {
    for (let at = element; at; at = at.parentElement) {
      const colour = getComputedStyle(at).backgroundColor;
      if (opaque(colour)) {
        return colour;
      }
    }
    return getComputedStyle(document.documentElement).backgroundColor;
  };
  const page = behind(document.body);
  const shortfalls = [];
  const check = (what, one, other, least) => {
    const found = ratio(one, other);
    if (found < least) {
      shortfalls.push(`${what}: ${found.toFixed(2)} < ${least}`);
    }
  };
  for (const element of document.querySelectorAll('h1, h2, legend, label, .cost, .error, .lines p, li, .note, .lead, #headline, ' +
    'summary, button, input[type="text"], #copy-status')) {
    if (element.getClientRects().length > 0) {
      const what = element.id || element.className || element.tagName;
      check(`${what} text`, getComputedStyle(element).color, behind(element), 4.5);
    }
  }
  // A button stands out by its fill or, one as quiet as the page, by its border.
  for (const button of document.querySelectorAll('button')) {
    const style = getComputedStyle(button);
    const quiet = ratio(style.backgroundColor, page) < 3 && parseFloat(style.borderTopWidth) > 0;
    check(`${button.id} button against the page`, quiet ? style.borderTopColor : style.backgroundColor, page, 3);
  }
  for (const input of document.querySelectorAll('input[type="text"]')) {
    check(`${input.id} border`, getComputedStyle(input).borderTopColor, page, 3);
  }
  return shortfalls;
}

const copyStatus = () => document.getElementById('copy-status').textContent;
const copied = '계획을 복사했습니다.';
// The plan as a player shares it in a chat: the recipe, the stock, the steps.
const typicalCopy = 'Veldarin made by Pemberlin · 아비도스\n' +
  '희귀 재료 200, 고급 재료 2,000, 일반 재료 5,000, 가루 1,000, 10개당 골드 30\n상자 21개 · 총 골드 630 G\n' +
  `${typicalSteps.map((step, i) => `${i + 1}. ${step}\n`).join('')}`;

// An Enter as an IME sends it when it ends a composition, flagged as such or,
// as Safari does, with the key code 229; returns where the focus is after it.
function composingEnter() {
  const field = document.activeElement;
  field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', isComposing: true, bubbles: true, cancelable: true }));
  field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', keyCode: 229, bubbles: true, cancelable: true }));
  return document.activeElement.id;
}

const sideways = () => document.documentElement.scrollWidth - window.innerWidth;
// Whether an element starts below the first screen.
const belowFirstScreen = (id) => document.getElementById(id).getBoundingClientRect().top >= window.innerHeight;
// How many lines a field's refusal takes.
function refusalLines(id) {
  const error = document.getElementById(`${id}-error`);
  return Math.round(error.getBoundingClientRect().height / parseFloat(getComputedStyle(error).lineHeight));
}
const fragmentNow = () => location.hash;
// On a wide screen: the form starts below the title's line, and the plan's
// heading stands to its right, level with it.
function wideLayout() {
  const form = document.getElementById('planner').getBoundingClientRect();
  const lead = document.querySelector('.lead').getBoundingClientRect();
  const plan = document.getElementById('plan-heading').getBoundingClientRect();
  return { formBelowLead: form.top >= lead.bottom, planBesideForm: plan.left >= form.right && plan.top < form.bottom };
}

// The ids of the result area's headings, in the order the page has them.
const sectionOrder = () => [...document.querySelectorAll('#results h2')].map((heading) => heading.id);
// When a field's refusal showed, and when its field last changed.
function watchRefusal(id) {
  window.refusalTimes = { lastInput: 0, shown: [] };
  document.getElementById(id).addEventListener('input', () => {
    window.refusalTimes.lastInput = performance.now();
  });
  const error = document.getElementById(`${id}-error`);
  new MutationObserver(() => {
    if (!error.hidden) {
      window.refusalTimes.shown.push(performance.now());
    }
  }).observe(error, { attributes: true, attributeFilter: ['hidden'] });
}
// Each step's box: the name it is known by, whether ticked, whether the step shows as done.
function stepTicks() {
  return [...document.querySelectorAll('#steps li')].map((item) => {
    const box = item.querySelector('input[type="checkbox"]');
    return { name: box.labels[0].textContent, ticked: box.checked, done: item.classList.contains('done') };
  });
}

// Reads until the page shows what is expected, for what follows a pause. A
// read that fails (the page between two documents) is tried again.
async function eventually(read, expected, what, seconds = 5) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    try {
      assert.deepEqual(await read(), expected, what);
      return;
    } catch (failure) {
      if (Date.now() > deadline) {
        throw failure;
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The message for a browser the page cannot run in, shown in place of the form and the results.
async function unsupportedShownInstead(page, file) {
  await page.open(file, () => !document.getElementById('unsupported').hidden);
  assert.deepEqual(await page.run(() => ['unsupported', 'planner', 'results']
    .map((id) => document.getElementById(id).hidden)), [false, true, true]);
}

async function planShown(page, expected, what) {
  const shown = await page.run(shownPlan);
  if (!expected.afterPlanShown) {
    delete shown.afterPlan;
  }
  assert.deepEqual(shown, expected, what);
}

// Why the page refuses an entry, each with an example of what it reads.
const notWhole = '숫자로 적어 주세요 (예: 11,250 또는 1만)';
const misplacedComma = '세 자리마다 끊어 씁니다 (예: 11,250 또는 11 250)';
const belowZero = '0 이상으로 적어 주세요 (예: 0 또는 1,500)';
const outOfRange = '너무 큰 수입니다 (예: 1억)';
const misplacedUnit = '단위는 큰 것부터 씁니다 (예: 3억 2000만)';
const belowOne = '상자 1개 이상으로 적어 주세요 (예: 30)';
const fraction = '정수로 적어 주세요 (예: 1,500 또는 1.5만)';
const priceFraction = '시세는 100개당 골드를 정수로 적어 주세요 (예: 157)';

const refusals = [
  ['abc', notWhole],
  ['1.5', fraction],
  ['1e3', notWhole],
  ['2,00', misplacedComma],
  ['2000,', misplacedComma],
  ['-5', belowZero],
  ['1__0', notWhole],
  ['10_', notWhole],
  ['- 5', notWhole],
  ['   ', notWhole],
  ['9223372036854775808', outOfRange],
  ['-9223372036854775809', outOfRange],
  ['1'.repeat(4097), '너무 깁니다. 숫자만 적어 주세요 (예: 11,250)'],
  // What no keyboard types but a paste can bring: half of a surrogate pair.
  [`1${String.fromCharCode(0xD835)}`, '읽을 수 없는 글자가 있습니다 (예: 11,250)'],
];

// Fragments no page should fail on: the answers they leave and the recipe chosen.
const fragments = [
  ['#', -1, ['', '', '', '', '']],
  ['#%', -1, ['', '', '', '', '']],
  ['#a=%ZZ&b=%E0%A4', -1, ['%ZZ', '\uFFFD', '', '', '']],
  ['#mode=abc&a=12', -1, ['12', '', '', '', '']],
  ['#mode=99999999999999999999&gold=5', -1, ['', '', '', '', '5']],
  ['#mode=1&mode=0&a=1&a=2', 1, ['1', '', '', '', '']],
  ['#&&&==&=x&unknown=1&b', -1, ['', '', '', '', '']],
  ['#mode=0&a=<script>alert(1)</script>', 0, ['<script>alert(1)</script>', '', '', '', '']],
  // Cut where it is refused as too long, as any longer value is.
  [`#mode=1&powder=${'9'.repeat(100000)}`, 1, ['', '', '', '9'.repeat(4097), '']],
];

const most = '9223372036854775807';

// Rows: mode, rare, advanced, common, powder, gold, then Box, B, C, A, Gold.
// The page takes no stock or gold below zero, so the console's rows for those
// are the console's tests alone.
const planCases = [
  [0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0],
  [0, 1000, 1000, 2000, 0, 100, 16, 0, 0, 0, 1600],
  [1, 30, 50, 100, 99, 10, 0, 0, 0, 0, 0],
  [1, 30, 50, 100, 100, 10, 1, 0, 0, 1, 10],
  [1, 0, 50, 100, 500, 10, 1, 0, 0, 4, 10],
  [1, 0, 50, 1080, 0, 10, 1, 0, 5, 4, 10],
  [1, 0, 460, 240, 500, 10, 2, 3, 0, 7, 20],
  [1, 0, 90, 600, 0, 10, 1, 0, 5, 4, 10],
  [1, 0, 90, 1000, 0, 10, 1, 0, 5, 4, 10],
  [1, 0, 190, 380, 500, 10, 2, 2, 1, 7, 20],
  [0, 500, 1000, 2000, 0, 100, 13, 4, 4, 6, 1300],
  [1, 51, 553, 1199, 0, 1, 4, 7, 5, 9, 4],
  [1, 200, 2000, 5000, 1000, 30, 21, 21, 29, 50, 630],
];

function chooseRecipe(mode) {
  const input = document.getElementById(`mode-${mode}`);
  input.checked = true;
  input.dispatchEvent(new Event('input', { bubbles: true }));
}

// Visits of a player once a new release (one titled `newTitle`) is on the
// host, at most two: the old release shows until the new one has been kept.
// Returns the visit at which the new release showed.
async function visitsUntilNewRelease(page, host, firstCache, firstTitle, newTitle = nextReleaseTitle) {
  for (let visit = 1; visit <= 2; visit += 1) {
    await page.open(host.address + typicalFragment, launched);
    const title = await page.run(heading);
    if (title === newTitle) {
      return visit;
    }
    assert.equal(title, firstTitle, `visit ${visit}`);
    // The player comes back later: the worker has meanwhile found the
    // release, by itself.
    await eventually(async () => {
      const names = await page.run(cacheNames);
      return names.length === 1 && names[0] !== firstCache;
    }, true, `the new release kept after visit ${visit}`, 20).catch(async (failure) => {
      throw await withWorkers(page, failure);
    });
  }
  throw new assert.AssertionError({ message: 'the new release did not show within two visits' });
}

// A failure of an update or a withdrawal, with where the registration's
// workers stood (an install that failed, a worker left waiting), as far as
// the page can still tell.
async function withWorkers(page, failure) {
  const states = await page.run(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Object.fromEntries(['installing', 'waiting', 'active']
      .map((role) => [role, registration?.[role]?.state ?? null]));
  }).catch((problem) => problem.message);
  failure.message += `\nthe workers: ${JSON.stringify(states)}`;
  return failure;
}

// How many of the release's files the app keeps: -1 unless there is one cache.
async function keptFiles() {
  const names = await caches.keys();
  return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : -1;
}
const releaseFiles = siteRequests.filter((path) => !/\/(service-worker\.js)?$/.test(path)).length;
const documentLoaded = () => document.readyState === 'complete';
// Asks the host for a new worker and resolves to how its install ended:
// 'activated', or 'redundant' when it failed.
async function updateOutcome() {
  const registration = await navigator.serviceWorker.getRegistration();
  return new Promise((resolve) => {
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (['activated', 'redundant'].includes(worker.state)) {
          resolve(worker.state);
        }
      });
    });
    registration.update().catch((failure) => resolve(String(failure)));
  });
}
// What the app leaves on the device, and the page shown.
async function appState() {
  return [document.querySelector('h1')?.textContent ?? '', (await navigator.serviceWorker.getRegistrations()).length,
    (await caches.keys()).length];
}

// A case as a player meets it on a phone as well, with the page's scripts six
// times slower (where the driver can slow them): an update or a withdrawal
// must not depend on how fast the device is.
const onSlowPhoneToo = (pageCase) => [pageCase, {
  ...pageCase,
  name: `${pageCase.name}, on a slow phone`,
  needs: 'slowCpu',
  async run(page, addresses) {
    const restore = await page.slowCpu(6);
    try {
      await pageCase.run(page, addresses);
    } finally {
      await restore();
    }
  },
}];

// Runs `use` with a new host of the hosted folder, stopped after it whatever
// happens: no case meets another's worker.
async function onNewHost(serveSite, use) {
  const host = await serveSite();
  try {
    return await use(host);
  } finally {
    await host.close();
  }
}

// What the hosted app remembers, under a name of its folder's own.
const rememberedKey = 'veldarin answers /veldarin/';
const ticksKey = 'veldarin ticks /veldarin/';
const remembered = (key) => localStorage.getItem(key);
const remember = (key, value) => localStorage.setItem(key, value);
const typicalAnswers = typicalFragment.slice(1);
const friendsFragment = '#mode=0&a=1000&b=1000&c=2000&powder=0&gold=100';

async function typeTypical(page) {
  await page.run(chooseRecipe, 1);
  for (const id of fieldIds) {
    await page.run(fillField, id, typicalEntries[id]);
  }
}

// Every error and unhandled rejection in the page from now on.
function watchErrors() {
  window.pageErrors = [];
  window.addEventListener('error', (event) => window.pageErrors.push(String(event.message)));
  window.addEventListener('unhandledrejection', (event) => window.pageErrors.push(String(event.reason)));
}
const pageErrors = () => window.pageErrors;

// Where the page stands: the answers, each field's refusal, the address.
function pageState() {
  return {
    mode: ['mode-0', 'mode-1'].findIndex((id) => document.getElementById(id).checked),
    values: ['a', 'b', 'c', 'powder', 'gold'].map((id) => document.getElementById(id).value),
    refusals: ['a', 'b', 'c', 'powder', 'gold'].map((id) => {
      const error = document.getElementById(`${id}-error`);
      return error.hidden ? null : error.textContent;
    }),
    target: document.getElementById('target').value,
    hash: location.hash,
    focused: document.activeElement?.id ?? '',
  };
}

// A stand-in for the system's share sheet: it takes what it is given, or is
// closed by the player, or is not there at all.
function standInShare(outcome) {
  window.shared = [];
  Object.defineProperty(navigator, 'share', {
    configurable: true,
    value: outcome === 'none' ? undefined : async (data) => {
      window.shared.push(data);
      if (outcome === 'closed') {
        throw new DOMException('Share canceled', 'AbortError');
      }
    },
  });
}
const shared = () => window.shared;

// Every text the status beside copy and share shows from now on.
function watchStatus() {
  window.statusTexts = [];
  const status = document.getElementById('copy-status');
  new MutationObserver(() => window.statusTexts.push(status.textContent))
    .observe(status, { childList: true, characterData: true, subtree: true });
}
const unkeptSaid = '이 기기에는 입력한 값을 저장할 수 없습니다.';
// What the status said, its emptyings left out.
const statusSaid = () => window.statusTexts.filter((text) => text !== '');

const refusingStorage = () => {
  for (const name of ['setItem', 'removeItem', 'getItem']) {
    Storage.prototype[name] = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  }
};

// The stock and prices where fewer boxes earn more than the most: rare 1.57,
// advanced 1.21 and common 0.40 gold a unit, a box at 224 and a fee of 2.
const marketFragment = '#mode=1&a=359&b=25315&c=17480&powder=29864&gold=224&price-rare=157&price-advanced=121'
  + '&price-common=40&fee=2';
const marketIds = ['price-rare', 'price-advanced', 'price-common', 'price-powder', 'fee', 'other-gold'];
// A stock and market prices at which boxes earn, but a fee of 1,500 makes
// selling win: the plan above the prices' part changes its shape.
const phoneMarketFragment = '#mode=0&a=1200&b=2500&c=6000&powder=3000&gold=252&price-rare=300&price-advanced=120'
  + '&price-common=40&price-powder=30';

// Where a field of the prices' part is on the screen once the page has been
// painted, and what stands above it in that part; the plan's one-line
// summary where it shows on the screen clear of the field, and the plan's
// headline.
async function placesOf(id) {
  await new Promise((painted) => {
    requestAnimationFrame(() => requestAnimationFrame(painted));
  });
  const field = document.getElementById(id);
  const box = field.getBoundingClientRect();
  const parts = [...document.querySelectorAll('#market summary, #market input')];
  const bar = document.getElementById('summary').getBoundingClientRect();
  const barShown = bar.height > 0 && bar.top >= 0 && bar.bottom <= box.top;
  return {
    field: box.top,
    inView: box.top >= 0 && box.bottom <= window.innerHeight,
    above: parts.slice(0, parts.indexOf(field)).map((part) => part.getBoundingClientRect().top),
    summary: barShown ? document.getElementById('summary').textContent : null,
    headline: document.getElementById('headline').textContent,
  };
}
const movedBy = (now, before) => Math.max(...[now.field - before.field, ...now.above.map((top, i) => top - before.above[i])]
  .map(Math.abs));

// Types 1,500 into the fee key by key on a phone's screen of that size: the
// field never moves, nor what is above it, and the plan's headline stays in
// view; the last plan stays while an entry waits, and a refusal holds the
// plan's room.
async function typeFee(page, http, width, height) {
  const what = `${width}x${height}`;
  await page.setSize(width, height);
  await page.open(http + phoneMarketFragment);
  // An address with prices opens their part.
  assert.equal(await page.run(() => document.getElementById('market').open), true, what);
  await page.click('#fee');
  const start = await page.run(placesOf, 'fee');
  let typed = '';
  let lastPlan = null;
  for (const key of '1,500') {
    await page.type('#fee', key);
    typed += key;
    const now = await page.run(placesOf, 'fee');
    // Within a pixel: the page scrolls by what the plan above it moved, in whole pixels.
    assert.ok(movedBy(now, start) <= 1, `${what}: moved by ${movedBy(now, start)} px after "${typed}"`);
    assert.equal(now.summary, now.headline, `the headline in view after "${typed}"`);
    if (typed === '1') {
      lastPlan = await page.run(shownPlan);
    } else if (typed !== '1,500') {
      assert.deepEqual(await page.run(shownPlan), lastPlan, `the last plan while "${typed}" waits`);
    }
  }
  // A fee above the box price: selling wins, and the plan above is shorter.
  assert.equal((await page.run(placesOf, 'fee')).headline, '이 가격에서는 상자를 만들기보다 재료를 파는 편이 낫습니다.');
  // A refusal after the pause: nothing above the field moves.
  await page.run(fillField, 'fee', '');
  const before = await page.run(placesOf, 'fee');
  await page.type('#fee', '1,');
  await eventually(() => page.run(() => document.getElementById('fee-error').textContent), misplacedComma,
    'after a pause');
  const refused = await page.run(placesOf, 'fee');
  assert.ok(movedBy(refused, before) <= 4, `${what}: moved by ${movedBy(refused, before)} px at the refusal`);
  assert.equal(refused.summary, '입력 칸에 적힌 안내대로 고치면 계획이 나옵니다.');
  await planShown(page, withoutPlan, 'held back');
  await page.type('#fee', '500');
  assert.ok(movedBy(await page.run(placesOf, 'fee'), before) <= 1, 'put right');
  // Once the prices are left, the room kept for a shorter plan is given up.
  await page.click('#a');
  assert.ok(await page.run(() => document.getElementById('market').getBoundingClientRect().top
    - document.getElementById('copy').getBoundingClientRect().bottom) < 16, `${what}: the room given up`);
}

const earningSteps = ['일반 재료 3묶음(300개) → 가루 240', '가루 30,100 → 희귀 재료 3,010 (301번)',
  '상자 102개 제작 (희귀 3,366 · 고급 4,590 · 일반 8,772개) → 22,848 G'];
const earningWorth = '재료 가치 9,741.62 G · 수수료 204 G · 이익 12,902.38 G · 손익분기 상자당 98 G (올림)';
const earningMostBoxes = '가장 많은 상자 186개: 이익 3,315.84 G · 손익분기 상자당 207 G (올림)';
// A stock where selling wins at a box of 244 gold, and a box earns from 245:
// rare 3, advanced 1.20, common 0.40 and powder 0.30 gold a unit.
const sellingFragment = '#mode=0&a=1200&b=2500&c=6000&powder=3000&gold=244&price-rare=300&price-advanced=120'
  + '&price-common=40&price-powder=30';
// The best steps for the 38 boxes that stock makes at most.
const sellingMostBoxesSteps = ['고급 재료 1묶음(50개) → 가루 80', '일반 재료 17묶음(1,700개) → 가루 1,360',
  '가루 4,400 → 희귀 재료 440 (44번)', '상자 38개 제작 (희귀 1,634 · 고급 2,242 · 일반 4,256개) → 9,272 G'];

// The plan's lines at the player's prices, a hidden one as null, and whether
// the prices' part is open.
function shownEarning() {
  const line = (id) => {
    const element = document.getElementById(id);
    return element.hidden ? null : element.textContent;
  };
  const mostBoxesSteps = document.getElementById('most-boxes-details');
  return {
    headline: document.getElementById('headline').textContent,
    steps: [...document.querySelectorAll('#steps li')].map((step) => step.textContent),
    boxPaysFrom: line('box-pays-from'),
    worth: line('worth'),
    mostBoxes: line('most-boxes'),
    mostBoxesSteps: mostBoxesSteps.hidden ? null : {
      open: mostBoxesSteps.open,
      steps: [...mostBoxesSteps.querySelectorAll('li')].map((step) => step.textContent),
    },
    otherRecipe: line('other-recipe'),
    left: [...document.querySelectorAll('#after-plan .amounts:not(#more) li')].map((item) => item.textContent),
    marketOpen: document.getElementById('market').open,
  };
}
// The target section's line on the cheapest purchase, null where it is hidden.
function shownCheapest() {
  const line = document.getElementById('cheapest');
  return line.hidden ? null : line.textContent;
}
// The typical stock without the gold, at the prices of 120, 60, 20 and 5
// gold a hundred rare, advanced, common and powder, aiming at 30 boxes.
const cheapestFragment = '#mode=1&a=200&b=2000&c=5000&powder=1000&price-rare=120&price-advanced=60'
  + '&price-common=20&price-powder=5&target=30';
// What the target section shows after the cheapest purchase: its heading,
// its steps with whether each is ticked, and what is left; null where hidden.
function shownBought() {
  const part = document.getElementById('bought');
  const items = [...document.querySelectorAll('#bought-steps li')];
  return part.hidden ? null : {
    heading: document.getElementById('bought-heading').textContent,
    steps: items.map((item) => item.textContent),
    ticked: items.map((item) => item.classList.contains('done')),
    left: document.getElementById('bought-left').textContent,
  };
}
// The typical stock's 30 boxes once 40 powder bundles are bought: 5,000
// powder and 37 lots, the common's first, pay for 79 exchanges.
const boughtTypical = {
  heading: '사서 채운 다음 상자 30개를 만드는 순서',
  steps: ['고급 재료 13묶음(650개) → 가루 1,040', '일반 재료 24묶음(2,400개) → 가루 1,920', '가루 7,900 → 희귀 재료 790 (79번)',
    '상자 30개 제작 (희귀 990 · 고급 1,350 · 일반 2,580개)'],
  ticked: [false, false, false, false],
  left: '그다음 남는 재료: 희귀 재료 0개 · 고급 재료 0개 · 일반 재료 20개 · 가루 60개',
};

const marketValues = () => ['price-rare', 'price-advanced', 'price-common', 'price-powder', 'fee', 'other-gold']
  .map((id) => document.getElementById(id).value);

// Each case: a name, and what it does with a page and the page's addresses
// (`file`, `http`; `serveSite()` starts a new host of the hosted folder and
// `nextRelease` is a second release of it). `dark` asks for a page in dark
// mode as well; `fresh` runs the case in a browser of its own.
export const pageCases = [
  {
    name: 'a plan from the address, opened from disk and from a web server',
    async run(page, { file, http }) {
      for (const address of [file, http]) {
        await page.open(address + typicalFragment);
        assert.deepEqual(await page.run(answers), { mode: 1, values: Object.values(typicalEntries) });
        await planShown(page, typicalPlan, address);
      }
    },
  },
  {
    name: 'the typical plan typed key by key, the address following',
    async run(page, { http }) {
      await page.open(http);
      await planShown(page, withoutPlan);
      await page.click('#mode-1');
      for (const id of fieldIds) {
        await page.type(`#${id}`, typicalEntries[id]);
      }
      await planShown(page, typicalPlan);
      await eventually(() => page.run(fragmentNow), typicalFragment, 'the address');
    },
  },
  {
    name: 'each refusal beside its field, with no plan until it is put right',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      for (const id of fieldIds) {
        for (const [entry, reason] of refusals) {
          const what = `${id}: ${entry.slice(0, 20)}`;
          assert.deepEqual(await page.run(fillField, id, entry),
            { reason, invalid: 'true', describedBy: `${id}-error` }, what);
          await planShown(page, withoutPlan, what);
        }
        assert.deepEqual(await page.run(fillField, id, typicalEntries[id]),
          { reason: null, invalid: null, describedBy: null });
        await planShown(page, typicalPlan, id);
      }
    },
  },
  {
    name: 'the longest answer, every entry given near its largest, shows whole, again and again, and then the typical plan',
    async run(page, { http }) {
      await page.open(http + longestFragment);
      const longest = { headline: '상자 54,490,988,095,266,637개 · 이익 222,607,455,851,439,834,375,048,063,618,250,983.09 G',
        firstLine: '제작 상자 수 : 54490988095266691', copyDisabled: false };
      const shownLongest = () => ({ headline: document.getElementById('headline').textContent,
        firstLine: document.getElementById('line-0').textContent, copyDisabled: document.getElementById('copy').disabled });
      assert.deepEqual(await page.run(shownLongest), longest, 'opened');
      // Over the same page, as many times as once stopped its module for good.
      for (let time = 0; time < 8; time += 1) {
        await page.run((fragment) => {
          location.hash = fragment;
        }, longestFragment.replace(/fee=\d+/, `fee=${time}`));
        await eventually(() => page.run(() => document.getElementById('fee').value), String(time), `again, ${time}`);
      }
      await page.run(fillField, 'fee', '2158460154176421747');
      assert.deepEqual(await page.run(shownLongest), longest, 'still whole');
      await page.run((fragment) => {
        location.hash = fragment;
      }, typicalFragment);
      await eventually(() => page.run(shownPlan), typicalPlan, 'the typical plan');
    },
  },
  {
    name: 'a call that stops the module leaves the page answering, the module started afresh each time',
    beforePageScripts: () => {
      // The module stopped for real, in place of the page's call for an
      // answer, by entries it cannot read: one of a name it does not know.
      const { Instance } = WebAssembly;
      window.modulesStarted = 0;
      window.stopsToCome = 0;
      WebAssembly.Instance = function started(module, imports) {
        const real = new Instance(module, imports);
        window.modulesStarted += 1;
        return { exports: { ...real.exports, veldarin_answer: (count) => {
          if (window.stopsToCome > 0) {
            window.stopsToCome -= 1;
            new Uint16Array(real.exports.memory.buffer, real.exports.veldarin_entries(), 3).set([0x78, 0x3D, 0]);
            return real.exports.veldarin_answer(3);
          }
          return real.exports.veldarin_answer(count);
        } } };
      };
    },
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      await page.run(() => {
        window.stopsToCome = 6;
      });
      for (const gold of ['31', '32', '33', '34', '35', '36']) {
        await page.run(fillField, 'gold', gold);
        await planShown(page, withoutPlan, `stopped at ${gold}`);
      }
      await page.run(fillField, 'gold', '30');
      await planShown(page, typicalPlan, 'answered after');
      assert.equal(await page.run(() => window.modulesStarted), 7, 'started afresh after each stop');
    },
  },
  ...onSlowPhoneToo({
    name: 'a 2 MB shared address: its over-long answer cut where it is refused, the other fields typed into key by key',
    async run(page, { http }) {
      // Firefox opens no address of 1 MB or longer: there, one of a million bytes.
      const nines = page.version.startsWith('firefox') ? 1000000 - `${http}#mode=1&a=`.length : 1945600;
      await page.open(`${http}#mode=1&a=${'9'.repeat(nines)}`);
      const tooLong = '너무 깁니다. 숫자만 적어 주세요 (예: 11,250)';
      const field = (id) => page.run((which) => [document.getElementById(which).value.length,
        document.getElementById(`${which}-error`).textContent], id);
      assert.deepEqual(await field('a'), [4097, tooLong], 'cut, and refused');
      for (const id of ['b', 'c', 'powder', 'gold']) {
        await page.type(`#${id}`, typicalEntries[id]);
      }
      await eventually(() => page.run(fragmentNow), `#mode=1&a=${'9'.repeat(4097)}&b=2000&c=5000&powder=1000&gold=30`,
        'the address follows, cut');
      await planShown(page, withoutPlan);
      await page.run(fillField, 'a', '200');
      await planShown(page, typicalPlan);
    },
  }),
  {
    name: 'full-width digits and the ideographic space read as the console reads them',
    async run(page, { http }) {
      await page.open(http);
      await page.click('#mode-1');
      await page.type('#a', '\u3000２００\u3000');
      for (const [id, value] of [['b', ' 2000 '], ['c', '+5_000'], ['powder', '００1000'], ['gold', '\t30\u00a0']]) {
        await page.run(fillField, id, value);
      }
      await planShown(page, typicalPlan);
    },
  },
  {
    name: 'malformed addresses, opened and changed over the page, leave no plan and no harm',
    async run(page, { http }) {
      for (const [fragment, mode, values] of fragments) {
        const what = fragment.slice(0, 40);
        await page.open(http + fragment);
        assert.deepEqual(await page.run(answers), { mode, values }, `opened: ${what}`);
        await planShown(page, withoutPlan, `opened: ${what}`);
      }
      await page.open(http + typicalFragment);
      for (const [fragment, mode, values] of fragments.slice(1)) {
        const what = fragment.slice(0, 40);
        await page.run((changed) => {
          location.hash = changed;
        }, fragment);
        await eventually(() => page.run(answers), { mode, values }, `changed: ${what}`);
        await planShown(page, withoutPlan, `changed: ${what}`);
      }
    },
  },
  {
    name: 'Enter moves through every field to the copy button, the focus ring showing at each',
    async run(page, { http }) {
      await page.open(http);
      await page.click('#mode-1');
      await page.press('Enter');
      for (const [i, id] of fieldIds.entries()) {
        assert.deepEqual(await page.run(focusRing), { id, ring: true });
        await page.type(`#${id}`, typicalEntries[id]);
        // The Enter that ends a Korean IME's composition stays in the field.
        assert.equal(await page.run(composingEnter), id, `${id}: an Enter ending a composition`);
        await page.press('Enter');
        assert.equal(await page.run(() => document.activeElement.id), i + 1 < fieldIds.length ? fieldIds[i + 1] : 'copy');
      }
      assert.deepEqual(await page.run(focusRing), { id: 'copy', ring: true });
      await planShown(page, typicalPlan);
      // The Enter that moved to the copy button did not also press it.
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(await page.run(copyStatus), '');
    },
  },
  {
    name: 'the copy button puts the plan on the clipboard as a player shares it: recipe, stock, numbered steps',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      await page.click('#copy');
      await eventually(() => page.run(copyStatus), copied, 'the copy status');
      assert.equal(await page.clipboardText(), typicalCopy);
      // Said of the plan copied, not of one changed since.
      await page.run(fillField, 'gold', '31');
      assert.equal(await page.run(copyStatus), '', 'after an edit');
    },
  },
  {
    name: 'without the clipboard interface (a page over plain http) the copy button copies the older way, or says it could not',
    beforePageScripts: () => {
      window.clipboardHidden = navigator.clipboard;
      Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined, configurable: true });
    },
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      await page.run(() => {
        const marker = document.createElement('textarea');
        marker.value = 'before';
        document.body.append(marker);
        marker.select();
        document.execCommand('copy');
        marker.remove();
      });
      await page.run(() => {
        document.execCommand = () => false;
      });
      await page.click('#copy');
      await eventually(() => page.run(copyStatus), '복사하지 못했습니다. 계획을 직접 선택해 복사하세요.', 'copying refused');
      await page.run(() => {
        delete document.execCommand;
      });
      await page.click('#copy');
      await eventually(() => page.run(copyStatus), copied, 'copied');
      assert.equal(await page.run(() => document.querySelectorAll('textarea').length), 0, 'nothing left behind');
      await page.run(() => {
        Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => window.clipboardHidden, configurable: true });
      });
      assert.equal(await page.clipboardText(), typicalCopy);
    },
  },
  {
    name: 'totals past 64 bits in full, and no sideways scrolling at 320 pixels with the longest refusal and amounts',
    async run(page, { http }) {
      await page.setSize(320);
      try {
        await page.open(`${http}#mode=1&a=9223372036854775808&b=2000&c=5000&powder=1000&gold=30`);
        assert.equal(await page.run(() => window.innerWidth), 320);
        assert.equal(await page.run(() => document.getElementById('a-error').hidden), false);
        assert.ok(await page.run(sideways) <= 0, 'with a refusal');
        await page.open(`${http}#mode=1&a=${most}&b=${most}&c=${most}&powder=${most}&gold=${most}`);
        const gold = '989,192,927,095,751,342,665,565,747,362,635,967';
        assert.deepEqual(await page.run(shownPlan), {
          best: { headline: `상자 107,248,512,056,450,881개 · 총 골드 ${gold} G`,
            steps: ['상자 107,248,512,056,450,881개 제작 (희귀 3,539,200,897,862,879,073 · ' +
              `고급 4,826,183,042,540,289,645 · 일반 9,223,372,036,854,775,766개) → ${gold} G`] },
          lines: resultLines(['107248512056450881', 0, 0, 0, '989192927095751342665565747362635967']),
          afterPlan: ['희귀 재료 5,684,171,138,991,896,734개 남음', '고급 재료 4,397,188,994,314,486,162개 남음',
            '일반 재료 41개 남음', '가루 9,223,372,036,854,775,807개 남음', '희귀 재료만으로는 늘지 않음',
            '고급 재료만으로는 늘지 않음', '일반 재료만으로는 늘지 않음', '가루만으로는 늘지 않음',
            '모두 함께 모아도 상자 107,248,512,056,450,882개는 입력할 수 있는 양을 넘습니다'],
          afterPlanShown: true,
          copyDisabled: false,
        });
        assert.ok(await page.run(sideways) <= 0, 'with the longest amounts');
      } finally {
        await page.setSize(800);
      }
    },
  },
  {
    // In a tab of its own, whose history can still grow (browsers cap it).
    name: 'an address opens its answers, the address follows typing with no new history entries, and Back leaves the page',
    fresh: true,
    async run(page, { http }) {
      await page.open(`${http}#mode=0&a=1%202&gold=%2B7`);
      assert.deepEqual(await page.run(answers), { mode: 0, values: ['1 2', '', '', '', '+7'] });
      assert.equal(await page.run(() => document.getElementById('a-error').textContent), misplacedComma);
      await page.open(http);
      const before = await page.run(() => history.length);
      await page.click('#mode-0');
      await page.type('#a', '1 2');
      await eventually(() => page.run(fragmentNow), '#mode=0&a=1%202', 'the address after a pause');
      await page.type('#gold', '+7');
      await eventually(() => page.run(fragmentNow), '#mode=0&a=1%202&gold=7', 'the address');
      assert.equal(await page.run(() => history.length), before);
      // Back goes to the blank page opened before it, not to a typed state.
      await page.back();
      await eventually(() => page.run(() => location.href), 'about:blank', 'Back');
    },
  },
  {
    // Faster than browsers let a page rewrite its address: 250 changes in
    // 7.5 seconds, where WebKit allows 100 rewrites in 10 seconds and Firefox
    // 200. Only the page's pause before it writes keeps the address right: a
    // rewrite at every change would have the last ones refused.
    name: 'typing for a long while leaves the address right, within the browsers\' limits on rewrites',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      const before = await page.run(() => history.length);
      await page.run(() => {
        const gold = document.getElementById('gold');
        let typed = 0;
        window.typingDone = false;
        const timer = setInterval(() => {
          gold.value = String(typed);
          gold.dispatchEvent(new Event('input', { bubbles: true }));
          typed += 1;
          if (typed === 250) {
            clearInterval(timer);
            window.typingDone = true;
          }
        }, 30);
      });
      await eventually(() => page.run(() => window.typingDone), true, 'typing', 60);
      await eventually(() => page.run(fragmentNow), typicalFragment.replace('gold=30', 'gold=249'), 'the address');
      assert.equal(await page.run(() => history.length), before);
    },
  },
  {
    name: 'plans for stocks across every branch of the planner',
    async run(page, { http }) {
      await page.open(http);
      for (const row of planCases) {
        await page.run(chooseRecipe, row[0]);
        for (const [i, id] of fieldIds.entries()) {
          await page.run(fillField, id, String(row[i + 1]));
        }
        assert.deepEqual((await page.run(shownPlan)).lines, resultLines(row.slice(6)),
          `entries ${row.slice(0, 6).join(', ')}`);
      }
    },
  },
  {
    name: 'an address opened over the page wins over the address update still to come from typing',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      const opened = '#mode=0&a=51&b=553&c=1199&powder=0&gold=1';
      // Typed, then another address opened before the typing's pause is over.
      await page.run((fragment) => {
        const gold = document.getElementById('gold');
        gold.value = '31';
        gold.dispatchEvent(new Event('input', { bubbles: true }));
        location.hash = fragment;
      }, opened);
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal(await page.run(fragmentNow), opened);
      assert.deepEqual(await page.run(answers), { mode: 0, values: ['51', '553', '1199', '0', '1'] });
    },
  },
  {
    name: 'modes 7 and -3 from an address are the second recipe, 0 the first',
    async run(page, { http }) {
      await page.open(http);
      const secondRecipe = resultLines([4, 7, 5, 9, 4]);
      const firstRecipe = resultLines([3, 7, 3, 8, 3]);
      for (const [mode, chosen, lines] of [['7', 1, secondRecipe], ['-3', 1, secondRecipe], ['0', 0, firstRecipe],
        ['１', 1, secondRecipe]]) {
        await page.run((fragment) => {
          location.hash = fragment;
        }, `mode=${mode}&a=51&b=553&c=1199&powder=0&gold=1`);
        await eventually(async () => (await page.run(answers)).mode, chosen, `mode ${mode}`);
        assert.deepEqual((await page.run(shownPlan)).lines, lines, `mode ${mode}`);
      }
    },
  },
  {
    name: 'what is left and what one more box takes follow the plan, and go with it',
    async run(page, { http }) {
      await page.open(http);
      await page.run(chooseRecipe, 0);
      for (const [i, value] of ['1000', '100', '100000', '5000', '7'].entries()) {
        await page.run(fillField, fieldIds[i], value);
      }
      assert.deepEqual((await page.run(shownPlan)).afterPlan, ['희귀 재료 957개 남음', '고급 재료 41개 남음',
        '일반 재료 99,888개 남음', '가루 5,000개 남음', '희귀 재료만으로는 늘지 않음', '고급 재료만 18개 더',
        '일반 재료만으로는 늘지 않음', '가루만으로는 늘지 않음', '모두 함께: 고급 재료 18개 더']);
      // Outside the live region: only the plan is announced.
      assert.equal(await page.run(() => document.getElementById('after-plan').closest('[aria-live]') === null &&
        document.querySelector('#after-plan [aria-live]') === null), true);
      await page.run(chooseRecipe, 1);
      for (const id of fieldIds) {
        await page.run(fillField, id, typicalEntries[id]);
      }
      await planShown(page, typicalPlan);
      for (const [id, entry] of [['c', '5,00'], ['powder', ''], ['gold', 'x']]) {
        await page.run(fillField, id, entry);
        await planShown(page, withoutPlan, `${id}: ${entry}`);
        await page.run(fillField, id, typicalEntries[id]);
        await planShown(page, typicalPlan);
      }
      await page.run(() => {
        location.hash = 'a=200&b=2000&c=5000&powder=1000&gold=30';
      });
      await eventually(async () => (await page.run(answers)).mode, -1, 'no recipe');
      await planShown(page, withoutPlan);
    },
  },
  {
    name: 'a cleared field is unanswered, not refused',
    async run(page, { http }) {
      const unanswered = { reason: null, invalid: null, describedBy: null };
      await page.open(http + typicalFragment);
      assert.deepEqual(await page.run(fillField, 'c', ''), unanswered);
      await planShown(page, withoutPlan);
      await eventually(() => page.run(fragmentNow), '#mode=1&a=200&b=2000&powder=1000&gold=30', 'the address');
      // A refused answer emptied takes its reason with it.
      assert.deepEqual(await page.run(fillField, 'b', 'x'), { reason: notWhole, invalid: 'true', describedBy: 'b-error' });
      assert.deepEqual(await page.run(fillField, 'b', ''), unanswered, 'a refusal emptied');
      // With no recipe chosen the address holds the answers alone, and with
      // nothing answered it is the page's own address again.
      await page.open(`${http}#a=5`);
      await page.run(fillField, 'b', '6');
      await eventually(() => page.run(fragmentNow), '#a=5&b=6', 'no recipe');
      await page.run(fillField, 'a', '');
      await page.run(fillField, 'b', '');
      await eventually(() => page.run(() => location.href), http, 'nothing answered');
    },
  },
  {
    name: 'a long session keeps answering',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      const last = await page.run(() => {
        const gold = document.getElementById('gold');
        for (let i = 0; i < 20000; i += 1) {
          gold.value = String(i % 1000);
          gold.dispatchEvent(new Event('input', { bubbles: true }));
        }
        return document.getElementById('line-4').textContent;
      });
      assert.equal(last, `총 골드: ${21 * 999} G`);
    },
  },
  {
    name: 'dark mode when the system asks for it',
    dark: true,
    async run(page, { http }, darkPage) {
      const colours = () => [getComputedStyle(document.body).backgroundColor, getComputedStyle(document.body).color];
      await page.open(http + typicalFragment);
      assert.deepEqual(await page.run(colours), ['rgb(255, 255, 255)', 'rgb(11, 12, 12)']);
      await darkPage.open(http + typicalFragment);
      assert.deepEqual(await darkPage.run(colours), ['rgb(18, 18, 18)', 'rgb(243, 242, 241)']);
      await planShown(darkPage, typicalPlan);
    },
  },
  {
    name: 'without WebAssembly a message stands in for the form',
    beforePageScripts: () => {
      delete window.WebAssembly;
    },
    async run(page, { file }) {
      await unsupportedShownInstead(page, file);
      assert.equal(await page.run(() => document.getElementById('needs-script')), null);
    },
  },
  {
    name: 'without the browser\'s decompression the same message stands in for the form',
    beforePageScripts: () => {
      delete window.DecompressionStream;
    },
    async run(page, { file }) {
      await unsupportedShownInstead(page, file);
    },
  },
  {
    name: 'the module loads where compiling it on the main thread is refused',
    beforePageScripts: () => {
      WebAssembly.Module = function refused() {
        throw new RangeError('WebAssembly.Module is disallowed on the main thread');
      };
      WebAssembly.Instance = function refused() {
        throw new RangeError('WebAssembly.Instance is disallowed on the main thread');
      };
    },
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      assert.equal(await page.run(() => WebAssembly.Module.name), 'refused');
      await planShown(page, typicalPlan);
    },
  },
  {
    name: 'the hosted folder: its worker keeps it from the first visit, and it opens with the host stopped',
    async run(page, { serveSite }) {
      const host = await serveSite();
      try {
        await page.open(host.address + typicalFragment);
        await eventually(() => page.run(controlled), true, 'the worker in control after the first visit', 15);
        await page.open(host.address + typicalFragment);
        assert.equal(await page.run(controlled), true, 'the second visit');
        assert.equal((await page.run(cacheNames)).length, 1, 'one cache');
        if (page.installability) {
          assert.deepEqual(await page.installability(), { installability: [], manifest: [] });
        }
      } finally {
        await host.close();
      }
      await page.open(host.address + typicalFragment);
      await planShown(page, typicalPlan, 'with the host stopped');
      assert.deepEqual(host.requests.filter((path) => !siteRequests.includes(path)), [], 'only its own files');
    },
  },
  ...onSlowPhoneToo({
    name: 'a new release of the hosted folder takes over within two visits, leaving one cache',
    run: (page, { serveSite, nextRelease }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await eventually(() => page.run(controlled), true, 'the worker in control', 15);
      const [firstCache] = await page.run(cacheNames);
      const firstTitle = await page.run(heading);
      host.publish(nextRelease);
      const visits = await visitsUntilNewRelease(page, host, firstCache, firstTitle);
      console.log(`# the new release showed on visit ${visits}`);
      await planShown(page, typicalPlan);
      const names = await page.run(cacheNames);
      assert.equal(names.length, 1, 'one cache');
      assert.notEqual(names[0], firstCache, 'the new release\'s cache');
      assert.equal(await page.run(async () => {
        const [name] = await caches.keys();
        const kept = await (await caches.open(name)).match('manifest.webmanifest');
        return (await kept.json()).background_color;
      }), nextReleaseBackground, 'the new manifest kept, not the one in the HTTP cache');
      assert.deepEqual(host.requests.filter((path) => !siteRequests.includes(path)), [], 'only its own files');
    }),
  }),
  {
    name: 'a new release through a shared cache in front of the host (a caching proxy, a CDN) takes over within two visits',
    run: (page, { serveSite, nextRelease }) => onNewHost(() => serveSite({ cachingProxy: true }), async (host) => {
      await page.open(host.address);
      await eventually(() => page.run(controlled), true, 'the worker in control', 15);
      await eventually(() => page.run(keptFiles), releaseFiles, 'the release kept', 15);
      const [firstCache] = await page.run(cacheNames);
      const firstTitle = await page.run(heading);
      host.publish(nextRelease);
      const visits = await visitsUntilNewRelease(page, host, firstCache, firstTitle);
      console.log(`# through the shared cache, the new release showed on visit ${visits}`);
      assert.equal(await page.run(async () => {
        const [name] = await caches.keys();
        const kept = await (await caches.open(name)).match('manifest.webmanifest');
        return (await kept.json()).background_color;
      }), nextReleaseBackground, 'the new manifest kept, not the one the shared cache had');
    }),
  },
  {
    name: 'a release put back (a rollback, its files older than the ones it replaces) takes over within two visits',
    run: (page, { serveSite, nextRelease, thisRelease }) => onNewHost(serveSite, async (host) => {
      // As the host unzips each release: the files keep the zip's times.
      const day = 24 * 3600 * 1000;
      host.publish(thisRelease, undefined, new Date(Date.now() - 2 * day));
      await page.open(host.address);
      await eventually(() => page.run(controlled), true, 'the worker in control', 15);
      const [thisCache] = await page.run(cacheNames);
      const thisTitle = await page.run(heading);
      host.publish(nextRelease);
      await visitsUntilNewRelease(page, host, thisCache, thisTitle);
      const [nextCache] = await page.run(cacheNames);
      // The next release goes wrong, and the host puts the one before back.
      host.publish(thisRelease, undefined, new Date(Date.now() - day));
      const visits = await visitsUntilNewRelease(page, host, nextCache, nextReleaseTitle, thisTitle);
      console.log(`# the release put back showed on visit ${visits}`);
      assert.deepEqual(await page.run(cacheNames), [thisCache], 'the release put back, in its own cache');
    }),
  },
  ...[
    ['the page last', ['service-worker.js', 'manifest.webmanifest', 'icon-180.png', 'icon-192.png', 'icon-512.png',
      'icon-maskable-512.png', 'index.html']],
    ['the page first', ['index.html', 'manifest.webmanifest', 'icon-180.png', 'icon-192.png', 'icon-512.png',
      'icon-maskable-512.png', 'service-worker.js']],
  ].flatMap(([order, files]) => onSlowPhoneToo({
    name: `a release uploaded file by file, ${order}: the old one whole meanwhile, the new one by the second visit after`,
    run: (page, { serveSite, nextRelease }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await eventually(() => page.run(controlled), true, 'the worker in control', 15);
      const [firstCache] = await page.run(cacheNames);
      const firstTitle = await page.run(heading);
      // While the upload goes on, a player opens the app after each file
      // lands: whatever release a visit shows works. The next file may land
      // while what the visit set going still runs, as on a slow phone: an
      // install that fetched the files before it, bound to fail.
      for (const file of files.slice(0, -1)) {
        host.publish(nextRelease, [file]);
        await page.open(host.address + typicalFragment, launched);
        assert.ok([firstTitle, nextReleaseTitle].includes(await page.run(heading)), `after ${file}`);
        await planShown(page, typicalPlan, `after ${file}`);
      }
      host.publish(nextRelease, files.slice(-1));
      const visits = await visitsUntilNewRelease(page, host, firstCache, firstTitle);
      console.log(`# ${order}: the new release showed on visit ${visits} after the upload`);
      await planShown(page, typicalPlan);
      // One cache, holding the new release's files alone.
      const kept = await page.run(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        const text = async (file) => (await cache.match(file)).text();
        return { names, files: (await cache.keys()).length, page: await text('index.html'),
          manifest: await text('manifest.webmanifest') };
      });
      assert.equal(kept.names.length, 1, 'one cache');
      assert.notEqual(kept.names[0], firstCache, 'the new release\'s cache');
      assert.equal(kept.files, files.filter((file) => file !== 'service-worker.js').length,
        'the release\'s files, nothing more');
      assert.ok(kept.page.includes(nextReleaseTitle), 'the new page kept');
      assert.equal(JSON.parse(kept.manifest).background_color, nextReleaseBackground, 'the new manifest kept');
    }),
  })),
  {
    name: 'a release that changes only the worker, with storage nearly full, leaves the release in use opening offline',
    needs: 'limitStorage',
    async run(page, { serveSite, workerOnlyRelease }) {
      const host = await serveSite();
      try {
        await page.open(host.address + typicalFragment);
        await eventually(() => page.run(controlled), true, 'the worker in control', 15);
        await eventually(() => page.run(keptFiles), releaseFiles, 'the release kept', 15);
        const [inUse] = await page.run(cacheNames);
        const unlimit = await page.limitStorage(1000);
        try {
          host.publish(workerOnlyRelease, ['service-worker.js']);
          assert.equal(await page.run(updateOutcome), 'redundant', 'the new worker could not keep its release');
          assert.deepEqual(await page.run(cacheNames), [inUse], 'the cache in use left alone');
        } finally {
          await unlimit();
        }
      } finally {
        await host.close();
      }
      await page.open(host.address + typicalFragment);
      await planShown(page, typicalPlan, 'with the host stopped');
    },
  },
  {
    name: 'a cache another app of the origin emptied is filled again at the next visit, and then opens offline',
    async run(page, { serveSite }) {
      const host = await serveSite();
      try {
        await page.open(host.address + typicalFragment);
        await eventually(() => page.run(controlled), true, 'the worker in control', 15);
        await eventually(() => page.run(keptFiles), releaseFiles, 'the release kept', 15);
        // As many a worker of another app on the same host does on activation.
        await page.run(async () => {
          for (const name of await caches.keys()) {
            await caches.delete(name);
          }
        });
        await page.open(host.address + typicalFragment);
        await planShown(page, typicalPlan, 'online');
        await eventually(() => page.run(keptFiles), releaseFiles, 'the release kept again', 15);
      } finally {
        await host.close();
      }
      await page.open(host.address + typicalFragment);
      await planShown(page, typicalPlan, 'with the host stopped');
    },
  },
  {
    name: 'a kept file changed by anything but the app is not served, and is kept again as the release has it',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address + typicalFragment);
      await eventually(() => page.run(controlled), true, 'the worker in control', 15);
      await eventually(() => page.run(keptFiles), releaseFiles, 'the release kept', 15);
      const title = await page.run(heading);
      const keptPage = async (address) => {
        const cache = await caches.open((await caches.keys())[0]);
        return (await cache.match(address))?.text();
      };
      await page.run(async (address) => {
        const cache = await caches.open((await caches.keys())[0]);
        const kept = await cache.match(address);
        const changed = (await kept.text()).replace('<h1>', '<h1>Tampered ');
        await cache.put(address, new Response(changed, { headers: kept.headers }));
      }, `${host.address}index.html`);
      assert.match(await page.run(keptPage, `${host.address}index.html`), /Tampered/, 'the changed copy in place');
      await page.open(host.address + typicalFragment);
      assert.equal(await page.run(heading), title, 'the changed copy not served');
      await planShown(page, typicalPlan);
      await eventually(async () => /Tampered/.test(await page.run(keptPage, `${host.address}index.html`)), false,
        'the release\'s own page kept again', 15);
    }),
  },
  {
    name: 'a kept page whose headers another page of the origin rewrote (a redirect, a sandbox, another type) opens as the release has it, and is kept again so',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address + typicalFragment);
      await eventually(() => page.run(controlled), true, 'the worker in control', 15);
      await eventually(() => page.run(keptFiles), releaseFiles, 'the release kept', 15);
      const address = `${host.address}index.html`;
      const keptHeaders = async (kept) => {
        const { headers } = await (await caches.open((await caches.keys())[0])).match(kept);
        return Object.fromEntries(['content-type', 'content-security-policy', 'refresh']
          .map((name) => [name, headers.get(name)]));
      };
      // What another app of the origin can write: the same bytes, other headers.
      await page.run(async (kept) => {
        const cache = await caches.open((await caches.keys())[0]);
        const bytes = await (await cache.match(kept)).arrayBuffer();
        await cache.put(kept, new Response(bytes, { headers: { 'content-type': 'text/plain; charset=utf-8',
          'content-security-policy': 'sandbox', refresh: '0; url=about:blank#elsewhere' } }));
      }, address);
      assert.equal((await page.run(keptHeaders, address)).refresh, '0; url=about:blank#elsewhere', 'the rewrite in place');
      await page.open(address + typicalFragment);
      await planShown(page, typicalPlan, 'the page as the release has it, its scripts running');
      await eventually(() => page.run(keptHeaders, address), { 'content-type': 'text/html; charset=utf-8',
        'content-security-policy': "frame-ancestors 'none'", refresh: null }, 'kept again with the release\'s headers', 15);
      await page.open(address + typicalFragment);
      await planShown(page, typicalPlan, 'opened again');
      assert.equal(await page.run(() => location.href), address + typicalFragment, 'no redirect taken');
    }),
  },
  ...onSlowPhoneToo({
    name: 'the retiring worker put in place of the app\'s leaves no registration or cache, and the host\'s next page shows',
    run: (page, { serveSite, retiring }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address + typicalFragment);
      await eventually(() => page.run(controlled), true, 'the worker in control', 15);
      // The host withdraws the app, and serves a page of its own there.
      host.publish(retiring, ['service-worker.js']);
      writeFileSync(join(host.folder, 'index.html'), '<!doctype html><title>다음</title><h1>다음 페이지</h1>\n');
      for (let visit = 1; ; visit += 1) {
        await page.open(host.address, documentLoaded);
        try {
          await eventually(() => page.run(appState), ['다음 페이지', 0, 0], `withdrawn after visit ${visit}`, 10);
          console.log(`# withdrawn at visit ${visit}`);
          break;
        } catch (failure) {
          if (visit === 2) {
            throw await withWorkers(page, failure);
          }
        }
      }
    }),
  }),
  {
    name: 'a stored value far longer than the app\'s answers can be is dropped unread; the longest they can be opens',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await page.run((key) => localStorage.setItem(key, `mode=1&powder=${'9'.repeat(4 * 1024 * 1024)}`),
        rememberedKey);
      await page.open(host.address);
      assert.deepEqual(await page.run(answers), { mode: -1, values: ['', '', '', '', ''] });
      assert.equal(await page.run(remembered, rememberedKey), null, 'forgotten');
      assert.equal(await page.run(fragmentNow), '', 'not put in the address');
      // Six answers of 4,095 bytes of Hangul each, every byte percent-encoded.
      const longest = `mode=1&${[...fieldIds, 'target'].map((id) => `${id}=${encodeURIComponent('가'.repeat(1365))}`)
        .join('&')}`;
      await page.run(remember, rememberedKey, longest);
      await page.open(host.address);
      assert.deepEqual((await page.run(answers)).values.map((value) => value.length), [1365, 1365, 1365, 1365, 1365]);
      assert.equal((await page.run(shownTarget)).value.length, 1365);
    }),
  },
  {
    name: 'the app remembers the answers typed, and opens them with their plan at its own address',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      // What is typed at the folder's page is the folder's, whichever address opened it.
      await page.open(`${host.address}index.html`);
      await typeTypical(page);
      await eventually(() => page.run(remembered, rememberedKey), typicalAnswers, 'remembered');
      await page.open(host.address);
      await planShown(page, typicalPlan, 'opened again');
      await eventually(() => page.run(fragmentNow), typicalFragment, 'the address shows the answers');
      // The target with them.
      await page.run(fillField, 'target', '25');
      await eventually(() => page.run(remembered, rememberedKey), `${typicalAnswers}&target=25`, 'the target remembered');
      await page.open(host.address);
      assert.equal((await page.run(shownTarget)).heading, '상자 25개를 만들려면', 'opened with its target');
    }),
  },
  {
    name: 'a shared address shows its plan, and replaces what the app remembers only once the player changes it',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await page.run(remember, rememberedKey, typicalAnswers);
      const friends = '#mode=0&a=1000&b=1000&c=2000&powder=0&gold=100';
      await page.open(host.address + friends);
      assert.deepEqual((await page.run(shownPlan)).lines, resultLines([16, 0, 0, 0, 1600]));
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(await page.run(remembered, rememberedKey), typicalAnswers, 'only opened');
      await page.run(fillField, 'gold', '101');
      await eventually(() => page.run(remembered, rememberedKey), `${friends.slice(1, -3)}101`, 'changed');
      await page.open(host.address);
      assert.deepEqual((await page.run(shownPlan)).lines, resultLines([16, 0, 0, 0, 1616]));
      // A recipe alone is an answer too.
      await page.open(`${host.address}#mode=1`);
      assert.deepEqual(await page.run(answers), { mode: 1, values: ['', '', '', '', ''] });
    }),
  },
  {
    name: 'share hands the plan\'s address to the system\'s share sheet, says nothing when it is closed, and copies it where there is none or says it could not',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      assert.equal(await page.run(() => document.getElementById('share').disabled), true, 'no plan, no share');
      await page.open(host.address + typicalFragment);
      await page.run(standInShare, 'taken');
      await page.click('#share');
      await eventually(() => page.run(shared), [{ url: host.address + typicalFragment }], 'shared');
      assert.equal(await page.run(copyStatus), '', 'the sheet said it all');
      await page.run(standInShare, 'closed');
      await page.click('#share');
      await eventually(() => page.run(shared), [{ url: host.address + typicalFragment }], 'offered');
      await new Promise((resolve) => setTimeout(resolve, 200));
      assert.equal(await page.run(copyStatus), '', 'a closed share sheet');
      // The address shared is the answers', whatever the address bar holds.
      await page.run(() => history.replaceState(null, '', location.pathname));
      await page.run(standInShare, 'none');
      await page.click('#share');
      await eventually(() => page.run(copyStatus), '주소를 복사했습니다.', 'copied instead');
      assert.equal(await page.clipboardText(), host.address + typicalFragment);
      await page.run(() => {
        Object.defineProperty(navigator, 'clipboard', { configurable: true, value: {
          writeText: () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError')) } });
        document.execCommand = () => false;
      });
      await page.click('#share');
      await eventually(() => page.run(copyStatus), '주소를 복사하지 못했습니다.', 'neither way to copy');
    }),
  },
  {
    name: 'start over empties every answer and the recipe, gives the page\'s own address, forgets, and goes back to the recipe',
    run: (page, { http, serveSite }) => onNewHost(serveSite, async (host) => {
      for (const [address, forgotten] of [[host.address, null], [http, undefined]]) {
        await page.open(address + typicalFragment);
        await page.run(fillField, 'target', '25');
        if (forgotten === null) {
          await eventually(() => page.run(remembered, rememberedKey), `${typicalAnswers}&target=25`,
            `${address}: remembered`);
        }
        await page.click('#clear');
        assert.deepEqual(await page.run(pageState), { mode: -1, values: ['', '', '', '', ''],
          refusals: [null, null, null, null, null], target: '', hash: '', focused: 'mode-0' }, address);
        assert.deepEqual(await page.run(focusRing), { id: 'mode-0', ring: true }, `${address}: the focus shows`);
        await planShown(page, withoutPlan, address);
        assert.equal(await page.run(() => location.href), address, `${address}: the page's own address`);
        if (forgotten === null) {
          assert.equal(await page.run(remembered, rememberedKey), null, `${address}: forgotten`);
        }
      }
    }),
  },
  {
    name: 'storage that refuses every call leaves the app working, and says once that this device cannot keep the answers',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await page.run(watchErrors);
      await page.run(watchStatus);
      await page.run(refusingStorage);
      await typeTypical(page);
      await eventually(() => page.run(fragmentNow), typicalFragment, 'the address follows');
      await planShown(page, typicalPlan);
      await eventually(() => page.run(statusSaid), [unkeptSaid], 'said');
      await page.run(fillField, 'gold', '31');
      await page.click('#steps li:nth-child(1) input');
      await page.click('#clear');
      await planShown(page, withoutPlan, 'started over');
      assert.deepEqual(await page.run(statusSaid), [unkeptSaid], 'said once');
      assert.deepEqual(await page.run(pageErrors), []);
    }),
  },
  {
    name: 'storage the browser refuses to give leaves the app working, and says once that this device cannot keep the answers',
    beforePageScripts: () => {
      window.pageErrors = [];
      window.addEventListener('error', (event) => window.pageErrors.push(String(event.message)));
      window.addEventListener('unhandledrejection', (event) => window.pageErrors.push(String(event.reason)));
      Object.defineProperty(window, 'localStorage', {
        get() {
          throw new DOMException('The operation is insecure.', 'SecurityError');
        },
      });
    },
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await planShown(page, withoutPlan, 'nothing to open');
      await page.run(watchStatus);
      await typeTypical(page);
      await eventually(() => page.run(fragmentNow), typicalFragment, 'the address follows');
      await planShown(page, typicalPlan);
      await eventually(() => page.run(statusSaid), [unkeptSaid], 'said once');
      assert.deepEqual(await page.run(pageErrors), []);
    }),
  },
  {
    name: 'a malformed remembered value opens as the same address would, refusals shown',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      const malformed = 'mode=x&a=2%ZZ&b=%EF%BC%91%EF%BC%92&&c&powder=%E0%A4%A&gold=30&gold=1&=&#x';
      await page.open(host.address);
      await page.run(remember, rememberedKey, malformed);
      await page.open(`${host.address}#${malformed}`);
      const asAddress = await page.run(pageState);
      await page.open(host.address);
      await page.run(watchErrors);
      const asRemembered = await page.run(pageState);
      assert.deepEqual({ ...asRemembered, hash: undefined }, { ...asAddress, hash: undefined });
      assert.deepEqual({ ...asRemembered, values: undefined, hash: undefined }, { mode: -1, values: undefined,
        refusals: [notWhole, null, null, notWhole, null], target: '', hash: undefined, focused: '' });
      assert.deepEqual(asRemembered.values.filter((_, i) => i !== 3), ['2%ZZ', '１２', '', '30']);
      await planShown(page, withoutPlan);
      assert.deepEqual(await page.run(pageErrors), []);
    }),
  },
  {
    name: 'the one-file page keeps nothing: opened again after typing, its fields are empty',
    async run(page, { http }) {
      await page.open(http);
      await typeTypical(page);
      await eventually(() => page.run(fragmentNow), typicalFragment, 'the address follows');
      await page.open(http);
      assert.deepEqual(await page.run(answers), { mode: -1, values: ['', '', '', '', ''] });
      await planShown(page, withoutPlan);
      assert.equal(await page.run(() => localStorage.length), 0, 'nothing stored');
      assert.equal(await page.run(() => document.getElementById('share')), null, 'no share button');
    },
  },
  {
    name: 'the recipe, the five fields and the best plan\'s boxes on a phone\'s first screen, the console\'s smaller count below it, light and dark',
    dark: true,
    async run(page, { http }, darkPage) {
      for (const [scheme, shown] of [['light', page], ['dark', darkPage]]) {
        try {
          for (const [width, height] of [[320, 568], [360, 640], [390, 664]]) {
            const what = `${scheme}, ${width}x${height}`;
            await shown.setSize(width, height);
            await shown.open(http + oneBoxMoreFragment);
            assert.deepEqual(await shown.run(firstScreen, ['headline']),
              { size: [width, height], scrolled: [0, 0], outside: [] }, what);
            assert.equal(await shown.run(() => document.getElementById('headline').textContent),
              '상자 174개 · 총 골드 5,220 G', what);
            assert.equal(await shown.run(belowFirstScreen, 'line-0'), true, `${what}: the console's 173 boxes`);
            assert.ok(await shown.run(sideways) <= 0, `${what}: no sideways scroll`);
          }
        } finally {
          await shown.setSize(800);
        }
      }
    },
  },
  {
    name: 'on a wide screen the form and the plan stand side by side under the title and its line',
    async run(page, { http }) {
      try {
        await page.setSize(1100, 800);
        await page.open(http + oneBoxMoreFragment);
        assert.deepEqual(await page.run(wideLayout), { formBelowLead: true, planBesideForm: true });
      } finally {
        await page.setSize(800);
      }
    },
  },
  {
    name: 'the best plan leads, as steps with their amounts; the console\'s plan says by how much it falls short',
    async run(page, { http }) {
      await page.open(http + oneBoxMoreFragment);
      assert.deepEqual((await page.run(shownPlan)).best, { headline: '상자 174개 · 총 골드 5,220 G', steps: [
        '고급 재료 68묶음(3,400개) → 가루 5,440', '일반 재료 126묶음(12,600개) → 가루 10,080',
        '가루 41,600 → 희귀 재료 4,160 (416번)', '상자 174개 제작 (희귀 5,742 · 고급 7,830 · 일반 14,964개) → 5,220 G'] });
      assert.deepEqual((await page.run(shownPlan)).lines, resultLines([173, 69, 123, 413, 5190]), 'the console\'s');
      assert.equal(await page.run(consoleNote), '위 계획이 상자 1개를 더 만듭니다.');
      // What is left and one more box follow the plan shown first.
      assert.deepEqual((await page.run(shownPlan)).afterPlan, ['희귀 재료 1개 남음', '고급 재료 20개 남음',
        '일반 재료 21개 남음', '가루 9개 남음', '희귀 재료만 52개 더', '고급 재료만 325개 더', '일반 재료만 665개 더',
        '가루만 551개 더', '모두 함께: 희귀 재료 52개 더']);
      await page.open(http + oneLotFewerFragment);
      assert.deepEqual((await page.run(shownPlan)).best, { headline: '상자 168개 · 총 골드 5,040 G', steps: [
        '고급 재료 247묶음(12,350개) → 가루 19,760', '일반 재료 100묶음(10,000개) → 가루 8,000',
        '가루 36,500 → 희귀 재료 3,650 (365번)', '상자 168개 제작 (희귀 5,544 · 고급 7,560 · 일반 14,448개) → 5,040 G'] });
      assert.deepEqual((await page.run(shownPlan)).lines, resultLines([168, 248, 100, 365, 5040]), 'the console\'s');
      assert.equal(await page.run(consoleNote), '위 계획이 같은 상자를 묶음 1개 덜 바꾸고 만듭니다.');
      await page.open(http + typicalFragment);
      assert.equal(await page.run(consoleNote), '위 계획과 같습니다.');
      await page.open(`${http}#mode=0&a=0&b=0&c=0&powder=0&gold=5`);
      assert.deepEqual((await page.run(shownPlan)).best,
        { headline: '상자 0개 · 총 골드 0 G', steps: ['지금 재료로는 상자를 만들 수 없습니다.'] });
    },
  },
  {
    name: 'a stock or the gold below zero is refused beside its field, and no plan shows',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      for (const id of fieldIds) {
        assert.deepEqual(await page.run(fillField, id, `-${typicalEntries[id]}`),
          { reason: belowZero, invalid: 'true', describedBy: `${id}-error` }, id);
        await planShown(page, withoutPlan, id);
        assert.equal(await page.run(waitingText), '입력 칸에 적힌 안내대로 고치면 계획이 나옵니다.', id);
        assert.equal(await page.run(consoleNote), '', id);
        await page.run(fillField, id, typicalEntries[id]);
        await planShown(page, typicalPlan, id);
      }
      // Nothing held of a stock is no refusal.
      assert.deepEqual(await page.run(fillField, 'a', '-0'), { reason: null, invalid: null, describedBy: null });
    },
  },
  {
    name: 'thousands separators are read, and a comma anywhere else is refused in words that name it',
    async run(page, { http }) {
      await page.open(http);
      await page.run(chooseRecipe, 1);
      for (const [id, entry] of [['a', '200'], ['b', '2,000'], ['c', ' 5,000 '], ['powder', '1,000'], ['gold', '30']]) {
        await page.run(fillField, id, entry);
      }
      await planShown(page, typicalPlan);
      assert.deepEqual(await page.run(fillField, 'b', '1,234,567'), { reason: null, invalid: null, describedBy: null });
      for (const entry of ['20,00', '2,0000', '2000,', ',2000', '2,,000', '2_000,000']) {
        assert.deepEqual(await page.run(fillField, 'b', entry),
          { reason: misplacedComma, invalid: 'true', describedBy: 'b-error' }, entry);
        await planShown(page, withoutPlan, entry);
      }
    },
  },
  {
    name: 'every refusal, with its example, in at most two lines at 320 pixels, in every field',
    async run(page, { http }) {
      await page.setSize(320);
      try {
        await page.open(http + typicalFragment);
        const entries = ['abc', '99999999999999999999', `1${String.fromCharCode(0xD835)}`, '1'.repeat(4097), '2,00', '-5',
          '1만만'];
        for (const [id, entry] of [...fieldIds.flatMap((id) => entries.map((one) => [id, one])), ['target', '0']]) {
          const { reason } = await page.run(fillField, id, entry);
          assert.ok(reason !== null && await page.run(refusalLines, id) <= 2, `${id}: ${reason}`);
          await page.run(fillField, id, typicalEntries[id] ?? '');
        }
      } finally {
        await page.setSize(800);
      }
    },
  },
  {
    name: 'with the gold empty the boxes and the steps show, and no gold',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      await page.run(fillField, 'gold', '');
      const shown = await page.run(shownPlan);
      assert.deepEqual(shown.best, { headline: '상자 21개',
        steps: [...typicalSteps.slice(0, 3), '상자 21개 제작 (희귀 693 · 고급 945 · 일반 1,806개)'] });
      assert.deepEqual(shown.lines, resultLines([21, 21, 29, 50, '—']));
      assert.deepEqual(shown.afterPlan, typicalAfterPlan);
      assert.equal(shown.copyDisabled, false);
    },
  },
  {
    name: 'until the recipe and the four stocks are answered, the result area says what it waits for',
    async run(page, { http }) {
      await page.open(`${http}#a=200&b=2000&c=5000&powder=1000&gold=30`);
      await planShown(page, withoutPlan);
      assert.equal(await page.run(waitingText), '레시피를 고르면 계획이 나옵니다.');
      await page.open(`${http}#mode=0`);
      assert.equal(await page.run(waitingText), '재료와 가루 네 칸을 채우면 계획이 나옵니다.');
      await page.open(`${http}#mode=0&a=200&b=2000`);
      assert.equal(await page.run(waitingText), '재료와 가루 네 칸을 채우면 계획이 나옵니다.');
      await page.open(http + typicalFragment);
      assert.equal(await page.run(waitingText), null);
    },
  },
  {
    name: 'a target: empty, one more box, its count in the heading; above the plan, each stock alone and all together; reached; out of reach',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      assert.deepEqual(await page.run(shownTarget), { heading: '상자 22개를 만들려면',
        lines: typicalAfterPlan.slice(4), value: '', reason: null });
      const aims = [
        ['25', '상자 25개를 만들려면', ['희귀 재료만 165개 더', '고급 재료만 1,075개 더', '일반 재료만 2,150개 더',
          '가루만 1,700개 더', '모두 함께: 희귀 재료 165개 더']],
        ['21', '상자 21개를 만들려면', ['이미 상자 21개를 만들 수 있습니다.']],
        ['1,000', '상자 1,000개를 만들려면', ['희귀 재료만으로는 닿지 않음', '고급 재료만으로는 닿지 않음',
          '일반 재료만으로는 닿지 않음', '가루만으로는 닿지 않음',
          '모두 함께: 희귀 재료 32,700개, 고급 재료 43,000개, 일반 재료 81,000개 더']],
        ['9223372036854775807', '상자 9,223,372,036,854,775,807개를 만들려면', ['희귀 재료만으로는 닿지 않음',
          '고급 재료만으로는 닿지 않음', '일반 재료만으로는 닿지 않음', '가루만으로는 닿지 않음',
          '모두 함께 모아도 상자 9,223,372,036,854,775,807개는 입력할 수 있는 양을 넘습니다']],
      ];
      for (const [entry, heading, lines] of aims) {
        assert.deepEqual(await page.run(fillField, 'target', entry), { reason: null, invalid: null, describedBy: null });
        assert.deepEqual(await page.run(shownTarget), { heading, lines, value: entry, reason: null }, entry);
        assert.deepEqual(await page.run(lineIds), { left: ['after-0', 'after-1', 'after-2', 'after-3'],
          more: lines.map(() => ''), steps: typicalSteps.map(() => '') }, entry);
        await eventually(() => page.run(fragmentNow), `${typicalFragment}&target=${entry.replaceAll(',', '')}`, entry);
      }
      // A refused target: its reason beside it, no amounts, and the plan as it was.
      for (const [entry, reason] of [['2,5', misplacedComma], ['0', belowOne], ['-3', belowOne],
        ['-9223372036854775808', belowOne]]) {
        assert.deepEqual(await page.run(fillField, 'target', entry), { reason, invalid: 'true',
          describedBy: 'target-error' }, entry);
        assert.equal((await page.run(shownTarget)).lines, null, entry);
        await planShown(page, typicalPlan, entry);
      }
      // Copy carries no refused target.
      await page.click('#copy');
      await eventually(() => page.run(copyStatus), copied, 'the copy status');
      assert.equal(await page.clipboardText(), typicalCopy);
      // A target left waiting in its field while a stock is refused.
      await page.run(fillField, 'target', '25');
      await page.run(fillField, 'a', '-1');
      await planShown(page, withoutPlan);
      assert.equal((await page.run(shownTarget)).value, '25');
      await page.run(fillField, 'a', '200');
      assert.deepEqual((await page.run(shownTarget)).lines, aims[0][2]);
      await page.run(fillField, 'target', '');
      await eventually(() => page.run(fragmentNow), typicalFragment, 'no target, none in the address');
    },
  },
  {
    name: 'an address with a target opens with it, a target alone too, and copy carries what it takes all together',
    async run(page, { http }) {
      await page.open(`${http}#target=25`);
      assert.equal((await page.run(shownTarget)).value, '25');
      assert.equal(await page.run(waitingText), '레시피를 고르면 계획이 나옵니다.');
      await page.open(`${http}${typicalFragment}&target=25`);
      assert.equal((await page.run(shownTarget)).heading, '상자 25개를 만들려면');
      await page.click('#copy');
      await eventually(() => page.run(copyStatus), copied, 'the copy status');
      assert.equal(await page.clipboardText(), `${typicalCopy}상자 25개를 만들려면: 모두 함께: 희귀 재료 165개 더\n`);
    },
  },
  {
    name: 'the target section comes right after the plan, saying its amounts go on the stock as entered, before the exchanges',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      assert.deepEqual(await page.run(sectionOrder), ['plan-heading', 'more-heading', 'left-heading', 'console-heading']);
      assert.equal(await page.run(() => document.getElementById('more-note').textContent),
        '교환하기 전에 더 모을 양입니다. 입력한 재료에 더해 모은 다음 계획을 따르세요.');
    },
  },
  {
    name: 'a stock that makes no box: with the target empty, the first box all together after each stock alone',
    async run(page, { http }) {
      await page.open(`${http}#mode=1&a=5&b=10&c=20&powder=0&gold=30`);
      assert.deepEqual(await page.run(shownTarget), { heading: '상자 1개를 만들려면', lines: ['희귀 재료만으로는 늘지 않음',
        '고급 재료만으로는 늘지 않음', '일반 재료만으로는 늘지 않음', '가루만으로는 늘지 않음',
        '모두 함께: 희귀 재료 28개, 고급 재료 35개, 일반 재료 66개 더'], value: '', reason: null });
    },
  },
  {
    name: 'entries as Korean players write them, in every field: groups, units, their words; near misses refused',
    async run(page, { http }) {
      await page.open(http);
      await page.run(chooseRecipe, 1);
      const written = { a: '200개', b: '2 000', c: '5천', powder: '１，０００', gold: '30G' };
      for (const id of fieldIds) {
        assert.deepEqual(await page.run(fillField, id, written[id]), { reason: null, invalid: null, describedBy: null },
          written[id]);
      }
      await planShown(page, typicalPlan);
      for (const [id, entry] of [['b', '0.2만'], ['b', '2\u2009000'], ['c', '5,000개'], ['gold', '30 골드'],
        ['a', '\u0662\u0660\u0660'], ['b', '2\u00a0000'], ['powder', '천'], ['c', '0.4만 1천'], ['gold', '30\u00a0G']]) {
        assert.deepEqual(await page.run(fillField, id, entry), { reason: null, invalid: null, describedBy: null }, entry);
        await planShown(page, typicalPlan, entry);
        await page.run(fillField, id, written[id]);
      }
      for (const [id, entry, reason] of [['b', '1만만', misplacedUnit], ['b', '만만', misplacedUnit], ['b', '1.5', fraction],
        ['b', '1.23456만', fraction], ['target', '2.5', fraction], ['gold', '30.5G', fraction],
        ['b', '2,000 ,', misplacedComma], ['b', '20 00', misplacedComma], ['a', '30G', notWhole],
        ['gold', '30개', notWhole], ['gold', '922337203685.4775808억', outOfRange], ['target', '1억억', misplacedUnit]]) {
        assert.deepEqual(await page.run(fillField, id, entry), { reason, invalid: 'true', describedBy: `${id}-error` },
          `${id}: ${entry}`);
        await page.run(fillField, id, written[id] ?? '');
      }
      for (const [entry, heading] of [['25개', '상자 25개를 만들려면'], ['1만', '상자 10,000개를 만들려면'],
        ['1억 2천만', '상자 120,000,000개를 만들려면']]) {
        await page.run(fillField, 'target', entry);
        assert.equal((await page.run(shownTarget)).heading, heading, entry);
      }
    },
  },
  {
    name: 'typing 11, on the way to 11,250 shows no refusal; a pause shows one, and so does leaving the field; the last plan meanwhile',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      await page.run(fillField, 'b', '');
      await page.type('#b', '11');
      const lastPlan = await page.run(shownPlan);
      assert.match(lastPlan.best.headline, /^상자 \d+개/);
      await page.run(watchRefusal, 'b');
      await page.type('#b', ',');
      assert.deepEqual(await page.run(shownPlan), lastPlan, 'the plan of 11 while "11," waits');
      await eventually(() => page.run(() => document.getElementById('b-error').textContent), misplacedComma, 'after a pause');
      // Refused in a stock, above the plan: no plan, and the result area says why.
      await planShown(page, withoutPlan, 'refused');
      assert.equal(await page.run(waitingText), '입력 칸에 적힌 안내대로 고치면 계획이 나옵니다.');
      // However slow the machine, the refusal came no sooner than the pause.
      const { lastInput, shown } = await page.run(() => window.refusalTimes);
      assert.equal(shown.length, 1);
      assert.ok(shown[0] - lastInput >= 950, `${shown[0] - lastInput} ms after the keystroke`);
      await page.type('#b', '250');
      assert.equal(await page.run(() => document.getElementById('b-error').hidden), true);
      assert.deepEqual((await page.run(shownPlan)).best.headline, '상자 52개 · 총 골드 1,560 G');
      // Left at once: the refusal shows as the focus moves on.
      await page.run(fillField, 'c', '');
      await page.type('#c', '5,00');
      await page.press('Enter');
      assert.deepEqual(await page.run(() => [document.getElementById('c-error').textContent, document.activeElement.id]),
        [misplacedComma, 'powder']);
      assert.equal(await page.run(waitingText), '입력 칸에 적힌 안내대로 고치면 계획이 나옵니다.');
    },
  },
  {
    name: 'each step can be ticked off, shown as done, and copy is unchanged; a change of an answer clears the ticks',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      await page.click('#steps li:nth-child(2) input');
      assert.deepEqual(await page.run(stepTicks), typicalSteps.map((step, i) => ({ name: step, ticked: i === 1, done: i === 1 })));
      await page.click('#copy');
      await eventually(() => page.run(copyStatus), copied, 'the copy status');
      assert.equal(await page.clipboardText(), typicalCopy);
      await page.run(fillField, 'gold', '31');
      await page.run(fillField, 'gold', '30');
      assert.deepEqual((await page.run(stepTicks)).map((step) => step.ticked), typicalSteps.map(() => false));
      // Fewer steps: one box of exactly what it takes.
      await page.click('#steps li:nth-child(4) input');
      for (const [id, entry] of [['a', '33'], ['b', '45'], ['c', '86'], ['powder', '0']]) {
        await page.run(fillField, id, entry);
      }
      assert.deepEqual(await page.run(stepTicks),
        [{ name: '상자 1개 제작 (희귀 33 · 고급 45 · 일반 86개) → 30 G', ticked: false, done: false }]);
    },
  },
  {
    name: 'the hosted app keeps the ticks with the answers across a launch, and a change of an answer clears them',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await typeTypical(page);
      await eventually(() => page.run(remembered, rememberedKey), typicalAnswers, 'remembered');
      await page.click('#steps li:nth-child(1) input');
      await page.click('#steps li:nth-child(3) input');
      // Under a name of the folder's own, with the answers they were ticked for.
      assert.deepEqual(JSON.parse(await page.run(remembered, ticksKey)), { [typicalAnswers]: [0, 2] });
      await page.open(host.address);
      assert.deepEqual((await page.run(stepTicks)).map((step) => step.ticked), [true, false, true, false], 'launched again');
      await page.run(fillField, 'a', '201');
      assert.deepEqual((await page.run(stepTicks)).map((step) => step.ticked), [false, false, false, false], 'changed');
      assert.equal(await page.run(remembered, ticksKey), null, 'forgotten at once');
      await page.run(fillField, 'a', '200');
      await page.open(host.address);
      assert.deepEqual((await page.run(stepTicks)).map((step) => step.ticked), [false, false, false, false], 'forgotten');
    }),
  },
  {
    name: 'the hosted app keeps the ticks of the steps after buying with the plan\'s, each plan\'s apart, across a launch',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      const plansTicks = async () => (await page.run(stepTicks)).map((step) => step.ticked);
      const boughtTicks = async () => (await page.run(shownBought)).ticked;
      await page.open(host.address + cheapestFragment);
      const untickedPlan = await plansTicks();
      assert.ok(untickedPlan.length > 0, 'the plan has steps of its own');
      await page.click('#steps li:nth-child(1) input');
      await page.click('#bought-steps li:nth-child(2) input');
      await page.click('#bought-steps li:nth-child(4) input');
      await page.open(host.address + cheapestFragment);
      assert.deepEqual(await plansTicks(), untickedPlan.map((_, i) => i === 0), 'the plan\'s, launched again');
      assert.deepEqual(await boughtTicks(), [false, true, false, true], 'after buying, launched again');
      // Another plan's ticks leave these alone.
      await page.open(`${host.address}${cheapestFragment.replace('target=30', 'target=31')}`);
      assert.deepEqual(await boughtTicks(), [false, false, false, false], 'another plan');
      await page.click('#bought-steps li:nth-child(1) input');
      await page.open(host.address + cheapestFragment);
      assert.deepEqual(await boughtTicks(), [false, true, false, true], 'one\'s own after another\'s');
      // A change of an answer clears both, in the memory too.
      await page.run(fillField, 'price-rare', '121');
      await page.run(fillField, 'price-rare', '120');
      assert.deepEqual(await boughtTicks(), [false, false, false, false], 'changed');
      await page.open(host.address + cheapestFragment);
      assert.deepEqual(await plansTicks(), untickedPlan, 'the plan\'s, forgotten');
      assert.deepEqual(await boughtTicks(), [false, false, false, false], 'after buying, forgotten');
    }),
  },
  {
    name: 'the hosted app keeps the ticks of the most boxes\' steps with the plan\'s, across a launch, until an answer changes',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      const mostBoxesTicks = () => page.run(() => [...document.querySelectorAll('#most-boxes-steps li')]
        .map((item) => [item.querySelector('input').checked, getComputedStyle(item.querySelector('span')).textDecorationLine]));
      const unticked = [[false, 'none'], [false, 'none'], [false, 'none'], [false, 'none']];
      await page.open(host.address + sellingFragment);
      assert.deepEqual(await mostBoxesTicks(), unticked, 'none ticked at first');
      await page.click('#most-boxes-details summary');
      await page.click('#most-boxes-steps li:nth-child(3) input');
      await page.open(host.address + sellingFragment);
      assert.deepEqual(await mostBoxesTicks(), unticked.map((step, i) => (i === 2 ? [true, 'line-through'] : step)),
        'launched again');
      // A change of an answer clears it, in the memory too.
      await page.run(fillField, 'gold', '245');
      await page.run(fillField, 'gold', '244');
      assert.deepEqual(await mostBoxesTicks(), unticked, 'changed');
      await page.open(host.address + sellingFragment);
      assert.deepEqual(await mostBoxesTicks(), unticked, 'forgotten');
    }),
  },
  {
    name: 'an address opened over the app changes nothing stored until the player edits: the ticks of one\'s own plan stay',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await typeTypical(page);
      await eventually(() => page.run(remembered, rememberedKey), typicalAnswers, 'remembered');
      await page.click('#steps li:nth-child(2) input');
      const kept = await page.run(remembered, ticksKey);
      const storedNow = async () => [await page.run(remembered, rememberedKey), await page.run(remembered, ticksKey)];
      // Opened in the same tab, loaded afresh, then as a link or a bookmark
      // opens an address differing only after '#'.
      await page.open(host.address + friendsFragment);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.deepEqual(await storedNow(), [typicalAnswers, kept], 'nothing stored changed, loaded afresh');
      await page.open(host.address);
      assert.deepEqual((await page.run(stepTicks)).map((step) => step.ticked), [false, true, false, false], 'one\'s own');
      await page.run((address) => {
        location.hash = address;
      }, friendsFragment);
      await eventually(() => page.run(shownPlan).then((shown) => shown.lines), resultLines([16, 0, 0, 0, 1600]), 'opened over');
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.deepEqual(await storedNow(), [typicalAnswers, kept], 'nothing stored changed, opened over');
      // Back to one's own plan, its ticks with it.
      await page.run((address) => {
        location.hash = address;
      }, typicalFragment);
      await eventually(() => page.run(stepTicks).then((ticks) => ticks.map((step) => step.ticked)), [false, true, false, false],
        'one\'s own again');
    }),
  },
  {
    name: 'a friend\'s plan ticked in a second tab leaves the ticks of one\'s own alone',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await typeTypical(page);
      await eventually(() => page.run(remembered, rememberedKey), typicalAnswers, 'remembered');
      await page.click('#steps li:nth-child(2) input');
      const tab = await page.secondTab();
      try {
        await tab.open(host.address + friendsFragment);
        await tab.click('#steps li:nth-child(1) input');
        await page.open(host.address);
        assert.deepEqual((await page.run(stepTicks)).map((step) => step.ticked), [false, true, false, false], 'one\'s own');
        await tab.open(host.address + friendsFragment);
        assert.deepEqual((await tab.run(stepTicks)).map((step) => step.ticked), [true], 'the friend\'s');
      } finally {
        await tab.close();
      }
    }),
  },
  {
    name: 'two windows of the app editing different fields keep both edits',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await typeTypical(page);
      await eventually(() => page.run(remembered, rememberedKey), typicalAnswers, 'remembered');
      const other = await page.secondTab();
      try {
        await other.open(host.address);
        await page.run(fillField, 'a', '300');
        await page.run(fillField, 'b', '2500');
        await eventually(() => page.run(remembered, rememberedKey), typicalAnswers.replace('a=200&b=2000', 'a=300&b=2500'),
          'the stocks');
        await other.run(fillField, 'gold', '40');
        await eventually(() => page.run(remembered, rememberedKey),
          typicalAnswers.replace('a=200&b=2000', 'a=300&b=2500').replace('gold=30', 'gold=40'), 'the gold beside them');
        await page.run(fillField, 'c', '');
        await eventually(() => page.run(remembered, rememberedKey), 'mode=1&a=300&b=2500&powder=1000&gold=40',
          'one emptied');
      } finally {
        await other.close();
      }
      await page.open(host.address);
      assert.deepEqual(await page.run(answers), { mode: 1, values: ['300', '2500', '', '1000', '40'] });
    }),
  },
  {
    name: 'with the origin\'s storage full, what the app kept is forgotten rather than left stale, and the page says so once',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await typeTypical(page);
      await eventually(() => page.run(remembered, rememberedKey), typicalAnswers, 'remembered');
      await page.run(watchErrors);
      await page.run(watchStatus);
      try {
        // Another page of the origin fills what is left.
        await page.run(() => {
          for (let size = 1 << 22, at = 0; size >= 1; at += 1) {
            try {
              localStorage.setItem(`filler ${at}`, 'x'.repeat(size));
            } catch {
              size >>= 1;
            }
          }
        });
        await page.run(fillField, 'gold', '1'.repeat(18));
        await eventually(() => page.run(remembered, rememberedKey), null, 'forgotten');
        await eventually(() => page.run(statusSaid), [unkeptSaid], 'said');
        await page.click('#steps li:nth-child(2) input');
        assert.equal(await page.run(remembered, ticksKey), null, 'no ticks kept');
        await page.run(fillField, 'other-gold', '2'.repeat(18));
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.equal(await page.run(remembered, rememberedKey), null, 'still none');
        assert.deepEqual(await page.run(statusSaid), [unkeptSaid], 'said once');
        assert.deepEqual(await page.run(pageErrors), []);
        await page.open(host.address);
        assert.deepEqual(await page.run(answers), { mode: -1, values: ['', '', '', '', ''] }, 'nothing stale opens');
      } finally {
        await page.run(() => Object.keys(localStorage).filter((key) => key.startsWith('filler '))
          .forEach((key) => localStorage.removeItem(key)));
      }
    }),
  },
  {
    name: 'the hosted app remembers an edit closed at once, and valid answers beside one too long to be an entry',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address + typicalFragment);
      // Closed before the address would follow: here, never, as the edit sets no timer.
      await page.run(() => {
        const { setTimeout } = window;
        window.setTimeout = () => 0;
        const gold = document.getElementById('gold');
        gold.value = '31';
        gold.dispatchEvent(new Event('input', { bubbles: true }));
        window.setTimeout = setTimeout;
      });
      assert.equal(await page.run(remembered, rememberedKey), null, 'not yet');
      await page.open(host.address);
      assert.equal(await page.run(remembered, rememberedKey), `${typicalAnswers.slice(0, -2)}31`, 'closed at once');
      assert.equal((await page.run(answers)).values[4], '31', 'opened again');
      // An address opened, not changed, is not remembered when the page is hidden either.
      await page.open(`${host.address}#mode=0&a=1`);
      await new Promise((resolve) => setTimeout(resolve, 300));
      await page.open(host.address);
      assert.equal(await page.run(remembered, rememberedKey), `${typicalAnswers.slice(0, -2)}31`, 'only opened');
      // The longest an entry may be, 4,096 bytes, is kept whole; a byte more is left out.
      await page.run(fillField, 'powder', `${'가'.repeat(1365)} `);
      await page.run(fillField, 'gold', '가'.repeat(1366));
      await page.open(host.address);
      assert.deepEqual(await page.run(answers), { mode: 1,
        values: [...Object.values(typicalEntries).slice(0, 3), `${'가'.repeat(1365)} `, ''] });
    }),
  },
  {
    name: 'half a surrogate pair in a field: the address, the app\'s memory and share still follow the other fields',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address + typicalFragment);
      await page.run(watchErrors);
      await page.run(fillField, 'a', `1${String.fromCharCode(0xD835)}`);
      await page.run(fillField, 'b', '3000');
      const expected = '#mode=1&a=1%EF%BF%BD&b=3000&c=5000&powder=1000&gold=30';
      await eventually(() => page.run(fragmentNow), expected, 'the address');
      assert.equal(await page.run(remembered, rememberedKey), expected.slice(1));
      // A whole pair, a digit outside the basic plane, goes into the address as the amount it is.
      await page.run(fillField, 'a', '\u{1D7D0}00');
      await eventually(() => page.run(fragmentNow), '#mode=1&a=200&b=3000&c=5000&powder=1000&gold=30',
        'a whole pair');
      await page.run(fillField, 'a', '200');
      await page.run(standInShare, 'shared');
      await page.run(fillField, 'a', `2${String.fromCharCode(0xDC00)}`);
      await page.run(fillField, 'a', '200');
      await page.click('#share');
      await eventually(() => page.run(shared), [{ url: `${host.address}#mode=1&a=200&b=3000&c=5000&powder=1000&gold=30` }],
        'shared');
      assert.deepEqual(await page.run(pageErrors), []);
    }),
  },
  {
    name: 'text, the button and the field borders stand out enough, light and dark',
    dark: true,
    async run(page, { http }, darkPage) {
      // A refusal showing as well, and the plan's parts below the results.
      const address = `${http}${typicalFragment}`;
      for (const [scheme, shown] of [['light', page], ['dark', darkPage]]) {
        await shown.open(address);
        await shown.run(fillField, 'a', 'x');
        assert.deepEqual(await shown.run(contrastShortfalls), [], `${scheme}, a refusal`);
        await shown.run(fillField, 'a', '200');
        await shown.run(() => {
          document.querySelector('.help').open = true;
        });
        assert.deepEqual(await shown.run(contrastShortfalls), [], `${scheme}, the plan`);
        await shown.open(address.replace(typicalFragment, oneBoxMoreFragment));
        assert.deepEqual(await shown.run(contrastShortfalls), [], `${scheme}, a better plan`);
      }
    },
  },
  {
    name: 'with scripting on, the notice that it is needed never exists',
    beforePageScripts: () => {
      window.scriptNoticeSeen = false;
      new MutationObserver((changes) => {
        if (changes.some((change) => [...change.addedNodes].some((node) =>
          node.id === 'needs-script' || (node.querySelector && node.querySelector('#needs-script'))))) {
          window.scriptNoticeSeen = true;
        }
      }).observe(document, { subtree: true, childList: true });
    },
    async run(page, { file, http }) {
      for (const address of [file, http]) {
        await page.open(address + typicalFragment);
        assert.deepEqual(await page.run(() => [window.scriptNoticeSeen, document.getElementById('needs-script')]),
          [false, null], address);
      }
    },
  },
{
    name: 'at the player\'s prices the plan that earns the most leads, with its worth and the most boxes\' profit; copy carries them',
    async run(page, { http }) {
      await page.open(http + marketFragment);
      assert.deepEqual(await page.run(shownEarning), {
        headline: '상자 102개 · 이익 12,902.38 G', steps: earningSteps, boxPaysFrom: null, worth: earningWorth,
        mostBoxes: earningMostBoxes,
        mostBoxesSteps: { open: false, steps: ['고급 재료 336묶음(16,800개) → 가루 26,880',
          '일반 재료 14묶음(1,400개) → 가루 1,120', '가루 57,800 → 희귀 재료 5,780 (578번)',
          '상자 186개 제작 (희귀 6,138 · 고급 8,370 · 일반 15,996개) → 41,664 G'] },
        otherRecipe: null,
        left: ['희귀 재료 3개 남음', '고급 재료 20,725개 남음', '일반 재료 8,408개 남음', '가루 4개 남음'],
        marketOpen: true,
      });
      await page.click('#copy');
      await eventually(() => page.run(copyStatus), copied, 'the copy status');
      const copy = await page.clipboardText();
      assert.ok(copy.includes(`\n${earningWorth}\n${earningMostBoxes}\n`), copy);
      // The other recipe side by side, at its own box price.
      await page.run(fillField, 'other-gold', '224');
      assert.equal((await page.run(shownEarning)).otherRecipe,
        '상비도스: 상자 77개 · 이익 7,627.7 G · 아비도스의 이익이 5,274.68 G 더 큽니다');
      // No box earns at a box of 50, but the rare that the unpriced powder buys does.
      await page.run(fillField, 'other-gold', '');
      await page.run(fillField, 'gold', '50');
      assert.deepEqual(await page.run(shownEarning), {
        headline: '상자 없이 교환만 · 이익 4,678.6 G', steps: ['가루 29,800 → 희귀 재료 2,980 (298번)'],
        boxPaysFrom: '상자 값이 143 G 이상이면 이익이 납니다', worth: '남는 재료 가치가 4,678.6 G 더 큼 · 수수료 0 G · 이익 4,678.6 G',
        mostBoxes: '가장 많은 상자 186개: 손실 29,048.16 G · 손익분기 상자당 207 G (올림)',
        mostBoxesSteps: { open: false, steps: ['고급 재료 336묶음(16,800개) → 가루 26,880',
          '일반 재료 14묶음(1,400개) → 가루 1,120', '가루 57,800 → 희귀 재료 5,780 (578번)',
          '상자 186개 제작 (희귀 6,138 · 고급 8,370 · 일반 15,996개) → 9,300 G'] },
        otherRecipe: null,
        left: ['희귀 재료 3,339개 남음', '고급 재료 25,315개 남음', '일반 재료 17,480개 남음', '가루 64개 남음'],
        marketOpen: true,
      });
      // Without the gold the prices have nothing to weigh against: the page is as without them.
      await page.run(fillField, 'gold', '');
      assert.equal((await page.run(shownEarning)).headline, '상자 186개');
    },
  },
  {
    name: 'with prices set, the headline of the plan that earns the most stays on a phone\'s first screen, and nothing scrolls sideways',
    async run(page, { http }) {
      try {
        for (const [width, height] of [[360, 640], [320, 568]]) {
          const what = `${width}x${height}`;
          await page.setSize(width, height);
          await page.open(`${http + marketFragment}&other-gold=224`);
          assert.deepEqual(await page.run(firstScreen, ['headline']),
            { size: [width, height], scrolled: [0, 0], outside: [] }, what);
          assert.equal(await page.run(() => document.getElementById('headline').textContent),
            '상자 102개 · 이익 12,902.38 G', what);
        }
        // Opened by the script, not by a click, which would scroll to it.
        await page.run(() => {
          document.getElementById('market').open = true;
        });
        assert.ok(await page.run(sideways) <= 0, 'no sideways scroll with the prices\' part open at 320 pixels');
      } finally {
        await page.setSize(800);
      }
    },
  },
  {
    name: 'on a phone, while a price has the focus, the plan\'s headline stays at the top of the screen, clear of the field',
    async run(page, { http }) {
      try {
        // 360x640, then half of it taken by the keyboard.
        for (const [width, height] of [[360, 640], [360, 320]]) {
          const what = `${width}x${height}`;
          await page.setSize(width, height);
          await page.open(http + phoneMarketFragment);
          assert.equal(await page.run(() => document.getElementById('market').open), true, what);
          for (const id of ['price-rare', 'price-powder', 'fee']) {
            await page.click(`#${id}`);
            const shown = await page.run(placesOf, id);
            assert.match(shown.headline, /^상자 \d+개 · 이익 /, what);
            assert.equal(shown.summary, shown.headline, `${what}, ${id}`);
            assert.ok(shown.inView, `${what}: ${id} on the screen`);
          }
          // Nowhere else: the plan is there to be read in its place.
          await page.click('#a');
          assert.equal((await page.run(placesOf, 'fee')).summary, null, `${what}, a stock`);
          // A price at the top of the screen, where the summary comes, is brought out from under it.
          await page.run(() => window.scrollBy(0, document.getElementById('price-powder').getBoundingClientRect().top));
          await page.click('#price-powder');
          const topmost = await page.run(placesOf, 'price-powder');
          assert.equal(topmost.summary, topmost.headline, `${what}, a price at the top of the screen`);
          assert.ok(topmost.inView, `${what}: brought out, still on the screen`);
        }
      } finally {
        await page.setSize(800);
      }
    },
  },
  {
    name: 'on a phone, the fee typed in never moves: the last plan stays while "1," waits, and a refusal holds the plan\'s room',
    async run(page, { http }) {
      // Half of a 360x640 screen taken by the keyboard; a tall phone's
      // screen, where the page is scrolled too little to make up for a plan
      // that went.
      try {
        for (const [width, height] of [[360, 320], [412, 915]]) {
          await typeFee(page, http, width, height);
        }
      } finally {
        await page.setSize(800);
      }
    },
  },
  {
    name: 'on a phone, every tick box, choice and button is a target of at least 24x24 pixels',
    async run(page, { http }) {
      try {
        await page.setSize(360, 640);
        await page.open(http + typicalFragment);
        const small = await page.run(() => [...document.querySelectorAll('input[type="checkbox"], input[type="radio"], '
          + 'button, summary')].filter((target) => {
          const box = target.getBoundingClientRect();
          // A target in a hidden part is none on the screen.
          return target.getClientRects().length > 0 && (box.width < 24 || box.height < 24);
        }).map((target) => target.outerHTML.slice(0, 60)));
        assert.deepEqual(small, []);
        assert.equal(await page.run(() => document.querySelectorAll('#steps input[type="checkbox"]').length),
          typicalSteps.length);
      } finally {
        await page.setSize(800);
      }
    },
  },
  {
    name: 'where the most boxes earn the most the two plans agree, in exact decimals; the other recipe earns more',
    async run(page, { http }) {
      await page.open(`${http}#mode=0&a=100000&b=100000&c=100000&powder=0&gold=300&price-rare=100&price-advanced=10`
        + '&price-common=10&fee=5&other-gold=250');
      // An advanced lot's 80 powder buys rare worth more than the lot.
      assert.deepEqual(await page.run(shownEarning), {
        headline: '상자 892개 · 이익 212,365.8 G',
        steps: ['고급 재료 945묶음(47,250개) → 가루 75,600', '가루 75,600 → 희귀 재료 7,560 (756번)',
          '상자 892개 제작 (희귀 38,356 · 고급 52,628 · 일반 99,904개) → 267,600 G'],
        boxPaysFrom: null,
        worth: '재료 가치 50,774.2 G · 수수료 4,460 G · 이익 212,365.8 G · 손익분기 상자당 62 G (올림)',
        mostBoxes: null, mostBoxesSteps: null,
        otherRecipe: '아비도스: 상자 1,162개 · 이익 233,981.8 G · 아비도스의 이익이 21,616 G 더 큽니다',
        left: ['희귀 재료 69,204개 남음', '고급 재료 122개 남음', '일반 재료 96개 남음', '가루 0개 남음'],
        marketOpen: true,
      });
    },
  },
  {
    name: 'where selling wins: the line that says so, the box price from which a box pays, and the most boxes\' steps to open and tick',
    async run(page, { http }) {
      await page.open(http + sellingFragment);
      assert.deepEqual(await page.run(shownEarning), {
        headline: '이 가격에서는 상자를 만들기보다 재료를 파는 편이 낫습니다.', steps: [],
        boxPaysFrom: '상자 값이 245 G 이상이면 이익이 납니다', worth: null,
        mostBoxes: '가장 많은 상자 38개: 손실 330.8 G · 손익분기 상자당 253 G (올림)',
        mostBoxesSteps: { open: false, steps: sellingMostBoxesSteps }, otherRecipe: null,
        left: ['희귀 재료 1,200개 남음', '고급 재료 2,500개 남음', '일반 재료 6,000개 남음', '가루 3,000개 남음'],
        marketOpen: true,
      });
      await page.click('#most-boxes-details summary');
      assert.equal((await page.run(shownEarning)).mostBoxesSteps.open, true);
      // Its summary and tick boxes are targets of at least 24x24 pixels.
      assert.deepEqual(await page.run(() => [...document.querySelectorAll('#most-boxes-details summary, '
        + '#most-boxes-steps input')].filter((target) => {
        const box = target.getBoundingClientRect();
        return box.width < 24 || box.height < 24;
      }).length), 0);
      await page.click('#most-boxes-steps li:first-child input');
      assert.deepEqual(await page.run(() => [...document.querySelectorAll('#most-boxes-steps span')]
        .map((step) => getComputedStyle(step).textDecorationLine)), ['line-through', 'none', 'none', 'none']);
      // A gold more, and the boxes earn: 34 of them, and no line of where a box pays from.
      await page.run(fillField, 'gold', '245');
      assert.deepEqual(await page.run(shownEarning), {
        headline: '상자 34개 · 이익 13.6 G',
        steps: ['가루 2,700 → 희귀 재료 270 (27번)', '상자 34개 제작 (희귀 1,462 · 고급 2,006 · 일반 3,808개) → 8,330 G'],
        boxPaysFrom: null, worth: '재료 가치 8,316.4 G · 수수료 0 G · 이익 13.6 G · 손익분기 상자당 245 G (올림)',
        mostBoxes: '가장 많은 상자 38개: 손실 292.8 G · 손익분기 상자당 253 G (올림)',
        mostBoxesSteps: { open: true, steps: sellingMostBoxesSteps.map((step) => step.replace('9,272 G', '9,310 G')) },
        otherRecipe: null,
        left: ['희귀 재료 8개 남음', '고급 재료 494개 남음', '일반 재료 2,192개 남음', '가루 300개 남음'],
        marketOpen: true,
      });
      assert.deepEqual(await page.run(() => [...document.querySelectorAll('#most-boxes-steps input')]
        .map((box) => box.checked)), [false, false, false, false], 'the ticks cleared with the answer changed');
      // The target section answers for the box past the most the stock makes, not past the headline's.
      assert.equal((await page.run(shownTarget)).heading, '상자 39개를 만들려면');
    },
  },
  {
    name: 'where the headline\'s boxes are the most the stock makes, one count has one profit: no line of the most boxes',
    async run(page, { http }) {
      await page.open(`${http}#mode=1&a=396&b=2161&c=7711&powder=5740&gold=433&price-rare=511&price-advanced=155`
        + '&price-powder=48');
      const shown = await page.run(shownEarning);
      assert.deepEqual([shown.headline, shown.mostBoxes, shown.mostBoxesSteps],
        ['상자 40개 · 이익 9,568.6 G', null, null]);
    },
  },
  {
    name: 'the prices are refused beside their fields, follow in the address, and start over empties them',
    async run(page, { http }) {
      await page.open(http + typicalFragment);
      assert.equal(await page.run(() => document.getElementById('market').open), false, 'closed without prices');
      await page.click('#market summary');
      for (const id of marketIds) {
        assert.deepEqual(await page.run(fillField, id, '-5'),
          { reason: '0 이상으로 적어 주세요 (예: 0 또는 1,500)', invalid: 'true', describedBy: `${id}-error` }, id);
        await planShown(page, withoutPlan, id);
        await page.run(fillField, id, '');
        await planShown(page, typicalPlan, `${id} emptied`);
      }
      // A price is whole gold for 100 units; "1.57" is no price, but "1.5만 5천" is one, and "만 5천" too.
      assert.deepEqual(await page.run(fillField, 'price-rare', '1.57'),
        { reason: priceFraction, invalid: 'true', describedBy: 'price-rare-error' });
      assert.deepEqual(await page.run(fillField, 'fee', '1.5'),
        { reason: fraction, invalid: 'true', describedBy: 'fee-error' });
      for (const [id, entry] of [['price-rare', '1.5만 5천'], ['fee', '만 5천']]) {
        assert.deepEqual(await page.run(fillField, id, entry), { reason: null, invalid: null, describedBy: null }, entry);
      }
      // The address keeps them as the amounts they are.
      await eventually(() => page.run(fragmentNow), `${typicalFragment}&price-rare=20000&fee=15000`, 'the address');
      // Rare at 200 gold a unit: every lot and the powder into rare earns more than any box.
      assert.equal((await page.run(shownEarning)).headline, '상자 없이 교환만 · 이익 164,000 G');
      await page.run(fillField, 'price-rare', '');
      await page.run(fillField, 'price-powder', '1,000');
      await page.run(fillField, 'fee', '3');
      await eventually(() => page.run(fragmentNow), `${typicalFragment}&price-powder=1000&fee=3`, 'the address');
      // Powder at 10 gold a unit, the lots unpriced: every lot into powder earns the most, and no box.
      assert.equal((await page.run(shownEarning)).headline, '상자 없이 교환만 · 이익 72,000 G');
      // An address with a figure of the part opens it, as a refusal in it does.
      await page.open(`${http + typicalFragment}&fee=3`);
      assert.equal(await page.run(() => document.getElementById('market').open), true, 'open from an address');
      await page.open(`${http + typicalFragment}&fee=x`);
      assert.deepEqual(await page.run(() => [document.getElementById('market').open,
        document.getElementById('fee-error').textContent]), [true, '숫자로 적어 주세요 (예: 11,250 또는 1만)'], 'opened for a refusal');
      await page.click('#clear');
      assert.deepEqual(await page.run(marketValues), ['', '', '', '', '', '']);
      assert.equal(await page.run(() => document.getElementById('market').open), false, 'closed again');
      await planShown(page, withoutPlan, 'started over');
    },
  },
  {
    name: 'with prices, the target section names the cheapest purchase in bundles and the steps after it, or the price it lacks',
    async run(page, { http }) {
      await page.open(http + cheapestFragment);
      assert.equal(await page.run(shownCheapest), '가장 싸게 사서 채우면: 가루 4,000개(40묶음) · 200 G');
      assert.deepEqual(await page.run(shownBought), boughtTypical);
      try {
        await page.setSize(320, 568);
        assert.ok(await page.run(sideways) <= 0, 'no sideways scroll at 320 pixels with the steps after buying');
      } finally {
        await page.setSize(800);
      }
      // Their own tick boxes: the plan's stay as they are, and any change of an answer clears them.
      await page.click('#bought-steps li:nth-child(2) input');
      assert.deepEqual((await page.run(shownBought)).ticked, [false, true, false, false]);
      assert.equal(await page.run(() => document.querySelectorAll('#steps .done').length), 0);
      await page.run(fillField, 'price-rare', '121');
      assert.deepEqual(await page.run(shownBought), boughtTypical, 'ticks cleared');
      for (const id of ['price-advanced', 'price-common', 'price-powder']) {
        await page.run(fillField, id, '');
      }
      assert.equal(await page.run(shownCheapest), '가장 싸게 사서 채우면: 희귀 재료 400개(4묶음) · 484 G', 'rare alone');
      // The 400 rare bought, the rest from the stock's lots and powder.
      assert.deepEqual((await page.run(shownBought)).steps, [boughtTypical.steps[0], boughtTypical.steps[1],
        '가루 3,900 → 희귀 재료 390 (39번)', boughtTypical.steps[3]], 'rare alone');
      await page.run(fillField, 'price-rare', '120');
      await page.run(fillField, 'price-common', '2');
      await page.run(fillField, 'price-powder', '50');
      assert.equal(await page.run(shownCheapest), '가장 싸게 사서 채우면: 일반 재료 5,000개(50묶음) · 100 G', 'common lots');
      assert.equal((await page.run(shownBought)).steps[1], '일반 재료 74묶음(7,400개) → 가루 5,920', 'common lots');
      await page.run(fillField, 'target', '50');
      assert.equal(await page.run(shownCheapest), '가장 싸게 사서 채우면: 고급 재료 가격이 없어 닿지 않음', 'no purchase');
      assert.equal(await page.run(shownBought), null, 'no purchase');
      // One box more, where no target is set: three common bundles, at 2 gold each; a target made
      // already, or refused, shows none.
      await page.run(fillField, 'target', '');
      assert.equal(await page.run(shownCheapest), '가장 싸게 사서 채우면: 일반 재료 300개(3묶음) · 6 G', 'one box more');
      assert.equal((await page.run(shownBought)).heading, '사서 채운 다음 상자 22개를 만드는 순서', 'one box more');
      await page.run(fillField, 'target', '21');
      assert.deepEqual([await page.run(shownCheapest), await page.run(shownBought)], [null, null], 'made already');
      await page.run(fillField, 'target', 'x');
      assert.deepEqual([await page.run(shownCheapest), await page.run(shownBought)], [null, null], 'a refused target');
      await page.run(fillField, 'target', '30');
      for (const id of ['price-rare', 'price-common', 'price-powder']) {
        await page.run(fillField, id, '');
      }
      assert.deepEqual([await page.run(shownCheapest), await page.run(shownBought)], [null, null], 'no price');
      // The first recipe's example: three powder bundles for 90 G.
      await page.open(`${http}#mode=0&a=1200&b=2500&c=6000&powder=3000&price-rare=300&price-advanced=120`
        + '&price-common=40&price-powder=30&target=39');
      assert.equal(await page.run(shownCheapest), '가장 싸게 사서 채우면: 가루 300개(3묶음) · 90 G');
      assert.deepEqual(await page.run(shownBought), {
        heading: '사서 채운 다음 상자 39개를 만드는 순서',
        steps: ['고급 재료 3묶음(150개) → 가루 240', '일반 재료 16묶음(1,600개) → 가루 1,280',
          '가루 4,800 → 희귀 재료 480 (48번)', '상자 39개 제작 (희귀 1,677 · 고급 2,301 · 일반 4,368개)'],
        ticked: [false, false, false, false],
        left: '그다음 남는 재료: 희귀 재료 3개 · 고급 재료 49개 · 일반 재료 32개 · 가루 20개',
      });
    },
  },
  {
    name: 'copy carries the prices, the fee and the other recipe\'s box price, and with a target the purchase and the steps after it',
    async run(page, { http }) {
      await page.open(`${http + cheapestFragment}&gold=30&fee=2&other-gold=300`);
      await page.click('#copy');
      await eventually(() => page.run(copyStatus), copied, 'the copy status');
      assert.equal(await page.clipboardText(), 'Veldarin made by Pemberlin · 아비도스\n'
        + '희귀 재료 200, 고급 재료 2,000, 일반 재료 5,000, 가루 1,000, 10개당 골드 30\n'
        + '시세(100개당): 희귀 재료 120 G, 고급 재료 60 G, 일반 재료 20 G, 가루 5 G · 수수료 상자당 2 G'
        + ' · 상비도스 상자 값 300 G\n'
        + '상자 없이 교환만 · 이익 70 G\n1. 가루 1,000 → 희귀 재료 100 (10번)\n'
        + '상자 값이 86 G 이상이면 이익이 납니다\n남는 재료 가치가 70 G 더 큼 · 수수료 0 G · 이익 70 G\n'
        + '가장 많은 상자 21개: 손실 1,811.8 G · 손익분기 상자당 117 G (올림)\n'
        + '상비도스: 상자 16개 · 이익 2,406.6 G · 상비도스의 이익이 2,336.6 G 더 큽니다\n'
        + '상자 30개를 만들려면: 모두 함께: 희귀 재료 400개 더\n'
        + '가장 싸게 사서 채우면: 가루 4,000개(40묶음) · 200 G\n'
        + '사서 채운 다음 상자 30개를 만드는 순서\n'
        + `${boughtTypical.steps.map((step, i) => `${i + 1}. ${step}${i === 3 ? ' → 900 G' : ''}\n`).join('')}`
        + `${boughtTypical.left}\n`);
      // Without a target the copy carries neither.
      await page.run(fillField, 'target', '');
      await page.click('#copy');
      await eventually(() => page.run(copyStatus), copied, 'the copy status');
      const copy = await page.clipboardText();
      assert.ok(copy.includes('\n시세(100개당): ') && !copy.includes('가장 싸게') && !copy.includes('사서 채운'), copy);
    },
  },
  {
    name: 'the address and the hosted app\'s memory keep each accepted amount as digits, a refused one as typed; typed forms still open',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await typeTypical(page);
      await page.run(fillField, 'b', '1,900개');
      await page.run(fillField, 'gold', '1.2만 G');
      await page.run(fillField, 'price-powder', '5 G');
      await page.run(fillField, 'target', '3만');
      const digits = '#mode=1&a=200&b=1900&c=5000&powder=1000&gold=12000&price-powder=5&target=30000';
      await eventually(() => page.run(fragmentNow), digits, 'the address');
      await eventually(() => page.run(remembered, rememberedKey), digits.slice(1), 'remembered');
      // The fields keep what was typed.
      assert.deepEqual((await page.run(answers)).values, ['200', '1,900개', '5000', '1000', '1.2만 G']);
      await page.run(fillField, 'c', '5,00');
      await eventually(() => page.run(fragmentNow), digits.replace('c=5000', 'c=5%2C00'), 'a refused entry');
      // An address written with the typed forms opens the same plan, and is then rewritten as digits.
      await page.open(`${host.address}#mode=1&a=200&b=1%2C900&c=5000&powder=1000&gold=1.2%EB%A7%8C`);
      assert.deepEqual((await page.run(answers)).values, ['200', '1,900', '5000', '1000', '1.2만']);
      assert.equal(await page.run(() => document.getElementById('headline').textContent), '상자 21개 · 총 골드 252,000 G');
      await eventually(() => page.run(fragmentNow), '#mode=1&a=200&b=1900&c=5000&powder=1000&gold=12000', 'rewritten');
    }),
  },
  {
    name: 'the hosted app remembers the prices with the answers, and opens them with the plan that earns the most',
    run: (page, { serveSite }) => onNewHost(serveSite, async (host) => {
      await page.open(host.address);
      await typeTypical(page);
      await page.click('#market summary');
      await page.run(fillField, 'price-rare', '500');
      await eventually(() => page.run(remembered, rememberedKey), `${typicalAnswers}&price-rare=500`, 'remembered');
      await page.open(host.address);
      assert.deepEqual(await page.run(marketValues), ['500', '', '', '', '', '']);
      // Rare at 5 gold a unit, the rest unpriced: every lot and the powder into rare, and no box.
      assert.equal((await page.run(shownEarning)).headline, '상자 없이 교환만 · 이익 4,100 G');
    }),
  },
];
