// The hosted folder behind one of Debian's web servers with the set-up the
// project ships for it, as browsers and proxies see it: each file's type,
// caching, compression and the headers every answer carries, and addresses
// that must not reach outside the folder. `node --test
// tests/web/site_server_test.mjs SERVER` (nginx, apache,
// apache-default-modules or caddy: see site_servers.mjs), with VELDARIN_PAGE
// naming the built veldarin.html, beside which the build leaves site/.
import assert from 'node:assert/strict';
import {
  cpSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, statSync, symlinkSync, utimesSync, writeFileSync,
} from 'node:fs';
import { request } from 'node:http';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { apacheFile } from '../../web/site.mjs';
import { hostHsts, serveSite } from './page_server.mjs';
import { siteServers } from './site_servers.mjs';

const serverName = process.argv[2];
const server = siteServers[serverName];
if (!server) {
  throw new Error(`usage: node --test site_server_test.mjs ${Object.keys(siteServers).join('|')}`);
}
const siteDir = join(dirname(process.env.VELDARIN_PAGE ?? ''), 'site');
let host;

before(async () => {
  host = await serveSite(siteDir, { server: serverName });
});
after(async () => {
  await host?.close();
});

// On Debian's default modules alone, Apache has neither mod_headers nor
// mod_rewrite: the rows that need them are skipped there, saying so.
const needs = (t, what) => {
  if (server.defaultModules) {
    t.skip(`needs ${what}, which Debian's default modules lack`);
    return false;
  }
  return true;
};
const can = (t, row) => {
  if (server.cannot[row]) {
    t.skip(server.cannot[row]);
    return false;
  }
  return true;
};

const decoders = { gzip: gunzipSync, br: brotliDecompressSync };
// One request of `path` sent exactly as written, as a browser that takes
// gzip: a GET unless `method` says otherwise.
function get(path, headers = {}, from = host, method = 'GET') {
  const { hostname, port } = new URL(from.origin);
  return new Promise((resolve, reject) => {
    request({ hostname, port, path, method, headers: { 'accept-encoding': 'gzip', ...headers } }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const sent = Buffer.concat(chunks);
        // A HEAD's answer names an encoding with nothing to decode.
        const decode = sent.length > 0 ? decoders[response.headers['content-encoding']] : undefined;
        resolve({ status: response.statusCode, headers: response.headers, sent, body: decode ? decode(sent) : sent });
      });
    }).on('error', reject).end();
  });
}

const guards = {
  'x-content-type-options': 'nosniff',
  'referrer-policy': 'no-referrer',
  'content-security-policy': "frame-ancestors 'none'",
};
const guarded = (headers) => Object.fromEntries(Object.keys(guards).map((name) => [name, headers[name]]));
const directivesOf = (headers) => (headers['cache-control'] ?? '').split(/,\s*/).filter(Boolean).sort();

// What each file of the folder must go out as. Every one is asked again at
// each use (no-cache): a shared cache (a CDN, a caching proxy) holds none of
// them past a new release, whatever its clients ask.
const expected = {
  'index.html': { type: 'text/html; charset=utf-8', compressed: true },
  'service-worker.js': { type: 'text/javascript; charset=utf-8', compressed: true },
  'manifest.webmanifest': { type: 'application/manifest+json; charset=utf-8', compressed: true },
  'icon-180.png': { type: 'image/png', compressed: false },
  'icon-192.png': { type: 'image/png', compressed: false },
  'icon-512.png': { type: 'image/png', compressed: false },
  'icon-maskable-512.png': { type: 'image/png', compressed: false },
};
const addressesOf = (file) => (file === 'index.html' ? ['/veldarin/', '/veldarin/index.html'] : [`/veldarin/${file}`]);

// Addresses that reach outside the folder if a server lets them.
const outside = ['/veldarin../secret.txt', '/veldarin/../secret.txt', '/veldarin/%2e%2e/secret.txt',
  '/veldarin/%2E%2E%2Fsecret.txt', '/veldarin/..%2fsecret.txt', '/veldarin/.%2e/secret.txt',
  '/veldarin//../secret.txt', '/veldarin/..\\secret.txt', '/veldarin/%252e%252e/secret.txt',
  '/veldarin/./../secret.txt', '/secret.txt', '/srv/secret.txt', '/veldarin/../srv/secret.txt'];
