// The build step behind the hosted folder (web/site.mjs) and what it made:
// `node --test tests/web/site_test.mjs`, with VELDARIN_PAGE naming the built
// veldarin.html, beside which the build leaves site/.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import {
  apacheFile, backgrounds, digestsOf, icons, manifest, manifestFile, releaseOf, servedNames, serverSetUp, serviceWorker,
  workerFile,
} from '../../web/site.mjs';

const top = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const webSources = join(top, 'web');
const siteDir = join(dirname(process.env.VELDARIN_PAGE ?? ''), 'site');
const workerSource = readFileSync(join(webSources, 'service_worker.js'), 'utf8');
const release = new Map([['index.html', '<!doctype html>'], ['icon-192.png', Buffer.from([137, 80, 78, 71])],
  [manifestFile, '{}']]);

test('a change to any file, or a file more or less, names another release', () => {
  const first = releaseOf(release);
  for (const [name, bytes] of release) {
    const changed = new Map(release);
    changed.set(name, Buffer.concat([Buffer.from(bytes), Buffer.from(' ')]));
    assert.notEqual(releaseOf(changed), first, name);
    const renamed = new Map(release);
    renamed.delete(name);
    renamed.set(`${name}2`, bytes);
    assert.notEqual(releaseOf(renamed), first, `${name} renamed`);
  }
  assert.notEqual(releaseOf(new Map([...release, ['extra', '']])), first, 'a file more');
  // Where a name ends and its bytes begin is part of what is hashed.
  assert.notEqual(releaseOf(new Map([['ab', 'c']])), releaseOf(new Map([['a', 'bc']])));
  assert.equal(releaseOf(new Map([...release].reverse())), first, 'the order files are listed in');
});

// The file list the build wrote into a worker, as [name, integrity] pairs,
// as written in and as the minifier leaves it.
const keptBy = (worker) => JSON.parse(`[${worker.match(/new Map\(\[((?:\["[^"]*","[^"]*"\](?:, ?)?)*)\]\)/)[1]}]`);

test('each file\'s digest is the SHA-256 of its bytes, as a fetch\'s integrity value', () => {
  // SHA-256 of no bytes and of "abc", as published with the algorithm.
  assert.deepEqual([...digestsOf(new Map([['b', 'abc'], ['a', '']]))], [
    ['a', 'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='],
    ['b', 'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='],
  ]);
  const first = digestsOf(release);
  for (const name of release.keys()) {
    const changed = digestsOf(new Map(release).set(name, Buffer.concat([Buffer.from(release.get(name)), Buffer.from([0])])));
    for (const other of release.keys()) {
      assert.equal(changed.get(other) === first.get(other), other !== name, `${other} after ${name} changed`);
    }
  }
});

