// Serves a folder on 127.0.0.1 to a browser on this machine, with the headers the page's own
// _headers file asks of a static web server. `./run.sh --web` runs it; the web tests import it.
//   node serve.mjs FOLDER [PORT]
//
// Only GET and HEAD, only regular files whose real path is inside the folder, and only to a
// request that names this server as 127.0.0.1:PORT or localhost:PORT: a page elsewhere whose
// name an attacker points at 127.0.0.1 (DNS rebinding) sends its own name as Host, and is
// refused before any file is read. Each request is answered inside one error handler, so that
// no request can end the server.

import { createServer } from 'node:http';
import { constants } from 'node:fs';
import { open, readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/vnd.microsoft.icon',
  '.webmanifest': 'application/manifest+json',
};

// A reason the server cannot start, said in one sentence.
export class ServeError extends Error {}

// The policy in the page's <meta http-equiv="Content-Security-Policy">, or null.
export function pagePolicy(html) {
  const meta = /<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/i.exec(html);
  return meta === null ? null : meta[1];
}

// The headers every answer from the folder carries. A <meta> policy cannot forbid framing, so
// the header adds frame-ancestors; X-Frame-Options says the same to browsers that predate it.
// Every file is checked for a newer one on each use (no-cache, answered by 304 when unchanged):
// the files' names stay from build to build, and the service worker fills its cache through the
// browser's HTTP cache.
export function folderHeaders(policy) {
  return {
    'content-security-policy': (policy === null ? '' : policy + '; ') + "frame-ancestors 'none'",
    'x-frame-options': 'DENY',
    'x-content-type-options': 'nosniff',
    'cache-control': 'no-cache',
  };
}

class Refusal extends Error {
  constructor(status, text, headers = {}) {
    super(text);
    this.status = status;
    this.headers = headers;
  }
}

