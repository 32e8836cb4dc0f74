// A returning visitor and the next build: one address serves the page's folder, then the next
// build's (a second folder made the same way, whose page bears the mark numberlist-build=next).
// The page that starts finds the new build and says so in a line outside the program's window;
// a program running is never reloaded under its user, and keeps its own build's files; the new
// build starts once no page of the old one is open, or at once when the user asks. A build
// served in part is never offered.
//   node update.mjs BROWSER FIRST NEXT [restarts|others]
// The new builds opened after restarts of the browser take the longest: ctest runs them beside the
// others, each part named; with none, all run.

import { test as nodeTest, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join } from 'node:path';
import { BROWSERS, chord, launch } from './browser.mjs';
import { notAnInteger } from './main_window.mjs';

const [browserName, first, next, part = 'all'] = process.argv.slice(2);
if (!BROWSERS.includes(browserName) || !first || !next || !['all', 'restarts', 'others'].includes(part)) {
  console.error('usage: node update.mjs chromium|firefox FIRST NEXT [restarts|others]');
  process.exit(2);
}
const test = (name, { restarts = false, ...options }, body) => {
  if (part === 'all' || (part === 'restarts') === restarts) nodeTest(name, options, body);
};
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const buildOf = (folder) => /\bBUILD ?= ?["']([^"']+)["']/.exec(readFileSync(join(folder, 'sw.js'), 'utf8'))[1];
const FIRST = buildOf(first);
const NEXT = buildOf(next);
const LINE = 'Eine neue Version ist bereit und startet beim n\u00e4chsten \u00d6ffnen.';
const WAIT = { timeout: 20000, polling: 100 };

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.png': 'image/png',
  '.ico': 'image/vnd.microsoft.icon', '.webmanifest': 'application/manifest+json',
};

// One address whose files are one folder's until deploy(folder) puts another's there, each
// answer with the caching headers given.
async function site(headers) {
  let folder = first;
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    const name = path === '/' ? 'index.html' : path.slice(1);
    try {
      if (request.method !== 'GET' || !/^[\w-]+(\.[\w-]+)*$/.test(name)) throw new Error('not ours');
      const body = await readFile(join(folder, name));
      response.writeHead(200, { 'content-type': TYPES[extname(name)] || 'application/octet-stream', ...headers });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = 'http://127.0.0.1:' + server.address().port;
  return {
    origin,
    // A build's cache is named for its folder on the site.
    cache: (build) => build + ' ' + origin + '/',
    deploy: (other) => { folder = other; },
    close: () => new Promise((resolve) => {
      if (!server.listening) return resolve();
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

let browser;
// The pages a test leaves open when it fails go with it.
const pages = new Set();
before(async () => { browser = await launch(browserName); });
afterEach(async () => {
  await Promise.all([...pages].map((page) => (page.isClosed() ? null : page.close())));
  pages.clear();
});
after(async () => { await browser.close(); });

// A page started at origin (in the browser given), its window up, with every breach of the page's
// policy noted.
async function start(origin, on = browser) {
  const page = await on.newPage();
  pages.add(page);
  await page.setViewport({ width: 1024, height: 640 });
  await page.evaluateOnNewDocument(() => {
    window.policyBreaches = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.policyBreaches.push(e.violatedDirective + ' ' + e.blockedURI));
  });
  await page.goto(origin + '/');
  await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
  return page;
}

// The first visit: a page started at origin once its build's worker is active, and once the
// page's own look for a newer build is done. Firefox holds an update back for a second: one still
// pending when the next build is served would install it with no page to wait for.
async function firstVisit(origin, on = browser) {
  const page = await start(origin, on);
  await waitUntil(page, 'the first build\'s worker is active', async () =>
    (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated');
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((found) => found.update()));
  return page;
}

// The build a page is of, by its mark.
const buildOfPage = (page) => {
  const mark = page.querySelector('meta[name="numberlist-build"]');
  return mark === null ? 'first' : mark.content;
};
const buildShown = (page) => page.evaluate(`(${buildOfPage})(document)`);
// The build of the page's file as the page itself fetches it now.
const ownPage = (page) => page.evaluate(`fetch('index.html').then((answer) => answer.text())
  .then((text) => (${buildOfPage})(new DOMParser().parseFromString(text, 'text/html')))`);
const cacheNames = (page) => page.evaluate(() => caches.keys());
const workers = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  const state = (worker) => (worker ? worker.state : null);
  return registration ? { installing: state(registration.installing), waiting: state(registration.waiting),
    active: state(registration.active), controlled: navigator.serviceWorker.controller !== null } : null;
});
// The line as the page shows it, or null.
const notice = (page) => page.evaluate(() => {
  const line = document.querySelector('.page-update > p');
  if (line === null) return null;
  const r = line.getBoundingClientRect();
  return { text: line.querySelector('span').textContent,
    buttons: [...line.querySelectorAll('button')].map((b) => b.textContent),
    live: line.parentElement.getAttribute('role'), inWindow: line.closest('.vcl-window') !== null,
    visible: r.width > 0 && r.height > 0 && r.bottom <= window.innerHeight + 0.5 && r.top >= 0 };
});
const waitForNotice = (page) => page.waitForSelector('.page-update > p', { timeout: WAIT.timeout });
const waitUntil = async (page, what, predicate, ...args) => {
  await page.waitForFunction(predicate, WAIT, ...args).catch(() => assert.fail('in time: ' + what));
};

// Once the page's own look for a newer build is done, and any build it found has installed.
async function lookDone(page) {
  // The page registers its worker once it is idle after its window: then its region is there.
  await waitUntil(page, 'the page has registered its worker', () => document.querySelector('.page-update') !== null);
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
  await waitUntil(page, 'no build is installing', async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return [registration.installing, registration.waiting, registration.active]
      .every((worker) => worker === null || worker.state !== 'installing');
  });
}
// Once each worker the page may have asked which build it keeps has answered it: a line the page
// shows for an answer is there by then. A worker answers in the order it is asked, and the page's
// listener hears an answer before the test's.
async function answersHeard(page) {
  let timer;
  await Promise.race([
    page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await Promise.all([registration.waiting, registration.active].filter((worker) => worker !== null)
        .map((worker) => new Promise((resolve) => {
          const heard = (event) => {
            if (event.source !== worker) return;
            navigator.serviceWorker.removeEventListener('message', heard);
            resolve();
          };
          navigator.serviceWorker.addEventListener('message', heard);
          worker.postMessage('which build');
        })));
    }),
    new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new assert.AssertionError({ message: 'in time: each worker says which build it keeps' })),
        WAIT.timeout);
    }),
  ]).finally(() => clearTimeout(timer));
}