test('the worker carries the release and every file with its digest, and its bytes change with any file', () => {
  const worker = serviceWorker(workerSource, release);
  assert.match(worker, new RegExp(`const release = '${releaseOf(new Map([...release, [workerFile, workerSource]]))}';`));
  assert.deepEqual(keptBy(worker), [...digestsOf(release)]);
  assert.deepEqual(keptBy(worker).map(([name]) => name), ['icon-192.png', 'index.html', 'manifest.webmanifest']);
  assert.doesNotMatch(worker, /\{\{/);
  const changed = new Map(release).set('index.html', '<!doctype html> ');
  assert.notEqual(serviceWorker(workerSource, changed), worker);
  assert.throws(() => serviceWorker(workerSource, new Map([...release, [workerFile, '']])), /cannot keep itself/);
  // A release that changes the worker's code alone is a release of its own.
  const otherRelease = (worker) => worker.match(/const release = '([0-9a-f]+)';/)[1];
  assert.notEqual(otherRelease(serviceWorker(`${workerSource}\n`, release)), otherRelease(worker));
});

test('the manifest: the title, addresses within the folder, and the icons made', () => {
  const colours = { light: '#fff', dark: '#121212' };
  const made = JSON.parse(manifest('Veldarin made by Pemberlin', 'Veldarin', colours));
  assert.deepEqual({ ...made, icons: undefined }, {
    name: 'Veldarin made by Pemberlin', short_name: 'Veldarin', id: './', start_url: './',
    scope: './', display: 'standalone', lang: 'ko', background_color: '#fff', theme_color: '#fff', icons: undefined,
  });
  for (const icon of made.icons) {
    const rendered = icons.find(({ file }) => file === icon.src);
    assert.ok(rendered, icon.src);
    assert.equal(icon.sizes, `${rendered.size}x${rendered.size}`, icon.src);
    // A phone cuts its own shape out of a maskable icon: drawn to the edges.
    assert.equal(rendered.fullBleed, icon.purpose === 'maskable', icon.src);
  }
  assert.deepEqual(made.icons.map(({ sizes, purpose }) => `${sizes} ${purpose}`),
    ['192x192 any', '512x512 any', '512x512 maskable']);
});

test('the colours come from the page\'s style, light then dark', () => {
  assert.deepEqual(backgrounds(readFileSync(join(webSources, 'page.css'), 'utf8')), { light: '#fff', dark: '#121212' });
  assert.throws(() => backgrounds(':root { --back: #fff; }'), /found 1/);
});

test('the built folder: the worker keeps every file in it but itself and Apache\'s rules, each icon at its size', () => {
  const files = readdirSync(siteDir).sort();
  const worker = readFileSync(join(siteDir, workerFile), 'utf8');
  const kept = keptBy(worker);
  assert.deepEqual(kept.map(([name]) => name), files.filter((name) => ![workerFile, apacheFile].includes(name)));
  const contents = new Map(kept.map(([name]) => [name, readFileSync(join(siteDir, name))]));
  for (const [name, integrity] of kept) {
    assert.equal(integrity, `sha256-${createHash('sha256').update(contents.get(name)).digest('base64')}`, name);
  }
  // The release covers the worker's own code too, as the build reads it.
  const builtSource = workerSource.replace(/\r\n?/g, '\n').trim();
  assert.match(worker, new RegExp(`["']${releaseOf(new Map([...contents, [workerFile, builtSource]]))}["']`));
  // Beside the folder, not in it: the worker that withdraws the app.
  const retiring = readFileSync(join(siteDir, '..', 'retire', workerFile), 'utf8');
  assert.match(retiring, /registration\.unregister\(\)/);
  for (const { file, size } of icons) {
    const png = readFileSync(join(siteDir, file));
    // The PNG header's width and height.
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], file);
  }
  const page = readFileSync(process.env.VELDARIN_PAGE, 'utf8');
  const index = readFileSync(join(siteDir, 'index.html'), 'utf8');
  // A home screen cuts an app's name past about twelve characters under its
  // icon: the short name fits, and the full name stays.
  const built = JSON.parse(readFileSync(join(siteDir, manifestFile), 'utf8'));
  assert.ok([...built.short_name].length <= 12, built.short_name);
  assert.equal(built.name, index.match(/<title>([^<]*)<\/title>/)[1]);
  assert.ok(built.name.startsWith(built.short_name), built.name);
  // The one file asks for nothing; the folder's page adds to its policy only
  // what the worker, the manifest and the icons need.
  assert.doesNotMatch(page, /manifest|serviceWorker|theme-color/);
  const policy = (html) => html.match(/Content-Security-Policy" content="([^"]*)"/)[1]
    .replace(/'sha256-[^']*'/g, 'HASH');
  assert.equal(policy(page), "default-src 'none'; script-src HASH 'wasm-unsafe-eval'; style-src HASH; " +
    "img-src data:; base-uri 'none'; form-action 'none'");
  assert.equal(policy(index), "default-src 'none'; script-src HASH 'wasm-unsafe-eval'; style-src HASH; " +
    "img-src data: 'self'; worker-src 'self'; manifest-src 'self'; base-uri 'none'; form-action 'none'");
});

test('a web server set-up takes the served names: all in one expression, or a line for each kept file', () => {
  const served = servedNames(release);
  assert.deepEqual(served, ['icon-192.png', 'index.html', 'manifest.webmanifest', workerFile]);
  const template = 'a\nmatch "^/({{served}})?$"\n  keep /{{kept}} {{kept}};\nz\n';
  assert.equal(serverSetUp(template, served),
    'a\nmatch "^/(icon-192\\.png|index\\.html|manifest\\.webmanifest|service-worker\\.js)?$"\n' +
    '  keep /icon-192.png icon-192.png;\n  keep /manifest.webmanifest manifest.webmanifest;\nz\n');
  assert.equal(serverSetUp('(?:{{served}})', ['a+b(1).png']), String.raw`(?:a\+b\(1\)\.png)`);
  assert.throws(() => serverSetUp('location /veldarin/ {}\n', served), /no place for the served names/);
});

test('each built web server set-up serves the names the built worker keeps and the worker, no others', () => {
  const served = [...keptBy(readFileSync(join(siteDir, workerFile), 'utf8')).map(([name]) => name), workerFile].sort();
  const escaped = served.map((name) => name.replaceAll('.', '\\.')).join('|');
  const setUps = {
    [apacheFile]: [join(siteDir, apacheFile), join(webSources, 'site.htaccess')],
    'veldarin.conf': [join(siteDir, '..', 'servers', 'veldarin.conf'), join(top, 'packaging', 'nginx', 'veldarin.conf')],
    'veldarin.caddy': [join(siteDir, '..', 'servers', 'veldarin.caddy'),
      join(top, 'packaging', 'caddy', 'veldarin.caddy')],
  };
  for (const [name, [built, template]] of Object.entries(setUps)) {
    const setUp = readFileSync(built, 'utf8');
    assert.equal(setUp, serverSetUp(readFileSync(template, 'utf8'), served), name);
    assert.doesNotMatch(setUp, /\{\{/, name);
    if (name === 'veldarin.conf') {
      const located = [...setUp.matchAll(/^ *location = \/veldarin\/([^ ]+) \{/gm)].map((match) => match[1]).sort();
      assert.deepEqual(located, served, name);
    } else {
      assert.ok(setUp.includes(`(${escaped})`), name);
    }
  }
});
