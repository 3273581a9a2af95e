// The table of page cases in one engine: `node engine_test.mjs ENGINE`, with
// VELDARIN_PAGE naming the built veldarin.html. CTest runs it once per
// engine (page_in_chromium, page_in_firefox, page_in_webkit).
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { engines, launch } from './browsers.mjs';
import { pageCases } from './page_cases.mjs';
import { servePage } from './page_server.mjs';

const engine = process.argv[2];
const pagePath = process.env.VELDARIN_PAGE;
if (!engines.includes(engine) || !pagePath) {
  throw new Error(`usage: VELDARIN_PAGE=veldarin.html node engine_test.mjs ${engines.join('|')}`);
}

// The page from disk, and from a static server on this machine alone.
const addresses = { file: pathToFileURL(pagePath).href };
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
});

for (const pageCase of pageCases) {
  test(pageCase.name, async (t) => {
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
    if (pageCase.dark) {
      const darkPage = await launch(engine, { dark: true });
      try {
        await pageCase.run(page, addresses, darkPage);
      } finally {
        await darkPage.close();
      }
      return;
    }
    await pageCase.run(page, addresses);
  });
}
