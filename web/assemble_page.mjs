// Builds the page: `node assemble_page.mjs MODULE.wasm SOURCE_DIR OUT.html [SITE_DIR RSVG_CONVERT]`,
// with veldarin_build.wasm beside MODULE.wasm.
// The template's {{...}} places take the style, the script with the module
// inside it, the Content-Security-Policy hashes of both, and the texts the
// page shows before any plan, which come from the same C++ as the module,
// so that the page and the console cannot differ in a word.
// With SITE_DIR it also writes the folder to host: the same page as
// index.html with what an installable app needs, its manifest, its icons
// rendered from icon.svg by librsvg's RSVG_CONVERT, the worker that keeps it
// offline, and Apache's rules for it; beside the folder, in retire/, the
// worker that withdraws it, and in servers/, nginx's and Caddy's set-ups for
// it (from packaging/). Every set-up serves the release's files alone, named
// in it from the list the worker carries.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { basename, dirname, join } from 'node:path';
import CleanCSS from 'clean-css';
import { minify } from 'terser';
import {
  apacheFile, backgrounds, icons, manifest, manifestFile, pageIcon, retireWorker, servedNames, serverSetUp, serviceWorker,
  siteHead, workerFile,
} from './site.mjs';

// The hosted folder must stay small enough for a phone to fetch whole on the
// first visit; what the page itself sends through a server is budgeted by the
// server tests. The mutation run of the page's script (tools/mutate_page)
// lifts the caps: its script carries every mutant at once.
const capped = process.env.VELDARIN_PAGE_UNCAPPED === undefined;
// The folder's page adds the app's head, the worker's registration, and the
// remembering (each plan's ticks, what each window changed, a write that
// fails) and sharing that only an installed app needs.
const largestSiteExtra = capped ? 3 * 1024 : Infinity;
const largestSite = capped ? 96 * 1024 : Infinity;

const [modulePath, sourceDir, pagePath, siteDir, rsvgConvert] = process.argv.slice(2);
// The texts and names come from the build's module beside the page's, made
// of the same code with what only this script reads.
const buildModule = await readFile(join(dirname(modulePath), 'veldarin_build.wasm'));
const { instance } = await WebAssembly.instantiate(buildModule, {});
const planner = instance.exports;
planner._initialize();
const text = (length) =>
  new TextDecoder().decode(new Uint8Array(planner.memory.buffer, planner.veldarin_text(), length));

const escapeHtml = (value) =>
  value.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const hashOf = (source) => `'sha256-${createHash('sha256').update(source, 'utf8').digest('base64')}'`;
// Line ends as an HTML parser leaves them: a CR LF in the script or style (a
// checkout made on Windows, say) would no longer match the policy's hash.
const source = async (name) => (await readFile(join(sourceDir, name), 'utf8')).replace(/\r\n?/g, '\n').trim();

const sourceStyle = await source('page.css');
// Players get the style and the scripts minified: a phone on a slow line
// fetches the page whole before it shows anything. Both minifiers are pinned
// by the lockfile, so the same sources make the same bytes.
const style = new CleanCSS({ level: 2 }).minify(sourceStyle).styles;
const minified = async (code) => (await minify(code, { toplevel: true, compress: { passes: 2 } })).code;
// The module travels gzipped, which halves it; the browser unpacks it
// itself. Zopfli packs it tighter than gzip -9 in the same format, and
// writes no name or time, so the same module packs the same.
const packedModule = execFileSync('zopfli', ['--i100', '-c', modulePath], { maxBuffer: 1024 * 1024 });
// Written in the script in base 91, each 13 bits of it two digits, low
// first, where base64 takes 16 bits for 12: the digits are the characters
// from '!' to '~' without ', < and \, which a string in a script holds as
// they are (page.js's packedModule reads them back). Bits come from each
// byte's low end first; the last group, of 6 bits or fewer, is one digit.
function base91(bytes) {
  const excluded = [39, 60, 92];
  const digits = Array.from({ length: 94 }, (_, i) => 33 + i).filter((code) => !excluded.includes(code));
  let written = '';
  let held = 0;
  let bits = 0;
  const put = (value, digitCount) => {
    written += String.fromCharCode(digits[value % 91]);
    if (digitCount === 2) {
      written += String.fromCharCode(digits[Math.floor(value / 91)]);
    }
  };
  for (const byte of bytes) {
    held |= byte << bits;
    bits += 8;
    if (bits >= 13) {
      put(held & 8191, 2);
      held >>= 13;
      bits -= 13;
    }
  }
  if (bits > 0) {
    put(held, bits > 6 ? 2 : 1);
  }
  return written;
}
const pageScript = (await source('page.js')).replace("'{{module}}'", () => `'${base91(packedModule)}'`);
// The page starts once every script it carries is there, handed what the
// hosted folder adds to it (nothing, in the one file).
const script = await minified(`${pageScript}\nstart([]);`);
const facts = JSON.parse(text(planner.veldarin_page_facts()));
const { title, shortTitle, rates } = facts;

