// The page where the desktop's window would be helped by its system: on a small or zoomed view
// with touch, the window starts in sight and a bad item's box lies wholly inside the view, where
// a tap closes it. The distribution folder served from 127.0.0.1, in one browser.
//   node page.mjs BROWSER DIST

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { BROWSERS, chord, launch, serve } from './browser.mjs';

const [browserName, dist] = process.argv.slice(2);
if (!BROWSERS.includes(browserName) || !dist) {
  console.error('usage: node page.mjs chromium|firefox DIST');
  process.exit(2);
}

let server;
let origin;
let browser;
before(async () => {
  ({ server, origin } = await serve(dist));
  browser = await launch(browserName);
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A rectangle of the page as the user sees it, and the view it is seen in.
const rectOf = (page, selector) => page.$eval(selector, (e) => {
  const r = e.getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
});
const viewOf = (page) => page.evaluate(() => {
  const v = window.visualViewport;
  return { left: v.offsetLeft, top: v.offsetTop, right: v.offsetLeft + v.width, bottom: v.offsetTop + v.height };
});
const tapOn = async (page, selector) => {
  const r = await rectOf(page, selector);
  await page.touchscreen.tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
};

// A phone held upright, and a 1024x640 view at 200 % zoom: 512x320 CSS pixels, two device
// pixels each.
const VIEWS = [
  ['a phone, 390x844, by touch', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  ['200 % zoom of 1024x640, by touch', { width: 512, height: 320, deviceScaleFactor: 2, hasTouch: true }],
];

for (const [name, viewport] of VIEWS) {
  test(`on ${name}`, async (t) => {
    const page = await browser.newPage();
    t.after(() => page.close());
    await page.setViewport(viewport);
    await page.goto(origin + '/');
    await page.waitForSelector('.vcl-window:not([hidden]) input', { timeout: 10000 });

    await t.test('the window starts with its caption and its first field in sight', async () => {
      const view = await viewOf(page);
      const title = await rectOf(page, '.vcl-window .vcl-title');
      const field = await rectOf(page, '.vcl-window input');
      for (const [what, r] of [['the caption', title], ['the first field', field]]) {
        assert.ok(r.left >= view.left && r.left < view.right && r.top >= view.top && r.bottom <= view.bottom,
          `${what}'s start is out of sight: ${JSON.stringify(r)} in ${JSON.stringify(view)}`);
      }
      // Where the window is wider or taller than the view, it starts at the page's edge, and the
      // page scrolls to the rest.
      const window = await rectOf(page, '.vcl-window');
      if (window.right - window.left > view.right - view.left) assert.equal(window.left, view.left, 'the window\'s left edge');
      if (window.bottom - window.top > view.bottom - view.top) assert.equal(window.top, view.top, 'the window\'s top edge');
    });

    await t.test('a bad item\'s box is wholly in sight and a tap on OK closes it', async () => {
      await tapOn(page, '.vcl-window input');
      await chord(page, 'KeyA', ['Control']);
      await page.keyboard.type('x,1');
      // go lies further down the window where the view is short: the user scrolls to it.
      await page.$eval('.vcl-window button.vcl-button', (b) => b.scrollIntoView({ block: 'nearest', inline: 'nearest' }));
      await tapOn(page, '.vcl-window button.vcl-button');
      await page.waitForSelector('dialog.vcl-box[open]', { timeout: 10000 });
      const view = await viewOf(page);
      const box = await rectOf(page, 'dialog.vcl-box[open]');
      assert.ok(box.left >= view.left - 0.5 && box.top >= view.top - 0.5 && box.right <= view.right + 0.5
        && box.bottom <= view.bottom + 0.5, `the box ${JSON.stringify(box)} is not inside the view ${JSON.stringify(view)}`);
      await tapOn(page, 'dialog.vcl-box[open] button');
      await page.waitForFunction(() => document.querySelector('dialog[open]') === null, { timeout: 5000 });
      assert.equal(await page.$$eval('.vcl-window input', (i) => i[3].value), 'n=1', 'the window runs on after the box');
    });
  });
}
