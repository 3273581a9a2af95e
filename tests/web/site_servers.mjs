// The web servers the hosted folder is tried behind, each Debian's own,
// started by the tests as an ordinary process on a free port of 127.0.0.1
// with a set-up of the tests' own shaped like the package's stock one, and
// stopped by them: never a system service, never port 80. Each takes the
// test's folder `work` holding www/ (the server's own root) and
// srv/veldarin/ (the hosted folder), and serves that folder at /veldarin/
// with the set-up the project ships for it: the one the build wrote in
// `setUps` (servers/, beside the built folder), or the folder's own.
import { spawn } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { createServer } from 'node:net';
import { join } from 'node:path';

const asRoot = process.getuid?.() === 0;

// What the tests' host sends for every answer of its own, as many hosts do.
export const hostHsts = 'max-age=63072000; includeSubDomains';

// The modules Debian's apache2 enables as installed, and those that shared
// hosts enable beside them.
const debianModules = ['access_compat', 'alias', 'auth_basic', 'authn_core', 'authn_file', 'authz_core', 'authz_host',
  'authz_user', 'autoindex', 'deflate', 'dir', 'env', 'filter', 'mime', 'mpm_event', 'negotiation', 'reqtimeout',
  'setenvif', 'status'];
const sharedHostModules = [...debianModules, 'headers', 'expires', 'rewrite', 'brotli'];

// What every nginx this file starts shares: one worker, in the foreground,
// its pid, log and scratch folders in its own work folder.
const nginxMain = (work, user) => `${asRoot ? `user ${user};\n` : ''}worker_processes 1;
pid ${work}/nginx.pid;
error_log ${work}/error.log;
daemon off;
events { worker_connections 64; }`;
const nginxLogAndScratch = (work, log) => `  log_format path $request_uri;
  access_log ${log} path;
  client_body_temp_path ${work}/body;
  proxy_temp_path ${work}/proxy;
  fastcgi_temp_path ${work}/fastcgi;
  uwsgi_temp_path ${work}/uwsgi;
  scgi_temp_path ${work}/scgi;`;

function nginxSetUp({ work, folder, setUps, port, log, hsts }) {
  let snippet = readFileSync(join(setUps, 'veldarin.conf'), 'utf8')
    .replaceAll('/srv/veldarin/', `${folder}/`);
  if (hsts) {
    snippet = snippet.replaceAll('# add_header Strict-Transport-Security', 'add_header Strict-Transport-Security');
  }
  writeFileSync(join(work, 'veldarin.conf'), snippet);
  const setUp = join(work, 'nginx.conf');
  writeFileSync(setUp, `${nginxMain(work, 'www-data')}
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
${nginxLogAndScratch(work, log)}
  gzip on;
  server {
    listen 127.0.0.1:${port};
    # As the hosts' guide asks: nginx refuses some requests before any
    # location applies, with the server block's settings.
    server_tokens off;
    add_header X-Content-Type-Options nosniff always;
    add_header Referrer-Policy no-referrer always;
    add_header Content-Security-Policy "frame-ancestors 'none'" always;
    root ${work}/www;
    ${hsts ? `add_header Strict-Transport-Security "${hostHsts}" always;` : ''}
    include ${work}/veldarin.conf;
  }
}
`);
  return [process.env.VELDARIN_NGINX ?? '/usr/sbin/nginx', '-q', '-e', join(work, 'error.log'), '-p', work,
    '-c', setUp];
}