// The file a request's target names, as a list of decoded path segments, or a Refusal.
function segmentsOf(target) {
  if (!target.startsWith('/')) throw new Refusal(400, 'The request names no path of this server.');
  const path = target.split(/[?#]/, 1)[0];
  const segments = path.split('/').slice(1).map((segment) => {
    let decoded;
    try {
      decoded = decodeURIComponent(segment);
    } catch {
      throw new Refusal(400, 'The path is not a valid percent-encoding of UTF-8.');
    }
    if (decoded === '.' || decoded === '..' || /[/\\\0]/.test(decoded)) {
      throw new Refusal(400, 'The path names a parent folder or holds a slash, a backslash or a NUL.');
    }
    return decoded;
  });
  if (segments.slice(0, -1).includes('')) throw new Refusal(400, 'The path has an empty segment.');
  return segments;
}

// Starts serving FOLDER on 127.0.0.1:PORT (0: any free port). Tests may add files of their own
// (extra: path -> text), headers for them and the folder's files, and answers to POST (routes:
// (path, body) -> text, a promise of it, or null for none); noted gets each request's path.
// Resolves to { server, origin, port }; rejects with a ServeError that says why it cannot.
export async function startServer(folder, { port = 0, extra = {}, headers = {}, routes = null,
  noted = () => {} } = {}) {
  let root;
  try {
    root = await realpath(resolve(folder));
  } catch {
    throw new ServeError(`There is no folder ${folder} to serve (./run.sh --web builds it).`);
  }
  if (!(await stat(root)).isDirectory()) throw new ServeError(`${folder} is not a folder.`);
  let policy = null;
  try {
    policy = pagePolicy(await readFile(join(root, 'index.html'), 'utf8'));
  } catch {
    // a folder without a page of its own: only the framing is forbidden
  }
  const common = folderHeaders(policy);
  const methods = routes === null ? ['GET', 'HEAD'] : ['GET', 'HEAD', 'POST'];
  let hosts = new Set();

  // HEAD is told the length GET would send.
  const answer = (request, response, status, head, body, length = Buffer.byteLength(body)) => {
    response.writeHead(status, { 'x-content-type-options': 'nosniff', ...head,
      ...(status === 304 ? {} : { 'content-length': length }) });
    response.end(request.method === 'HEAD' || status === 304 ? undefined : body);
  };

  const handle = async (request, response) => {
    if (!methods.includes(request.method)) {
      throw new Refusal(405, 'This server answers GET and HEAD only.', { allow: methods.join(', ') });
    }
    // node keeps the first of two: which one the request meant is not known.
    if (request.rawHeaders.filter((name, i) => i % 2 === 0 && name.toLowerCase() === 'host').length > 1) {
      throw new Refusal(400, 'The request names two hosts.');
    }
    if (!hosts.has(String(request.headers.host).toLowerCase())) {
      throw new Refusal(421, `This server answers only requests for ${[...hosts][0]}.`);
    }
    const segments = segmentsOf(request.url);
    const path = '/' + segments.join('/');
    noted(path);
    if (segments[segments.length - 1] === '') segments[segments.length - 1] = 'index.html';
    if (request.method === 'POST') {
      const chunks = [];
      for await (const chunk of request) chunks.push(chunk);
      const text = await routes(path, Buffer.concat(chunks).toString('utf8'));
      if (text === null) throw new Refusal(404, 'No such route.');
      answer(request, response, 200, { 'content-type': 'text/plain; charset=utf-8' }, String(text));
      return;
    }
    if (Object.hasOwn(extra, path)) {
      answer(request, response, 200, { 'content-type': TYPES[extname(path)] || 'application/octet-stream',
        'cache-control': 'no-cache', ...headers }, extra[path]);
      return;
    }
    let file;
    try {
      file = await realpath(join(root, ...segments));
    } catch {
      throw new Refusal(404, 'No such file.');
    }
    // A link may point anywhere: what counts is where it ends.
    if (!file.startsWith(root + sep)) throw new Refusal(404, 'No such file.');
    // Not even opened unless a regular file (a pipe's open would wait for a writer), and opened
    // as that same path, not through a link put there since.
    if (!(await stat(file)).isFile()) throw new Refusal(404, 'No such file.');
    const opened = await open(file, constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOFOLLOW);
    try {
      const about = await opened.stat();
      if (!about.isFile()) throw new Refusal(404, 'No such file.');
      const tag = `"${about.size.toString(16)}-${Math.floor(about.mtimeMs).toString(16)}"`;
      const head = { 'content-type': TYPES[extname(file)] || 'application/octet-stream', etag: tag,
        ...common, ...headers };
      if (request.headers['if-none-match'] === tag) {
        answer(request, response, 304, head, '');
        return;
      }
      if (request.method === 'HEAD') answer(request, response, 200, head, '', about.size);
      else answer(request, response, 200, head, await opened.readFile());
    } finally {
      await opened.close();
    }
  };

  const server = createServer((request, response) => {
    handle(request, response).catch((error) => {
      const refused = error instanceof Refusal;
      if (!refused) console.error(`serve.mjs: ${request.method} ${request.url}: ${error && error.stack ? error.stack : error}`);
      if (response.headersSent) {
        response.destroy();
        return;
      }
      const status = refused ? error.status : 500;
      answer(request, response, status, { 'content-type': 'text/plain; charset=utf-8',
        ...(refused ? error.headers : {}), ...common }, (refused ? error.message : 'The server failed.') + '\n');
    }).catch(() => response.destroy());
  });
  // A request line or header node cannot parse: 400 (431 for headers too long), and the
  // connection goes.
  server.on('clientError', (error, socket) => {
    if (socket.writable && error.code !== 'ECONNRESET') {
      socket.end(error.code === 'HPE_HEADER_OVERFLOW'
        ? 'HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: close\r\n\r\n'
        : 'HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n');
    } else {
      socket.destroy();
    }
  });
  // A tunnel or another protocol is no file's: their sockets are the server's own to close.
  const refuseSocket = (request, socket) => {
    socket.on('error', () => socket.destroy());
    socket.end(`HTTP/1.1 405 Method Not Allowed\r\nAllow: ${methods.join(', ')}\r\n`
      + 'X-Content-Type-Options: nosniff\r\nContent-Length: 0\r\nConnection: close\r\n\r\n');
  };
  server.on('connect', refuseSocket);
  server.on('upgrade', refuseSocket);
  await new Promise((resolved, rejected) => {
    server.once('error', (error) => {
      rejected(new ServeError(error.code === 'EADDRINUSE'
        ? `Port ${port} on 127.0.0.1 is in use by another program: end it, or choose another port`
          + ' (./run.sh --web takes it from NUMBERLIST_WEB_PORT).'
        : `Cannot serve on 127.0.0.1:${port}: ${error.message}.`));
    });
    server.listen(port, '127.0.0.1', resolved);
  });
  // Past listening, a failure to take a connection is said, and the server goes on.
  server.on('error', (error) => console.error(`serve.mjs: ${error.message}`));
  const bound = server.address().port;
  hosts = new Set([`127.0.0.1:${bound}`, `localhost:${bound}`]);
  if (bound === 80) ['127.0.0.1', 'localhost'].forEach((host) => hosts.add(host));
  return { server, port: bound, origin: `http://127.0.0.1:${bound}` };
}

if (process.argv[1] !== undefined && import.meta.url === pathToFileURL(resolve(process.argv[1])).href) {
  const [folder, port = '8000'] = process.argv.slice(2);
  try {
    if (folder === undefined) throw new ServeError('Usage: node serve.mjs FOLDER [PORT]');
    if (!/^\d+$/.test(port) || Number(port) > 65535) throw new ServeError(`${port} is not a port number.`);
    const { origin } = await startServer(folder, { port: Number(port) });
    console.log(`numberlist is served at ${origin}/ (Ctrl+C ends it)`);
  } catch (error) {
    console.error(error instanceof ServeError ? error.message : String(error));
    process.exit(1);
  }
}
