// No page of another origin can show the program in a frame: a page at localhost frames the
// program served at 127.0.0.1 and, beside it, a page of that server sent without the framing
// headers. The browser fetches both, but shows, and so fetches the style sheet of, only the
// second.
//   node framing.mjs BROWSER DIST

import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import test from 'node:test';
import { BROWSERS, launch, serve } from './browser.mjs';

const [browserName, dist] = process.argv.slice(2);
if (!BROWSERS.includes(browserName) || !dist) {
  console.error('usage: node framing.mjs chromium|firefox DIST');
  process.exit(2);
}

// A page the program's server sends as a test's own file, so without the folder's headers.
const FRAMABLE = {
  '/framable.html': '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>framable</title>'
    + '<link rel="stylesheet" href="framable.css"></head><body><p id="framable">shown</p></body></html>',
  '/framable.css': 'p { color: green; }',
};
const framer = (origin) => ({
  '/framer.html': '<!doctype html><html lang="en"><head><meta charset="utf-8"><title>framer</title>'
    + '<script src="framer.js"></script></head><body>'
    + `<iframe id="program" title="program" src="${origin}/"></iframe>`
    + `<iframe id="framable" title="framable" src="${origin}/framable.html"></iframe></body></html>`,
  '/framer.js': 'window.loaded = []; document.addEventListener("load", (e) => {'
    + ' if (e.target.tagName === "IFRAME") window.loaded.push(e.target.id); }, true);',
});

await test(`another site cannot frame the program in ${browserName}`, async (t) => {
  const program = await serve(dist, () => null, FRAMABLE);
  const empty = mkdtempSync(join(tmpdir(), 'numberlist-framer-'));
  const elsewhere = await serve(empty, () => null, framer(program.origin));
  const browser = await launch(browserName);
  try {
    const page = await browser.newPage();
    await page.goto(elsewhere.origin.replace('127.0.0.1', 'localhost') + '/framer.html');
    await page.waitForFunction(() => window.loaded.length === 2, { timeout: 10000 });
    const shown = async (selector) => {
      for (const frame of page.frames()) {
        if (frame === page.mainFrame()) continue;
        if (await frame.evaluate((s) => document.querySelector(s) !== null, selector).catch(() => false)) return true;
      }
      return false;
    };

    await t.test('the page made to be framed is shown', async () => {
      assert.ok(program.requests.includes('/framable.css'), program.requests.join(' '));
      assert.ok(await shown('#framable'));
    });
    await t.test('the program is fetched but not shown', async () => {
      assert.ok(program.requests.includes('/'), program.requests.join(' '));
      assert.deepEqual(program.requests.filter((path) => ['/numberlist.css', '/numberlist.js'].includes(path)), []);
      assert.equal(await shown('#vcl-desktop'), false);
    });
  } finally {
    await browser.close();
    program.server.close();
    elsewhere.server.close();
    rmSync(empty, { recursive: true, force: true });
  }
});
