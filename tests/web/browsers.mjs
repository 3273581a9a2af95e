// The browsers the page is tested in, each behind the same small interface,
// so that one table of cases (page_cases.mjs) runs in every engine. Two ways
// of driving a browser: puppeteer-core for Chromium (DevTools protocol) and
// Firefox (WebDriver BiDi), classic WebDriver for WebKit (WebKitGTK's
// MiniBrowser). Every browser is Debian's own; nothing is downloaded.
//
// A session offers:
//   open(address, shown)   a fresh load, then waits until shown() is true in
//                          the page (by default: until the planner shows)
//   run(fn, ...args)       fn run in the page, its result returned
//   type(selector, text)   the text typed key by key into the element
//   press(key)             'Enter', pressed where the focus is
//   back()                 the browser's Back
//   click(selector)
//   clipboardText()        what the clipboard holds
//   setSize(width, height) the viewport's size (height 700 when not given)
//   beforePageScripts(fn)  fn run in every page from now on before the
//                          page's own scripts; returns what undoes it. Null
//                          where the driver cannot
//   limitStorage(bytes)    the page's origin given that much storage until
//                          what it returns is called (Chromium's own
//                          override); null elsewhere
//   slowCpu(rate)          the page's scripts run `rate` times slower, as on
//                          a slow phone, until what it returns is called
//                          (Chromium's DevTools throttling: the page's
//                          thread, not its workers'); null elsewhere
//   installability()       Chromium's own account of whether the page can
//                          be installed as an app ({ installability, manifest }
//                          lists of errors); null elsewhere
//   screenshot()           what the viewport shows, as PNG bytes
//   secondTab()            another tab of the same browser, sharing its
//                          storage, with open, run, click and close
//   version                the browser's name and version
//   close()
//
// With VELDARIN_HEADED set, Chromium and Firefox open windows (run under
// `xvfb-run -a`, or on a desktop, to watch); WebKit always does.
import { execFileSync, spawn } from 'node:child_process';
import { appendFileSync, mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder, By, Key } from 'selenium-webdriver';
import { freePort } from './page_server.mjs';

const plannerShown = () => {
  const form = document.getElementById('planner');
  return form !== null && !form.hidden;
};

// Chromium as root needs --no-sandbox; the rest keep it off a network it cannot reach.
const chromiumArguments = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];

function firefoxPreferences(dark) {
  return {
    // Lets a page read the clipboard, as the copy test does.
    'dom.events.testing.asyncClipboard': true,
    // The remote agent lifts the limit on address rewrites; a player's
    // Firefox has it, so the test of the page's rewrite delay needs it too.
    'dom.navigation.navigationRateLimit.count': 200,
    'dom.navigation.navigationRateLimit.timespan': 10,
    ...(dark ? { 'layout.css.prefers-color-scheme.content-override': 0, 'ui.systemUsesDarkTheme': 1 } : {}),
  };
}

const headless = process.env.VELDARIN_HEADED === undefined;

// Chromium's own account of the service workers, appended to `path` with
// seconds since the start: each version's running status and state and the
// pages it controls, the errors it reports, and what the workers log.
async function logWorkers(browser, page, path) {
  const start = Date.now();
  const log = (...what) => appendFileSync(path, `${((Date.now() - start) / 1000).toFixed(3)} ${what.join(' ')}\n`);
  const session = await page.createCDPSession();
  session.on('ServiceWorker.workerVersionUpdated', ({ versions }) => versions.forEach((version) => log('version',
    version.versionId, version.scriptURL, version.runningStatus, version.status, JSON.stringify(version.controlledClients ?? []))));
  session.on('ServiceWorker.workerErrorReported', ({ errorMessage }) => log('error', JSON.stringify(errorMessage)));
  await session.send('ServiceWorker.enable');
  let workers = 0;
  browser.on('targetcreated', async (target) => {
    if (target.type() !== 'service_worker') {
      return;
    }
    const name = `worker ${workers += 1} (${target.url()})`;
    try {
      const worker = await target.createCDPSession();
      worker.on('Runtime.consoleAPICalled', ({ args }) => log(name, ...args.map((arg) => arg.value ?? arg.description)));
      await worker.send('Runtime.enable');
    } catch (failure) {
      // A worker stopped before its log could be followed.
      log(name, 'not followed:', failure.message);
    }
  });
}

