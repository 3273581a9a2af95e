// The byte counts HACKING.md's figures table gives, read off the builds:
// `node tools/figures.mjs` prints the rows to paste into it (see tools/figures);
// `node tools/figures.mjs --check` (the web preset's test `figures_web`) fails
// for each row the table gives otherwise, naming the figure and this command.
// The web build is the one named by VELDARIN_PAGE, else build/web's.
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import { request } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../tests/web/page_server.mjs';
import { apacheFile } from '../web/site.mjs';

const top = join(dirname(fileURLToPath(import.meta.url)), '..');
const pagePath = process.env.VELDARIN_PAGE ?? join(top, 'build', 'web', 'web', 'veldarin.html');
const siteDir = join(dirname(pagePath), 'site');
const bytes = (count) => count.toLocaleString('en-US');
const sizeOf = (path) => statSync(path).size;

// How many bytes a web server, set up as the project ships it for that
// server, sends for the app's page to a browser that takes `encoding`.
async function sentBy(server, encoding) {
  const host = await serveSite(siteDir, { server });
  try {
    const { hostname, port } = new URL(host.origin);
    return await new Promise((resolve, reject) => {
      request({ hostname, port, path: '/veldarin/', headers: { 'accept-encoding': encoding } }, (response) => {
        let sent = 0;
        response.on('data', (chunk) => {
          sent += chunk.length;
        });
        response.on('end', () => resolve(sent));
      }).on('error', reject).end();
    });
  } finally {
    await host.close();
  }
}

// Each figure: the first two cells of its row in HACKING.md's table.
async function webFigures() {
  const files = readdirSync(siteDir);
  const site = (name) => sizeOf(join(siteDir, name));
  const icons = files.filter((name) => name.endsWith('.png')).reduce((total, name) => total + site(name), 0);
  const folder = files.filter((name) => name !== apacheFile).reduce((total, name) => total + site(name), 0);
  return [
    ['`veldarin.html`', `${bytes(sizeOf(pagePath))} bytes`],
    ['the hosted folder', `${bytes(folder)} bytes: \`index.html\` ${bytes(site('index.html'))}, worker ` +
      `${bytes(site('service-worker.js'))}, manifest ${bytes(site('manifest.webmanifest'))}, icons ${bytes(icons)}`],
    ['the page through nginx, first visit', `${bytes(await sentBy('nginx', 'gzip'))} bytes sent (gzip level 6)`],
    ['the page through Apache, first visit', `${bytes(await sentBy('apache', 'gzip, deflate, br'))} bytes sent with brotli, ` +
      `${bytes(await sentBy('apache', 'gzip'))} with gzip`],
    ['the page through Caddy, first visit', `${bytes(await sentBy('caddy', 'gzip'))} bytes sent (gzip level 9)`],
  ];
}

const row = ([figure, value]) => `| ${figure} | ${value} | \`tools/figures\` | checked by \`figures_web\` |`;

if (!existsSync(pagePath)) {
  console.error(`figures: no ${pagePath}; build it first: cmake --workflow --preset web`);
  process.exit(2);
}
const figures = await webFigures();
if (process.argv[2] !== '--check') {
  figures.forEach((figure) => console.log(row(figure)));
  process.exit(0);
}
const table = new Map(readFileSync(join(top, 'HACKING.md'), 'utf8').split('\n')
  .map((line) => line.split(' | '))
  .filter((cells) => cells.length >= 2)
  .map(([figure, value]) => [figure.replace(/^\| /, ''), value]));
const stale = figures.filter(([figure, value]) => table.get(figure) !== value);
for (const [figure, value] of stale) {
  console.error(`HACKING.md gives ${figure} as ${table.get(figure) ?? 'nothing'}; the build makes ${value}.`);
}
if (stale.length > 0) {
  console.error('`tools/figures` prints the rows as they are now, to paste into HACKING.md\'s figures table.');
  process.exit(1);
}
console.log(`HACKING.md's ${figures.length} web figures match the build`);