// What editors, backup tools and uploads leave beside the app's files.
// Any case, and the names uploaders give a file part-way or a second copy.
const leftBeside = ['index.html~', '#index.html#', 'index.html.bak', 'index.html.orig', 'index.html.swp',
  'index.html.old', 'index.html.tmp', '.index.html.part', 'index.html.BAK', 'index.html.Bak', 'index.html.ORIG',
  'index.html.SWP', 'index.html.1', 'index.html.filepart', 'index.html.crdownload', 'index (1).html',
  'Copy of index.html', 'INDEX.HTML', 'Service-Worker.js'];
// Names no file system takes: a NUL, and one longer than a name may be.
const oddNames = ['/veldarin/index.html%00', '/veldarin/%00', `/veldarin/${'a'.repeat(300)}.png`,
  `/veldarin/${'%C3%A9'.repeat(150)}.html`];

test('every file of the folder is known here, the web server set-up beside them', () => {
  assert.deepEqual(readdirSync(siteDir).sort(), [...Object.keys(expected), apacheFile].sort());
});

test('each file: its bytes, type and compression', async () => {
  for (const [file, { type, compressed }] of Object.entries(expected)) {
    for (const address of addressesOf(file)) {
      const answer = await get(address);
      assert.equal(answer.status, 200, address);
      assert.ok(answer.body.equals(readFileSync(join(siteDir, file))), `${address}: the file's bytes`);
      assert.equal(answer.headers['content-type'], type, address);
      assert.equal(answer.headers['content-encoding'], compressed ? 'gzip' : undefined, address);
      assert.equal(answer.headers.vary?.toLowerCase().includes('accept-encoding') ?? false, compressed, address);
    }
  }
});

test('each file: its caching, no-transform, and the guarding headers', async (t) => {
  if (!needs(t, 'mod_headers')) {
    return;
  }
  for (const file of Object.keys(expected)) {
    for (const address of addressesOf(file)) {
      const answer = await get(address);
      // No proxy may rewrite a file, whose bytes the worker checks.
      assert.deepEqual(directivesOf(answer.headers), ['no-cache', 'no-transform'], address);
      assert.deepEqual(guarded(answer.headers), guards, address);
    }
  }
});

test('the worker is never answered as unchanged: every release\'s has the same size', async (t) => {
  if (!needs(t, 'mod_headers')) {
    return;
  }
  const first = await get('/veldarin/service-worker.js');
  assert.equal(first.headers.etag, undefined);
  const seen = { 'if-modified-since': first.headers['last-modified'] ?? new Date().toUTCString(),
    'if-none-match': '*' };
  const again = await get('/veldarin/service-worker.js', seen);
  assert.equal(again.status, 200);
  assert.ok(again.body.equals(readFileSync(join(siteDir, 'service-worker.js'))));
});

test('the worker is sent whole to a client that asks whether there is one at all (If-None-Match: *)', async (t) => {
  if (!needs(t, 'mod_headers') || !can(t, 'anyWorker')) {
    return;
  }
  const any = await get('/veldarin/service-worker.js', { 'if-none-match': '*' });
  assert.equal(any.status, 200);
  assert.ok(any.body.equals(readFileSync(join(siteDir, 'service-worker.js'))));
});

test('an older worker put back (a rollback) is sent whole to a browser that kept a newer one', async (t) => {
  if (!can(t, 'rollback')) {
    return;
  }
  // As an older release's zip unzips: its files a day older than the one
  // the browser kept, whose time it asks about.
  const worker = join(host.folder, 'service-worker.js');
  const { mtime } = statSync(worker);
  const dayBefore = new Date(Date.now() - 24 * 3600 * 1000);
  utimesSync(worker, dayBefore, dayBefore);
  try {
    const answer = await get('/veldarin/service-worker.js',
      { 'if-modified-since': new Date(Date.now() - 3600 * 1000).toUTCString() });
    assert.equal(answer.status, 200);
    assert.ok(answer.body.equals(readFileSync(worker)));
    assert.equal(answer.headers.etag, undefined);
  } finally {
    utimesSync(worker, mtime, mtime);
  }
});

