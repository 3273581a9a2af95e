// The page served as web hosts serve it, on 127.0.0.1 alone, for the browser
// tests: veldarin.html by itself from a small static server, and the hosted
// folder site/ from nginx with the set-up the packages ship (the app must
// work at any address).
import { spawn } from 'node:child_process';
import {
  chmodSync, copyFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync,
} from 'node:fs';
import { createServer } from 'node:http';
import { connect, createServer as createNetServer } from 'node:net';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

// Serves veldarin.html alone, at /veldarin.html. Resolves to { address, close }.
export async function servePage(pagePath) {
  const name = `/${basename(pagePath)}`;
  const sockets = new Set();
  const server = createServer((request, response) => {
    if (request.url.split('?')[0] !== name) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-cache' });
    response.end(readFileSync(pagePath));
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    address: `http://127.0.0.1:${server.address().port}${name}`,
    // Open connections are cut too: a stopped host answers nothing.
    close: () => new Promise((resolve) => {
      server.close(resolve);
      sockets.forEach((socket) => socket.destroy());
    }),
  };
}

// The hosted folder as a host publishes it: copied to its own folder and
// served by Debian's nginx, started here as an ordinary process on a free
// port of 127.0.0.1 with a set-up shaped like Debian's stock one (its
// mime.types, gzip on) that includes the file the packages ship. Resolves to
// { address, origin, folder, requests, publish(from, names), close }:
// `requests` lists every path asked for so far, `publish` puts the named
// files of another release in place one at a time, in that order (all of
// them when no names are given), `close` stops the host. With `hsts`, the
// server block sends Strict-Transport-Security of its own, as many hosts'
// do, and the snippet's commented lines for the server's headers are on.
export async function serveSite(siteDir, { hsts = false } = {}) {
  const work = mkdtempSync(join(tmpdir(), 'veldarin-nginx-'));
  const folder = join(work, 'srv', 'veldarin');
  mkdirSync(join(work, 'www'));
  cpSync(siteDir, folder, { recursive: true });
  // nginx's workers read the files as another user, whatever the umask.
  for (const path of [work, join(work, 'www'), join(work, 'srv'), folder]) {
    chmodSync(path, 0o755);
  }
  readdirSync(folder).forEach((name) => chmodSync(join(folder, name), 0o644));
  // Beside the folder, where no address may reach.
  writeFileSync(join(work, 'srv', 'secret.txt'), 'beside the folder\n');
  let snippet = readFileSync(shippedSetUp, 'utf8').replaceAll('/srv/veldarin/', `${folder}/`);
  if (hsts) {
    snippet = snippet.replaceAll('# add_header Strict-Transport-Security', 'add_header Strict-Transport-Security');
  }
  writeFileSync(join(work, 'veldarin.conf'), snippet);
  const log = join(work, 'access.log');
  const host = await startNginx(work, log, hsts ? `add_header Strict-Transport-Security "${hostHsts}" always;` : '');
  let stoppedWith = null;
  const origin = `http://127.0.0.1:${host.port}`;
  return {
    address: `${origin}/veldarin/`,
    origin,
    folder,
    get requests() {
      return stoppedWith ?? requestsIn(log);
    },
    publish(from, names = readdirSync(from)) {
      for (const name of names) {
        // As an upload tool does: each file whole, in place at once.
        const part = join(folder, `.${name}.part`);
        copyFileSync(join(from, name), part);
        chmodSync(part, 0o644);
        renameSync(part, join(folder, name));
      }
    },
    async close() {
      await host.stop();
      stoppedWith = requestsIn(log);
      rmSync(work, { recursive: true, force: true });
    },
  };
}

const requestsIn = (log) => readFileSync(log, 'utf8').split('\n').filter(Boolean).map((line) => line.split('?')[0]);

const shippedSetUp = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'packaging', 'nginx', 'veldarin.conf');
const nginx = process.env.VELDARIN_NGINX ?? '/usr/sbin/nginx';

// What the tests' host sends at server level, and the snippet's own line for it.
export const hostHsts = 'max-age=63072000; includeSubDomains';

function nginxSetUp(work, port, log, serverLines) {
  return `${process.getuid?.() === 0 ? 'user www-data;\n' : ''}worker_processes 1;
pid ${work}/nginx.pid;
error_log ${work}/error.log;
daemon off;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  log_format path $request_uri;
  access_log ${log} path;
  client_body_temp_path ${work}/body;
  proxy_temp_path ${work}/proxy;
  fastcgi_temp_path ${work}/fastcgi;
  uwsgi_temp_path ${work}/uwsgi;
  scgi_temp_path ${work}/scgi;
  gzip on;
  server {
    listen 127.0.0.1:${port};
    root ${work}/www;
    ${serverLines}
    include ${work}/veldarin.conf;
  }
}
`;
}

// A port of 127.0.0.1 that nothing listens on just now.
export const freePort = () => new Promise((resolve, reject) => {
  const probe = createNetServer();
  probe.on('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

const answers = (port) => new Promise((resolve) => {
  const socket = connect(port, '127.0.0.1');
  socket.on('connect', () => {
    socket.destroy();
    resolve(true);
  });
  socket.on('error', () => resolve(false));
});

// Starts nginx and waits until it answers. Another process may take the free
// port between the probe and nginx's start: nginx then stops at once, and
// another port is tried.
async function startNginx(work, log, serverLines) {
  for (let attempt = 0; ; attempt += 1) {
    const port = await freePort();
    const setUp = join(work, 'nginx.conf');
    writeFileSync(setUp, nginxSetUp(work, port, log, serverLines));
    const child = spawn(nginx, ['-q', '-e', join(work, 'error.log'), '-p', work, '-c', setUp],
      { stdio: ['ignore', 'ignore', 'pipe'] });
    let said = '';
    child.stderr.on('data', (bytes) => {
      said += bytes;
    });
    const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve(code ?? signal)));
    let stopped = null;
    exited.then((status) => {
      stopped = status;
    });
    while (stopped === null && !(await answers(port))) {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    if (stopped === null) {
      return {
        port,
        async stop() {
          child.kill('SIGTERM');
          await exited;
        },
      };
    }
    const errors = `${said}${readFileSync(join(work, 'error.log'), 'utf8')}`;
    if (!/Address already in use/.test(errors) || attempt === 5) {
      throw new Error(`nginx stopped (${stopped}): ${errors}`);
    }
  }
}