// What a user has going in a program: a text typed into the third field, a bad list in the
// first and its box open. untouched() tells whether all of it is still there, in the same page.
async function busy(page) {
  const at = async (selector) => page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  const field = async (index, text) => {
    const p = await at(`.vcl-window input:nth-of-type(${index})`);
    await page.mouse.click(p.x, p.y);
    await chord(page, 'KeyA', ['Control']);
    await page.keyboard.type(text);
  };
  await page.evaluate(() => { window.runningSince = performance.timeOrigin; });
  await field(3, 'noch nicht gesichert');
  await field(1, '1,x');
  const go = await at('.vcl-window button.vcl-button');
  await page.mouse.click(go.x, go.y);
  await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
  const now = await untouched(page);
  assert.deepEqual({ typed: now.fields[2], box: now.box }, { typed: 'noch nicht gesichert', box: notAnInteger('x') },
    'a text typed and a box open');
  return now;
}
const untouched = (page) => page.evaluate(() => ({
  samePage: window.runningSince === performance.timeOrigin,
  fields: [...document.querySelectorAll('.vcl-window input')].map((i) => i.value),
  box: document.querySelector('dialog.vcl-box[open] .vcl-box-text')?.textContent ?? null,
}));

async function audit(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] }))
    .violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}

// Whatever the server says of caching: nothing (as the tests' and a well-set server do, every
// file checked again), or a day (as a server left to its defaults may, where the browser's HTTP
// cache would hand the first build's files to the next build's worker).
for (const [caching, headers] of [['no-cache', { 'cache-control': 'no-cache' }],
  ['a day', { 'cache-control': 'max-age=86400' }]]) {
  test(`the next build waits for the pages of the first to go, and then starts (caching: ${caching})`,
    { timeout: 120000 }, async () => {
      const s = await site(headers);
      try {
        // The first visit, kept open: no worker controls it, so it holds no build back, and it
        // watches the workers and caches throughout.
        const watcher = await firstVisit(s.origin);
        assert.equal(await notice(watcher), null, 'no line on a first visit');
        assert.deepEqual(await workers(watcher),
          { installing: null, waiting: null, active: 'activated', controlled: false });
        assert.ok((await cacheNames(watcher)).includes(s.cache(FIRST)), 'the first build is kept');

        s.deploy(next);
        const running = await start(s.origin);
        assert.equal(await buildShown(running), 'first', 'the page starts from what the browser keeps');
        const busyWith = await busy(running);
        await waitForNotice(running);
        assert.deepEqual(await notice(running), { text: LINE, buttons: ['Jetzt neu starten', 'Sp\u00e4ter'],
          live: 'status', inWindow: false, visible: true });
        assert.deepEqual(await workers(running),
          { installing: null, waiting: 'installed', active: 'activated', controlled: true },
          'the next build waits');
        assert.deepEqual(await untouched(running), busyWith, 'the running program goes on as it was');

        // Another start while that page is open: still the first build, and the line at once.
        const another = await start(s.origin);
        assert.equal(await buildShown(another), 'first', 'a page of the first build still runs');
        await waitForNotice(another);
        assert.equal((await notice(another)).text, LINE);
        assert.deepEqual(await audit(another), [], 'axe-core finds no violation with the line shown');
        assert.deepEqual(await another.evaluate(() => window.policyBreaches), [], 'the page\'s policy holds');
        // The line can be put away from the keyboard, and the focus goes back where it was.
        await another.focus('.vcl-window input:nth-of-type(3)');
        await another.focus('.page-update button:last-of-type');
        await another.keyboard.press('Enter');
        assert.equal(await notice(another), null, 'later: the line goes');
        assert.ok(await another.evaluate(() => document.activeElement === document.querySelector('.vcl-window input:nth-of-type(3)')),
          'the focus is back in the window');
        assert.deepEqual(await untouched(running), busyWith, 'the running program goes on as it was');

        assert.deepEqual(await running.evaluate(() => window.policyBreaches), [], 'the page\'s policy holds');
        await running.close();
        await another.close();
        await waitUntil(watcher, 'the next build\'s worker is active once the first build\'s pages have gone',
          async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            return registration.waiting === null && registration.installing === null
              && registration.active?.state === 'activated';
          });
        const later = await start(s.origin);
        assert.equal(await buildShown(later), 'next', 'the next start is the next build\'s');
        const newer = await later.evaluate(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          await registration.update();
          return [registration.installing, registration.waiting].filter((worker) => worker !== null).length;
        });
        assert.equal(newer, 0, 'nothing newer is found');
        assert.equal(await notice(later), null, 'no line when nothing is newer');
        assert.deepEqual(await later.evaluate(() => window.policyBreaches), [], 'the page\'s policy holds');
        await waitUntil(watcher, 'the first build\'s files go once none of its pages is open',
          (gone, kept) => caches.keys().then((names) => !names.includes(gone) && names.includes(kept)),
          s.cache(FIRST), s.cache(NEXT));
        // The next build is whole in the browser: it starts again with no server.
        await s.close();
        await later.reload();
        await later.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
        assert.equal(await buildShown(later), 'next', 'the next build starts with no server');
        await later.close();
        await watcher.close();
      } finally {
        await s.close();
      }
    });
}