test('the page goes out compressed within 32 KiB, with brotli where the server has it', async (t) => {
  const encodings = server.brotli ? ['gzip', 'br'] : ['gzip'];
  const answers = [];
  for (const encoding of encodings) {
    const answer = await get('/veldarin/', { 'accept-encoding': encoding === 'br' ? 'gzip, deflate, br' : 'gzip' });
    assert.equal(answer.headers['content-encoding'], encoding);
    assert.ok(answer.body.equals(readFileSync(join(siteDir, 'index.html'))), encoding);
    t.diagnostic(`${serverName}, ${encoding}: the page in ${answer.body.length} bytes, ${answer.sent.length} sent`);
    answers.push([encoding, answer.sent.length]);
  }
  for (const [encoding, sent] of answers) {
    assert.ok(sent <= 32 * 1024, `${encoding}: ${sent} bytes sent`);
  }
  // Brotli refused outright: gzip still.
  const noBrotli = await get('/veldarin/', { 'accept-encoding': 'gzip, br;q=0' });
  assert.equal(noBrotli.headers['content-encoding'], 'gzip', 'to a client that refuses brotli');
  assert.ok(noBrotli.body.equals(readFileSync(join(siteDir, 'index.html'))));
  const plain = await get('/veldarin/', { 'accept-encoding': 'identity' });
  assert.equal(plain.headers['content-encoding'], undefined, 'to a client that takes none');
  assert.ok(plain.sent.equals(readFileSync(join(siteDir, 'index.html'))));
});

test('a file sent uncompressed still says it varies by encoding, so no shared cache hands it to one that takes gzip',
  async () => {
    for (const [file, { compressed }] of Object.entries(expected)) {
      if (!compressed) {
        continue;
      }
      for (const address of addressesOf(file)) {
        const plain = await get(address, { 'accept-encoding': 'identity' });
        assert.equal(plain.headers['content-encoding'], undefined, address);
        assert.match(plain.headers.vary ?? '', /accept-encoding/i, address);
      }
    }
  });

test('the page goes out compressed through a proxy too (a request with Via)', async () => {
  for (const address of addressesOf('index.html')) {
    const answer = await get(address, { via: '1.1 proxy.example' });
    assert.equal(answer.headers['content-encoding'], 'gzip', address);
    assert.ok(answer.body.equals(readFileSync(join(siteDir, 'index.html'))), address);
  }
});

test('the folder without its slash is sent to it; errors carry the guarding headers too', async (t) => {
  const moved = await get('/veldarin');
  assert.equal(moved.status, 301);
  if (!needs(t, 'mod_headers')) {
    return;
  }
  // Named without a host, so that it stays right behind a proxy, and kept by no browser.
  if (server.redirectNamesHost) {
    t.diagnostic(server.redirectNamesHost);
    assert.equal(moved.headers.location, `${host.origin}/veldarin/`);
  } else {
    assert.equal(moved.headers.location, '/veldarin/');
  }
  assert.ok(directivesOf(moved.headers).includes('no-cache'), moved.headers['cache-control']);
  assert.ok(!/max-age=[1-9]/.test(moved.headers['cache-control']), moved.headers['cache-control']);
  assert.deepEqual(guarded(moved.headers), guards, 'the redirect');
  const missing = await get('/veldarin/no-such-file.js');
  assert.equal(missing.status, 404);
  assert.deepEqual(guarded(missing.headers), guards, 'a missing file');
});

test('the server\'s own refusals (a malformed address, one too long) carry the guarding headers', async (t) => {
  if (!needs(t, 'mod_headers') || !can(t, 'ownRefusals')) {
    return;
  }
  for (const [path, status] of [['/veldarin/%', 400], [`/veldarin/${'a'.repeat(20000)}`, 414]]) {
    const answer = await get(path);
    assert.equal(answer.status, status, path.slice(0, 40));
    assert.deepEqual(guarded(answer.headers), guards, path.slice(0, 40));
  }
});

test('no answer gives the server\'s version', async () => {
  for (const path of ['/veldarin/', '/veldarin', '/veldarin/no-such-file.js', '/veldarin/service-worker.js',
    '/veldarin/.hidden']) {
    const answer = await get(path);
    assert.equal(answer.headers.server, server.serverName, path);
    assert.doesNotMatch(answer.body.toString(), /(nginx|apache|caddy)\/\d/i, path);
  }
  // Refused before any setting for the folder applies: the server's own (Caddy's Go server names none).
  const refused = await get('/veldarin/%');
  assert.equal(refused.status, 400);
  assert.doesNotMatch(refused.headers.server ?? '', /\d/);
  assert.doesNotMatch(refused.body.toString(), /(nginx|apache|caddy)\/\d/i);
});

