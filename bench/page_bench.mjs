// Times veldarin.html in headless Chromium: `node bench/page_bench.mjs PAGE [LOADS]`.
// For each load of the typical plan's address, with a target of boxes set:
// how long after DOMContentLoaded the plan is on screen, and what one
// keystroke costs (twelve parses, the module's one answer: the plan, the best
// plan, what is left and what the target takes, and the update of the page,
// averaged over a burst of input events); then the keystroke again with the
// prices, the fee and the other recipe's box price set, where the answer
// searches both recipes for the plan that earns the most. Then, with the CPU
// slowed six times as on a phone (Chromium's throttling), the keystroke on
// the typical address and on a 2 MB shared one (a stock of 1,945,600 nines),
// each with the address written once typing pauses. Prints the medians and
// the sizes of the page and of its module, gzipped as the page carries it.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { chromium } from '@playwright/test';

const [pagePath, loadsText = '20'] = process.argv.slice(2);
const loads = Number(loadsText);
const keystrokes = 2000;
const page = readFileSync(pagePath, 'utf8');
// The packed module is the page's longest run of base 91's digits (the
// characters from '!' to '~' but ', < and \): two digits for each 13
// bits, one for a last group of 6 bits or fewer.
const moduleDigits = Math.max(...[...page.matchAll(/[!-&(-;=-[\]-~]{1000,}/g)].map(([digits]) => digits.length));
const moduleBytes = Math.floor((Math.floor(moduleDigits / 2) * 13 + (moduleDigits % 2) * 6) / 8);
const address = `${pathToFileURL(pagePath).href}#mode=1&a=200&b=2000&c=5000&powder=1000&gold=30&target=25`;
const pricedAddress = `${address}&price-rare=20&price-advanced=5&price-common=2&fee=1&other-gold=32`;
const typicalAddress = `${pathToFileURL(pagePath).href}#mode=1&a=200&b=2000&c=5000&powder=1000&gold=30`;
const hugeAddress = `${pathToFileURL(pagePath).href}#mode=1&a=${'9'.repeat(1945600)}&b=2000&c=5000&powder=1000&gold=30`;
const phoneSlowdown = 6;
const phoneKeystrokes = 200;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'],
});
const planDelays = [];
const planTimes = [];
const contentLoadedTimes = [];
const keystrokeTimes = [];
const pricedKeystrokeTimes = [];
// What one keystroke in the gold field costs, the mean of a burst of them.
const keystroke = (count) => {
  const gold = document.getElementById('gold');
  const started = performance.now();
  for (let k = 0; k < count; k += 1) {
    gold.value = String(30 + (k % 10));
    gold.dispatchEvent(new Event('input', { bubbles: true }));
  }
  return (performance.now() - started) / count;
};
for (let i = 0; i < loads; i += 1) {
  const tab = await browser.newPage();
  // Notes the moment the plan's headline first shows.
  await tab.addInitScript(() => {
    new MutationObserver((changes, observer) => {
      const headline = document.getElementById('headline');
      if (headline && headline.textContent !== '') {
        window.planShownAt = performance.now();
        observer.disconnect();
      }
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
  await tab.goto(address);
  await tab.waitForFunction(() => window.planShownAt !== undefined);
  const [shown, contentLoaded] = await tab.evaluate(
    () => [window.planShownAt, performance.getEntriesByType('navigation')[0].domContentLoadedEventStart]);
  // A plan shown before DOMContentLoaded has no delay after it.
  planDelays.push(Math.max(0, shown - contentLoaded));
  planTimes.push(shown);
  contentLoadedTimes.push(contentLoaded);
  keystrokeTimes.push(await tab.evaluate(keystroke, keystrokes));
  await tab.goto(pricedAddress);
  await tab.waitForFunction(() => document.getElementById('worth').textContent !== '');
  pricedKeystrokeTimes.push(await tab.evaluate(keystroke, keystrokes));
  await tab.close();
}

// On a phone's CPU: the keystroke, the mean of a burst, and the address
// written after a pause, timed as the timer's run (the page's timers are
// timed by a wrapper put in before its script).
const phone = { typical: [], huge: [], typicalWrite: [], hugeWrite: [] };
const keystrokeAndWrite = async () => {
  const gold = document.getElementById('gold');
  gold.value = '31';
  gold.dispatchEvent(new Event('input', { bubbles: true }));
  window.timerTimes = [];
  await new Promise((resolve) => setTimeout(resolve, 300));
  return Math.max(...window.timerTimes);
};
for (let i = 0; i < loads; i += 1) {
  for (const [name, shown] of [['typical', typicalAddress], ['huge', hugeAddress]]) {
    const tab = await browser.newPage();
    await tab.addInitScript(() => {
      const { setTimeout: later } = window;
      window.timerTimes = [];
      window.setTimeout = (run, delay, ...args) => later(() => {
        const started = performance.now();
        run(...args);
        window.timerTimes.push(performance.now() - started);
      }, delay);
    });
    await tab.goto(shown);
    await tab.waitForFunction(() => document.getElementById('planner') !== null && !document.getElementById('planner').hidden);
    const cdp = await tab.context().newCDPSession(tab);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: phoneSlowdown });
    phone[name].push(await tab.evaluate(keystroke, phoneKeystrokes));
    phone[`${name}Write`].push(await tab.evaluate(keystrokeAndWrite));
    await tab.close();
  }
}
await browser.close();

const median = (values) => {
  const sorted = [...values].sort((x, y) => x - y);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
console.log(`veldarin.html: ${Buffer.byteLength(page)} bytes; its module, gzipped: ${moduleBytes} bytes`);
console.log(`plan of the address on screen, after DOMContentLoaded: median ${median(planDelays).toFixed(2)} ms ` +
  `of ${loads} loads (max ${Math.max(...planDelays).toFixed(2)} ms); since the navigation began: plan ` +
  `${median(planTimes).toFixed(1)} ms, DOMContentLoaded ${median(contentLoadedTimes).toFixed(1)} ms (medians)`);
console.log(`one keystroke with a target set (twelve parses, the module's answer, the page updated): median ${(median(keystrokeTimes) * 1000).toFixed(1)} µs ` +
  `of ${loads} loads, each the mean of ${keystrokes} input events`);
console.log(`the same with the prices, the fee and the other recipe's box price set: median ${(median(pricedKeystrokeTimes) * 1000).toFixed(1)} µs`);
console.log(`on a phone's CPU (${phoneSlowdown}x slower), one keystroke in the gold field (the mean of ${phoneKeystrokes}), median of ${loads} loads: ` +
  `typical address ${median(phone.typical).toFixed(3)} ms, 2 MB address ${median(phone.huge).toFixed(3)} ms (max ${Math.max(...phone.huge).toFixed(3)} ms)`);
console.log(`the address written once typing pauses, on the same CPU: typical ${median(phone.typicalWrite).toFixed(3)} ms, ` +
  `2 MB address ${median(phone.hugeWrite).toFixed(3)} ms (max ${Math.max(...phone.hugeWrite).toFixed(3)} ms)`);