// Five new builds in a row, the two served in turn: a page of the old build finds the new one and
// says so, its program running on; the browser is closed with all its pages and started again
// with its profile, as a user comes back; the page opened then runs the new build, says nothing of
// a newer one, and the old build's files go. Firefox may start that page from the network and
// install the build it runs once more, which is no new build to the page.
test('five new builds in a row, each opened once the browser has closed with the pages of the one before',
  { timeout: 120000, restarts: true }, async () => {
    const s = await site({ 'cache-control': 'no-cache' });
    const home = mkdtempSync(join(tmpdir(), 'numberlist-update-'));
    let own = await launch(browserName, { home });
    const closeBrowser = async () => {
      for (const page of pages) if (page.browser() === own) pages.delete(page);
      await own.close();
    };
    try {
      let old = await firstVisit(s.origin, own);
      let shown = 'first';
      const builds = { first: FIRST, next: NEXT };
      for (let cycle = 1; cycle <= 5; ++cycle) {
        const [folder, build] = shown === 'first' ? [next, 'next'] : [first, 'first'];
        const said = `cycle ${cycle}, ${shown} to ${build}: `;
        await old.evaluate(() => { window.runningSince = performance.timeOrigin; });
        s.deploy(folder);
        const another = await start(s.origin, own);
        assert.equal(await buildShown(another), shown, said + 'a page started now is of the old build');
        await waitForNotice(another);
        await waitForNotice(old);
        assert.deepEqual({ build: await buildShown(old), samePage: (await untouched(old)).samePage },
          { build: shown, samePage: true }, said + 'the old page says so and runs on');

        await closeBrowser();
        own = await launch(browserName, { home });
        const again = await start(s.origin, own);
        assert.equal(await buildShown(again), build, said + 'the new build runs');
        await lookDone(again);
        assert.equal(await notice(again), null, said + 'no line: nothing is newer than the build that runs');
        await answersHeard(again);
        assert.equal(await notice(again), null, said + 'no line once every worker has said which build it keeps');
        await waitUntil(again, said + 'the old build\'s files go',
          (gone, kept) => caches.keys().then((names) => !names.includes(gone) && names.includes(kept)),
          s.cache(builds[shown]), s.cache(builds[build]));
        assert.deepEqual(await again.evaluate(() => window.policyBreaches), [], said + 'the page\'s policy holds');
        old = again;
        shown = build;
      }
    } finally {
      await closeBrowser();
      await s.close();
      rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    }
  });

