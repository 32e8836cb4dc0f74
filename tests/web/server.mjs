// The server of ./run.sh --web (serve.mjs, copied beside this file), run as a user runs it, on a
// copy of the distribution folder with links and a pipe put in: requests no browser would send
// (malformed request lines, bad percent-encodings, paths out of the folder, every method, other
// hosts), each followed by a request it must still serve; the headers it sends, beside the
// _headers file the folder ships and the nginx and Apache lines of README, whose compression
// takes every file but the PNGs; a file changed at its size sent anew; no address of the machine
// but 127.0.0.1 reaching it; and the one sentence it says when it cannot start.
//   node server.mjs DIST README

import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, symlinkSync, utimesSync,
  writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { networkInterfaces, tmpdir } from 'node:os';
import { dirname, extname, join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

const [dist, readme] = process.argv.slice(2);
if (!dist || !readme) {
  console.error('usage: node server.mjs DIST README');
  process.exit(2);
}
const SERVE = join(dirname(fileURLToPath(import.meta.url)), 'serve.mjs');

// The folder, and beside it what must never be served: a secret, reached through links.
const work = mkdtempSync(join(tmpdir(), 'numberlist-server-'));
const folder = join(work, 'site');
const SECRET = 'the secret beside the folder';
cpSync(dist, folder, { recursive: true });
mkdirSync(join(work, 'outside'));
writeFileSync(join(work, 'outside', 'secret.txt'), SECRET);
symlinkSync(join(work, 'outside'), join(folder, 'outside'));
symlinkSync(join(work, 'outside', 'secret.txt'), join(folder, 'secret.txt'));
symlinkSync('/etc', join(folder, 'etc'));
symlinkSync(join(folder, 'numberlist.js'), join(folder, 'linked-numberlist.js'));
mkdirSync(join(folder, 'sub'));
execFileSync('mkfifo', [join(folder, 'pipe')]);

// Runs serve.mjs with ARGS; resolves when it has printed its address or ended.
function run(args) {
  const child = spawn(process.execPath, [SERVE, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '', err = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  child.stderr.on('data', (chunk) => { err += chunk; });
  const ended = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const started = new Promise((resolve) => {
    child.stdout.on('data', () => {
      const address = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (address) resolve(Number(address[1]));
    });
    ended.then(() => resolve(null));
  });
  return { child, started, ended, out: () => out, err: () => err };
}

// One request as bytes on a connection of its own, which the server closes; resolves to
// { status, headers, body }, with status 0 when it closed it without an answer. cut: the client
// closes its side too, as a request cut short does.
function raw(port, text, cut = false) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1');
    // Ten seconds with no answer and no close is a fault, however busy the machine.
    socket.setTimeout(10000, () => {
      socket.destroy();
      reject(new Error('no answer in 10 s to ' + JSON.stringify(text.slice(0, 200))));
    });
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('close', () => {
      const answer = Buffer.concat(chunks);
      const end = answer.indexOf('\r\n\r\n');
      const head = answer.subarray(0, end < 0 ? answer.length : end).toString('latin1').split('\r\n');
      const status = /^HTTP\/1\.[01] (\d{3})/.exec(head[0]);
      const headers = {};
      for (const line of head.slice(1)) {
        const colon = line.indexOf(':');
        if (colon > 0) headers[line.slice(0, colon).toLowerCase()] = line.slice(colon + 1).trim();
      }
      resolve({ status: status ? Number(status[1]) : 0, headers, body: end < 0 ? '' : answer.subarray(end + 4).toString('latin1') });
    });
    if (cut) socket.end(Buffer.from(text, 'latin1'));
    else socket.write(Buffer.from(text, 'latin1'));
  });
}
const request = (port, method, target, host = `127.0.0.1:${port}`, more = '') =>
  raw(port, `${method} ${target} HTTP/1.1\r\nHost: ${host}\r\nConnection: close\r\n${more}\r\n`);

const server = run([folder + '/', '0']);
const port = await server.started;
const page = readFileSync(join(dist, 'index.html'), 'latin1');

// After each hostile request: the server is still there and serves the page.
async function stillServes() {
  assert.equal(server.child.exitCode, null, 'the server has ended: ' + server.err());
  const next = await request(port, 'GET', '/');
  assert.equal(next.status, 200);
  assert.equal(next.body, page);
}