// Shaped like Debian's apache2.conf, with the folder under an Alias where a
// shared host lets the site's .htaccess change what it may (AllowOverride
// All), and the one line the .htaccess cannot give, no version in Server:.
const apacheSetUp = (modules) => ({ work, folder, port, log, hsts }) => {
  const setUp = join(work, 'apache2.conf');
  // As Debian's own: every module loaded before any module's settings, some
  // of which ask whether another module is there.
  const moduleLines = [...modules.map((name) => `Include /etc/apache2/mods-available/${name}.load`),
    ...modules.map((name) => `IncludeOptional /etc/apache2/mods-available/${name}.conf`)];
  writeFileSync(setUp, `ServerRoot /etc/apache2
ServerName 127.0.0.1
Listen 127.0.0.1:${port}
DefaultRuntimeDir ${work}
PidFile ${work}/apache2.pid
ErrorLog ${work}/error.log
LogLevel warn
${asRoot ? 'User www-data\nGroup www-data' : ''}
${moduleLines.join('\n')}
TypesConfig /etc/mime.types
ServerTokens Prod
ServerSignature On
TraceEnable Off
LogFormat "%U" path
CustomLog ${log} path
<Directory />
  Options FollowSymLinks
  AllowOverride None
  Require all denied
</Directory>
AccessFileName .htaccess
<FilesMatch "^\\.ht">
  Require all denied
</FilesMatch>
DocumentRoot ${work}/www
<Directory ${work}/www>
  Require all granted
</Directory>
Alias /veldarin ${folder}
<Directory ${folder}>
  Options Indexes FollowSymLinks
  AllowOverride All
  Require all granted
</Directory>
${hsts ? `Header always set Strict-Transport-Security "${hostHsts}"` : ''}
# As the hosts' guide asks: Apache refuses some requests before any
# .htaccess applies, with the server's own settings.
<IfModule mod_headers.c>
  Header always set X-Content-Type-Options nosniff
  Header always set Referrer-Policy no-referrer
  Header always set Content-Security-Policy "frame-ancestors 'none'"
</IfModule>
`);
  return ['/usr/sbin/apache2', '-f', setUp, '-D', 'FOREGROUND'];
};

// A site block of a Caddyfile that imports the snippet the packages ship; no
// admin endpoint, no certificates, nothing kept in the user's folders.
function caddySetUp({ work, folder, setUps, port, log, hsts }) {
  writeFileSync(join(work, 'veldarin.caddy'), readFileSync(join(setUps, 'veldarin.caddy'), 'utf8')
    .replaceAll('/srv/veldarin', folder));
  const setUp = join(work, 'Caddyfile');
  writeFileSync(setUp, `{
  admin off
  auto_https off
  storage file_system ${work}/caddy
}
http://127.0.0.1:${port} {
  root * ${work}/www
  ${hsts ? `header Strict-Transport-Security "${hostHsts}"` : ''}
  log {
    output file ${log}
    format json
  }
  import ${work}/veldarin.caddy
  file_server
}
`);
  return ['/usr/bin/caddy', 'run', '--config', setUp, '--adapter', 'caddyfile'];
}

// A shared cache in front of the host on `backend`, as a CDN or a caching
// proxy is: nginx's proxy_cache as it comes, keeping whatever the host lets a
// shared cache keep, and never asking the host again while that lasts
// (whatever the client asks). It answers the token of its own root itself.
export const cachingProxySetUp = (backend) => ({ work, port, log }) => {
  const setUp = join(work, 'nginx.conf');
  writeFileSync(setUp, `${nginxMain(work, 'root')}
http {
${nginxLogAndScratch(work, log)}
  proxy_cache_path ${work}/cache keys_zone=shared:1m;
  server {
    listen 127.0.0.1:${port};
    location / {
      proxy_pass http://127.0.0.1:${backend};
      proxy_cache shared;
    }
    location ^~ /host- {
      root ${work}/www;
    }
  }
}
`);
  return [process.env.VELDARIN_NGINX ?? '/usr/sbin/nginx', '-q', '-e', join(work, 'error.log'), '-p', work,
    '-c', setUp];
};

const pathsLogged = (log) => readFileSync(log, 'utf8').split('\n').filter(Boolean).map((line) => line.split('?')[0]);

// Apache answers for itself where no .htaccess can change it.
const apache = {
  requestsIn: pathsLogged,
  serverName: 'Apache',
  // Debian's apache2.conf refuses every .ht file, before any rule of the folder's.
  setUpRefusedWith: 403,
  redirectNamesHost: 'Apache names the host in every redirect it makes',
  cannot: {},
};