test('a page that asks starts the next build at once; a page of the first build runs on with its files',
  { timeout: 120000 }, async () => {
    const s = await site({ 'cache-control': 'no-cache' });
    try {
      await (await firstVisit(s.origin)).close();

      s.deploy(next);
      const running = await start(s.origin);
      const busyWith = await busy(running);
      const asking = await start(s.origin);
      await waitForNotice(asking);
      await waitForNotice(running);
      assert.equal(await buildShown(asking), 'first');
      await Promise.all([
        asking.waitForNavigation({ timeout: WAIT.timeout }),
        asking.click('.page-update button:first-of-type'),
      ]);
      await asking.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
      assert.equal(await buildShown(asking), 'next', 'the page that asked starts again as the next build');
      assert.equal(await notice(asking), null, 'and says nothing more');
      assert.equal(await ownPage(asking), 'next', 'its files are the next build\'s');

      assert.deepEqual(await untouched(running), busyWith, 'the other page is not reloaded under its user');
      assert.equal(await ownPage(running), 'first', 'the other page is given its own build\'s files still');
      const names = await cacheNames(asking);
      assert.ok(names.includes(s.cache(FIRST)) && names.includes(s.cache(NEXT)),
        'both builds are kept while a page of each runs', names);

      // Once it has gone, the next start drops the first build's files.
      await running.close();
      await asking.reload();
      await asking.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });
      await waitUntil(asking, 'the first build\'s files go once none of its pages is open',
        (gone) => caches.keys().then((names) => !names.includes(gone)), s.cache(FIRST));
      assert.equal(await buildShown(asking), 'next');
      await asking.close();
    } finally {
      await s.close();
    }
  });

test('a next build served in part is not offered, and leaves nothing behind', { timeout: 120000 }, async () => {
  // As a server is while its files are being replaced: the next build's, but for its program.
  const part = mkdtempSync(join(tmpdir(), 'numberlist-part-'));
  cpSync(next, part, { recursive: true });
  rmSync(join(part, 'numberlist.wasm'));
  const s = await site({ 'cache-control': 'no-cache' });
  try {
    await (await firstVisit(s.origin)).close();

    s.deploy(part);
    const running = await start(s.origin);
    const busyWith = await busy(running);
    // However the page's own look for it has gone, one more ends once its worker has.
    const ended = await running.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      const worker = registration.installing;
      if (worker !== null && worker.state !== 'redundant') {
        await new Promise((resolve) => worker.addEventListener('statechange', () => {
          if (worker.state === 'redundant' || worker.state === 'installed') resolve();
        }));
      }
      return { state: worker ? worker.state : null, waiting: registration.waiting !== null };
    });
    assert.deepEqual(ended, { state: 'redundant', waiting: false }, 'no build waits');
    assert.equal(await notice(running), null, 'no line');
    assert.deepEqual(await untouched(running), busyWith, 'the running program goes on as it was');
    assert.deepEqual((await cacheNames(running)).filter((name) => name.startsWith('numberlist-')),
      [s.cache(FIRST)], 'only the first build is kept');

    // Once the whole of it is there, it is offered.
    s.deploy(next);
    const another = await start(s.origin);
    await waitForNotice(another);
    assert.equal(await buildShown(another), 'first');
    await running.close();
    await another.close();
  } finally {
    await s.close();
    rmSync(part, { recursive: true, force: true });
  }
});