const shared = new Map([
  ['style', style],
  ['style_hash', hashOf(style)],
  ['title', escapeHtml(title)],
  ['advanced_lot', rates.advancedLot],
  ['common_lot', rates.commonLot],
  ['lot_powder', rates.lotPowder],
  ['exchange_powder', rates.exchangePowder],
  ['exchange_rare', rates.exchangeRare],
]);
for (const [field, label] of Object.entries(facts.labels)) {
  shared.set(`label:${field}`, escapeHtml(label));
}

// The template's line with `{{first}}`, once for each of `rows`, in their
// order, each of its places filled from the row's member of that name.
function repeated(template, first, rows) {
  return template.replace(new RegExp(`^.*\\{\\{${first}\\}\\}.*\\n`, 'm'), (line) => rows.map((row) =>
    line.replace(/\{\{([a-z]+)\}\}/g, (place, name) => {
      if (!(name in row)) {
        throw new Error(`page.html: nothing to put in ${place}`);
      }
      return escapeHtml(String(row[name]));
    })).join(''));
}
// The choice of a recipe, once for each recipe the module has; the
// console's result lines as they stand without a plan.
const template = repeated(repeated(`${await source('page.html')}\n`, 'mode', facts.recipes), 'line',
  facts.linesWithoutPlan.map((result, line) => ({ line, result })));
function fill(places) {
  return template.replace(/\{\{([a-z_]+(?::[a-z]+)?)\}\}/g, (place, name) => {
    if (!places.has(name)) {
      throw new Error(`page.html: nothing to put in ${place}`);
    }
    return places.get(name);
  });
}

// The one file asks for nothing: no manifest, no worker, no icon.
const page = fill(new Map([...shared,
  ['script', script],
  ['script_hash', hashOf(script)],
  ['icon', 'data:,'],
  ['site_head', ''],
  ['site_images', ''],
  ['site_sources', ''],
  ['site_share', ''],
  ['site_help', ''],
]));
const size = Buffer.byteLength(page);
await writeFile(pagePath, page);

if (siteDir !== undefined) {
  const colours = backgrounds(sourceStyle);
  const hostedScripts = await Promise.all(['register_worker.js', 'keep_answers.js', 'share_address.js'].map(source));
  const siteScript = await minified(`${pageScript}\n${hostedScripts.join('\n')}\nstart([keepAnswers, shareAddress]);`);
  const index = fill(new Map([...shared,
    ['script', siteScript],
    ['script_hash', hashOf(siteScript)],
    ['icon', pageIcon],
    ['site_head', `\n${siteHead(colours)}`],
    ['site_images', " 'self'"],
    ['site_sources', "worker-src 'self'; manifest-src 'self'; "],
    ['site_share', ` ${await source('share_button.html')}`],
    ['site_help', `\n${await source('hosted_help.html')}`],
  ]));
  if (Buffer.byteLength(index) > size + largestSiteExtra) {
    throw new Error(`index.html is ${Buffer.byteLength(index)} bytes, over veldarin.html's ${size} + ${largestSiteExtra}`);
  }
  const files = new Map([['index.html', index], [manifestFile, manifest(title, shortTitle, colours)]]);
  for (const { file, size: side, fullBleed } of icons) {
    const shape = fullBleed ? ['--stylesheet', join(sourceDir, 'icon_full_bleed.css')] : [];
    files.set(file, execFileSync(rsvgConvert, ['--width', side, '--height', side, ...shape, join(sourceDir, 'icon.svg')]
      .map(String), { maxBuffer: 1024 * 1024 }));
  }
  const served = servedNames(files);
  // The worker too goes out minified: a browser fetches it again at every visit.
  files.set(workerFile, `${await minified(serviceWorker(await source('service_worker.js'), files))}\n`);
  const siteSize = [...files.values()].reduce((total, bytes) => total + Buffer.byteLength(bytes), 0);
  if (siteSize > largestSite) {
    throw new Error(`the hosted folder is ${siteSize} bytes, over the ${largestSite} allowed`);
  }
  // Nothing but this release: a file left from an earlier build would be
  // hosted without the worker knowing it.
  await rm(siteDir, { recursive: true, force: true });
  await mkdir(siteDir, { recursive: true });
  for (const [name, bytes] of files) {
    await writeFile(join(siteDir, name), bytes);
  }
  const setUp = async (path) => serverSetUp(await readFile(path, 'utf8'), served);
  await writeFile(join(siteDir, apacheFile), await setUp(join(sourceDir, 'site.htaccess')));
  const serversDir = join(dirname(siteDir), 'servers');
  await rm(serversDir, { recursive: true, force: true });
  await mkdir(serversDir);
  for (const template of ['nginx/veldarin.conf', 'caddy/veldarin.caddy']) {
    const path = join(sourceDir, '..', 'packaging', template);
    await writeFile(join(serversDir, basename(path)), await setUp(path));
  }
  // Beside the folder, the worker that withdraws the app (README, hosts).
  const retireDir = join(dirname(siteDir), 'retire');
  await mkdir(retireDir, { recursive: true });
  await writeFile(join(retireDir, workerFile), `${await minified(retireWorker(await source('retire_worker.js')))}\n`);
}