async function puppeteerSession(engine, { dark }) {
  const browser = await puppeteer.launch(engine === 'firefox'
    ? { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless,
      extraPrefsFirefox: firefoxPreferences(dark) }
    : { browser: 'chrome', executablePath: '/usr/bin/chromium', headless, args: chromiumArguments,
      // Puppeteer lifts Chromium's limit on how often a page may rewrite its
      // address; a player's Chromium has it, and the test of the page's
      // rewrite delay needs it.
      ignoreDefaultArgs: ['--disable-ipc-flooding-protection'] });
  const page = await browser.newPage();
  if (dark && engine === 'chromium') {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  }
  await page.setViewport({ width: 800, height: 700 });
  if (process.env.VELDARIN_WORKER_LOG && engine === 'chromium') {
    await logWorkers(browser, page, process.env.VELDARIN_WORKER_LOG);
  }
  // Through a blank page, so that an address differing only after its # is
  // still a fresh load. Firefox reports no load of a blank page over a blank
  // page: none is made then. The tab opened in comes to the front, as the
  // one a player opens an address in does: a hidden tab paints nothing, so
  // the planner, shown after the first paint, would wait on the timer alone
  // and the wait for it, polled at each frame, never end.
  const opener = (tab) => async (address, shown = plannerShown) => {
    await tab.bringToFront();
    if (tab.url() !== 'about:blank') {
      await tab.goto('about:blank');
    }
    await tab.goto(address);
    await tab.waitForFunction(shown);
  };
  return {
    version: await browser.version(),
    open: opener(page),
    run: (fn, ...args) => page.evaluate(fn, ...args),
    type: (selector, text) => page.type(selector, text),
    press: (key) => page.keyboard.press(key),
    // Firefox's BiDi reports no navigation back to about:blank for goBack()
    // to wait for: Back is taken once this call has returned, and the caller
    // waits for the address.
    back: () => page.evaluate(() => {
      setTimeout(() => history.back(), 0);
    }),
    click: (selector) => page.click(selector),
    async clipboardText() {
      if (engine === 'chromium') {
        const origin = await page.evaluate(() => location.origin);
        await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read']);
      }
      return page.evaluate(() => navigator.clipboard.readText());
    },
    setSize: (width, height = 700) => page.setViewport({ width, height }),
    screenshot: () => page.screenshot(),
    async secondTab() {
      const tab = await browser.newPage();
      return { open: opener(tab), run: (fn, ...args) => tab.evaluate(fn, ...args),
        click: (selector) => tab.click(selector), close: () => tab.close() };
    },
    async beforePageScripts(fn) {
      const { identifier } = await page.evaluateOnNewDocument(fn);
      return () => page.removeScriptToEvaluateOnNewDocument(identifier);
    },
    // The override lasts as long as the DevTools session that made it.
    limitStorage: engine === 'chromium' ? async (bytes) => {
      const session = await page.createCDPSession();
      const origin = await page.evaluate(() => location.origin);
      await session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: bytes });
      return () => session.detach();
    } : null,
    // Like the storage override, the throttling lasts as long as its session.
    slowCpu: engine === 'chromium' ? async (rate) => {
      const session = await page.createCDPSession();
      await session.send('Emulation.setCPUThrottlingRate', { rate });
      return async () => {
        await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        await session.detach();
      };
    } : null,
    installability: engine === 'chromium' ? async () => {
      const session = await page.createCDPSession();
      try {
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        const { errors } = await session.send('Page.getAppManifest');
        return { installability: installabilityErrors, manifest: errors };
      } finally {
        await session.detach();
      }
    } : null,
    close: () => browser.close(),
  };
}