// Each server: its set-up (which returns the command that starts it), how
// its log names the paths asked for, what it says in Server:, whether it
// compresses with brotli, and what of the probe table it does otherwise or
// cannot do, with why.
export const siteServers = {
  nginx: { setUp: nginxSetUp, requestsIn: pathsLogged, serverName: 'nginx', brotli: false, setUpRefusedWith: 404,
    cannot: { anyWorker: 'nginx answers If-None-Match: * with 304 for any file it has, before any setting of the '
      + 'location applies (no browser sends it for a worker)' } },
  apache: { ...apache, setUp: apacheSetUp(sharedHostModules), brotli: true },
  // Without mod_rewrite, the server refuses a link itself, before any rule of the folder's.
  'apache-default-modules': { ...apache, setUp: apacheSetUp(debianModules), brotli: false, defaultModules: true,
    linkRefusedWith: 403,
    cannot: { rollback: 'Debian\'s default modules cannot drop the worker\'s Last-Modified or a request\'s '
      + 'If-Modified-Since: the page refreshes the browser\'s copy of the worker before it looks for a new one' } },
  caddy: {
    setUp: caddySetUp,
    requestsIn: (log) => readFileSync(log, 'utf8').split('\n').filter(Boolean)
      .map((line) => JSON.parse(line).request.uri.split('?')[0]),
    serverName: 'Caddy',
    brotli: false,
    setUpRefusedWith: 404,
    cannot: { links: 'Caddy\'s file server follows every link and has no setting to refuse one',
      ownRefusals: 'Caddy\'s Go server refuses a malformed request itself, before any setting of a site, and takes '
        + 'any address that fits in its 1 MB of headers' },
  },
};

// A port of 127.0.0.1 that nothing listens on just now.
export const freePort = () => new Promise((resolve, reject) => {
  const probe = createServer();
  probe.on('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

// Whether the server on `port` is the one serving `work`: it sends back the
// token that only that server's root holds. Another test's server that took
// the port first would answer too, with something else.
const answersWith = (port, path, token) => new Promise((resolve) => {
  get({ host: '127.0.0.1', port, path }, (response) => {
    let body = '';
    response.setEncoding('utf8');
    response.on('data', (chunk) => {
      body += chunk;
    });
    response.on('end', () => resolve(response.statusCode === 200 && body === token));
  }).on('error', () => resolve(false));
});

// Starts the server named (with `setUp` in place of its own when given) and
// waits until it answers; resolves to { port, ownRequest, stop }. Another process may take the free port between the probe and the
// server's start: the server then stops at once, and another port is tried.
// Until then the port may answer for another: only this server's own
// answer counts.
export async function startServer(name, { work, folder, setUps, log, hsts, setUp = siteServers[name].setUp }) {
  const token = randomUUID();
  const tokenPath = `/host-${token}.txt`;
  writeFileSync(join(work, 'www', tokenPath), token);
  for (let attempt = 0; ; attempt += 1) {
    const port = await freePort();
    writeFileSync(log, '');
    writeFileSync(join(work, 'error.log'), '');
    const command = setUp({ work, folder, setUps, port, log, hsts });
    // Caddy keeps what it would otherwise put in the user's folders in the test's own.
    const env = { ...process.env, HOME: work, XDG_CONFIG_HOME: join(work, 'config'), XDG_DATA_HOME: join(work, 'data') };
    const child = spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'pipe'], env });
    let said = '';
    const hear = (bytes) => {
      said += bytes;
    };
    child.stdout.on('data', hear);
    child.stderr.on('data', hear);
    const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve(code ?? signal)));
    let stopped = null;
    exited.then((status) => {
      stopped = status;
    });
    // A server that neither answers nor stops within ten seconds is stopped.
    for (let wait = 0; stopped === null && !(await answersWith(port, tokenPath, token)); wait += 1) {
      if (wait === 500) {
        child.kill('SIGKILL');
        await exited;
        throw new Error(`${name} did not answer on port ${port}: ${said}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    if (stopped === null) {
      return {
        port,
        // Asked for here, not by a test.
        ownRequest: tokenPath,
        async stop() {
          child.kill('SIGTERM');
          await exited;
        },
      };
    }
    const errors = `${said}${readFileSync(join(work, 'error.log'), 'utf8')}`;
    if (!/address already in use/i.test(errors) || attempt === 5) {
      throw new Error(`${name} stopped (${stopped}): ${errors}`);
    }
  }
}