test('what editors, backup tools and uploads leave in the folder is not served', async () => {
  for (const name of leftBeside) {
    writeFileSync(join(host.folder, name), 'an old page');
  }
  try {
    for (const name of leftBeside) {
      const answer = await get(`/veldarin/${encodeURIComponent(name)}`);
      assert.equal(answer.status, 404, name);
      assert.doesNotMatch(answer.body.toString(), /an old page/, name);
    }
  } finally {
    leftBeside.forEach((name) => rmSync(join(host.folder, name)));
  }
});

test('a file in a subfolder is not served: an older release kept in old/, the zip unzipped inside the folder',
  async () => {
    // The zip's own folders, with the folder's .htaccess in the inner copy too.
    const subfolders = ['old', 'veldarin', 'veldarin-retire'];
    for (const name of subfolders) {
      cpSync(siteDir, join(host.folder, name), { recursive: true });
    }
    const page = readFileSync(join(siteDir, 'index.html'));
    try {
      for (const name of subfolders) {
        for (const file of ['', ...Object.keys(expected)]) {
          const answer = await get(`/veldarin/${name}/${file}`);
          // A subfolder's own address may be refused as a folder with no page.
          assert.ok(answer.status === 404 || (file === '' && answer.status === 403), `${name}/${file}: ${answer.status}`);
          assert.ok(!answer.body.includes(page.subarray(0, 256)), `${name}/${file}`);
        }
      }
    } finally {
      subfolders.forEach((name) => rmSync(join(host.folder, name), { recursive: true }));
    }
  });

test('the folder answers in its own letter case alone: no second app at /VELDARIN/', async () => {
  for (const path of ['/VELDARIN/', '/Veldarin/', '/VELDARIN/index.html', '/vELDARIN/service-worker.js',
    '/VELDARIN', '/veldarin/Index.html']) {
    const answer = await get(path);
    assert.equal(answer.status, 404, path);
  }
});

test('only GET and HEAD are answered; any other method is 405, without the page', async () => {
  const page = readFileSync(join(siteDir, 'index.html'));
  const head = await get('/veldarin/', {}, host, 'HEAD');
  assert.equal(head.status, 200, 'HEAD');
  assert.equal(head.sent.length, 0, 'HEAD');
  for (const method of ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS']) {
    for (const path of ['/veldarin/', '/veldarin/index.html', '/veldarin/service-worker.js']) {
      const answer = await get(path, { 'content-length': '0' }, host, method);
      assert.equal(answer.status, 405, `${method} ${path}`);
      assert.ok(!answer.body.includes(page.subarray(0, 256)), `${method} ${path}`);
    }
  }
});

test('the folder is served where it, or a folder above it, is a link; a link in it is still not followed',
  async (t) => {
    for (const linked of ['folder', 'parent']) {
      const linkedHost = await serveSite(siteDir, { server: serverName, linked });
      try {
        for (const file of Object.keys(expected)) {
          for (const address of addressesOf(file)) {
            const answer = await get(address, {}, linkedHost);
            assert.equal(answer.status, 200, `${linked}: ${address}`);
            assert.ok(answer.body.equals(readFileSync(join(siteDir, file))), `${linked}: ${address}`);
          }
        }
        if (server.cannot.links) {
          t.diagnostic(server.cannot.links);
          continue;
        }
        symlinkSync('/etc/passwd', join(linkedHost.folder, 'icon-link.png'));
        const answer = await get('/veldarin/icon-link.png', {}, linkedHost);
        assert.equal(answer.status, server.linkRefusedWith ?? 404, `${linked}: a link in the folder`);
        assert.ok(!answer.body.includes(readFileSync('/etc/passwd').subarray(0, 64)), `${linked}: a link in the folder`);
      } finally {
        await linkedHost.close();
      }
    }
  });

test('a link in the folder is not followed, at any name or through the folder\'s address', async (t) => {
  if (!can(t, 'links')) {
    return;
  }
  // Outside the folder, one of the app's names, and the page itself.
  const links = { 'index.html': '/etc/passwd', 'icon-192.png': join(dirname(host.folder), 'secret.txt'),
    'icon-link.png': '/etc/passwd', 'page-link.html': join(host.folder, 'index.html') };
  const addresses = { 'index.html': ['/veldarin/', '/veldarin/index.html'] };
  const kept = join(dirname(host.folder), 'kept');
  mkdirSync(kept);
  for (const [name, target] of Object.entries(links)) {
    if (name in expected) {
      renameSync(join(host.folder, name), join(kept, name));
    }
    symlinkSync(target, join(host.folder, name));
  }
  const targetOf = (name) => readFileSync(links[name] === join(host.folder, 'index.html') ? join(kept, 'index.html')
    : links[name]).subarray(0, 64);
  try {
    for (const name of Object.keys(links)) {
      for (const address of addresses[name] ?? [`/veldarin/${name}`]) {
        const answer = await get(address);
        assert.equal(answer.status, server.linkRefusedWith ?? 404, address);
        assert.ok(!answer.body.includes(targetOf(name)), `${address}: what it links to`);
      }
    }
  } finally {
    for (const name of Object.keys(links)) {
      rmSync(join(host.folder, name));
      if (name in expected) {
        renameSync(join(kept, name), join(host.folder, name));
      }
    }
    rmSync(kept, { recursive: true });
  }
});