// A table of requests: [name, what is sent (a target, or a whole request with raw), statuses allowed].
async function table(t, rows) {
  for (const [name, send, statuses] of rows) {
    await t.test(name, async () => {
      const answer = typeof send === 'function' ? await send() : await request(port, 'GET', send);
      assert.ok(statuses.includes(answer.status), `answered ${answer.status}, not one of ${statuses}`);
      assert.ok(!answer.body.includes(SECRET) && !answer.body.includes('root:'), 'it served a file outside the folder');
      await stillServes();
    });
  }
}

await test('the server', { concurrency: false }, async (t) => {
  try {
    await t.test('it starts on a folder given with a trailing slash', () => {
      assert.notEqual(port, null, server.err());
      assert.match(server.out(), /^numberlist is served at http:\/\/127\.0\.0\.1:\d+\/ \(Ctrl\+C ends it\)\n$/);
    });

    await t.test('malformed request lines', (t) => table(t, [
      ['an absolute URL that does not parse', () => raw(port, `GET http://[ HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`), [400]],
      ['an absolute URL', () => raw(port, `GET http://127.0.0.1:${port}/ HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`), [400]],
      ['the asterisk', () => raw(port, `GET * HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`), [400]],
      ['no target', () => raw(port, 'GET HTTP/1.1\r\n\r\n'), [400]],
      ['no version', () => raw(port, 'GET /\r\n\r\n'), [400, 421]],
      ['an unknown version', () => raw(port, `GET / HTTP/9.9\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`), [400, 505]],
      ['a space in the target', () => raw(port, `GET /a b HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`), [400]],
      ['bytes above ASCII in the target', () => raw(port, `GET /\xff\xfe HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`), [400]],
      ['control characters', () => raw(port, '\x00\x01\x02\r\n\r\n'), [400]],
      ['a header without a colon', () => raw(port, `GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\nnonsense\r\n\r\n`), [400]],
      ['a header too long', () => raw(port, `GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\nX: ${'x'.repeat(100000)}\r\n\r\n`), [400, 431]],
      ['two Host headers', () => raw(port, `GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nHost: evil.example\r\nConnection: close\r\n\r\n`), [400]],
      ['a body that does not match its length', () => raw(port, `GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n`), [400]],
      ['a request cut short', () => raw(port, 'GET /index.ht', true), [400, 0]],
    ]));

    await t.test('bad percent-encodings', (t) => table(t, ['/%ff', '/%', '/%E0%A4%A', '/index.html%', '/%zz',
      '/%C0%AE%C0%AE/', '/%ED%A0%80', '/index.html%00'].map((target) => [target, target, [400]])));

    await t.test('paths out of the folder', (t) => table(t, [
      ['/../', '/../', [400]],
      ['/../../../etc/passwd', '/../../../etc/passwd', [400]],
      ['/%2e%2e/%2e%2e/etc/passwd', '/%2e%2e/%2e%2e/etc/passwd', [400]],
      ['/.%2E/secret.txt', '/.%2E/secret.txt', [400]],
      ['an encoded slash: /..%2f..%2fetc%2fpasswd', '/..%2f..%2fetc%2fpasswd', [400]],
      ['an encoded backslash: /..%5c..%5cetc%5cpasswd', '/..%5c..%5cetc%5cpasswd', [400]],
      ['an empty segment: //etc/passwd', '//etc/passwd', [400]],
      ['/./index.html', '/./index.html', [400]],
      ['a link to a folder outside', '/outside/secret.txt', [404]],
      ['a link to a file outside', '/secret.txt', [404]],
      ['a link to /etc', '/etc/passwd', [404]],
      ['a pipe', '/pipe', [404]],
      ['a folder', '/sub', [404]],
      ['a folder without a page', '/sub/', [404]],
      ['no such file', '/nothing.html', [404]],
    ]));

    // Pieces of the requests above put together at random, from a fixed seed: the same
    // thousand requests on every run.
    await t.test('a thousand requests made of their pieces', async () => {
      let seed = 26;
      const next = () => {
        seed ^= seed << 13;
        seed ^= seed >>> 17;
        seed ^= seed << 5;
        return (seed >>> 0) / 2 ** 32;
      };
      const pick = (list) => list[Math.floor(next() * list.length)];
      const METHODS = ['GET', 'GET', 'GET', 'GET', 'HEAD', 'POST', 'OPTIONS', 'get', 'GET ', '', 'G\x00T'];
      const PIECES = ['/', '/', '/', '..', '.', '%', '%2e', '%2e%2e', '%2f', '%5c', '%00', '%ff', '%E0%A4', '%C0%AE',
        'index.html', 'outside', 'secret.txt', 'etc', 'passwd', 'pipe', 'sub', 'linked-numberlist.js', 'sw.js', '?',
        '\\', '*', ':', '@', '%%', '%u2215', '%20', '%25'];
      const ODD = [' ', '#', '\x7f', '\xff', 'http://[', '\t', '\r', '\n'];
      const VERSIONS = ['HTTP/1.1', 'HTTP/1.1', 'HTTP/1.1', 'HTTP/1.0', 'HTTP/2.0', 'http/1.1', '', 'HTTP/1.1 x'];
      const HOSTS = [`127.0.0.1:${port}`, `127.0.0.1:${port}`, `localhost:${port}`, 'rebound.example', '',
        `127.0.0.1:${port}\r\nHost: rebound.example`];
      const seen = new Map();
      for (let i = 0; i < 1000; ++i) {
        const target = Array.from({ length: 1 + Math.floor(next() * 6) }, () => pick(next() < 0.03 ? ODD : PIECES)).join('');
        const text = `${pick(METHODS)} ${next() < 0.8 ? '/' : ''}${target} ${pick(VERSIONS)}\r\n`
          + `Host: ${pick(HOSTS)}\r\nConnection: close\r\n\r\n`;
        const answer = await raw(port, text);
        seen.set(answer.status, (seen.get(answer.status) || 0) + 1);
        assert.ok([0, 200, 304, 400, 404, 405, 421, 431, 505].includes(answer.status), `${answer.status} for ${JSON.stringify(text)}`);
        assert.ok(!answer.body.includes(SECRET) && !answer.body.includes('root:'), `served outside for ${JSON.stringify(text)}`);
        if (i % 100 === 99) await stillServes();
      }
      t.diagnostic('answers: ' + [...seen].sort((a, b) => a[0] - b[0]).map(([status, count]) => `${status}: ${count}`).join(', '));
    });

    await t.test('a link that stays inside the folder is served', async () => {
      const answer = await request(port, 'GET', '/linked-numberlist.js');
      assert.equal(answer.status, 200);
      assert.equal(answer.body, readFileSync(join(dist, 'numberlist.js'), 'latin1'));
    });

    await t.test('every method but GET and HEAD', (t) => table(t, ['POST', 'PUT', 'DELETE', 'PATCH', 'OPTIONS',
      'TRACE', 'PROPFIND', 'MKCOL', 'LOCK', 'SEARCH'].map((method) => [method, async () => {
      const answer = await request(port, method, '/index.html', `127.0.0.1:${port}`, 'Content-Length: 4\r\n');
      assert.equal(answer.headers.allow, 'GET, HEAD');
      return answer;
    }, [405]]).concat([
      ['a method node does not know', () => request(port, 'BREW', '/index.html'), [400]],
      ['CONNECT', () => raw(port, 'CONNECT 127.0.0.1:22 HTTP/1.1\r\nHost: 127.0.0.1:22\r\n\r\n'), [405]],
      ['an upgrade to a WebSocket', () => request(port, 'GET', '/', `127.0.0.1:${port}`,
        'Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n'), [405]],
    ])));

    // A page elsewhere whose name resolves to 127.0.0.1 sends its own name.
    await t.test('the hosts it answers', (t) => table(t, [
      ['another name', () => request(port, 'GET', '/', 'rebound.example'), [421]],
      ['another name with the port', () => request(port, 'GET', '/', `rebound.example:${port}`), [421]],
      ['another port', () => request(port, 'GET', '/', `127.0.0.1:${port + 1}`), [421]],
      ['no port', () => request(port, 'GET', '/', '127.0.0.1'), [421]],
      ['no Host at all', () => raw(port, 'GET / HTTP/1.0\r\n\r\n'), [421]],
      ['localhost', () => request(port, 'GET', '/', `localhost:${port}`), [200]],
      ['LOCALHOST', () => request(port, 'GET', '/', `LOCALHOST:${port}`), [200]],
    ]));

    await t.test('the page and what it sends with it', async (t) => {
      const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(page)[1];
      const rows = [
        ['/', 'text/html; charset=utf-8'],
        ['/index.html?x=1', 'text/html; charset=utf-8'],
        ['/sw.js', 'text/javascript; charset=utf-8'],
        ['/numberlist.webmanifest', 'application/manifest+json'],
        ['/numberlist.wasm', 'application/wasm'],
        ['/favicon.ico', 'image/vnd.microsoft.icon'],
        ['/numberlist.css', 'text/css; charset=utf-8'],
      ];
      for (const [target, type] of rows) {
        await t.test(target, async () => {
          const answer = await request(port, 'GET', target);
          const file = readFileSync(join(dist, target.split('?')[0] === '/' ? 'index.html' : target.split('?')[0]), 'latin1');
          assert.equal(answer.status, 200);
          assert.equal(answer.body, file);
          assert.equal(answer.headers['content-length'], String(Buffer.byteLength(file, 'latin1')));
          assert.equal(answer.headers['content-type'], type);
          assert.equal(answer.headers['content-security-policy'], policy + "; frame-ancestors 'none'");
          assert.equal(answer.headers['x-frame-options'], 'DENY');
          assert.equal(answer.headers['x-content-type-options'], 'nosniff');
          assert.equal(answer.headers['cache-control'], 'no-cache');
          const head = await request(port, 'HEAD', target);
          assert.equal(head.status, 200);
          assert.equal(head.body, '');
          const { date: _date, ...got } = head.headers;
          const { date: _gotDate, ...want } = answer.headers;
          assert.deepEqual(got, want);
          const again = await request(port, 'GET', target, `127.0.0.1:${port}`, `If-None-Match: ${answer.headers.etag}\r\n`);
          assert.equal(again.status, 304, 'unchanged, it is not sent again');
          assert.equal(again.body, '');
        });
      }
      await t.test('a refusal carries the same protection', async () => {
        const answer = await request(port, 'GET', '/%ff');
        assert.equal(answer.headers['x-content-type-options'], 'nosniff');
        assert.equal(answer.headers['content-security-policy'], policy + "; frame-ancestors 'none'");
        assert.equal(answer.headers['content-length'], String(Buffer.byteLength(answer.body)));
      });
    });

    // A new build's file may keep its old one's size, as the service worker's does whenever only
    // its cache's name changes: what was kept of the old one is not taken for it.
    await t.test('a file made anew at the same size is sent again', async () => {
      const file = join(folder, 'sw.js');
      const old = await request(port, 'GET', '/sw.js');
      assert.equal(old.status, 200);
      const made = old.body.replace(/numberlist-[\w.]+-([0-9a-f])/, (name, digit) => name.slice(0, -1) + (digit === '0' ? '1' : '0'));
      assert.notEqual(made, old.body, 'the worker names its cache');
      writeFileSync(file, made, 'latin1');
      // A second later, whatever the file system's clock resolution.
      const { mtime } = statSync(file);
      utimesSync(file, mtime, new Date(mtime.getTime() + 1000));
      const again = await request(port, 'GET', '/sw.js', `127.0.0.1:${port}`, `If-None-Match: ${old.headers.etag}\r\n`);
      assert.equal(again.status, 200, 'the new file was taken for the one the browser kept');
      assert.equal(again.body, made);
      assert.notEqual(again.headers.etag, old.headers.etag);
    });

    // Only this machine reaches it: no other address of it, of the loopback's or a network's.
    await t.test('it is not reached from another address of this machine', async () => {
      const others = ['127.0.0.2', '::1', ...Object.entries(networkInterfaces()).flatMap(([name, addresses]) =>
        addresses.filter((a) => !a.internal).map((a) => (a.family === 'IPv6' && a.scopeid ? `${a.address}%${name}` : a.address)))];
      for (const host of others) {
        const reached = await new Promise((resolve) => {
          const socket = connect({ host, port });
          socket.setTimeout(5000, () => { socket.destroy(); resolve(false); });
          socket.on('connect', () => { socket.destroy(); resolve(true); });
          socket.on('error', () => resolve(false));
        });
        assert.equal(reached, false, `reached at ${host}`);
      }
    });

    // The headers the folder asks for in _headers, and README's lines for nginx and Apache, are
    // the ones this server sends.
    await t.test('_headers and README say what the server sends', async (t) => {
      const sent = (await request(port, 'GET', '/')).headers;
      const lines = readFileSync(join(dist, '_headers'), 'utf8').split('\n');
      assert.equal(lines.filter((line) => /^\S/.test(line) && !line.startsWith('#')).join('\n'), '/*');
      const asked = lines.filter((line) => /^\s+\S/.test(line)).map((line) => /^\s+([\w-]+): (.*)$/.exec(line).slice(1));
      assert.ok(asked.length >= 4, JSON.stringify(asked));
      const guide = readFileSync(readme, 'utf8');
      const block = (language) => {
        const found = new RegExp('```' + language + '\\n([\\s\\S]*?)```').exec(guide);
        assert.ok(found, `README has a ${language} block`);
        return found[1];
      };
      const nginx = block('nginx'), apache = block('apache');
      for (const [name, value] of asked) {
        await t.test(name, () => {
          assert.equal(sent[name.toLowerCase()], value, 'the server sends it');
          assert.ok(nginx.includes(`add_header ${name} "${value}" always;`), 'README says it for nginx');
          assert.ok(apache.includes(`Header always set ${name} "${value}"`), 'README says it for Apache');
        });
      }
    });

    // README's lines for nginx and Apache compress every file of the folder but its PNGs, by the
    // type each server gives it, which is the type this server sends.
    await t.test('README compresses every file but the PNGs', async (t) => {
      const COMPRESSED = ['application/manifest+json', 'application/wasm', 'image/vnd.microsoft.icon', 'text/css',
        'text/html', 'text/javascript'];
      const guide = readFileSync(readme, 'utf8');
      const blocks = (language) => [...guide.matchAll(new RegExp('```' + language + '\\n([\\s\\S]*?)```', 'g'))]
        .map((found) => found[1]).join('\n');
      const nginx = blocks('nginx'), apache = blocks('apache');
      const lists = (text, directive) => [...text.matchAll(new RegExp(`^\\s*${directive} ([^;\\n]*);?$`, 'gm'))]
        .map((found) => found[1].trim().split(/\s+/).sort());
      const files = readdirSync(dist).filter((name) => name !== '_headers' && !name.endsWith('.png'));
      const sent = {};
      for (const name of files) {
        sent[name] = (await request(port, 'HEAD', '/' + name)).headers['content-type'].split(';')[0];
      }
      assert.deepEqual([...new Set(Object.values(sent))].sort(), COMPRESSED, 'the types of the folder\'s files');
      await t.test('nginx', () => {
        // nginx compresses text/html whatever the list says, and warns of it in the list.
        const found = [...lists(nginx, 'gzip_types'), ...lists(nginx, 'brotli_types')];
        assert.deepEqual(found, [0, 1].map(() => COMPRESSED.filter((type) => type !== 'text/html')), 'gzip and brotli');
        const types = Object.fromEntries([.../\btypes \{([^}]*)\}/.exec(nginx)[1].matchAll(/(\S+) (\w+);/g)]
          .map(([, type, extension]) => [extension, type]));
        for (const name of files) assert.equal(types[extname(name).slice(1)], sent[name], name);
      });
      await t.test('Apache', () => {
        const found = [...lists(apache, 'AddOutputFilterByType BROTLI_COMPRESS;DEFLATE'), ...lists(apache, 'AddOutputFilterByType DEFLATE')];
        assert.deepEqual(found, [COMPRESSED, COMPRESSED], 'with brotli and without');
        // Beside the types every table of Apache's gives.
        const types = { html: 'text/html', css: 'text/css',
          ...Object.fromEntries([...apache.matchAll(/^AddType (\S+) \.(\w+)$/gm)].map(([, type, extension]) => [extension, type])) };
        for (const name of files) assert.equal(types[extname(name).slice(1)], sent[name], name);
      });
    });

    await t.test('what it says when it cannot start', async (t) => {
      const plainFile = join(folder, 'index.html');
      const rows = [
        ['a busy port', [folder, String(port)], /^Port \d+ on 127\.0\.0\.1 is in use by another program: end it, or choose another port/],
        ['a missing folder', [join(work, 'missing'), '0'], /^There is no folder .*missing to serve/],
        ['a file for a folder', [plainFile, '0'], /^.*index\.html is not a folder\.$/],
        ['no port number', [folder, '80a'], /^80a is not a port number\.$/],
        ['nothing to serve', [], /^Usage: node serve\.mjs FOLDER \[PORT\]$/],
      ];
      for (const [name, args, sentence] of rows) {
        await t.test(name, async () => {
          const attempt = run(args);
          if (await attempt.started !== null) attempt.child.kill();
          assert.equal(await attempt.ended, 1, 'it started: ' + attempt.out());
          assert.equal(attempt.out(), '');
          const said = attempt.err().trimEnd();
          assert.equal(said.split('\n').length, 1, 'one sentence: ' + said);
          assert.match(said, sentence);
        });
      }
      await stillServes();
    });
  } finally {
    server.child.kill();
    await server.ended;
    rmSync(work, { recursive: true, force: true });
  }
});
