// The page's service worker under node, its browser played by a fixture that keeps the caches
// from one start of the worker to the next: what the worker says to a page that asks, and what
// it leaves when the browser ends in the middle of its work.
//   node worker.mjs SW

import test from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const [sw] = process.argv.slice(2);
if (!sw) {
  console.error('usage: node worker.mjs SW');
  process.exit(2);
}
const source = readFileSync(sw, 'utf8');
const BUILD = /\bBUILD ?= ?["']([^"']+)["']/.exec(source)[1];
const SCOPE = 'https://numberlist.test/apps/';
const cache = (build) => build + ' ' + SCOPE;
const PAGES = 'numberlist pages ' + SCOPE;
const OLD = 'numberlist-0.9.0-0123456789ab';

// One start of the worker on the browser's storage (cache name -> address -> text). A cache held
// is never deleted: the browser ends before it is. Resolves the events it is given, each once
// all that it waits for is done.
function startWorker(stored, { held = () => false, heldAt = () => {} } = {}) {
  const listeners = {};
  const address = (request) => new URL(typeof request === 'string' ? request : request.url, SCOPE).href;
  const caches = {
    open: async (name) => {
      if (!stored.has(name)) stored.set(name, new Map());
      return { put: async (request, response) => { stored.get(name).set(address(request), await response.text()); } };
    },
    match: async (request, { cacheName }) => {
      const text = stored.get(cacheName)?.get(address(request));
      return text === undefined ? undefined : new Response(text);
    },
    keys: async () => [...stored.keys()],
    delete: (name) => {
      if (!held(name)) return Promise.resolve(stored.delete(name));
      heldAt(name);
      return new Promise(() => {});
    },
  };
  const self = {
    registration: { scope: SCOPE },
    location: { origin: new URL(SCOPE).origin },
    clients: { matchAll: async () => [] },
    skipWaiting: () => { self.skipped = true; },
    addEventListener: (type, listener) => { listeners[type] = listener; },
  };
  vm.runInNewContext(source, { self, caches, Response, URL,
    fetch: () => Promise.reject(new TypeError('no network')) });
  return {
    self,
    dispatch: (type, fields = {}) => {
      const waits = [];
      listeners[type]({ ...fields, waitUntil: (p) => waits.push(p), respondWith: (p) => waits.push(p) });
      return Promise.all(waits);
    },
  };
}

// The storage as a browser leaves it once this build has installed over an older one that is
// still active.
function installedOverOld() {
  const page = (build) => new Map([[SCOPE, `<!doctype html><title>${build}</title>`]]);
  return new Map([
    [cache(OLD), page(OLD)],
    [cache(BUILD), page(BUILD)],
    [PAGES, new Map([[SCOPE + 'pages.json', JSON.stringify({ active: cache(OLD), pages: {}, replaced: [] })]])],
  ]);
}
const record = (stored) => JSON.parse(stored.get(PAGES).get(SCOPE + 'pages.json'));

test('a page that asks which build the worker keeps is told its name; the worker takes over when asked',
  async (t) => {
    for (const [message, told, skipped] of [
      ['which build', [{ build: BUILD }], false],
      ['take the new build', [], true],
      ['another question', [], false],
    ]) {
      await t.test(message, async () => {
        const worker = startWorker(installedOverOld());
        const heard = [];
        // The worker's own objects, as plain data.
        await worker.dispatch('message', { data: message,
          source: { postMessage: (data) => heard.push(JSON.parse(JSON.stringify(data))) } });
        assert.deepEqual({ told: heard, skipped: worker.self.skipped === true }, { told, skipped });
      });
    }
  });

test('a replaced build\'s cache that the browser ended before dropping goes at the worker\'s next start', async () => {
  const stored = installedOverOld();
  let reached;
  const dropping = new Promise((resolve) => { reached = resolve; });
  startWorker(stored, { held: (name) => name === cache(OLD), heldAt: reached }).dispatch('activate');
  await dropping;
  assert.ok(stored.has(cache(OLD)), 'the browser ends before the old build\'s cache is gone');

  // The next start: a page opens.
  await startWorker(stored).dispatch('fetch', { request: { method: 'GET', url: SCOPE, mode: 'navigate' }, clientId: '' });
  assert.deepEqual([...stored.keys()].sort(), [PAGES, cache(BUILD)].sort(), 'only this build is kept');
  assert.deepEqual(record(stored), { active: cache(BUILD), pages: {}, replaced: [] });
});