test('a missing file\'s answer is kept by no browser or proxy, one of the app\'s names too', async (t) => {
  if (!needs(t, 'mod_headers')) {
    return;
  }
  const moved = join(dirname(host.folder), 'icon-192.png');
  renameSync(join(host.folder, 'icon-192.png'), moved);
  try {
    for (const path of ['/veldarin/icon-192.png', '/veldarin/no.png', '/veldarin/no.webmanifest',
      '/veldarin/no-such-file.js', '/veldarin/index.html.BAK']) {
      const answer = await get(path);
      assert.equal(answer.status, 404, path);
      const directives = directivesOf(answer.headers);
      assert.ok(directives.includes('no-cache') || directives.includes('no-store'), `${path}: ${directives}`);
      assert.ok(!directives.some((directive) => /^max-age=[1-9]/.test(directive)), `${path}: ${directives}`);
    }
  } finally {
    renameSync(moved, join(host.folder, 'icon-192.png'));
  }
});

test('a name no file system takes is refused, never a server\'s failure', async () => {
  for (const path of oddNames) {
    const { status } = await get(path);
    assert.ok(status >= 400 && status < 500, `${path.slice(0, 40)}: ${status}`);
  }
});

test('the server\'s own security header reaches the app', async (t) => {
  if (!needs(t, 'mod_headers')) {
    return;
  }
  const guardedHost = await serveSite(siteDir, { server: serverName, hsts: true });
  try {
    for (const path of ['/veldarin/', '/veldarin/service-worker.js', '/veldarin', '/veldarin/no-such-file.js',
      '/veldarin/.hidden']) {
      const answer = await get(path, {}, guardedHost);
      assert.equal(answer.headers['strict-transport-security'], hostHsts, `${path} (${answer.status})`);
    }
  } finally {
    await guardedHost.close();
  }
});

test('no address reaches outside the folder, a hidden file in it, or a listing of it', async () => {
  const secret = 'beside the folder';
  for (const path of outside) {
    const answer = await get(path);
    assert.notEqual(answer.status, 200, path);
    assert.ok(!answer.body.includes(secret), path);
  }
  // Hidden: the web server set-up, and what a version control tool keeps.
  mkdirSync(join(host.folder, '.git'));
  writeFileSync(join(host.folder, '.git', 'config'), '[core]\n');
  try {
    const refusals = { [`/veldarin/${apacheFile}`]: server.setUpRefusedWith, '/veldarin/.git/config': 404,
      '/veldarin/.git/': 404, '/veldarin/%2egit/config': 404 };
    for (const [path, status] of Object.entries(refusals)) {
      const answer = await get(path);
      assert.equal(answer.status, status, path);
      assert.ok(!/\[core\]|Rewrite|Header/.test(answer.body.toString()), path);
    }
  } finally {
    rmSync(join(host.folder, '.git'), { recursive: true });
  }
  // With no page in it, the folder is not listed.
  renameSync(join(host.folder, 'index.html'), join(host.folder, 'page.html'));
  try {
    const answer = await get('/veldarin/');
    assert.ok([403, 404].includes(answer.status), `${answer.status}`);
    assert.ok(!answer.body.includes('page.html'), 'no listing');
  } finally {
    renameSync(join(host.folder, 'page.html'), join(host.folder, 'index.html'));
  }
});

test('no address of this table makes the server fail', async () => {
  const addresses = [...Object.keys(expected).flatMap(addressesOf), '/veldarin', '/veldarin/no-such-file.js',
    ...outside, ...leftBeside.map((name) => `/veldarin/${encodeURIComponent(name)}`), `/veldarin/${apacheFile}`,
    ...oddNames];
  for (const path of addresses) {
    assert.ok((await get(path)).status < 500, path);
  }
});