async function waitForDriver(address) {
  for (let tries = 0; tries < 100; tries += 1) {
    try {
      if ((await fetch(`${address}/status`)).ok) {
        return;
      }
    } catch {
      // Not listening yet.
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`no WebDriver answered at ${address}`);
}

// MiniBrowser's toolbar keeps its window at least 447 pixels wide; a user
// style that shrinks it to nothing lets the window go down to a phone's 320.
function narrowToolbarConfig() {
  const config = mkdtempSync(join(tmpdir(), 'veldarin-webkit-'));
  mkdirSync(join(config, 'gtk-3.0'));
  writeFileSync(join(config, 'gtk-3.0', 'gtk.css'),
    '* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n');
  return config;
}

// Run in the page by the driver: calls done with the page's size once it is
// width x height (any height when height is null), at once or at the resize
// that makes it so; after ten seconds, with the size it has then.
function pageSized(width, height, done) {
  const reached = () => window.innerWidth === width && (height === null || window.innerHeight === height);
  const finish = () => {
    clearTimeout(giveUp);
    removeEventListener('resize', onResize);
    done([window.innerWidth, window.innerHeight]);
  };
  const onResize = () => {
    if (reached()) {
      finish();
    }
  };
  const giveUp = setTimeout(finish, 10000);
  addEventListener('resize', onResize);
  onResize();
}

async function webkitSession({ dark }) {
  const config = narrowToolbarConfig();
  const port = await freePort();
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`],
    { stdio: 'ignore', env: { ...process.env, XDG_CONFIG_HOME: config } });
  const address = `http://127.0.0.1:${port}`;
  await waitForDriver(address);
  const driver = await new Builder().usingServer(address).withCapabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': {
      binary: '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
      args: ['--automation', ...(dark ? ['--dark-mode'] : [])],
    },
  }).build();
  // Under Xvfb with no window manager no window has the input focus, and
  // without it no element shows :focus styles.
  try {
    const window = execFileSync('xdotool', ['search', '--onlyvisible', '--class', 'MiniBrowser']).toString().trim();
    execFileSync('xdotool', ['windowfocus', '--sync', window.split('\n')[0]]);
  } catch {
    // A window manager gives the focus itself.
  }
  // The driver answers a resize once the window has its new size; the view
  // sends the page its own later, width and height together. So the page is
  // waited for: MiniBrowser's shrunken toolbar is measured at a width the
  // window has not had, once the page has that width.
  const opened = await driver.manage().window().getRect();
  const measuredAt = { width: opened.width === 800 ? 801 : 800, height: 700 };
  await driver.manage().window().setRect(measuredAt);
  const toolbarHeight = measuredAt.height - (await driver.executeAsyncScript(pageSized, measuredAt.width, null))[1];
  // The window is sized so that the page gets the size asked for.
  async function setSize(width, height = 700) {
    await driver.manage().window().setRect({ width, height: height + toolbarHeight });
    const shown = await driver.executeAsyncScript(pageSized, width, height);
    if (shown[0] !== width || shown[1] !== height) {
      throw new Error(`the page stayed ${shown.join('x')} in a window resized for ${width}x${height}`);
    }
  }
  await setSize(800);
  const run = (fn, ...args) => driver.executeScript(fn, ...args);
  const capabilities = await driver.getCapabilities();
  const open = async (pageAddress, shown = plannerShown) => {
    await driver.get('about:blank');
    await driver.get(pageAddress);
    await driver.wait(() => run(shown), 10000);
  };
  const click = async (selector) => (await driver.findElement(By.css(selector))).click();
  const firstTab = await driver.getWindowHandle();
  return {
    version: `${capabilities.get('browserName')} ${capabilities.get('browserVersion')}`,
    open,
    run,
    type: async (selector, text) => (await driver.findElement(By.css(selector))).sendKeys(text),
    press: async (key) => driver.actions().sendKeys({ Enter: Key.ENTER }[key]).perform(),
    back: () => driver.navigate().back(),
    click,
    // The driver acts in one tab at a time: each call of the second tab's
    // goes to it, and comes back to the first.
    async secondTab() {
      await driver.switchTo().newWindow('tab');
      const tab = await driver.getWindowHandle();
      await driver.switchTo().window(firstTab);
      const inTab = (act) => async (...args) => {
        await driver.switchTo().window(tab);
        try {
          return await act(...args);
        } finally {
          await driver.switchTo().window(firstTab);
        }
      };
      return { open: inTab(open), run: inTab(run), click: inTab(click), close: inTab(() => driver.close()) };
    },
    // WebKit refuses a page's request to read the clipboard; a paste into a
    // scratch field reads it as a player would.
    async clipboardText() {
      await run(() => {
        const scratch = document.createElement('textarea');
        scratch.id = 'clipboard-scratch';
        document.body.append(scratch);
      });
      const scratch = await driver.findElement(By.id('clipboard-scratch'));
      await scratch.click();
      await driver.actions().keyDown(Key.CONTROL).sendKeys('v').keyUp(Key.CONTROL).perform();
      return run(() => {
        const pasted = document.getElementById('clipboard-scratch');
        pasted.remove();
        return pasted.value;
      });
    },
    setSize,
    screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
    beforePageScripts: null,
    limitStorage: null,
    slowCpu: null,
    installability: null,
    async close() {
      await driver.quit();
      driverProcess.kill();
      rmSync(config, { recursive: true, force: true });
    },
  };
}

export const engines = ['chromium', 'firefox', 'webkit'];

export function launch(engine, options = { dark: false }) {
  if (engine === 'webkit') {
    return webkitSession(options);
  }
  return puppeteerSession(engine, options);
}
