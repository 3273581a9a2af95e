// The parts of the hosted folder that the build works out: the manifest, the
// release's name and the worker that carries it. Pure functions of what they
// are given, used by assemble_page.mjs and checked by tests/web/site_test.mjs.
import { createHash } from 'node:crypto';

export const workerFile = 'service-worker.js';
export const manifestFile = 'manifest.webmanifest';
// Apache's rules for the folder, carried in it (from site.htaccess): no file
// of the release, which the worker neither keeps nor names.
export const apacheFile = '.htaccess';

// Rendered from icon.svg by the assembler: name, size, and whether it is
// drawn to the edges (for phones that cut their own shape).
export const icons = [
  { file: 'icon-180.png', size: 180, fullBleed: true },
  { file: 'icon-192.png', size: 192, fullBleed: false },
  { file: 'icon-512.png', size: 512, fullBleed: false },
  { file: 'icon-maskable-512.png', size: 512, fullBleed: true },
];
export const appleTouchIcon = icons[0].file;
export const pageIcon = icons[1].file;

// The page's background in its light and dark scheme, read from its style so
// that the colours are written once.
export function backgrounds(style) {
  const found = [...style.matchAll(/--back:\s*(#[0-9a-f]{3,6})\s*;/gi)].map((match) => match[1]);
  if (found.length !== 2) {
    throw new Error(`page.css: expected a light and a dark --back, found ${found.length}`);
  }
  return { light: found[0], dark: found[1] };
}

// Every address in it is relative to the folder, so the app works wherever
// the folder is put. `shortTitle` is what a home screen writes under the
// icon, where a longer name is cut.
export function manifest(title, shortTitle, colours) {
  const icon = (src, size, purpose) => ({ src, sizes: `${size}x${size}`, type: 'image/png', purpose });
  return `${JSON.stringify({
    name: title,
    short_name: shortTitle,
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    lang: 'ko',
    background_color: colours.light,
    theme_color: colours.light,
    // Every icon but Apple's, which its own link names; one drawn to the edges is maskable.
    icons: icons.filter(({ file }) => file !== appleTouchIcon)
      .map(({ file, size, fullBleed }) => icon(file, size, fullBleed ? 'maskable' : 'any')),
  }, null, 2)}\n`;
}

// What the folder's page has in its head beyond the one-file page.
export function siteHead(colours) {
  return [
    `<link rel="manifest" href="${manifestFile}">`,
    `<link rel="apple-touch-icon" href="${appleTouchIcon}">`,
    `<meta name="theme-color" media="(prefers-color-scheme: light)" content="${colours.light}">`,
    `<meta name="theme-color" media="(prefers-color-scheme: dark)" content="${colours.dark}">`,
  ].join('\n');
}

// The release is named by the bytes of every file the worker keeps and by the
// worker's own code, so that a change to any of them changes the worker's
// bytes, which is how a browser learns there is a new release, and a release
// that changes the worker alone keeps its files in a cache of its own.
export function releaseOf(files) {
  const hash = createHash('sha256');
  for (const name of [...files.keys()].sort()) {
    const bytes = Buffer.from(files.get(name));
    hash.update(`${name}\0${bytes.length}\0`);
    hash.update(bytes);
  }
  return hash.digest('hex').slice(0, 16);
}

// Each file's SHA-256 as a fetch's integrity value (Subresource Integrity):
// the worker stores a file only if its bytes are exactly these.
export function digestsOf(files) {
  return new Map([...files.keys()].sort().map((name) => [name,
    `sha256-${createHash('sha256').update(Buffer.from(files.get(name))).digest('base64')}`]));
}

// The names a web server set-up serves, each of them exactly: the release's
// files and its worker. Anything else in the folder, whatever its name or
// case, is answered as missing.
export const servedNames = (files) => [...files.keys(), workerFile].sort();

// A web server set-up with the served names written in: `{{served}}` takes
// them all as one regular expression's alternatives; a line naming
// `{{kept}}` is repeated for each but the page and the worker, which every
// set-up names itself for their caching.
export function serverSetUp(template, served) {
  if (!/\{\{(served|kept)\}\}/.test(template)) {
    throw new Error('a web server set-up with no place for the served names');
  }
  const kept = served.filter((name) => name !== 'index.html' && name !== workerFile);
  return template
    .replaceAll('{{served}}', served.map((name) => name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('|'))
    .replace(/^.*\{\{kept\}\}.*\n/gm, (line) => kept.map((name) => line.replaceAll('{{kept}}', name)).join(''));
}

// The word the app's caches are named by, before the folder's address and
// the release; both workers are written with it.
const cacheOwner = 'veldarin';

// The worker that withdraws the app, as the build writes it.
export function retireWorker(source) {
  return source.replace("'{{cache_owner}}'", `'${cacheOwner}'`);
}

export function serviceWorker(source, files) {
  if (files.has(workerFile)) {
    throw new Error('the worker cannot keep itself');
  }
  const digests = [...digestsOf(files)].map((entry) => JSON.stringify(entry));
  return retireWorker(source)
    .replace("'{{release}}'", `'${releaseOf(new Map([...files, [workerFile, source]]))}'`)
    .replace("['{{digests}}']", digests.join(', '));
}
