// The table of page cases in one engine: `node engine_test.mjs ENGINE`, with
// VELDARIN_PAGE naming the built veldarin.html, beside which the build leaves
// the hosted folder site/ and the module. CTest runs it once per engine
// (page_in_chromium, page_in_firefox, page_in_webkit).
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { engines, launch } from './browsers.mjs';
import { nextReleaseBackground, nextReleaseTitle, pageCases } from './page_cases.mjs';
import { servePage, serveSite } from './page_server.mjs';

const engine = process.argv[2];
const pagePath = process.env.VELDARIN_PAGE;
if (!engines.includes(engine) || !pagePath) {
  throw new Error(`usage: VELDARIN_PAGE=veldarin.html node engine_test.mjs ${engines.join('|')}`);
}

// Another release of the hosted folder, as a host would publish it: the same
// sources (VELDARIN_WEB_SOURCES, else web/) with `change` made to them in
// `work`, through the same assembler and module. Returns the folder made.
function buildRelease(work, change) {
  const sources = process.env.VELDARIN_WEB_SOURCES ?? join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');
  const site = join(work, 'site');
  cpSync(sources, join(work, 'web'), { recursive: true });
  // The web server set-ups the assembler writes the release's names into.
  cpSync(join(sources, '..', 'packaging'), join(work, 'packaging'), { recursive: true });
  // The assembler's minifiers, as the checkout has them.
  symlinkSync(join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'node_modules'), join(work, 'node_modules'));
  const edit = (name, edited) => {
    const file = join(work, 'web', name);
    writeFileSync(file, edited(readFileSync(file, 'utf8')));
  };
  change(edit);
  execFileSync('node', [join(work, 'web', 'assemble_page.mjs'), join(dirname(pagePath), 'veldarin.wasm'),
    join(work, 'web'), join(work, 'veldarin.html'), site, 'rsvg-convert']);
  return site;
}

// The next release changes a text and a colour; the worker-only release
// changes nothing but the worker's code.
const buildNextRelease = (work) => buildRelease(work, (edit) => {
  edit('page.html', (text) => text.replace('<h1>{{title}}</h1>', `<h1>${nextReleaseTitle}</h1>`));
  edit('page.css', (text) => text.replace('--back: #fff;', `--back: ${nextReleaseBackground};`));
});
const buildWorkerOnlyRelease = (work) => buildRelease(work, (edit) => {
  edit('service_worker.js', (text) => `${text}\nself.addEventListener('message', () => {});\n`);
});

// The page from disk and from a static server on this machine alone; the
// hosted folder from a new host each time, so that no case meets another's worker.
const siteDir = join(dirname(pagePath), 'site');
const work = mkdtempSync(join(tmpdir(), 'veldarin-release-'));
const releases = new Map();
// Each release built when a case first asks for it, in a folder of its own.
const release = (name, build) => {
  if (!releases.has(name)) {
    const folder = join(work, name);
    mkdirSync(folder);
    releases.set(name, build(folder));
  }
  return releases.get(name);
};
const addresses = {
  file: pathToFileURL(pagePath).href,
  // Behind nginx, or the server VELDARIN_SITE_SERVER names (site_servers.mjs).
  serveSite: (options) => serveSite(siteDir, { server: process.env.VELDARIN_SITE_SERVER, ...options }),
  // The build's own release, to publish again (a rollback).
  thisRelease: siteDir,
  get nextRelease() {
    return release('next', buildNextRelease);
  },
  get workerOnlyRelease() {
    return release('worker-only', buildWorkerOnlyRelease);
  },
  // The build's worker that withdraws the app, in a folder of its own.
  retiring: join(dirname(pagePath), 'retire'),
};
let server;
let page;

before(async () => {
  server = await servePage(pagePath);
  addresses.http = server.address;
  page = await launch(engine);
  console.log(`# ${engine}: ${page.version}`);
});

after(async () => {
  await page?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

// With VELDARIN_BAIL set (the mutation run of the page's script), the first
// failure skips the cases after it: one is enough to catch a mutant.
const bail = process.env.VELDARIN_BAIL !== undefined;
let failed = false;

for (const pageCase of pageCases) {
  test(pageCase.name, async (t) => {
    if (bail && failed) {
      t.skip('an earlier case failed');
      return;
    }
    try {
      await runCase(t, pageCase);
    } catch (failure) {
      failed = true;
      await keepScreenshot(pageCase.name);
      throw failure;
    }
  });
}

// What the shared page showed when a case failed, in VELDARIN_PAGE_OUTPUT
// (CTest's: build/web/page-test-output), named for the engine and the case.
async function keepScreenshot(caseName) {
  const folder = process.env.VELDARIN_PAGE_OUTPUT;
  if (folder === undefined) {
    return;
  }
  try {
    mkdirSync(folder, { recursive: true });
    const file = join(folder, `${engine}-${caseName.replace(/[^\p{L}\p{N}]+/gu, '-').slice(0, 80)}.png`);
    writeFileSync(file, await page.screenshot());
    console.log(`# what the page showed: ${file}`);
  } catch (problem) {
    console.log(`# no screenshot: ${problem.message}`);
  }
}

// One case in this engine: with a script run before the page's own, with a
// dark page beside it, in a browser of its own, or in the shared page.
async function runCase(t, pageCase) {
  if (pageCase.needs && page[pageCase.needs] === null) {
    t.skip(`${engine}'s driver has no ${pageCase.needs}`);
    return;
  }
  if (pageCase.beforePageScripts) {
    if (page.beforePageScripts === null) {
      t.skip(`${engine}'s driver cannot run a script before the page's own`);
      return;
    }
    const remove = await page.beforePageScripts(pageCase.beforePageScripts);
    try {
      await pageCase.run(page, addresses);
    } finally {
      await remove();
    }
    return;
  }
  if (pageCase.dark || pageCase.fresh) {
    const ownPage = await launch(engine, { dark: Boolean(pageCase.dark) });
    try {
      await (pageCase.dark ? pageCase.run(page, addresses, ownPage) : pageCase.run(ownPage, addresses));
    } finally {
      await ownPage.close();
    }
    return;
  }
  await pageCase.run(page, addresses);
}
