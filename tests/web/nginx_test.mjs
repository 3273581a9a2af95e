// The hosted folder behind Debian's nginx with the set-up the packages ship
// (packaging/nginx/veldarin.conf), as browsers and proxies see it: each
// file's type, caching, compression and the headers every answer carries,
// and addresses that must not reach outside the folder. `node --test
// tests/web/nginx_test.mjs`, with VELDARIN_PAGE naming the built
// veldarin.html, beside which the build leaves site/.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, renameSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { gunzipSync } from 'node:zlib';
import { hostHsts, serveSite } from './page_server.mjs';

const siteDir = join(dirname(process.env.VELDARIN_PAGE ?? ''), 'site');
let host;

before(async () => {
  host = await serveSite(siteDir);
});
after(async () => {
  await host?.close();
});

// One GET of `path` sent exactly as written, as a browser that takes gzip.
function get(path, headers = {}, from = host) {
  const { hostname, port } = new URL(from.origin);
  return new Promise((resolve, reject) => {
    request({ hostname, port, path, headers: { 'accept-encoding': 'gzip', ...headers } }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        const sent = Buffer.concat(chunks);
        const body = response.headers['content-encoding'] === 'gzip' ? gunzipSync(sent) : sent;
        resolve({ status: response.statusCode, headers: response.headers, sent, body });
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

// What each file of the folder must go out as.
const expected = {
  'index.html': { type: 'text/html; charset=utf-8', gzip: true, cache: 'no-cache' },
  'service-worker.js': { type: 'text/javascript; charset=utf-8', gzip: true, cache: 'no-cache' },
  'manifest.webmanifest': { type: 'application/manifest+json; charset=utf-8', gzip: true, cache: 'kept' },
  'icon-180.png': { type: 'image/png', gzip: false, cache: 'kept' },
  'icon-192.png': { type: 'image/png', gzip: false, cache: 'kept' },
  'icon-512.png': { type: 'image/png', gzip: false, cache: 'kept' },
  'icon-maskable-512.png': { type: 'image/png', gzip: false, cache: 'kept' },
};

test('every file of the folder is known here', () => {
  assert.deepEqual(readdirSync(siteDir).sort(), Object.keys(expected).sort());
});

test('each file: its bytes, type, caching, compression and the guarding headers', async () => {
  for (const [file, { type, gzip, cache }] of Object.entries(expected)) {
    const addresses = file === 'index.html' ? ['/veldarin/', '/veldarin/index.html'] : [`/veldarin/${file}`];
    for (const address of addresses) {
      const answer = await get(address);
      assert.equal(answer.status, 200, address);
      assert.ok(answer.body.equals(readFileSync(join(siteDir, file))), `${address}: the file's bytes`);
      assert.equal(answer.headers['content-type'], type, address);
      assert.equal(answer.headers['content-encoding'], gzip ? 'gzip' : undefined, address);
      // No proxy may rewrite a file, whose bytes the worker checks.
      const directives = answer.headers['cache-control'].split(/,\s*/).sort();
      if (cache === 'no-cache') {
        assert.deepEqual(directives, ['no-cache', 'no-transform'], address);
      } else {
        assert.equal(directives.length, 2, address);
        assert.match(directives[0], /^max-age=[1-9]\d*$/, address);
        assert.equal(directives[1], 'no-transform', address);
      }
      assert.deepEqual(guarded(answer.headers), guards, address);
    }
  }
});

test('the worker is never answered as unchanged: every release\'s has the same size', async () => {
  const first = await get('/veldarin/service-worker.js');
  assert.equal(first.headers.etag, undefined);
  const again = await get('/veldarin/service-worker.js', { 'if-modified-since': first.headers['last-modified'] });
  assert.equal(again.status, 200);
});

test('the page goes out compressed within 19 KiB', async () => {
  const answer = await get('/veldarin/');
  console.log(`the page: ${answer.body.length} bytes, ${answer.sent.length} sent`);
  assert.ok(answer.sent.length <= 19 * 1024, `${answer.sent.length} bytes sent`);
});

test('the folder without its slash is sent to it; errors carry the guarding headers too', async () => {
  const moved = await get('/veldarin');
  assert.equal(moved.status, 301);
  // Named without a host, so that it stays right behind a proxy, and kept by no browser.
  assert.equal(moved.headers.location, '/veldarin/');
  assert.equal(moved.headers['cache-control'], 'no-cache');
  assert.deepEqual(guarded(moved.headers), guards, 'the redirect');
  const missing = await get('/veldarin/no-such-file.js');
  assert.equal(missing.status, 404);
  assert.deepEqual(guarded(missing.headers), guards, 'a missing file');
});

test('no answer gives the server\'s version', async () => {
  for (const path of ['/veldarin/', '/veldarin', '/veldarin/no-such-file.js', '/veldarin/service-worker.js']) {
    const answer = await get(path);
    assert.equal(answer.headers.server, 'nginx', path);
    assert.doesNotMatch(answer.body.toString(), /nginx\/\d/, path);
  }
});

test('a link in the folder, and what editors and backup tools leave there, are not served', async () => {
  symlinkSync('/etc/passwd', join(host.folder, 'icon-link.png'));
  symlinkSync(join(host.folder, 'index.html'), join(host.folder, 'page-link.html'));
  const left = ['index.html~', '#index.html#', 'index.html.bak', 'index.html.orig', 'index.html.swp',
    'index.html.old', 'index.html.tmp'];
  for (const name of left) {
    writeFileSync(join(host.folder, name), 'an old page');
  }
  try {
    for (const name of ['icon-link.png', 'page-link.html', ...left]) {
      const answer = await get(`/veldarin/${encodeURIComponent(name)}`);
      assert.equal(answer.status, 404, name);
      assert.doesNotMatch(answer.body.toString(), /root:|an old page/, name);
    }
  } finally {
    for (const name of ['icon-link.png', 'page-link.html', ...left]) {
      rmSync(join(host.folder, name));
    }
  }
});

test('a server block\'s own security header reaches the app with the snippet\'s line for it on', async () => {
  const guardedHost = await serveSite(siteDir, { hsts: true });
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
  for (const path of ['/veldarin../secret.txt', '/veldarin/../secret.txt', '/veldarin/%2e%2e/secret.txt',
    '/veldarin/%2E%2E%2Fsecret.txt', '/veldarin/..%2fsecret.txt', '/veldarin/.%2e/secret.txt',
    '/veldarin//../secret.txt', '/veldarin/..\\secret.txt', '/veldarin/%252e%252e/secret.txt',
    '/veldarin/./../secret.txt', '/secret.txt', '/srv/secret.txt', '/veldarin/../srv/secret.txt']) {
    const answer = await get(path);
    assert.notEqual(answer.status, 200, path);
    assert.ok(!answer.body.includes(secret), path);
  }
  // What an upload tool leaves while it writes a file is not served.
  writeFileSync(join(host.folder, '.index.html.part'), 'half a page');
  assert.equal((await get('/veldarin/.index.html.part')).status, 404, 'a hidden file');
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
